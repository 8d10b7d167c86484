// The FEN reader: what the description holds for each field, and that every
// kind of fault is refused with a message that names it.  perft's command
// line (tests/perft) checks one refusal for the way the message reaches it.
#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "casa/casa.h"
#include "fen/fen.h"

namespace fen {
namespace {

using casa::Casa;
using casa::CasaDaNome;
using casa::Colonna;
using casa::NESSUNA_CASA;
using casa::NomeCasa;
using casa::Traversa;

TEST(Case, NomiECodici) {
  EXPECT_EQ(CasaDaNome("a1"), 0x00);
  EXPECT_EQ(CasaDaNome("e4"), 0x34);
  EXPECT_EQ(CasaDaNome("h8"), 0x77);
  for (const char* nome : {"", "e", "e44", "i1", "a9", "a0", "E4", "4e"}) EXPECT_EQ(CasaDaNome(nome), -1) << nome;
  for (int traversa = 0; traversa < 8; ++traversa)
    for (int colonna = 0; colonna < 8; ++colonna) {
      const std::int16_t casa = Casa(traversa, colonna);
      EXPECT_EQ(Traversa(casa), traversa);
      EXPECT_EQ(Colonna(casa), colonna);
      EXPECT_EQ(CasaDaNome(NomeCasa(casa)), casa);
    }
  EXPECT_EQ(NomeCasa(0x08), "??");
  EXPECT_EQ(NomeCasa(NESSUNA_CASA), "??");
}

// Every code a generator can reach, the negative ones included, is on the
// board exactly when it is rank and file 0 to 7.
TEST(Case, FuoriScacchiera) {
  for (int codice = -40; codice < 0x100; ++codice) {
    const bool sulla = codice >= 0 && codice < 0x80 && (codice & 0x0F) < 8;
    EXPECT_EQ(casa::FuoriScacchiera(static_cast<std::int16_t>(codice)), !sulla) << codice;
  }
}

TEST(Leggi, LaPosizioneInizialePezzoPerPezzo) {
  const Descrizione d = Leggi(INIZIALE);
  ASSERT_EQ(d.pezzi.size(), 32u);
  // Rank 8 first, each rank from the a-file.
  EXPECT_EQ(d.pezzi[0], (Pezzo{CasaDaNome("a8"), Figura::torre, Colore::nero}));
  EXPECT_EQ(d.pezzi[4], (Pezzo{CasaDaNome("e8"), Figura::re, Colore::nero}));
  EXPECT_EQ(d.pezzi[8], (Pezzo{CasaDaNome("a7"), Figura::pedone, Colore::nero}));
  EXPECT_EQ(d.pezzi[27], (Pezzo{CasaDaNome("d1"), Figura::donna, Colore::bianco}));
  EXPECT_EQ(d.pezzi[31], (Pezzo{CasaDaNome("h1"), Figura::torre, Colore::bianco}));
  EXPECT_EQ(d.tratto, Colore::bianco);
  EXPECT_EQ(d.arrocchi, (Arrocchi{true, true, true, true}));
  EXPECT_EQ(d.enpassant, NESSUNA_CASA);
  EXPECT_EQ(d.semimosse, 0u);
  EXPECT_EQ(d.mossa, 1u);
  ASSERT_NE(PezzoIn(d, CasaDaNome("g8")), nullptr);
  EXPECT_EQ(PezzoIn(d, CasaDaNome("g8"))->figura, Figura::cavallo);
  EXPECT_EQ(PezzoIn(d, CasaDaNome("e4")), nullptr);
}

TEST(Leggi, TrattoArrocchiEnPassantEContatori) {
  const struct {
    const char* fen;
    Colore tratto;
    Arrocchi arrocchi;
    const char* enpassant;  // nullptr: none
    std::uint32_t semimosse;
    std::uint32_t mossa;
  } casi[] = {
      {"r3k2r/8/8/8/8/8/8/R3K2R b Kq - 7 42", Colore::nero, {true, false, false, true}, nullptr, 7, 42},
      {"r3k2r/8/8/8/8/8/8/R3K2R w Qk -", Colore::bianco, {false, true, true, false}, nullptr, 0, 1},
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 3", Colore::bianco, {}, "d6", 0, 3},
      {"4k3/8/8/8/5pP1/8/8/4K3 b - g3 0 1", Colore::nero, {}, "g3", 0, 1},
      // Blanks and tabs between fields, before and after.
      {" \t4k3/8/8/8/8/8/8/4K3 \t b  -  -  12\t100 ", Colore::nero, {}, nullptr, 12, 100},
      // A counter too large for 32 bits reads as the largest one.
      {"4k3/8/8/8/8/8/8/4K3 w - - 99999999999 4294967296", Colore::bianco, {}, nullptr, 4294967295u,
       4294967295u},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.fen);
    const Descrizione d = Leggi(c.fen);
    EXPECT_EQ(d.tratto, c.tratto);
    EXPECT_EQ(d.arrocchi, c.arrocchi);
    EXPECT_EQ(d.enpassant, c.enpassant == nullptr ? NESSUNA_CASA : CasaDaNome(c.enpassant));
    EXPECT_EQ(d.semimosse, c.semimosse);
    EXPECT_EQ(d.mossa, c.mossa);
  }
}

// Every kind of fault the reader refuses: a fen::Errore whose message begins
// "FEN non valida: ", names the fault, fits on one line and quotes the text
// it names with no control byte (a byte outside printable ASCII as \xNN, a
// text cut past 60 characters), so that a program can print it as it is.
struct Sbaglio {
  const char* nome;
  std::string fen;
  std::string motivo;  // a part of the message
};

void PrintTo(const Sbaglio& s, std::ostream* uscita) { *uscita << s.nome; }

class Sbagli : public testing::TestWithParam<Sbaglio> {};

TEST_P(Sbagli, UnErroreConIlSuoMotivoSuUnaRiga) {
  const Sbaglio& caso = GetParam();
  try {
    Leggi(caso.fen);
    ADD_FAILURE() << "read without an error";
  } catch (const Errore& e) {
    const std::string messaggio = e.what();
    EXPECT_EQ(messaggio.rfind("FEN non valida: ", 0), 0u) << messaggio;
    EXPECT_NE(messaggio.find(caso.motivo), std::string::npos) << messaggio;
    for (std::size_t i = 0; i < messaggio.size(); ++i)
      EXPECT_FALSE(static_cast<unsigned char>(messaggio[i]) < 0x20 || messaggio[i] == 0x7f)
          << "control byte at " << i << ": " << messaggio;
  }
}

std::string Fen(const char* disposizione, const std::string& resto = "w - - 0 1") {
  return std::string(disposizione) + " " + resto;
}

INSTANTIATE_TEST_SUITE_P(
    Casi, Sbagli,
    testing::Values(
        // Fields and ranks.
        Sbaglio{"FenVuota", "", "ha 0 campi"},
        Sbaglio{"FenDiTreCampi", "8/8/8/8/8/8/8/8 w -", "ha 3 campi"},
        Sbaglio{"FenDiCinqueCampi", "4k3/8/8/8/8/8/8/4K3 w - - 0", "ha 5 campi"},
        Sbaglio{"FenDiSetteCampi", "4k3/8/8/8/8/8/8/4K3 w - - 0 1 x", "ha 7 campi"},
        Sbaglio{"SetteTraverse", Fen("4k3/8/8/8/8/8/4K3"), "7 traverse"},
        Sbaglio{"TraversaLunga", Fen("4k3/8/8/8/8/8/PPPPPPPPP/4K3"), "traversa 2"},
        Sbaglio{"TraversaCorta", Fen("4k3/8/8/8/8/8/8/4K2"), "traversa 1 ('4K2') ha 7 case"},
        Sbaglio{"TraversaConNove", Fen("4k3/9/8/8/8/8/8/4K3"), "il carattere '9'"},
        Sbaglio{"LetteraSconosciuta", Fen("4k3/8/8/3x4/8/8/8/4K3"), "la traversa 5 ('3x4') contiene il carattere 'x'"},
        Sbaglio{"LatoSconosciuto", Fen("4k3/8/8/8/8/8/8/4K3", "x - - 0 1"), "lato al tratto 'x'"},
        Sbaglio{"ContatoreNonNumerico", Fen("4k3/8/8/8/8/8/8/4K3", "w - - x 1"), "semimosse 'x'"},
        Sbaglio{"MossaNonNumerica", Fen("4k3/8/8/8/8/8/8/4K3", "w - - 0 y"), "numero della mossa 'y'"},
        // Pieces.
        Sbaglio{"DiciassettePezzi", Fen("4k3/8/8/8/8/QQQQQQQQ/PPPPPPPP/4K3"), "il Bianco ha 17 pezzi"},
        Sbaglio{"SenzaReBianco", Fen("4k3/8/8/8/8/8/8/8"), "il Bianco ha 0 re"},
        Sbaglio{"DueReNeri", Fen("k3k3/8/8/8/8/8/8/4K3"), "il Nero ha 2 re"},
        Sbaglio{"PedoneInOttava", Fen("P3k3/8/8/8/8/8/8/4K3"), "pedone in a8"},
        Sbaglio{"PedoneInPrima", Fen("4k3/8/8/8/8/8/8/4K2p"), "pedone in h1"},
        // Castling rights.
        Sbaglio{"ArrocchiIllegibili", Fen("r3k2r/8/8/8/8/8/8/R3K2R", "w KX - 0 1"), "arrocchi 'KX'"},
        Sbaglio{"ArroccoRipetuto", Fen("r3k2r/8/8/8/8/8/8/R3K2R", "w KK - 0 1"), "arrocchi 'KK'"},
        Sbaglio{"ArroccoSenzaTorre", Fen("r3k2r/8/8/8/8/8/8/R3K3", "w K - 0 1"),
                "arrocco 'K' senza il re in e1 e la torre in h1"},
        Sbaglio{"ArroccoSenzaRe", Fen("r2k3r/8/8/8/8/8/8/R3K2R", "w q - 0 1"),
                "arrocco 'q' senza il re in e8 e la torre in a8"},
        Sbaglio{"ArroccoConTorreAvversaria", Fen("r3k2r/8/8/8/8/8/8/r3K2R", "w Q - 0 1"), "arrocco 'Q'"},
        // En passant squares no double step could have made.
        Sbaglio{"EnPassantIllegibile", Fen("4k3/8/8/3pP3/8/8/8/4K3", "w - d9 0 1"), "casa en passant 'd9'"},
        Sbaglio{"EnPassantSullaTraversaSbagliata", Fen("4k3/8/8/3pP3/8/8/8/4K3", "w - d3 0 1"), "sesta traversa"},
        Sbaglio{"EnPassantDelLatoSbagliato", Fen("4k3/8/8/8/3Pp3/8/8/4K3", "w - d3 0 1"), "sesta traversa"},
        Sbaglio{"EnPassantNeroSullaTraversaSbagliata", Fen("4k3/8/8/8/3Pp3/8/8/4K3", "b - d6 0 1"),
                "terza traversa"},
        Sbaglio{"EnPassantOccupato", Fen("4k3/8/3n4/3pP3/8/8/8/4K3", "w - d6 0 1"), "la casa non è vuota"},
        Sbaglio{"EnPassantPartenzaOccupata", Fen("4k3/3n4/8/3pP3/8/8/8/4K3", "w - d6 0 1"), "d7 non è vuota"},
        Sbaglio{"EnPassantSenzaPedone", Fen("4k3/8/8/4P3/8/8/8/4K3", "w - d6 0 1"), "in d5 non c'è un pedone nero"},
        Sbaglio{"EnPassantConPedoneNero", Fen("4k3/8/8/8/3Pp3/8/8/4K3", "b - e3 0 1"),
                "in e4 non c'è un pedone bianco"},
        Sbaglio{"EnPassantNeroSenzaPedone", Fen("4k3/8/8/8/3p4/8/8/4K3", "b - e3 0 1"),
                "in e4 non c'è un pedone bianco"},
        // Quoted text.
        Sbaglio{"TitoloDelTerminaleNellaFen", "\x1b]2;HACKED\x07/8/8/8/8/8/8/8 w - - 0 1",
                "la traversa 8 ('\\x1b]2;HACKED\\x07') contiene il carattere '\\x1b'"},
        Sbaglio{"ByteAltiNelLato", Fen("4k3/8/8/8/8/8/8/4K3", "\xc3\xa8 - - 0 1"), "lato al tratto '\\xc3\\xa8'"},
        Sbaglio{"ArrocchiConCanc", Fen("r3k2r/8/8/8/8/8/8/R3K2R", "w K\x7f - 0 1"), "arrocchi 'K\\x7f'"},
        Sbaglio{"LatoLunghissimo", Fen("4k3/8/8/8/8/8/8/4K3", std::string(70, 'x') + " - - 0 1"),
                "lato al tratto '" + std::string(60, 'x') + "…': atteso w o b"}),
    [](const testing::TestParamInfo<Sbaglio>& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace fen
