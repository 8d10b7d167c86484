// The key decoder through the scripted console: the bytes terminals send and
// the codes a PC keyboard would give, plus the scripted run itself.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/script.h"

namespace {

using console::LeggiTasto;
namespace script = console::script;

// Every code the decoder gives until the scripted bytes run out.
std::vector<int> Codici(std::vector<std::string> blocchi) {
  script::Avvia(std::move(blocchi), false);
  std::vector<int> codici;
  try {
    for (;;) codici.push_back(LeggiTasto());
  } catch (const script::FineInput&) {
  }
  return codici;
}

struct Caso {
  const char* nome;
  std::vector<std::string> blocchi;
  std::vector<int> codici;
};

// gtest names a case by its name, not by its bytes.
void PrintTo(const Caso& caso, std::ostream* uscita) { *uscita << caso.nome; }

// Each sequence is followed by "z" in the same block, so a sequence that is
// not read exactly to its end shows up as stray codes before 122.
const Caso casi[] = {
    // Plain cursor and editing keys: xterm CSI, application mode SS3, VT220.
    {"Su", {"\x1b[Az"}, {0, 72, 'z'}},
    {"Giu", {"\x1b[Bz"}, {0, 80, 'z'}},
    {"Destra", {"\x1b[Cz"}, {0, 77, 'z'}},
    {"Sinistra", {"\x1b[Dz"}, {0, 75, 'z'}},
    {"SuSS3", {"\x1bOAz"}, {0, 72, 'z'}},
    {"SinistraSS3", {"\x1bODz"}, {0, 75, 'z'}},
    {"InizioCSI", {"\x1b[Hz"}, {0, 71, 'z'}},
    {"FineCSI", {"\x1b[Fz"}, {0, 79, 'z'}},
    {"InizioSS3", {"\x1bOHz"}, {0, 71, 'z'}},
    {"FineSS3", {"\x1bOFz"}, {0, 79, 'z'}},
    {"InizioVT220", {"\x1b[1~z"}, {0, 71, 'z'}},
    {"FineVT220", {"\x1b[4~z"}, {0, 79, 'z'}},
    {"InizioRxvt", {"\x1b[7~z"}, {0, 71, 'z'}},
    {"FineRxvt", {"\x1b[8~z"}, {0, 79, 'z'}},
    {"Ins", {"\x1b[2~z"}, {0, 82, 'z'}},
    {"Canc", {"\x1b[3~z"}, {0, 83, 'z'}},
    {"PagSu", {"\x1b[5~z"}, {0, 73, 'z'}},
    {"PagGiu", {"\x1b[6~z"}, {0, 81, 'z'}},
    // Function keys: SS3 F1-F4 of xterm, VT220 numbers, the Linux console.
    {"F1SS3", {"\x1bOPz"}, {0, 59, 'z'}},
    {"F4SS3", {"\x1bOSz"}, {0, 62, 'z'}},
    {"F1VT220", {"\x1b[11~z"}, {0, 59, 'z'}},
    {"F5", {"\x1b[15~z"}, {0, 63, 'z'}},
    {"F6", {"\x1b[17~z"}, {0, 64, 'z'}},
    {"F10", {"\x1b[21~z"}, {0, 68, 'z'}},
    {"F11", {"\x1b[23~z"}, {0, 133, 'z'}},
    {"F12", {"\x1b[24~z"}, {0, 134, 'z'}},
    {"F1Linux", {"\x1b[[Az"}, {0, 59, 'z'}},
    {"F5Linux", {"\x1b[[Ez"}, {0, 63, 'z'}},
    // Shift: the function keys change, the cursor keys do not.
    {"MaiuscF1", {"\x1b[1;2Pz"}, {0, 84, 'z'}},
    {"MaiuscF5", {"\x1b[15;2~z"}, {0, 88, 'z'}},
    {"MaiuscF10", {"\x1b[21;2~z"}, {0, 93, 'z'}},
    {"MaiuscF11", {"\x1b[23;2~z"}, {0, 135, 'z'}},
    {"MaiuscF12", {"\x1b[24;2~z"}, {0, 136, 'z'}},
    {"MaiuscF3SS3", {"\x1bO2Rz"}, {0, 86, 'z'}},
    {"MaiuscSu", {"\x1b[1;2Az"}, {0, 72, 'z'}},
    {"MaiuscCanc", {"\x1b[3;2~z"}, {0, 83, 'z'}},
    // Ctrl.
    {"CtrlF1", {"\x1b[1;5Pz"}, {0, 94, 'z'}},
    {"CtrlF10", {"\x1b[21;5~z"}, {0, 103, 'z'}},
    {"CtrlF11", {"\x1b[23;5~z"}, {0, 137, 'z'}},
    {"CtrlF12", {"\x1b[24;5~z"}, {0, 138, 'z'}},
    {"CtrlSinistra", {"\x1b[1;5Dz"}, {0, 115, 'z'}},
    {"CtrlDestra", {"\x1b[1;5Cz"}, {0, 116, 'z'}},
    {"CtrlInizio", {"\x1b[1;5Hz"}, {0, 119, 'z'}},
    {"CtrlFine", {"\x1b[1;5Fz"}, {0, 117, 'z'}},
    {"CtrlPagSu", {"\x1b[5;5~z"}, {0, 132, 'z'}},
    {"CtrlPagGiu", {"\x1b[6;5~z"}, {0, 118, 'z'}},
    {"CtrlSu", {"\x1b[1;5Az"}, {0, 141, 'z'}},
    {"CtrlGiu", {"\x1b[1;5Bz"}, {0, 145, 'z'}},
    {"CtrlIns", {"\x1b[2;5~z"}, {0, 146, 'z'}},
    {"CtrlCanc", {"\x1b[3;5~z"}, {0, 147, 'z'}},
    {"CtrlSuVecchioXterm", {"\x1b[5Az"}, {0, 141, 'z'}},
    {"CtrlSuSS3", {"\x1bO5Az"}, {0, 141, 'z'}},
    {"CtrlMaiuscF2", {"\x1b[1;6Qz"}, {0, 95, 'z'}},
    {"CtrlInsRxvt", {"\x1b[2^z"}, {0, 146, 'z'}},
    {"MaiuscF5Rxvt", {"\x1b[15$z"}, {0, 88, 'z'}},
    // Alt, as modifier parameter and as ESC before a sequence.
    {"AltF1", {"\x1b[1;3Pz"}, {0, 104, 'z'}},
    {"AltF10", {"\x1b[21;3~z"}, {0, 113, 'z'}},
    {"AltF11", {"\x1b[23;3~z"}, {0, 139, 'z'}},
    {"AltF12", {"\x1b[24;3~z"}, {0, 140, 'z'}},
    {"AltSu", {"\x1b[1;3Az"}, {0, 152, 'z'}},
    {"AltGiu", {"\x1b[1;3Bz"}, {0, 160, 'z'}},
    {"AltSinistra", {"\x1b[1;3Dz"}, {0, 155, 'z'}},
    {"AltDestra", {"\x1b[1;3Cz"}, {0, 157, 'z'}},
    {"AltInizio", {"\x1b[1;3Hz"}, {0, 151, 'z'}},
    {"AltFine", {"\x1b[1;3Fz"}, {0, 159, 'z'}},
    {"AltPagSu", {"\x1b[5;3~z"}, {0, 153, 'z'}},
    {"AltPagGiu", {"\x1b[6;3~z"}, {0, 161, 'z'}},
    {"AltIns", {"\x1b[2;3~z"}, {0, 162, 'z'}},
    {"AltCanc", {"\x1b[3;3~z"}, {0, 163, 'z'}},
    {"AltCtrlSuValeAlt", {"\x1b[1;7Az"}, {0, 152, 'z'}},
    {"MetaSu", {"\x1b[1;9Az"}, {0, 152, 'z'}},
    {"EscPrimaDiSu", {"\x1b\x1b[Az"}, {0, 152, 'z'}},
    {"EscPrimaDiF1SS3", {"\x1b\x1bOPz"}, {0, 104, 'z'}},
    // Alt with letters and digits: ESC and the character.
    {"AltQ", {"\x1bqz"}, {0, 16, 'z'}},
    {"AltP", {"\x1bpz"}, {0, 25, 'z'}},
    {"AltA", {"\x1b" "az"}, {0, 30, 'z'}},
    {"AltL", {"\x1blz"}, {0, 38, 'z'}},
    {"AltZ", {"\x1bzz"}, {0, 44, 'z'}},
    {"AltM", {"\x1bmz"}, {0, 50, 'z'}},
    {"AltMaiuscolaE", {"\x1b" "Ez"}, {0, 18, 'z'}},
    {"Alt1", {"\x1b" "1z"}, {0, 120, 'z'}},
    {"Alt9", {"\x1b" "9z"}, {0, 128, 'z'}},
    {"Alt0", {"\x1b" "0z"}, {0, 129, 'z'}},
    {"AltOSolo", {"\x1bO", "z"}, {0, 24, 'z'}},
    // Unknown sequences, read to their end: never a 27.
    {"TildeIgnota", {"\x1b[99~z"}, {0, 255, 'z'}},
    {"FinaleIgnota", {"\x1b[Zz"}, {0, 255, 'z'}},
    {"ParametriLunghi", {"\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18Az"}, {0, 255, 'z'}},
    {"Privata", {"\x1b[?25hz"}, {0, 255, 'z'}},
    {"ConIntermedio", {"\x1b[1 qz"}, {0, 255, 'z'}},
    {"SS3Ignota", {"\x1bOjz"}, {0, 255, 'z'}},
    {"LinuxIgnota", {"\x1b[[Fz"}, {0, 255, 'z'}},
    {"AltPunteggiatura", {"\x1b;z"}, {0, 255, 'z'}},
    {"AltInvio", {"\x1b\rz"}, {0, 255, 'z'}},
    {"AltEsc", {"\x1b\x1b", "z"}, {0, 255, 'z'}},
    {"EscEscLettera", {"\x1b\x1bxz"}, {0, 255, 'z'}},
    {"ModificatoreZero", {"\x1b[3;0~z"}, {0, 255, 'z'}},
    {"RxvtConParametro", {"\x1b[2;5^z"}, {0, 255, 'z'}},
    // A sequence cut short by a pause counts as unknown; what follows is new.
    {"TroncataDaUnaPausa", {"\x1b[1;", "5A"}, {0, 255, '5', 'A'}},
    {"CsiSolo", {"\x1b[", "z"}, {0, 255, 'z'}},
    // Lone ESC: alone in its block, or last of the input.
    {"EscDaSolo", {"\x1b", "z"}, {27, 'z'}},
    {"EscAllaFine", {"ab\x1b"}, {'a', 'b', 27}},
    {"DueEscSeparati", {"\x1b", "\x1b"}, {27, 27}},
    {"EscPoiSequenzaNelBloccoDopo", {"\x1b", "[A"}, {27, '[', 'A'}},
    // Plain bytes, the control ones included, come as themselves.
    {"Lettere", {"e2E4"}, {'e', '2', 'E', '4'}},
    {"CtrlC", {"\x03"}, {3}},
    {"Invio", {"\r"}, {13}},
    {"ControlloVari", {"\x1a\x1d\x11\x13\n\x7f"}, {26, 29, 17, 19, 10, 127}},
    {"ByteAlti", {"\xc3\xa8"}, {0xc3, 0xa8}},
    {"CtrlChiocciolaNonSembraEsteso", {std::string(1, '\0') + "z"}, {0, 3, 'z'}},
    {"BlocchiVuotiSaltati", {"", "a", "", "b"}, {'a', 'b'}},
};

class Decodifica : public ::testing::TestWithParam<Caso> {};

TEST_P(Decodifica, DaICodiciDiUnaTastieraPC) { EXPECT_EQ(Codici(GetParam().blocchi), GetParam().codici); }

INSTANTIATE_TEST_SUITE_P(Tasti, Decodifica, ::testing::ValuesIn(casi),
                         [](const auto& info) { return std::string(info.param.nome); });

// Every function key with every modifier, from the PC's runs of scan codes:
// F1-F10 are 59-68 alone, 84-93 with Shift, 94-103 with Ctrl, 104-113 with
// Alt; F11 and F12 are a pair of their own for each: 133-134, 135-136,
// 137-138, 139-140.
TEST(Decodifica, TastiFunzioneConOgniModificatore) {
  const int numeri[] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24};  // VT220 F1-F12
  const struct {
    const char* parametro;
    int base;
    int f11;
  } modificatori[] = {{"", 59, 133}, {";2", 84, 135}, {";5", 94, 137}, {";3", 104, 139}};
  for (const auto& modificatore : modificatori) {
    for (int f = 0; f < 12; ++f) {
      const std::string sequenza = "\x1b[" + std::to_string(numeri[f]) + modificatore.parametro + "~";
      const int atteso = f < 10 ? modificatore.base + f : modificatore.f11 + (f - 10);
      EXPECT_EQ(Codici({sequenza}), (std::vector<int>{0, atteso})) << "F" << f + 1 << modificatore.parametro;
    }
  }
}

