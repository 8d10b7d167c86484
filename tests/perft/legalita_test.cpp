// The attack test, the check and pins found before a generation, and the
// moves that the legality test must take away: castling out of, through or
// into check, and the en passant capture that uncovers the king.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "gendebug/posizione_fen.h"
#include "gendebug/scmain_dati.h"
#include "perft/conteggio/conta.h"
#include "perft/conteggio/legalita.h"
#include "tests/perft/fixture.h"

namespace perft::prova {
namespace {

using gendebug::BIANCO;
using gendebug::NERO;
using gendebug::NESSUNA_CASA;

struct Attacco {
  const char* fen;
  const char* casa;
  std::int16_t nemico;
  bool atteso;
};

void PrintTo(const Attacco& a, std::ostream* os) { *os << a.fen << " " << a.casa; }

class Attacchi : public ::testing::TestWithParam<Attacco> {};

TEST_P(Attacchi, CasaAttaccataSoloDaChiLaRaggiunge) {
  const Attacco& a = GetParam();
  gendebug::CaricaFen(a.fen);
  EXPECT_EQ(Attaccata(CasaDaNome(a.casa), a.nemico), a.atteso) << a.fen << " " << a.casa;
}

constexpr const char* PEDONI = "4k3/8/8/4p3/4P3/8/8/4K3 w - - 0 1";
constexpr const char* CAVALLO = "4k3/8/8/8/3n4/8/8/4K3 w - - 0 1";
constexpr const char* TORRE_BLOCCATA = "4k3/8/8/8/r2P3K/8/8/8 w - - 0 1";
constexpr const char* DONNA = "4k3/8/8/8/8/2P5/8/q3K3 w - - 0 1";
constexpr const char* BORDO = "4k3/8/8/8/8/8/7R/N3K3 b - - 0 1";

INSTANTIATE_TEST_SUITE_P(
    Pezzi, Attacchi,
    ::testing::Values(
        // Pawns take diagonally forwards only, each in its own direction.
        Attacco{PEDONI, "d5", BIANCO, true}, Attacco{PEDONI, "f5", BIANCO, true},
        Attacco{PEDONI, "e5", BIANCO, false}, Attacco{PEDONI, "d3", BIANCO, false},
        Attacco{PEDONI, "d4", NERO, true}, Attacco{PEDONI, "f4", NERO, true},
        Attacco{PEDONI, "d6", NERO, false}, Attacco{PEDONI, "e4", NERO, false},
        // A knight jumps; only the enemy's counts.
        Attacco{CAVALLO, "e2", NERO, true}, Attacco{CAVALLO, "b5", NERO, true},
        Attacco{CAVALLO, "f5", NERO, true}, Attacco{CAVALLO, "d2", NERO, false},
        Attacco{CAVALLO, "c6", BIANCO, false},
        // Kings attack their neighbours.
        Attacco{CAVALLO, "d2", BIANCO, true}, Attacco{CAVALLO, "d7", NERO, true},
        Attacco{CAVALLO, "e3", BIANCO, false},
        // A rook reaches the first piece on its line and no further.
        Attacco{TORRE_BLOCCATA, "c4", NERO, true}, Attacco{TORRE_BLOCCATA, "d4", NERO, true},
        Attacco{TORRE_BLOCCATA, "h4", NERO, false}, Attacco{TORRE_BLOCCATA, "a8", NERO, true},
        Attacco{TORRE_BLOCCATA, "b5", NERO, false},
        // A queen along ranks and diagonals, stopped by a piece.
        Attacco{DONNA, "e1", NERO, true}, Attacco{DONNA, "b2", NERO, true}, Attacco{DONNA, "c3", NERO, true},
        Attacco{DONNA, "d4", NERO, false}, Attacco{DONNA, "a8", NERO, true}, Attacco{DONNA, "b3", NERO, false},
        // Nothing wraps round the edge of the board.
        Attacco{BORDO, "a3", BIANCO, false}, Attacco{BORDO, "a2", BIANCO, true},
        Attacco{BORDO, "b3", BIANCO, true}, Attacco{BORDO, "h3", BIANCO, true},
        Attacco{BORDO, "a1", BIANCO, false}));

// ---------------------------------------------------------------------------
// Check and pins before a generation
// ---------------------------------------------------------------------------

struct Preparazione {
  const char* fen;
  bool scacco;
  std::vector<const char*> inchiodati;  // squares of the pinned pieces
};

void PrintTo(const Preparazione& p, std::ostream* os) { *os << p.fen; }

class Nodi : public ::testing::TestWithParam<Preparazione> {};

TEST_P(Nodi, ScaccoEInchiodatiDelReAlTratto) {
  const Preparazione& p = GetParam();
  const std::int16_t lato = gendebug::CaricaFen(p.fen);
  Nodo nodo{};
  PreparaNodo(nodo, lato, NESSUNA_CASA);
  EXPECT_EQ(nodo.scacco, p.scacco) << p.fen;
  std::set<std::int16_t> trovati, attesi;
  for (int i = 0; i < nodo.inchiodati; ++i) {
    trovati.insert(nodo.casa_inchiodato[i]);
    EXPECT_EQ(gendebug::posizione[nodo.inchiodato[i]], nodo.casa_inchiodato[i]) << p.fen;
  }
  for (const char* c : p.inchiodati) attesi.insert(CasaDaNome(c));
  EXPECT_EQ(trovati, attesi) << p.fen;
}

INSTANTIATE_TEST_SUITE_P(
    Posizioni, Nodi,
    ::testing::Values(
        Preparazione{"4k3/8/8/8/8/8/8/4K3 w - - 0 1", false, {}},
        Preparazione{"4k3/4r3/8/8/8/8/4N3/4K3 w - - 0 1", false, {"e2"}},
        Preparazione{"4k3/4r3/8/8/4P3/8/4N3/4K3 w - - 0 1", false, {}},  // two pieces in between
        Preparazione{"4k3/4r3/8/8/8/8/4n3/4K3 w - - 0 1", false, {}},    // the piece between is Black's
        Preparazione{"4k3/8/8/b7/8/8/3P4/4K3 w - - 0 1", false, {"d2"}},
        Preparazione{"4k3/8/8/r7/8/8/3P4/4K3 w - - 0 1", false, {}},     // a rook does not pin on a diagonal
        Preparazione{"4k3/8/8/8/8/8/8/r3K3 w - - 0 1", true, {}},
        Preparazione{"4k3/8/8/8/8/5n2/8/4K3 w - - 0 1", true, {}},
        Preparazione{"4k3/8/8/8/8/8/3p4/4K3 w - - 0 1", true, {}},
        Preparazione{"q3k3/8/4n3/8/8/8/8/4R2K b - - 0 1", false, {"e6"}},
        Preparazione{"4k3/8/8/8/8/8/8/3QKR2 w - - 0 1", false, {}},
        Preparazione{"1q2r2k/8/8/8/8/8/1P2B3/1K6 w - - 0 1", false, {"b2"}},
        Preparazione{"7k/8/8/8/4q3/8/2B5/1K2R2r w - - 0 1", false, {"c2", "e1"}}));

// ---------------------------------------------------------------------------
// Moves the legality test must take away
// ---------------------------------------------------------------------------

struct Tolte {
  const char* fen;
  std::vector<const char*> presenti;
  std::vector<const char*> assenti;
};

void PrintTo(const Tolte& t, std::ostream* os) { *os << t.fen; }

class MosseIllegali : public ::testing::TestWithParam<Tolte> {};

TEST_P(MosseIllegali, SoloLeMosseLegaliSonoContate) {
  const Tolte& t = GetParam();
  const std::vector<Ramo> rami = Divisione(t.fen, 1);
  const auto c_e = [&](const char* m) {
    return std::any_of(rami.begin(), rami.end(), [&](const Ramo& r) { return r.mossa == m; });
  };
  for (const char* m : t.presenti) EXPECT_TRUE(c_e(m)) << t.fen << " should have " << m;
  for (const char* m : t.assenti) EXPECT_FALSE(c_e(m)) << t.fen << " should not have " << m;
}

INSTANTIATE_TEST_SUITE_P(
    Posizioni, MosseIllegali,
    ::testing::Values(
        Tolte{"k7/8/8/8/8/8/8/R3K2R w KQ - 0 1", {"e1g1", "e1c1"}, {}},
        Tolte{"k4r2/8/8/8/8/8/8/R3K2R w KQ - 0 1", {"e1c1"}, {"e1g1", "e1f1", "e1f2"}},  // through f1
        Tolte{"k5r1/8/8/8/8/8/8/R3K2R w KQ - 0 1", {"e1c1", "e1f1"}, {"e1g1"}},          // into g1
        Tolte{"k3r3/8/8/8/8/8/8/R3K2R w KQ - 0 1", {"e1f1", "e1d1"}, {"e1g1", "e1c1"}},  // out of check
        Tolte{"kr6/8/8/8/8/8/8/R3K2R w KQ - 0 1", {"e1c1", "e1g1"}, {}},  // b1 attacked: the king never crosses it
        Tolte{"k2r4/8/8/8/8/8/8/R3K2R w KQ - 0 1", {"e1g1"}, {"e1c1"}},   // through d1
        Tolte{"r3k2r/8/8/8/8/8/8/4K1R1 b kq - 0 1", {"e8c8"}, {"e8g8"}},  // Black: into g8
        Tolte{"r3k2r/8/8/8/8/8/8/3RK3 b kq - 0 1", {"e8g8"}, {"e8c8"}},  // Black: through d8
        // En passant that would leave the rank open between king and rook.
        Tolte{"8/8/8/KPp4r/8/8/8/7k w - c6 0 1", {"b5b6"}, {"b5c6"}},
        Tolte{"8/8/8/KPp5/8/8/8/7k w - c6 0 1", {"b5b6", "b5c6"}, {}},
        // The pinned piece moves only along its line.
        Tolte{"4k3/4r3/8/8/8/8/4R3/4K3 w - - 0 1", {"e2e3", "e2e7"}, {"e2d2", "e2f2"}},
        // In check every move is tested: only the ones that answer it stay.
        Tolte{"4k3/8/8/8/8/1N6/3PPP2/r3K3 w - - 0 1", {"b3c1", "b3a1"}, {"d2d3", "e2e4", "f2f3", "b3d4"}}));

}  // namespace
}  // namespace perft::prova
