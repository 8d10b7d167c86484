// The stepper's screens through the scripted console: the layout, the turn
// keys, the pause after Black's turn and what the screen keeps between two
// drawings.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/script.h"
#include "stepper/generatore.h"
#include "stepper/posizione.h"
#include "stepper/turno.h"
#include "tests/stepper/fixture.h"

namespace {

using console::Schermata;
using namespace prova_stepper;

// The program from start on `tasti`, one key per block, until they run out.
const std::vector<Schermata>& Esegui(const std::string& tasti) {
  stepper::RiportaAllAvvio();
  console::script::AvviaTasti(tasti);
  EXPECT_THROW(stepper::main(), console::script::FineInput);
  return console::script::Schermate();
}

// How many cells of a row show `carattere` between columns da and a.
int Conta(const Schermata& schermata, int riga, unsigned char carattere, int da = 1, int a = 35) {
  int quanti = 0;
  for (int colonna = da; colonna <= a; ++colonna) {
    if (schermata.a(colonna, riga).carattere == carattere) ++quanti;
  }
  return quanti;
}

constexpr unsigned char PUNTO = 0xFA;

// Black's turn after White played h2-h3: h7-h6 shown.
const std::vector<std::pair<int, std::string>> DOPO_H3_H6 = {
    {3, "  ├───┼───┼───┼───┼───┼───┼───┼───┤ O = 64 │ O = 65 │ O = 66 │ O = 57 │"},
    {4, "6 │ O │ O │ O │ O │ O │ O │ O │ · │     18 │     19 │     1a │     1b │"},
    {6, "5 │ · │ · │ · │ · │ · │ · │ · │ O │     14 │     15 │     16 │     17 │"},
    {20, "pezzoattuale = 1f   tipoattuale = 6   mossaattuale = 4   posizioneiniziale = 67 "},
    {21, "  posizioneattuale = 57   deltaattuale = fff0"},
    {22, "nuovaposizione = 57   catturato = 20   pezzopreso = 20   mosso = ffff"},
};

TEST(Schermo, PrimaSchermataMostraH2H3) {
  const auto& schermate = Esegui("");
  ASSERT_EQ(schermate.size(), 1u);
  ControllaRighe(PrimaSchermata(), schermate[0]);
  // One attribute throughout.
  for (int riga = 1; riga <= console::RIGHE; ++riga) {
    EXPECT_EQ(schermate[0].Intensita(riga), std::string(console::COLONNE, '.')) << "riga " << riga;
  }
}

// The 20 moves of White in a cycle: the 20th SPACE brings back h2-h3, and
// every screen in between shows one move made, never the initial position.
TEST(Schermo, VentiSpaziTornanoAH2H3) {
  const auto& schermate = Esegui(std::string(20, ' '));
  ASSERT_EQ(schermate.size(), 21u);
  EXPECT_EQ(schermate[20].celle, schermate[0].celle);
  for (std::size_t i = 0; i < schermate.size(); ++i) {
    SCOPED_TRACE("schermata " + std::to_string(i));
    // Ranks 1 and 2 (rows 16 and 14) miss exactly one piece, ranks 3 and 4
    // (rows 12 and 10) hold exactly one.
    EXPECT_EQ(Conta(schermate[i], 14, PUNTO) + Conta(schermate[i], 16, PUNTO), 1);
    EXPECT_EQ(Conta(schermate[i], 10, PUNTO) + Conta(schermate[i], 12, PUNTO), 15);
    EXPECT_EQ(Righe(schermate[i])[18], Riga80("*** MOSSA ***"));
    for (std::size_t j = 0; j < i && i < 20; ++j) {
      EXPECT_NE(schermate[i].celle, schermate[j].celle) << "uguale alla schermata " << j;
    }
  }
}

// Nothing clears the panel within a turn: g1-h3 (start square 6) comes after
// a2-a4 (start square 10), one character shorter, and the last digit of the
// older row stays.
TEST(Schermo, ValorePiuCortoLasciaICaratteriVecchi) {
  const auto& schermate = Esegui(std::string(16, ' '));
  ASSERT_EQ(schermate.size(), 17u);
  const auto a4 = Righe(schermate[15]);
  EXPECT_EQ(a4[19], Riga80("pezzoattuale = 8   tipoattuale = 5   mossaattuale = 3   posizioneiniziale = 10  "));
  EXPECT_EQ(a4[20], Riga80(" posizioneattuale = 30   deltaattuale = 20"));
  const auto h3 = Righe(schermate[16]);
  EXPECT_EQ(h3[19], Riga80("pezzoattuale = 7   tipoattuale = 5   mossaattuale = 2   posizioneiniziale = 6   "));
  EXPECT_EQ(h3[20], Riga80("posizioneattuale = 27   deltaattuale = 210"));
  EXPECT_EQ(h3[21], Riga80("nuovaposizione = 27   catturato = 20   pezzopreso = 20   mosso = ffff"));
}

// "m" plays the move shown; after Black's "m" the pause shows both moves and
// ESC ends the program with status 0.
TEST(Schermo, MGiocaLaMossaEPausaDopoIlNero) {
  stepper::RiportaAllAvvio();
  console::script::AvviaTasti("mm\x1b");
  EXPECT_EQ(stepper::main(), 0);
  const auto& schermate = console::script::Schermate();
  ASSERT_EQ(schermate.size(), 3u);
  ControllaRighe(PrimaSchermata(), schermate[0]);
  ControllaRighe(PrimaCon(DOPO_H3_H6), schermate[1]);
  auto pausa = DOPO_H3_H6;
  pausa.emplace_back(19, "*** ESCAPE PER FINIRE ***");
  ControllaRighe(PrimaCon(pausa), schermate[2]);
}

// During a turn every key but SPACE and "m" draws the same screen again: "M",
// ENTER, ESC, a letter and a cursor key (two codes).
TEST(Schermo, AltriTastiRidisegnanoLaStessaSchermata) {
  stepper::RiportaAllAvvio();
  console::script::Avvia({"M", "\r", "\x1b", "x", "\x1b[A", "\x03", "m", "m", "\x1b"});
  EXPECT_EQ(stepper::main(), 0);
  const auto& schermate = console::script::Schermate();
  // Eight reads in White's turn (the cursor key gives two codes), one in
  // Black's and one at the pause.
  ASSERT_EQ(schermate.size(), 10u);
  for (std::size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE("schermata " + std::to_string(i));
    ControllaRighe(PrimaSchermata(), schermate[i]);
  }
}

// After the pause any key but ESC clears the screen and starts White's next
// turn from the position reached: h3-h4 on top of h2-h3 and h7-h6.
TEST(Schermo, DopoLaPausaUnAltroTastoRicominciaDalBianco) {
  const auto& schermate = Esegui("mmx");
  ASSERT_EQ(schermate.size(), 4u);
  ControllaRighe(PrimaCon({
                     {3, "  ├───┼───┼───┼───┼───┼───┼───┼───┤ O = 64 │ O = 65 │ O = 66 │ O = 57 │"},
                     {4, "6 │ O │ O │ O │ O │ O │ O │ O │ · │     18 │     19 │     1a │     1b │"},
                     {6, "5 │ · │ · │ · │ · │ · │ · │ · │ O │     14 │     15 │     16 │     17 │"},
                     {10, "3 │ · │ · │ · │ · │ · │ · │ · │ o │      c │      d │      e │      f │"},
                     {11, "  ├───┼───┼───┼───┼───┼───┼───┼───┤ o = 14 │ o = 15 │ o = 16 │ o = 37 │"},
                     {12, "2 │ · │ · │ · │ · │ · │ · │ · │ · │      8 │      9 │      a │      b │"},
                     {20, "pezzoattuale = f   tipoattuale = 5   mossaattuale = 4   posizioneiniziale = 27  "},
                     {21, " posizioneattuale = 37   deltaattuale = 10"},
                     {22, "nuovaposizione = 37   catturato = 20   pezzopreso = 20   mosso = ffff"},
                 }),
                 schermate[3]);
}

// e2-e4, d7-d5, then White's eighth move e4xd5: the black d-pawn keeps its
// cell with the square ff, in White's turn and in Black's after "m".
TEST(Schermo, PezzoCatturatoMostraFf) {
  const std::string tasti = std::string(7, ' ') + "m" + std::string(9, ' ') + "m" + "x" + std::string(7, ' ');
  const auto& schermate = Esegui(tasti + "m");
  const std::string cella = "  ├───┼───┼───┼───┼───┼───┼───┼───┤ O = 60 │ O = 61 │ O = 62 │ O = ff │";
  const std::string quinta = "4 │ · │ · │ · │ o │ · │ · │ · │ · │     10 │     11 │     12 │     13 │";
  ASSERT_EQ(schermate.size(), tasti.size() + 2);
  for (const auto& schermata : {schermate[tasti.size()], schermate[tasti.size() + 1]}) {
    const auto righe = Righe(schermata);
    EXPECT_EQ(righe[4], Riga80(cella));
    EXPECT_EQ(righe[7], Riga80(quinta));
  }
  EXPECT_EQ(Righe(schermate[tasti.size()])[21],
            Riga80("nuovaposizione = 43   catturato = 1b   pezzopreso = 1b   mosso = ffff"));
}

// A side with no move at all: "MOSSA" over the unchanged board, SPACE finds
// nothing again, only "m" ends the turn.  Here White's king is captured too,
// and the panel shows the walk stopped at it.
TEST(Schermo, ParteSenzaMosse) {
  PosizioneVuota();
  Metti(12, "e4");
  Metti(28, "e5");
  Metti(16, "h8");
  const Foto prima = Fotografa();
  console::script::AvviaTasti("  m");
  stepper::MossaGiocatore(stepper::BIANCO);
  EXPECT_TRUE(StessaPosizione(prima, Fotografa()));
  const auto& schermate = console::script::Schermate();
  ASSERT_EQ(schermate.size(), 3u);
  EXPECT_EQ(schermate[1].celle, schermate[0].celle);
  EXPECT_EQ(schermate[2].celle, schermate[0].celle);
  const auto righe = Righe(schermate[0]);
  EXPECT_EQ(righe[9], Riga80("3 │ · │ · │ · │ · │ o │ · │ · │ · │      c │      d │      e │      f │"));
  EXPECT_EQ(righe[16], Riga80("  └───┴───┴───┴───┴───┴───┴───┴───┘ r = ff │ d = ff │ t = ff │ t = ff │"));
  EXPECT_EQ(righe[18], Riga80("*** MOSSA ***"));
  EXPECT_EQ(righe[19], Riga80("pezzoattuale = 0   tipoattuale = 5   mossaattuale = 0   posizioneiniziale = ff  "));
}

// ===================================================================
// Random games played through the keys
// ===================================================================

// What the observer knows of the read it is called for.
struct Lettura {
  bool fine_turno;  // the key read now is the "m" that ends a turn
  bool pausa;       // the read of the "ESCAPE PER FINIRE" pause
};
std::vector<Lettura> letture;
std::size_t lettura = 0;
Foto inizio_turno;  // the position the turn now running started from
int senza_re = 0;  // reads in a turn of a side whose king is captured

// At every key read the board shows the turn's start position with exactly
// one move made on it, or, for a side with no move, the start position.
void ControllaLettura() {
  ASSERT_LT(lettura, letture.size());
  const Lettura& questa = letture[lettura++];
  if (questa.pausa) {
    EXPECT_TRUE(StessaPosizione(inizio_turno, Fotografa())) << " alla pausa";
    return;
  }
  if (!UnaMossaFatta(inizio_turno)) {
    EXPECT_TRUE(StessaPosizione(inizio_turno, Fotografa())) << " lettura " << lettura;
    EXPECT_EQ(stepper::pezzoattuale % stepper::PEZZI_PER_PARTE, 0) << " lettura " << lettura;
  }
  if (stepper::posizione[stepper::ultimopezzo - stepper::PEZZI_PER_PARTE] == stepper::PRESO) ++senza_re;
  if (questa.fine_turno) inizio_turno = Fotografa();
}

// Each turn a random number of SPACEs, then "m"; after Black's turn a key
// other than ESC.  The moves played capture kings on the way, so sides
// without a king are played too.
TEST(PartiteACaso, MossaMostrataGiocataConM) {
  senza_re = 0;
  for (const unsigned seme : {21u, 22u, 23u}) {
    SCOPED_TRACE("seme " + std::to_string(seme));
    std::mt19937 caso(seme);
    std::string tasti;
    letture.clear();
    for (int coppia = 0; coppia < 60; ++coppia) {
      for (int lato = 0; lato < 2; ++lato) {
        const auto spazi = caso() % 20;
        tasti += std::string(spazi, ' ') + "m";
        letture.insert(letture.end(), spazi, Lettura{false, false});
        letture.push_back({true, false});
      }
      tasti += "x";
      letture.push_back({false, true});
    }
    letture.push_back({false, false});  // White's next turn, where the keys run out
    stepper::RiportaAllAvvio();
    stepper::RiponiScacchiera();
    inizio_turno = Fotografa();
    lettura = 0;
    console::script::AvviaTasti(tasti, false);
    console::script::Osserva(ControllaLettura);
    EXPECT_THROW(stepper::main(), console::script::FineInput);
    console::script::Osserva(nullptr);
    EXPECT_EQ(lettura, letture.size());
    if (HasFailure()) return;
  }
  EXPECT_GT(senza_re, 0) << "nessun re catturato: il caso non e' stato provato";
}

}  // namespace