// Alt with every letter and digit, by the rows of a PC keyboard.
TEST(Decodifica, AltConOgniLetteraECifra) {
  const struct {
    const char* tasti;
    int primo;
  } file[] = {{"qwertyuiop", 16}, {"asdfghjkl", 30}, {"zxcvbnm", 44}, {"1234567890", 120}};
  for (const auto& fila : file) {
    for (int i = 0; fila.tasti[i] != '\0'; ++i) {
      const std::string sequenza = {'\x1b', fila.tasti[i]};
      EXPECT_EQ(Codici({sequenza}), (std::vector<int>{0, fila.primo + i})) << fila.tasti[i];
    }
  }
}

// ===================================================================
// The scripted run
// ===================================================================

TEST(Script, FineInputQuandoIByteFinisconoEAncoraDopo) {
  script::AvviaTasti("a");
  EXPECT_EQ(LeggiTasto(), 'a');
  EXPECT_THROW(LeggiTasto(), script::FineInput);
  EXPECT_THROW(LeggiTasto(), script::FineInput);
}

TEST(Script, SenzaAvviaNonSiLeggeNulla) {
  script::Avvia({});
  EXPECT_THROW(LeggiTasto(), script::FineInput);
}

TEST(Script, TerminaLanciaTerminatoConLoStato) {
  script::Avvia({});
  try {
    console::Termina(7);
    FAIL() << "Termina returned";
  } catch (const script::Terminato& terminato) {
    EXPECT_EQ(terminato.stato, 7);
  }
}

