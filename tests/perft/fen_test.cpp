// Loading a FEN into the position model: the numbering the generator relies
// on, the castling counters, the en passant hand-over, and the starting
// position exactly as the reset puts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gendebug/posizione_fen.h"
#include "gendebug/scinit.h"
#include "gendebug/scmain_dati.h"
#include "gendebug/scmove.h"
#include "tests/perft/fixture.h"

namespace perft::prova {
namespace {

using namespace gendebug;

TEST(CaricaFen, LaPosizioneInizialeComeLaRimetteIlReset) {
  AzzeraPosizione();
  AzzeraGeneratore();
  RiponiScacchiera();
  const Istantanea reset = Fotografa();
  for (const char* fen : {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
                          "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -",
                          "  rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR   w KQkq - 0 1 "}) {
    EXPECT_EQ(gendebug::CaricaFen(fen), BIANCO) << fen;
    EXPECT_TRUE(Uguali(reset, Fotografa(), PEZZI_E_TRATTO)) << fen;
  }
}

// The model's own invariants, for any loaded position.
void ControllaCoerenza(const std::string& fen) {
  SCOPED_TRACE(fen);
  EXPECT_EQ(tavola[0], VUOTO) << "guard entry";
  std::set<int> visti;
  for (int casa = 0; casa < CASE_SCACCHIERA; ++casa) {
    const std::int16_t p = scacchiera[casa];
    if (casa::FuoriScacchiera(static_cast<std::int16_t>(casa))) {
      EXPECT_EQ(p, VUOTO) << "off-board entry " << casa;
    } else if (p != VUOTO) {
      ASSERT_TRUE(p >= 0 && p < 32) << casa;
      EXPECT_EQ(posizione[p], casa) << "piece " << p;
      EXPECT_TRUE(visti.insert(p).second) << "piece " << p << " twice";
      EXPECT_EQ(valore[p], valoreiniziale[tipo[p]]) << "piece " << p;
    }
  }
  for (int p = 0; p < 32; ++p) {
    if (visti.count(p) == 0) {
      EXPECT_EQ(posizione[p], PRESO) << "piece " << p;
    }
  }
  EXPECT_EQ(tipo[VUOTO], TIPO_VUOTO);
  EXPECT_EQ(valore[VUOTO], 0);
  EXPECT_EQ(mosse[VUOTO], 1);
  EXPECT_EQ(valore_materiale[BIANCO], 0);
  EXPECT_EQ(valore_materiale[NERO], 0);
}

struct Numerazione {
  const char* fen;
  std::vector<std::pair<const char*, std::int16_t>> numeri;  // square, piece number
};

void PrintTo(const Numerazione& n, std::ostream* os) { *os << n.fen; }

class Numeri : public ::testing::TestWithParam<Numerazione> {};

TEST_P(Numeri, OgniPezzoIlNumeroCheIlGeneratoreSiAspetta) {
  const Numerazione& n = GetParam();
  gendebug::CaricaFen(n.fen);
  ControllaCoerenza(n.fen);
  for (const auto& [casa, numero] : n.numeri) EXPECT_EQ(scacchiera[CasaDaNome(casa)], numero) << n.fen << " " << casa;
}

INSTANTIATE_TEST_SUITE_P(
    Regole, Numeri,
    ::testing::Values(
        // Kings are 0 and 16 wherever they stand.
        Numerazione{"8/8/8/2k5/8/8/8/6K1 w - - 0 1", {{"g1", 0}, {"c5", 16}}},
        // A pawn on its starting rank is numbered by its file.
        Numerazione{"4k3/pp6/8/8/8/8/6PP/4K3 w - - 0 1", {{"g2", 14}, {"h2", 15}, {"a7", 24}, {"b7", 25}}},
        // The start-rank pawn has first claim on its number.
        Numerazione{"4k3/8/8/8/8/4P3/4P3/4K3 w - - 0 1", {{"e2", 12}}},
        // The pawn that has just made the double step, White's and Black's.
        Numerazione{"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", {{"d5", 27}, {"e5", 12}}},
        Numerazione{"4k3/8/8/8/5pP1/8/8/4K3 b - g3 0 1", {{"g4", 14}, {"f4", 29}}},
        // ... ahead of a pawn on the same file that the FEN lists first.
        Numerazione{"4k3/8/8/3P4/3Pp3/8/8/4K3 b - d3 0 1", {{"d4", 11}}},
        // Pieces on their own starting squares keep their numbers.
        Numerazione{"rn2kb1r/8/8/8/8/8/8/R1BQK1N1 w - - 0 1",
                    {{"a1", 2}, {"c1", 4}, {"d1", 1}, {"g1", 7}, {"a8", 18}, {"b8", 22}, {"f8", 21}, {"h8", 19}}},
        // Elsewhere, a bishop takes the number of the one that starts on its colour.
        Numerazione{"4k3/8/3b4/8/4B3/8/8/4K3 w - - 0 1", {{"e4", 5}, {"d6", 21}}},
        // Promoted pieces take free numbers of their side.
        Numerazione{"4k3/8/8/8/8/8/8/QQQNK3 w - - 0 1", {{"d1", 6}}},
        Numerazione{"qqqqkqqq/8/8/8/8/8/8/4K3 b - - 0 1", {{"e8", 16}}},
        Numerazione{"QQQQQQQQ/8/PPPPPPP1/8/8/8/8/k6K w - - 0 1", {{"h1", 0}, {"a1", 16}}}));

TEST(CaricaFen, PromossiSuNumeriDistintiDelProprioLato) {
  const char* fen = "4k3/8/8/8/8/8/8/QQQ1K3 w - - 0 1";
  gendebug::CaricaFen(fen);
  ControllaCoerenza(fen);
  std::set<std::int16_t> numeri;
  for (const char* c : {"a1", "b1", "c1"}) {
    const std::int16_t p = scacchiera[CasaDaNome(c)];
    EXPECT_TRUE(p > 0 && p < 16) << c;
    EXPECT_EQ(tipo[p], DONNA) << c;
    numeri.insert(p);
  }
  EXPECT_EQ(numeri.size(), 3u);
  EXPECT_EQ(numeri.count(1), 1u) << "the usual queen number goes to one of them";
}

// mosse is 0 exactly for a king and a rook that keep a castling right.
TEST(CaricaFen, ContatoriDiMosseDagliArrocchi) {
  const struct {
    const char* arrocchi;
    std::vector<std::int16_t> fermi;  // piece numbers with mosse 0
  } casi[] = {
      {"KQkq", {0, 2, 3, 16, 18, 19}},
      {"Kq", {0, 3, 16, 18}},
      {"Q", {0, 2}},
      {"k", {16, 19}},
      {"-", {}},
  };
  for (const auto& c : casi) {
    const std::string fen = std::string("r3k2r/8/8/8/8/8/8/R3K2R w ") + c.arrocchi + " - 0 1";
    gendebug::CaricaFen(fen);
    for (std::int16_t p = 0; p < NUMERO_PEZZI; ++p) {
      const bool fermo = std::find(c.fermi.begin(), c.fermi.end(), p) != c.fermi.end();
      EXPECT_EQ(mosse[p], fermo ? 0 : 1) << fen << " piece " << p;
    }
  }
}

// The en passant square waits in enpassant_out, as a double step that has
// just been played leaves it; the side's PrimaMossa hands it over.
TEST(CaricaFen, EnPassantConsegnatoComeDopoUnDoppioPasso) {
  const struct {
    const char* fen;
    std::int16_t lato;
    std::int16_t uscita;
  } casi[] = {
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", BIANCO, CasaDaNome("d6")},
      {"4k3/8/8/8/5pP1/8/8/4K3 b - g3 0 1", NERO, CasaDaNome("g3")},
      {"4k3/8/8/3pP3/8/8/8/4K3 b - - 0 1", NERO, NESSUNA_CASA},
  };
  for (const auto& c : casi) {
    EXPECT_EQ(gendebug::CaricaFen(c.fen), c.lato) << c.fen;
    const Istantanea f = Fotografa();
    EXPECT_EQ(f.pezzobase, c.lato) << c.fen;
    EXPECT_EQ(f.enpassant_out, c.uscita) << c.fen;
    EXPECT_EQ(f.enpassant_in, NESSUNA_CASA) << c.fen;
  }
  // The capture itself: e5xd6 takes the pawn on d5.
  gendebug::CaricaFen("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1");
  pezzobase = BIANCO;
  bool presa = false;
  for (std::int16_t r = PrimaMossa(16); r != ESAURITO; r = ProssimaMossa())
    if (LeggiPosIniziale() == CasaDaNome("e5") && LeggiPosAttuale() == CasaDaNome("d6")) {
      presa = true;
      EXPECT_EQ(scacchiera[CasaDaNome("d5")], VUOTO);
      EXPECT_EQ(posizione[27], PRESO);
    }
  EXPECT_TRUE(presa);
}

}  // namespace
}  // namespace perft::prova
