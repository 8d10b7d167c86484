// Counts against the published perft results, the split by first move, moves
// played through MOVES against the same position given as a FEN, and the
// pseudo-legal count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "gendebug/posizione_fen.h"
#include "perft/conteggio/conta.h"
#include "perft/conteggio/posizioni_note.h"
#include "stati/stati.h"
#include "tests/perft/fixture.h"

namespace perft::prova {
namespace {

constexpr const char* PROMOZIONE_E_ARROCCO = "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8";

// ---------------------------------------------------------------------------
// Published counts
// ---------------------------------------------------------------------------

struct Caso {
  const char* nome;
  const char* fen;
  int prima_profondita;                // the depth of conteggi[0]
  std::vector<std::uint64_t> conteggi;
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

class Pubblicati : public ::testing::TestWithParam<Caso> {};

// Every depth of the case whose count fits the build, and the whole model
// back as it was after each count.
TEST_P(Pubblicati, ContaComePubblicato) {
  const Caso& c = GetParam();
  int provati = 0;
  for (std::size_t i = 0; i < c.conteggi.size(); ++i) {
    if (c.conteggi[i] > FOGLIE_MASSIME) continue;
    const int profondita = c.prima_profondita + static_cast<int>(i);
    const std::int16_t lato = gendebug::CaricaFen(c.fen);
    const Istantanea prima = Fotografa();
    EXPECT_EQ(Conta(profondita, lato, Regole::legali), c.conteggi[i]) << "depth " << profondita;
    EXPECT_TRUE(Uguali(prima, Fotografa(), PEZZI_E_TRATTO)) << "model changed by the count at depth " << profondita;
    ++provati;
  }
  if (provati == 0) GTEST_SKIP() << "every count of this case is too large for this build";
}

// The deepest published count of the case up to massime leaves, as its index
// in conteggi plus one; 0 when there is none.
std::size_t FinoA(const Caso& c, std::uint64_t massime) {
  std::size_t i = c.conteggi.size();
  while (i > 0 && c.conteggi[i - 1] > massime) --i;
  return i;
}

std::vector<std::string> Argomenti(std::vector<std::string> opzioni, const Caso& c, std::size_t fino) {
  opzioni.insert(opzioni.end(), {std::to_string(c.prima_profondita + static_cast<int>(fino) - 1), c.fen});
  return opzioni;
}

// A table hides faults that depend on history (move counters, promoted
// types, en passant), so the plain count comes first, in one process and
// without the table, at the deepest depth the build affords; the table,
// several processes, and both together must give it line for line.  Only
// from depth 5 do positions repeat below the root: the deeper published
// counts are then made with the table and several processes alone.
TEST_P(Pubblicati, StesseRigheConTabellaEConPiuProcessi) {
  const Caso& c = GetParam();
  const std::size_t fino = FinoA(c, FOGLIE_MASSIME);
  if (fino == 0) GTEST_SKIP() << "every count of this case is too large for this build";
  const std::string totale = "\n\n" + std::to_string(c.conteggi[fino - 1]) + "\n";
  const Esito semplice = Esegui(Argomenti({"-j", "1", "--hash", "0"}, c, fino));
  ASSERT_EQ(semplice.stato, stati::OK) << semplice.errori;
  ASSERT_TRUE(semplice.uscita.ends_with(totale)) << semplice.uscita;
  for (const std::vector<std::string>& opzioni :
       {std::vector<std::string>{"-j", "1", "--hash", "1"}, {"-j", "1", "--hash", "16"}, {"-j", "3", "--hash", "0"},
        {"-j", "3", "--hash", "1"}, {"-j", "3", "--hash", "16"}}) {
    const Esito e = Esegui(Argomenti(opzioni, c, fino));
    EXPECT_EQ(e.stato, stati::OK) << e.errori;
    EXPECT_EQ(e.uscita, semplice.uscita) << "-j " << opzioni[1] << " --hash " << opzioni[3];
  }
  const std::size_t fino_con_tabella = FinoA(c, FOGLIE_CON_TABELLA);
  if (fino_con_tabella > fino) {
    const Esito e = Esegui(Argomenti({"-j", "3", "--hash", "16"}, c, fino_con_tabella));
    EXPECT_EQ(e.stato, stati::OK) << e.errori;
    EXPECT_TRUE(e.uscita.ends_with("\n\n" + std::to_string(c.conteggi[fino_con_tabella - 1]) + "\n")) << e.uscita;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Posizioni, Pubblicati,
    ::testing::Values(
        Caso{"Iniziale", INIZIALE, 1, {20, 400, 8902, 197281, 4865609, 119060324}},
        Caso{"Kiwipete", KIWIPETE, 1, {48, 2039, 97862, 4085603, 193690690}},
        Caso{"FinaleDiTorri", FINALE, 1, {14, 191, 2812, 43238, 674624, 11030083}},
        Caso{"Promozioni", PROMOZIONI, 1, {6, 264, 9467, 422333, 15833292}},
        Caso{"PromozioniSpeculare", "r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1", 1,
             {6, 264, 9467, 422333, 15833292}},
        Caso{"PromozioneEArrocco", PROMOZIONE_E_ARROCCO, 1, {44, 1486, 62379, 2103487, 89941194}},
        Caso{"Mediogioco", "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", 1,
             {46, 2079, 89890, 3894594, 164075551}},
        // Positions built to catch one rule each.
        Caso{"EnPassantCheScopreIlRe", "8/5bk1/8/2Pp4/8/1K6/8/8 w - d6 0 1", 6, {824064}},
        Caso{"EnPassantCheScopreIlReNero", "8/8/1k6/8/2pP4/8/5BK1/8 b - d3 0 1", 6, {824064}},
        Caso{"EnPassantCheDaScacco", "8/8/1k6/2b5/2pP4/8/5K2/8 b - d3 0 1", 6, {1440467}},
        Caso{"ArroccoCortoCheDaScacco", "5k2/8/8/8/8/8/8/4K2R w K - 0 1", 6, {661072}},
        Caso{"ArroccoLungoCheDaScacco", "3k4/8/8/8/8/8/8/R3K3 w Q - 0 1", 6, {803711}},
        Caso{"DirittiDArrocco", "r3k2r/1b4bq/8/8/8/8/7B/R3K2R w KQkq - 0 1", 4, {1274206}},
        Caso{"ArroccoImpedito", "r3k2r/8/3Q4/8/8/5q2/8/R3K2R b KQkq - 0 1", 4, {1720476}},
        Caso{"PromozioneFuoriDalloScacco", "2K2r2/4P3/8/8/8/8/8/3k4 w - - 0 1", 6, {3821001}},
        Caso{"ScaccoDiScoperta", "8/8/1P2K3/8/2n5/1q6/8/5k2 b - - 0 1", 5, {1004658}},
        Caso{"PromozioneCheDaScacco", "4k3/1P6/8/8/8/8/K7/8 w - - 0 1", 6, {217342}},
        Caso{"SottopromozioneCheDaScacco", "8/P1k5/K7/8/8/8/8/8 w - - 0 1", 6, {92683}},
        Caso{"AutoStallo", "K1k5/8/P7/8/8/8/8/8 w - - 0 1", 6, {2217}},
        Caso{"StalloEMatto", "8/k1P5/8/1K6/8/8/8/8 w - - 0 1", 7, {567584}},
        Caso{"DonnaECavalloControRe", "8/8/2k5/5q2/5n2/8/5K2/8 b - - 0 1", 4, {23527}}),
    [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

// ---------------------------------------------------------------------------
// The split by first move
// ---------------------------------------------------------------------------

TEST(Divisione, InizialeAProfonditaTreNellOrdineDelGeneratore) {
  const std::vector<Ramo> attesi = {
      {"h2h3", 380}, {"h2h4", 420}, {"g2g3", 420}, {"g2g4", 421}, {"f2f3", 380}, {"f2f4", 401},
      {"e2e3", 599}, {"e2e4", 600}, {"d2d3", 539}, {"d2d4", 560}, {"c2c3", 420}, {"c2c4", 441},
      {"b2b3", 420}, {"b2b4", 421}, {"a2a3", 380}, {"a2a4", 420}, {"g1h3", 400}, {"g1f3", 440},
      {"b1c3", 440}, {"b1a3", 400},
  };
  EXPECT_EQ(Divisione(INIZIALE, 3), attesi);
}

// Each first move, played through MOVES, leaves a position whose count is
// the one the split gave it: the notation names exactly the move counted
// (castlings as king moves, the four promotions apart).
TEST(Divisione, OgniRamoRigiocatoConLeMosseDaLoStessoConteggio) {
  for (const char* fen : {KIWIPETE, PROMOZIONE_E_ARROCCO, PROMOZIONI}) {
    const std::vector<Ramo> rami = Divisione(fen, 3);
    std::uint64_t totale = 0;
    for (const Ramo& r : rami) {
      EXPECT_EQ(Perft(fen, 2, Regole::legali, r.mossa), r.conteggio) << fen << " " << r.mossa;
      totale += r.conteggio;
    }
    EXPECT_EQ(totale, Perft(fen, 3)) << fen;
  }
  const std::vector<Ramo> rami = Divisione(PROMOZIONE_E_ARROCCO, 1);
  std::vector<std::string> mosse;
  for (const Ramo& r : rami) mosse.push_back(r.mossa);
  for (const char* m : {"d7c8q", "d7c8n", "d7c8b", "d7c8r", "e1g1"})
    EXPECT_NE(std::find(mosse.begin(), mosse.end(), m), mosse.end()) << m;
  const std::vector<Ramo> arrocchi = Divisione(KIWIPETE, 1);
  for (const char* m : {"e1g1", "e1c1"})
    EXPECT_NE(std::find_if(arrocchi.begin(), arrocchi.end(), [&](const Ramo& r) { return r.mossa == m; }),
              arrocchi.end())
        << m;
}

// ---------------------------------------------------------------------------
// MOVES against the FEN of the position they reach
// ---------------------------------------------------------------------------

struct Percorso {
  const char* nome;
  const char* fen;
  const char* mosse;
  const char* fen_raggiunta;
  int profondita;
};

void PrintTo(const Percorso& p, std::ostream* os) { *os << p.nome; }

class MosseEFen : public ::testing::TestWithParam<Percorso> {};

std::vector<Ramo> Ordinati(std::vector<Ramo> rami) {
  std::sort(rami.begin(), rami.end(), [](const Ramo& a, const Ramo& b) { return a.mossa < b.mossa; });
  return rami;
}

// The pieces may carry other numbers, so the generator's order may differ;
// the moves and their counts may not.
TEST_P(MosseEFen, StessiConteggiPerMossa) {
  const Percorso& p = GetParam();
  const std::vector<Ramo> giocata = Ordinati(Divisione(p.fen, p.profondita, p.mosse));
  const std::vector<Ramo> caricata = Ordinati(Divisione(p.fen_raggiunta, p.profondita));
  EXPECT_FALSE(giocata.empty());
  EXPECT_EQ(giocata, caricata);
}

INSTANTIATE_TEST_SUITE_P(
    Percorsi, MosseEFen,
    ::testing::Values(
        Percorso{"Apertura", INIZIALE, "e2e4 e7e5 g1f3",
                 "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2", 3},
        Percorso{"EnPassant", INIZIALE, "e2e4 a7a6 e4e5 d7d5",
                 "rnbqkbnr/1pp1pppp/p7/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3", 3},
        Percorso{"ArroccoGiocato", KIWIPETE, "e1g1",
                 "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R4RK1 b kq - 1 1", 3},
        Percorso{"TorriAndateETornate", KIWIPETE, "h1f1 h8f8 f1h1 f8h8",
                 "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w Qq - 4 3", 3},
        Percorso{"ReAndatiETornati", KIWIPETE, "e1f1 e8f8 f1e1 f8e8",
                 "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w - - 4 3", 3},
        Percorso{"PromozioneADonna", PROMOZIONI, "g1h1 b2a1q",
                 "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/P2P2PP/q2Q1R1K w kq - 0 2", 3},
        Percorso{"PromozioneACavalloConLaMaiuscola", PROMOZIONI, "g1h1 b2a1N",
                 "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/P2P2PP/n2Q1R1K w kq - 0 2", 3}),
    [](const ::testing::TestParamInfo<Percorso>& info) { return std::string(info.param.nome); });

// ---------------------------------------------------------------------------
// Pseudo-legal counts
// ---------------------------------------------------------------------------

// Up to depth 3 no move from the start can leave a king attacked; from
// depth 4 on the pseudo-legal count takes the illegal ones as well.
TEST(Pseudolegale, DallInizialeUgualeFinoATreEPoiDiPiu) {
  for (int profondita = 1; profondita <= 5; ++profondita) {
    const std::uint64_t legale = Perft(INIZIALE, profondita, Regole::legali);
    if (legale > FOGLIE_MASSIME / 4) break;
    const std::uint64_t pseudo = Perft(INIZIALE, profondita, Regole::pseudolegali);
    if (profondita <= 3)
      EXPECT_EQ(pseudo, legale) << "depth " << profondita;
    else
      EXPECT_GT(pseudo, legale) << "depth " << profondita;
  }
}

// Black's queen stands next to White's king; a pseudo-legal count may take
// it.  Black: 3 king moves and 21 queen moves.  White answers each with its
// king's three squares (a2, b1, b2), except after b1xa1: with its king taken
// White's generation ends at once, with no move.
TEST(Pseudolegale, UnReCatturatoNonHaPiuMosse) {
  const char* fen = "k7/8/8/8/8/8/8/Kq6 b - - 0 1";
  EXPECT_EQ(Perft(fen, 1, Regole::pseudolegali), 24u);
  EXPECT_EQ(Perft(fen, 2, Regole::pseudolegali), 3u * 3 + 20 * 3 + 0);
  EXPECT_EQ(Perft(fen, 1, Regole::pseudolegali, "b1a1"), 0u);
}

}  // namespace
}  // namespace perft::prova