// Ctrl-\ ends the run wherever it comes: alone, in a paste, after the first
// half of an extended key has been handed out.
TEST(Script, CtrlBarraTerminaConLoStatoDelSuoSegnale) {
  const struct {
    std::vector<std::string> blocchi;
    std::vector<int> prima;  // the codes read before it
  } casi[] = {{{"\x1c"}, {}}, {{"ab\x1c" "cd"}, {'a', 'b'}}, {{"\x1b[A", "\x1c"}, {0, 72}}};
  for (const auto& caso : casi) {
    script::Avvia(caso.blocchi, false);
    std::vector<int> letti;
    try {
      for (;;) letti.push_back(LeggiTasto());
    } catch (const script::Terminato& terminato) {
      EXPECT_EQ(terminato.stato, stati::CTRL_BARRA);
    } catch (const script::FineInput&) {
      ADD_FAILURE() << "the input ran out: Ctrl-\\ did not end the run";
    }
    EXPECT_EQ(letti, caso.prima);
  }
}

// A copy at every key read, the second half of an extended key and the
// read that ends the input included.
TEST(Script, UnaCopiaDelloSchermoAOgniLettura) {
  script::Avvia({"\x1b[A", "x"});
  console::Scrivi("uno");
  EXPECT_EQ(LeggiTasto(), 0);
  console::Scrivi(" due");
  EXPECT_EQ(LeggiTasto(), 72);
  console::AltaIntensita();
  console::Scrivi(" tre");
  EXPECT_EQ(LeggiTasto(), 'x');
  EXPECT_THROW(LeggiTasto(), script::FineInput);
  const auto& copie = script::Schermate();
  ASSERT_EQ(copie.size(), 4u);
  EXPECT_EQ(copie[0].Riga(1).substr(0, 12), "uno         ");
  EXPECT_EQ(copie[1].Riga(1).substr(0, 12), "uno due     ");
  EXPECT_EQ(copie[2].Riga(1).substr(0, 12), "uno due tre ");
  EXPECT_EQ(copie[2].Intensita(1).substr(0, 12), ".......HHHH.");
  EXPECT_EQ(copie[2].colonna, 12);
  EXPECT_EQ(copie[3], copie[2]);
}

TEST(Script, SenzaConservaNessunaCopiaEAvviaLeAzzera) {
  script::AvviaTasti("ab");
  LeggiTasto();
  EXPECT_EQ(script::Schermate().size(), 1u);
  script::AvviaTasti("ab", false);
  LeggiTasto();
  LeggiTasto();
  EXPECT_TRUE(script::Schermate().empty());
}

// A key half read in one run does not leak into the next.
TEST(Script, AvviaDimenticaIlSecondoCodiceInSospeso) {
  script::Avvia({"\x1b[A"});
  EXPECT_EQ(LeggiTasto(), 0);
  script::Avvia({"b"});
  EXPECT_EQ(LeggiTasto(), 'b');
}

int osservazioni = 0;
int colonnaosservata = 0;

TEST(Script, LOsservatoreVedeOgniLetturaPrimaDellaDecodifica) {
  osservazioni = 0;
  script::Osserva([] {
    ++osservazioni;
    colonnaosservata = console::Schermo().colonna;
  });
  script::Avvia({"\x1b[Ab"});
  console::Scrivi("abc");
  LeggiTasto();
  LeggiTasto();
  LeggiTasto();
  EXPECT_THROW(LeggiTasto(), script::FineInput);
  script::Osserva(nullptr);
  EXPECT_EQ(osservazioni, 4);
  EXPECT_EQ(colonnaosservata, 4);
}

}  // namespace
