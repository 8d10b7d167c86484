// perft against another engine, through the real executable: the walk down
// to the first position whose lists differ, each reason told there, the two
// protocols, every way the other engine can fail, and its process ended on
// every way out of perft.  The other engine is the fixture `difettoso` (our
// generator with one chosen fault), or Stockfish for the published counts.
// And the walk alone, in this process, over Dividi, as the page would run it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "perft/confronto/altro_motore.h"
#include "perft/confronto/confronta.h"
#include "perft/conteggio/conta.h"
#include "perft/conteggio/posizioni_note.h"
#include "stati/stati.h"
#include "tests/perft/fixture.h"

namespace perft::prova {
namespace {

// Taken into a std::string so that `DIFETTOSO + " " + options` joins into one piece of text: perft
// receives the other engine and its options as the single argument after --confronta or
// --confronta-uci.
const std::string DIFETTOSO = MOTORE_DIFETTOSO;
// An absolute path, because access() looks at exactly this file and does not search PATH.
constexpr const char* STOCKFISH = "/usr/games/stockfish";


// perft --confronta with the fixture and these options, two processes.
Esito Contro(const std::string& difetto, const std::string& profondita, const std::string& fen = INIZIALE,
             const std::string& mosse = "") {
  // `mosse` goes on the command line even when it is empty, so the depth, the FEN and the moves
  // keep their places. With an empty `difetto` the command is the fixture's path and a space, and
  // the engine then answers without a fault.
  return Lancia({"-j", "2", "--confronta", DIFETTOSO + " " + difetto, profondita, fen, mosse});
}

// ---------------------------------------------------------------------------
// A rule broken deep in the tree: the walk stops where the lists differ and
// names the move with its reason
// ---------------------------------------------------------------------------

struct Regola {
  // The name passed after --regola, and also what PrintTo shows for the row.
  const char* regola;
  const char* fen;
  // Kept as text because it goes straight to the command line. It must leave at least one ply at
  // the stop: "senza-en-passant" asks for 4, the walk uses three (e2a6, h8f8, a2a4), and the lists
  // differ with depth 1 left.
  const char* profondita;
  const char* posizione;  // where the walk stops
  // The whole rest of the line, so a row with several moves also fixes their order and the comma
  // between them; "nessuna" stands for an empty list.
  const char* solo_qui;
  const char* solo_altro;
};

// GoogleTest finds this overload through the argument's namespace and uses it to show the
// parameter. Without it the struct would be printed as raw bytes, here pointers, which tell the
// reader nothing about the row.
void PrintTo(const Regola& r, std::ostream* os) { *os << r.regola; }

// The pawn on b7 has b8 free in front of it, so all four promotions are in the root's own list and
// depth 1 is enough to lose one of them.
constexpr const char* PEDONE_IN_SETTIMA = "4k3/1P6/8/8/8/8/8/4K3 w - - 0 1";
// The kings on d2 and d5 cannot touch in one move, so the root lists agree. One ply down Black has
// 8 king moves if the neighbouring king is ignored. After d2d3 three of them are illegal (5
// against 8), after d2c3 or d2e3 two (6 against 8), so the walk goes down d2d3, the smallest
// count.
constexpr const char* RE_DI_FRONTE = "8/8/8/3k4/8/8/3K4/8 w - - 0 1";
// Black's double step f7f5 beside the pawn on e5, and a bishop that takes
// the rook on h1, which the rook on f1 takes back.
constexpr const char* PASSO_DOPPIO_IN_ARRIVO = "4k3/5p2/8/4P3/8/8/8/4K3 b - - 0 1";
// After b7h1 f1h1 e8e7 a white rook is on h1 again with the king still on e1. The board alone
// looks ready for castling; the right went with the capture, so the reason has to come from the
// moves played.
constexpr const char* TORRE_DA_PRENDERE = "4k3/1b6/8/8/8/8/8/4KR1R b K - 0 1";

class RegoleRotte : public ::testing::TestWithParam<Regola> {};

// Runs the fixture with one rule broken and checks where the walk ends and what it says there. The
// lines are picked out by their prefix, so the levels printed on the way down are left to the
// Cammino tests.
TEST_P(RegoleRotte, IlCamminoSiFermaDoveLeListeDifferisconoEDicePerche) {
  const Regola& r = GetParam();
  const Esito e = Contro(std::string("--regola ") + r.regola, r.profondita, r.fen);
  // Differing counts have their own status, apart from the one for a failed engine or bad
  // arguments; perft's error text is shown if the status is another.
  EXPECT_EQ(e.stato, stati::CONTEGGI_DIVERSI) << e.errori;
  // A difference is a result and not an error: the whole report goes to standard output.
  EXPECT_EQ(e.errori, "");
  EXPECT_EQ(Riga(e.uscita, "posizione: "), std::string("posizione: ") + r.posizione) << e.uscita;
  EXPECT_EQ(Riga(e.uscita, "solo qui: "), std::string("solo qui: ") + r.solo_qui) << e.uscita;
  EXPECT_EQ(Riga(e.uscita, "solo nell'altro: "), std::string("solo nell'altro: ") + r.solo_altro) << e.uscita;
}

// A row's stop is the first position whose lists differ, so a castling left out of KIWIPETE stops
// at the root even at depth 3. In the "en-passant-traversa" row the fifth rank holds the king on
// a5, pawns on b5 and c5 and the rook on h5: b5c6 takes both pawns off that rank at once and opens
// it to the rook, which a test of single pins would not see.
INSTANTIATE_TEST_SUITE_P(
    Difettoso, RegoleRotte,
    ::testing::Values(
        // Moves the other engine leaves out: their kind.
        Regola{"senza-arrocco-corto", KIWIPETE, "3", KIWIPETE, "e1g1 (arrocco corto)", "nessuna"},
        Regola{"senza-arrocco-lungo", KIWIPETE, "3", KIWIPETE, "e1c1 (arrocco lungo)", "nessuna"},
        Regola{"senza-en-passant", KIWIPETE, "4",
               "r3kr2/p1ppqpb1/Bn2pnp1/3PN3/Pp2P3/2N2Q1p/1PPB1PPP/R3K2R b KQq a3 0 2", "b4a3 (presa en passant)",
               "nessuna"},
        Regola{"senza-promozione-q", PEDONE_IN_SETTIMA, "1", PEDONE_IN_SETTIMA, "b7b8q (promozione a donna)", "nessuna"},
        Regola{"senza-promozione-r", PEDONE_IN_SETTIMA, "1", PEDONE_IN_SETTIMA, "b7b8r (promozione a torre)", "nessuna"},
        Regola{"senza-promozione-b", PEDONE_IN_SETTIMA, "1", PEDONE_IN_SETTIMA, "b7b8b (promozione ad alfiere)",
               "nessuna"},
        Regola{"senza-promozione-n", KIWIPETE, "4",
               "r3k2r/p1ppqpb1/Bn2pnpB/3PN3/1p2P3/2N2Q2/PPP2PpP/R3K2R b KQkq - 1 2",
               "g2h1n (promozione a cavallo), g2g1n (promozione a cavallo)", "nessuna"},
        Regola{"senza-passo-doppio", INIZIALE, "2", INIZIALE,
               "h2h4 (passo doppio), g2g4 (passo doppio), f2f4 (passo doppio), e2e4 (passo doppio), d2d4 (passo "
               "doppio), c2c4 (passo doppio), b2b4 (passo doppio), a2a4 (passo doppio)",
               "nessuna"},
        Regola{"senza-prese", FINALE, "1", FINALE, "b4f4 (presa)", "nessuna"},
        Regola{"senza-mosse-re", FINALE, "2", FINALE, "a5a6 (mossa), a5a4 (mossa)", "nessuna"},
        // Moves the other engine makes although they are not legal: why.
        Regola{"inchiodati", KIWIPETE, "4", "r3kr2/p1ppqpb1/1n2pnp1/1B1PN3/1p2P3/2N2Q1p/PPPB1PPP/R3K2R b KQq - 2 2",
               "nessuna", "d7d6 (generata ma illegale: lascia il proprio re sotto scacco: il pedone in d7 è inchiodato "
               "dall'alfiere in b5)"},
        Regola{"arrocco-dallo-scacco", KIWIPETE, "4",
               "r3k2r/p1p1qpb1/1n1ppnp1/1B1PN3/1p2P3/2N2Q1p/PPPB1PPP/R3K2R b KQkq - 1 2", "nessuna",
               "e8g8 (generata ma illegale: arrocco con il re sotto scacco), e8c8 (generata ma illegale: arrocco con il re sotto scacco)"},
        Regola{"arrocco-attraverso", KIWIPETE, "4",
               "r1n1k2r/p1ppqpb1/B3pnN1/3P4/1p2P3/2N2Q1p/PPPB1PPP/R3K2R b KQkq - 0 2", "nessuna",
               "e8g8 (generata ma illegale: arrocco attraverso una casa attaccata)"},
        Regola{"arrocco-verso", KIWIPETE, "4", "r3k2r/p1ppqpb1/Bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPB1PPP/R3K2R b KQkq - 0 1",
               "nessuna", "e8c8 (generata ma illegale: arrocco verso una casa attaccata)"},
        Regola{"en-passant-traversa", FINALE, "5", "8/8/3p4/KPp4r/8/6k1/4PRP1/8 w - c6 0 3", "nessuna",
               "b5c6 (generata ma illegale: la presa en passant che scopre il re sulla traversa)"},
        Regola{"re-accanto-al-re", RE_DI_FRONTE, "2", "8/8/8/3k4/8/3K4/8/8 b - - 1 1", "nessuna",
               "d5d4 (generata ma illegale: lascia il proprio re sotto scacco: il re va accanto al re del Bianco in d3), "
               "d5e4 (generata ma illegale: lascia il proprio re sotto scacco: il re va accanto al re del Bianco in d3), "
               "d5c4 (generata ma illegale: lascia il proprio re sotto scacco: il re va accanto al re del Bianco in d3)"},
        // Faults that need the moves before a position: the walk's own.
        Regola{"en-passant-tardi", PASSO_DOPPIO_IN_ARRIVO, "4", "8/4k3/8/4Pp2/8/8/8/3K4 w - - 2 3", "nessuna",
               "e5f6 (non generata: presa en passant senza la casa en passant: il passo doppio f7f5 non è l'ultima "
               "mossa)"},
        Regola{"arrocco-torre-presa", TORRE_DA_PRENDERE, "4", "8/4k3/8/8/8/8/8/4K2R w - - 1 3", "nessuna",
               "e1g1 (non generata: arrocco corto senza il diritto: il diritto si è perso con b7h1, che ha preso la "
               "torre in h1)"}));

// ---------------------------------------------------------------------------
// A move the other lists that our generator does not make at all
// ---------------------------------------------------------------------------

struct Aggiunta {
  // Where the play starts, which is the position judged just when `mosse` is empty.
  const char* fen;
  const char* mossa;
  const char* perche;  // after "non generata: " or "generata ma illegale: "
  // The default lets most rows stop at three values. The moves matter where a reason depends on
  // the past: a castling right lost, or a double step that is no longer the last move.
  const char* mosse = "";  // played from fen to the position
};

// The move alone would not tell the rows apart: e1g1 is tried from INIZIALE, SENZA_DIRITTI and
// CON_DIRITTI, each with its own reason.
void PrintTo(const Aggiunta& a, std::ostream* os) { *os << a.mossa << " in " << a.fen << " " << a.mosse; }

class MosseInventate : public ::testing::TestWithParam<Aggiunta> {};

// The fixture lists one extra move at depth 1, so the comparison is settled at the root and the
// test looks at the reason alone. `a.mosse` is played first and leads to that root.
TEST_P(MosseInventate, DiceCheCosaSullaScacchieraLaEsclude) {
  const Aggiunta& a = GetParam();
  const Esito e = Contro(std::string("--aggiungi ") + a.mossa, "1", a.fen, a.mosse);
  EXPECT_EQ(e.stato, stati::CONTEGGI_DIVERSI) << e.errori;
  // The reason's first word picks the label. A text starting with "lascia" belongs to a move the
  // generator makes and the legality test refuses; the others belong to moves it does not make. A
  // new row whose reason starts with "lascia" is therefore expected as "generata ma illegale".
  const std::string perche = std::string(a.perche).rfind("lascia", 0) == 0 ? std::string(" (generata ma illegale: ")
                                                                          : std::string(" (non generata: ");
  EXPECT_EQ(Riga(e.uscita, "solo nell'altro: "), std::string("solo nell'altro: ") + a.mossa + perche + a.perche + ")");
  EXPECT_EQ(Riga(e.uscita, "solo qui: "), "solo qui: nessuna");
  // The bare label is the whole line: no move was walked, and those given on the command line are
  // not repeated here.
  EXPECT_EQ(Riga(e.uscita, "mosse:"), "mosse:");
}

// The same board as CON_DIRITTI with "-" in the castling field. Kings, rooks and empty squares all
// allow castling, which leaves the FEN as the one reason.
constexpr const char* SENZA_DIRITTI = "r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1";
// The pawns stand as after d7d5, but the FEN gives no en passant square and no move was played, so
// the reason has no double step to name and ends there.
constexpr const char* PEDONI_ACCANTO = "4k3/8/8/3pP3/8/8/8/4K3 w - - 0 1";
constexpr const char* ALLA_PROMOZIONE = "4k3/P7/8/8/8/8/8/4K3 w - - 0 1";
// The square in front of the pawn holds an enemy piece, so e2e3 would be a capture straight ahead;
// a piece of White's there would be told as one of the same side.
constexpr const char* PEDONI_BLOCCATI = "4k3/8/8/8/8/4p3/4P3/4K3 w - - 0 1";
// The rows play four moves that bring every piece back, such as e1f1 e8f8 f1e1 f8e8. The board
// ends as it began, and what changed is the castling rights.
constexpr const char* CON_DIRITTI = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";
// The bishop on f8 shields the king on e8 from the rook that takes on h8, which makes the reply
// a8b8 legal. It also stands in the way of e8g8 at the end, yet the reason expected is the lost
// right: the right is told before a piece in between.
constexpr const char* TORRE_NERA_DA_PRENDERE = "r3kb1r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";
// The FEN's f6 stands for a double step f7f5 made before the first move. After e1d1 e8d8 the
// square has lapsed, and the reason says the step came from the FEN, since it is not among the
// moves.
constexpr const char* PASSO_DOPPIO_DALLA_FEN = "4k3/8/8/4Pp2/8/8/8/4K3 w - f6 0 1";
// The king beside a bishop's diagonal; a knight pinned by a rook, a queen by
// a bishop; a double check.
constexpr const char* ALFIERE_IN_B4 = "4k3/8/8/8/1b6/8/8/4K3 w - - 0 1";
// The knight on d2 is the one piece between the rook on d8 and the king on d1, and no knight move
// stays on that file.
constexpr const char* CAVALLO_INCHIODATO = "3rk3/8/8/8/8/8/3N4/3K4 w - - 0 1";
// The queen on d2 blocks the diagonal from a5 to e1. d2d3 is a proper queen move that leaves the
// diagonal, so the pin alone refuses it.
constexpr const char* DONNA_INCHIODATA = "4k3/8/8/b7/8/8/3Q4/4K3 w - - 0 1";
// The rook on e8 and the bishop on b4 both attack e1 and a2a3 stops neither, so the reason has to
// name two pieces.
constexpr const char* SCACCO_DOPPIO = "4r1k1/8/8/8/1b6/8/P7/4K3 w - - 0 1";

// The rows go from what the board excludes to what the king's safety excludes, and neighbours
// differ in one condition. g1g3 is no knight move at all, while a1a3 is a rook move stopped at a2;
// e1g1 from INIZIALE still has its right and fails on f1, while from SENZA_DIRITTI the way is
// clear and the right is absent.
INSTANTIATE_TEST_SUITE_P(
    Difettoso, MosseInventate,
    ::testing::Values(Aggiunta{INIZIALE, "e3e4", "nessun pezzo del Bianco in e3"},
                      Aggiunta{INIZIALE, "e7e6", "in e7 c'è un pezzo del Nero"},
                      Aggiunta{INIZIALE, "g1g3", "il cavallo in g1 non si muove così"},
                      Aggiunta{INIZIALE, "e2e5", "il pedone in e2 non si muove così"},
                      Aggiunta{INIZIALE, "a1a3", "la torre in a1 non passa: c'è un pezzo in mezzo, in a2"},
                      Aggiunta{INIZIALE, "d1d2", "in d2 c'è un pezzo dello stesso lato"},
                      Aggiunta{PEDONI_BLOCCATI, "e2e3", "il pedone in e2 non prende in avanti"},
                      Aggiunta{INIZIALE, "e1g1", "arrocco con un pezzo in mezzo, in f1"},
                      Aggiunta{SENZA_DIRITTI, "e1g1", "arrocco corto senza il diritto: la FEN non lo dà"},
                      Aggiunta{SENZA_DIRITTI, "e1c1", "arrocco lungo senza il diritto: la FEN non lo dà"},
                      Aggiunta{CON_DIRITTI, "e1g1",
                               "arrocco corto senza il diritto: il diritto si è perso con e1f1, che ha mosso il re",
                               "e1f1 e8f8 f1e1 f8e8"},
                      Aggiunta{CON_DIRITTI, "e1c1",
                               "arrocco lungo senza il diritto: il diritto si è perso con a1a2, che ha mosso la torre",
                               "a1a2 e8f8 a2a1 f8e8"},
                      Aggiunta{TORRE_NERA_DA_PRENDERE, "e8g8",
                               "arrocco corto senza il diritto: il diritto si è perso con h1h8, che ha preso la torre "
                               "in h8",
                               "h1h8 a8b8 h8h1"},
                      Aggiunta{PEDONI_ACCANTO, "e5d6", "presa en passant senza la casa en passant"},
                      Aggiunta{PASSO_DOPPIO_DALLA_FEN, "e5f6",
                               "presa en passant senza la casa en passant: il passo doppio f7f5, dato dalla FEN, non è "
                               "l'ultima mossa",
                               "e1d1 e8d8"},
                      // Made by the generator, refused by the legality test: by what.
                      Aggiunta{ALFIERE_IN_B4, "e1d2", "lascia il proprio re sotto scacco: lo attacca l'alfiere in b4"},
                      Aggiunta{CAVALLO_INCHIODATO, "d2f3",
                               "lascia il proprio re sotto scacco: il cavallo in d2 è inchiodato dalla torre in d8"},
                      Aggiunta{DONNA_INCHIODATA, "d2d3",
                               "lascia il proprio re sotto scacco: la donna in d2 è inchiodata dall'alfiere in a5"},
                      Aggiunta{SCACCO_DOPPIO, "a2a3",
                               "lascia il proprio re sotto scacco: lo attaccano la torre in e8 e l'alfiere in b4"},
                      Aggiunta{INIZIALE, "e2e4q", "lettera di promozione su una mossa che non è una promozione"},
                      Aggiunta{ALLA_PROMOZIONE, "a7a8", "pedone sull'ultima traversa senza promozione"}));

// ---------------------------------------------------------------------------
// The walk: its levels, the move it goes down, the report's lines
// ---------------------------------------------------------------------------

std::map<std::string, std::uint64_t> Divide(const std::string& testo) {
  // Keyed by move so that two engines can be compared whatever order they list in. The map sorts
  // its keys, so a caller who needs the generator's order has to read the lines themselves.
  std::map<std::string, std::uint64_t> conteggi;
  for (const std::string& r : Righe(testo)) {
    const std::size_t spazio = r.find(' ');
    // "e2e4 600" becomes conteggi["e2e4"] = 600. A line without a space, such as the blank one or
    // the bare total, holds no move and is passed over.
    if (spazio != std::string::npos) conteggi[r.substr(0, spazio)] = std::stoull(r.substr(spazio + 1));
  }
  return conteggi;
}

// The fixture's own divide, as a script answers it.
std::string DivideDelDifettoso(const std::string& regola, const std::string& profondita, const std::string& fen) {
  // The command goes through the shell: the FEN holds spaces and needs its quotes, and the final
  // '' is the empty list of moves.
  const std::string comando = DIFETTOSO + " --regola " + regola + " " + profondita + " '" + fen + "' ''";
  std::string testo;
  FILE* f = popen(comando.c_str(), "r");
  // An empty text gives an empty map, and the caller then stops at its check that each of our
  // moves is there.
  if (f == nullptr) return testo;
  // A line longer than the buffer comes in pieces, which the appending joins again.
  char blocco[256];
  while (fgets(blocco, sizeof blocco, f) != nullptr) testo += blocco;
  pclose(f);
  return testo;
}

// Rebuilds the choice of the first level by hand: among the moves whose two counts differ, the one
// with the smallest min(ours, theirs), the first in our order on a tie. Then it checks that
// perft's first level names that move and both counts.
TEST(Cammino, ScendeNellaMossaIlCuiConteggioMinoreEIlPiuPiccolo) {
  // Worked out here from the two divides, the generator's order for ties.
  const Esito nostro = Lancia({"-j", "2", "4", KIWIPETE});
  const std::map<std::string, std::uint64_t> altro = Divide(DivideDelDifettoso("inchiodati", "4", KIWIPETE));
  std::string scelta;
  std::uint64_t minimo = 0;
  // Goes over our output's lines and not over the map, whose alphabetical order would settle ties
  // differently.
  for (const std::string& r : Righe(nostro.uscita)) {
    const std::size_t spazio = r.find(' ');
    if (spazio == std::string::npos) continue;
    const std::string mossa = r.substr(0, spazio);
    const std::uint64_t qui = std::stoull(r.substr(spazio + 1));
    // Makes the at() below sure to find its key. The broken rule adds moves deeper down and takes
    // none away, so each of our root moves must be in the other list.
    ASSERT_EQ(altro.count(mossa), 1u) << mossa;
    const std::uint64_t la = altro.at(mossa);
    // Equal counts give nothing to look for below this move.
    if (qui == la) continue;
    // The smaller of the two counts is compared: for 69334 against 69424 it is 69334. The strict <
    // keeps the earlier move when two are equal, and `scelta` being empty lets the first differing
    // move in whatever its size.
    if (scelta.empty() || std::min(qui, la) < minimo) {
      scelta = mossa;
      minimo = std::min(qui, la);
    }
  }
  // If the two divides agreed, there would be no move to expect in the report.
  ASSERT_FALSE(scelta.empty());
  const Esito e = Contro("--regola inchiodati", "4", KIWIPETE);
  const std::vector<std::string> righe = Righe(e.uscita);
  ASSERT_GE(righe.size(), 2u) << e.uscita;
  EXPECT_EQ(righe[1].rfind("profondità 4: " + scelta + " qui " + std::to_string(Divide(nostro.uscita)[scelta]) +
                               ", nell'altro " + std::to_string(altro.at(scelta)),
                           0),
            0u)
      << righe[1];
}

// Fixes a whole report, line by line and in order. The surplus shrinks on the way down: 24801
// sequences in all, 90 under e2a6, 2 under b6c8, 1 under e5g6. With three of the four plies
// walked, what is left is a list of single moves, and the extra one is e8g8. In the page's address
// the FEN's spaces are written %20.
TEST(Cammino, LEsempioDelLArroccoAttraversoUnaCasaAttaccata) {
  const std::string fen = "r1n1k2r/p1ppqpb1/B3pnN1/3P4/1p2P3/2N2Q1p/PPPB1PPP/R3K2R b KQkq - 0 2";
  const Esito e = Lancia({"-j", "2", "--pagina", "https://esempio.it/gendebug", "--confronta",
                          DIFETTOSO + " --regola arrocco-attraverso", "4", KIWIPETE});
  EXPECT_EQ(e.stato, stati::CONTEGGI_DIVERSI) << e.errori;
  EXPECT_EQ(SenzaTempo(e.uscita),
            "diversi a profondità 4: qui 4085603, nell'altro 4110404\n"
            "profondità 4: e2a6 qui 69334, nell'altro 69424\n"
            "profondità 3: b6c8 qui 1702, nell'altro 1704\n"
            "profondità 2: e5g6 qui 31, nell'altro 32\n"
            "posizione: " + fen + "\n"
            "mosse: e2a6 b6c8 e5g6\n"
            "solo qui: nessuna\n"
            "solo nell'altro: e8g8 (generata ma illegale: arrocco attraverso una casa attaccata)\n"
            "gendebug --fen '" + fen + "'\n"
            "https://esempio.it/gendebug/index.html#programma=gendebug&fen="
            "r1n1k2r/p1ppqpb1/B3pnN1/3P4/1p2P3/2N2Q1p/PPPB1PPP/R3K2R%20b%20KQkq%20-%200%202\n");
}

// Checks that the FEN printed at the stop can be used by itself, and that a walk started further
// down ends at the same place.
TEST(Cammino, LaFenScrittaELaPosizioneDelleMosseConIContatori) {
  // The FEN of the stop is the position the moves reach, counters included:
  // two captures and a quiet move, Black to move in the second move.
  const Esito e = Contro("--regola arrocco-attraverso", "4", KIWIPETE);
  const std::string fen = Riga(e.uscita, "posizione: ").substr(std::string("posizione: ").size());
  ASSERT_FALSE(fen.empty()) << e.uscita;
  const Esito dalla_fen = Lancia({"-j", "1", "2", fen});
  const Esito dalle_mosse = Lancia({"-j", "1", "2", KIWIPETE, "e2a6 b6c8 e5g6"});
  EXPECT_EQ(dalla_fen.stato, stati::OK) << dalla_fen.errori;
  // The two divides agree move by move, so the FEN carries the same side to move, castling rights
  // and en passant square as the moves: a change in one of them that matters within two plies
  // would alter a count.
  EXPECT_EQ(dalla_fen.uscita, dalle_mosse.uscita);
  // MOVES given on the command line lead to the root; the walk's own moves
  // are the ones listed.
  const Esito dopo = Contro("--regola arrocco-attraverso", "3", KIWIPETE, "e2a6");
  // One move given and depth 3 cover the same four plies as depth 4 from KIWIPETE, so the stop is
  // the same; just the two moves the walk chose are listed.
  EXPECT_EQ(Riga(dopo.uscita, "posizione: "), "posizione: " + fen);
  EXPECT_EQ(Riga(dopo.uscita, "mosse:"), "mosse: b6c8 e5g6");
}

// Two faults in the counts with no illegal move behind them. The lists of moves agree, so the
// report must explain the difference without naming a move on either side.
TEST(Cammino, UnAltroMotoreCheSiContraddiceOContaPiuDiUnaMossa) {
  // One more for e2e4 at the root only: its own count one level down adds
  // up to ours, and the report says so at the position it stopped at.
  Esito e = Contro("--gonfia e2e4", "3");
  EXPECT_EQ(e.stato, stati::CONTEGGI_DIVERSI) << e.errori;
  EXPECT_EQ(Righe(e.uscita)[1], "profondità 3: e2e4 qui 600, nell'altro 601");
  EXPECT_EQ(Righe(e.uscita)[2], "l'altro motore si contraddice: per e2e4 contava 601 a profondità 3, ma qui le sue "
                                "mosse sommano 600");
  // The walk went into e2e4 because 600 and 601 differ, and stopped there: the counts one level
  // down sum to 600, and no move among them is left to follow.
  EXPECT_EQ(Riga(e.uscita, "mosse:"), "mosse: e2e4");
  // At depth 1 a move is one sequence.
  e = Contro("--gonfia g1f3", "1");
  EXPECT_EQ(e.stato, stati::CONTEGGI_DIVERSI) << e.errori;
  EXPECT_EQ(Righe(e.uscita)[1], "a profondità 1 l'altro motore conta 2 sequenze per g1f3, una mossa sola");
  // g1f3 is in both lists and its count alone is wrong, so it belongs to neither side.
  EXPECT_EQ(Riga(e.uscita, "solo qui: "), "solo qui: nessuna");
  EXPECT_EQ(Riga(e.uscita, "mosse:"), "mosse:");
}

// The other engine in this process: our own divide, with one more sequence
// for one move at the root, as the fixture's --gonfia.
class Gonfiato : public AltroMotore {
 public:
  explicit Gonfiato(std::string mossa) : mossa_(std::move(mossa)) {}
  // Chiedi and Risposta are the two halves of one question: this one stores it, the other answers
  // it. The FEN is not read, because Dividi counts from the position held in the shared model; the
  // caller must have that position set up when it asks for the answer.
  void Chiedi(int profondita, const std::string& /*fen*/, const std::string& mosse) override {
    profondita_ = profondita;
    // No moves played means the root. This holds because the test starts Confronta with an empty
    // list; with moves given at the start, the extra sequence would not be added anywhere.
    radice_ = mosse.empty();
  }
  perft::Divisione Risposta(std::int16_t lato) override {
    perft::Divisione d;
    d.rami = Dividi(profondita_, lato, Regole::legali);
    for (Ramo& r : d.rami) {
      // Raised before it goes into the total, so the answer is consistent in itself: at depth 3
      // from the start the total is 8903 against our 8902. The contradiction appears when e2e4 is
      // asked about one level down and its moves sum to 600.
      if (radice_ && r.mossa == mossa_) ++r.conteggio;
      d.totale += r.conteggio;
    }
    return d;
  }
  // Returned by reference, so it has to be a string that lives as long as the object; the move
  // serves as the name.
  const std::string& Nome() const override { return mossa_; }

 private:
  std::string mossa_;
  // With `radice_`, the last question asked: a second Chiedi before Risposta would replace it.
  int profondita_ = 0;
  bool radice_ = false;
};

// The walk takes whatever count it is given: Dividi in one process reports
// what perft's processes report, line for line.
TEST(Cammino, InUnProcessoConDividiLoStessoResocontoDiPerft) {
  // The same fault as `--gonfia e2e4` in the run below, so the two reports can be compared as
  // whole texts.
  Gonfiato altro("e2e4");
  std::ostringstream uscita;
  // Our side of the comparison is passed in as a function of depth and side. Here it is Dividi in
  // this process, where perft uses its worker processes; the walk cannot tell which.
  const NostraDivisione dividi = [](int d, std::int16_t lato) { return Dividi(d, lato, Regole::legali); };
  const int stato = Confronta({altro, dividi, ""}, 3, INIZIALE, "", uscita);
  const Esito e = Contro("--gonfia e2e4", "3");
  EXPECT_EQ(stato, e.stato);
  // perft writes the two engines' times after the walk: they differ from run
  // to run.
  std::string atteso = e.uscita;
  // The last "tempo: " is looked for and everything from there is cut, which leaves the walk's
  // text exactly as perft wrote it.
  const std::size_t tempi = atteso.rfind("tempo: ");
  ASSERT_NE(tempi, std::string::npos) << atteso;
  atteso.erase(tempi);
  EXPECT_EQ(uscita.str(), atteso);
  // Two equal texts prove little if neither tells of the fault, so its line must be there as well.
  EXPECT_NE(uscita.str().find("l'altro motore si contraddice: per e2e4"), std::string::npos) << uscita.str();
}

// Without a fault there is one line, with the sequences and the number of root moves, and no walk.
TEST(Cammino, UgualiUnaRigaEStato0) {
  const Esito e = Contro("", "3", KIWIPETE);
  EXPECT_EQ(e.stato, stati::OK) << e.errori;
  EXPECT_EQ(SenzaTempo(e.uscita), "uguali: 97862 sequenze a profondità 3, 48 mosse con lo stesso conteggio\n");
  EXPECT_EQ(e.errori, "");
}

// ---------------------------------------------------------------------------
// The forms of an answer that are taken
// ---------------------------------------------------------------------------

TEST(Protocollo, DuePuntiMaiuscoleEArroccoComeReCheprendeLaTorre) {
  // Another way of writing the answer must not change what is read from it: the sequences and the
  // number of moves are those of the plain form, with no difference reported.
  EXPECT_EQ(SenzaTempo(Contro("--due-punti", "3").uscita),
            "uguali: 8902 sequenze a profondità 3, 20 mosse con lo stesso conteggio\n");
  EXPECT_EQ(SenzaTempo(Contro("--maiuscole", "2", PROMOZIONI).uscita),
            "uguali: 264 sequenze a profondità 2, 6 mosse con lo stesso conteggio\n");
  // KIWIPETE has both of White's castlings in its root list, and the notice still comes once,
  // before the result. The counts match because the king-takes-rook form is turned into ours
  // before the lists are compared.
  const Esito e = Contro("--re-prende-torre", "2", KIWIPETE);
  EXPECT_EQ(e.stato, stati::OK) << e.errori;
  EXPECT_EQ(SenzaTempo(e.uscita),
            "l'altro motore scrive l'arrocco come il re che prende la propria torre (e1h1): letto come l'arrocco "
            "(e1g1)\n"
            "uguali: 2039 sequenze a profondità 2, 48 mosse con lo stesso conteggio\n");
}

// The protocol changes how the engine is asked and read, not the walk: with the same rule broken,
// both reports must be the same text once the times are taken out.
TEST(Protocollo, UciDaLoStessoCamminoDelloScript) {
#ifdef PERFT_SOTTO_SANITIZER
  const std::vector<const char*> regole = {"arrocco-attraverso"};  // each walk takes seconds there
#else
  const std::vector<const char*> regole = {"arrocco-attraverso", "senza-en-passant"};
#endif
  for (const char* regola : regole) {
    const Esito script = Contro(std::string("--regola ") + regola, "4", KIWIPETE);
    const Esito uci = Lancia({"-j", "2", "--confronta-uci", DIFETTOSO + " --uci --regola " + regola, "4", KIWIPETE});
    EXPECT_EQ(uci.stato, stati::CONTEGGI_DIVERSI) << uci.errori;
    EXPECT_EQ(SenzaTempo(uci.uscita), SenzaTempo(script.uscita));
    // Confirms that the report did carry times, so that SenzaTempo took something away.
    EXPECT_NE(SenzaTempo(uci.uscita), uci.uscita);
  }
}

// ---------------------------------------------------------------------------
// An engine that fails: status 2, one line naming it and what went wrong
// ---------------------------------------------------------------------------

struct Guasto {
  // Chooses perft's option alone. The fixture has to be told as well, so rows with true also carry
  // --uci in `opzioni`.
  bool uci;
  const char* opzioni;  // after the fixture's path; "-" for a program that is not there
  // With nullptr the option is left out and perft's own limit holds.
  const char* attesa;   // --attesa, or nullptr
  // Many of these texts begin with the quote that closes the engine's name, which ties the message
  // to the name in front of it.
  const char* messaggio;  // what follows the engine's name
};

void PrintTo(const Guasto& g, std::ostream* os) { *os << (g.uci ? "uci " : "") << g.opzioni; }

class Guasti : public ::testing::TestWithParam<Guasto> {};

// Whatever goes wrong with the engine, perft must end with status 2, an empty standard output and
// one line of error.
TEST_P(Guasti, Stato2EUnaRigaCheNominaIlMotore) {
  const Guasto& g = GetParam();
  const std::string comando = std::string(g.opzioni) == "-" ? "/non/esiste/motore" : DIFETTOSO + " " + g.opzioni;
  std::vector<std::string> argomenti = {"-j", "2", g.uci ? "--confronta-uci" : "--confronta", comando};
  if (g.attesa != nullptr) argomenti.insert(argomenti.end(), {"--attesa", g.attesa});
  // The depth is the one positional argument and comes after the options, so --attesa has to be
  // inserted before it.
  argomenti.emplace_back("2");
  const Esito e = Lancia(argomenti);
  EXPECT_EQ(e.stato, stati::ARGOMENTI_ERRATI);
  // Nothing of a report may be written before the failure is known.
  EXPECT_EQ(e.uscita, "");
  const std::vector<std::string> righe = Righe(e.errori);
  // This is also why control characters are expected in escaped form: the fixture's escape byte
  // appears as the text \x1b and cannot break or colour the line.
  ASSERT_EQ(righe.size(), 1u) << e.errori;
  EXPECT_EQ(righe[0].rfind("perft: ", 0), 0u) << righe[0];
  // Searched for anywhere in the line, since the fixture's path comes before it and depends on the
  // build.
  EXPECT_NE(righe[0].find(g.messaggio), std::string::npos) << righe[0];
}

// The totals are those of depth 2 from the start: 20 moves with 20 replies each sum to 400, so a
// written 401 is refused. In the overflow rows one count of 9999999999999999999 fits in 64 bits,
// but two make 19999999999999999998, above 18446744073709551615. The short --attesa values stay
// well under the fixture's sleep of 5 seconds, so the limit is what ends those runs.
INSTANTIATE_TEST_SUITE_P(
    Difettoso, Guasti,
    ::testing::Values(
        Guasto{false, "-", nullptr, "impossibile avviare il motore '/non/esiste/motore': "},
        Guasto{false, "--stato 3", nullptr, "' è uscito con lo stato 3"},
        Guasto{false, "--segnale", nullptr, "' è stato fermato dal segnale SIGUSR1"},
        Guasto{false, "--muto", nullptr, "' non ha scritto niente"},
        Guasto{false, "--spazzatura", nullptr,
               "ha scritto 'ciao\\x1b[31m mondo', atteso 'MOSSA CONTEGGIO', o una riga vuota e il totale"},
        Guasto{false, "--doppia", nullptr, "scrive la mossa h2h3 due volte: 'h2h3 20'"},
        Guasto{false, "--totale-sbagliato", nullptr, "scrive il totale '401' ma le sue mosse sommano 400"},
        Guasto{false, "--righe 1001", nullptr, "ha scritto più di 1000 righe per una posizione"},
        Guasto{false, "--dormi 5", "0.2", "' non ha risposto entro 0.2 s"},
        Guasto{false, "--senza-totale", nullptr, "' non ha scritto il totale"},
        Guasto{false, "--totale-illeggibile", nullptr, "ha scritto 'molti', atteso il totale"},
        Guasto{false, "--dopo-il-totale", nullptr, "ha scritto 'ancora', atteso nient'altro dopo il totale"},
        Guasto{false, "--chiudi-uscita", "0.3", "' non è finito in tempo"},
        // Counts whose sum wraps past 2^64 to the total written.
        Guasto{false, "--trabocca", nullptr,
               "scrive conteggi che sommano oltre 18446744073709551615: 'h2h4 9999999999999999999'"},
        // Output without a newline: refused at a line longer than any
        // answer, and held to --attesa while it keeps coming.
        Guasto{false, "--fiume", nullptr,
               "ha scritto 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…', atteso 'MOSSA CONTEGGIO'"},
        Guasto{false, "--goccia", "0.3", "' non ha risposto entro 0.3 s"},
        Guasto{true, "-", nullptr, "impossibile avviare il motore '/non/esiste/motore': "},
        Guasto{true, "--uci --stato 3", nullptr, "' è uscito con lo stato 3"},
        Guasto{true, "--uci --segnale", nullptr, "' è stato fermato dal segnale SIGUSR1"},
        Guasto{true, "--uci --muto", nullptr, "' è terminato prima di rispondere"},
        Guasto{true, "--uci --spazzatura", nullptr, "ha scritto 'ciao\\x1b[31m mondo', atteso 'MOSSA: CONTEGGIO'"},
        Guasto{true, "--uci --righe 1001", nullptr, "ha scritto più di 1000 righe per una posizione"},
        Guasto{true, "--uci --dormi 5", "0.2", "' non ha risposto entro 0.2 s"},
        Guasto{true, "--uci --totale-illeggibile", nullptr,
               "ha scritto 'Nodes searched: molti', atteso 'Nodes searched: N'"},
        Guasto{true, "--uci --chiudi-ingresso", nullptr, "' non legge più il suo standard input: "},
        Guasto{true, "--uci --trabocca", nullptr,
               "scrive conteggi che sommano oltre 18446744073709551615: 'h2h4: 9999999999999999999'"},
        Guasto{true, "--uci --fiume", nullptr,
               "ha scritto 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…', atteso 'MOSSA: CONTEGGIO'"},
        Guasto{true, "--uci --goccia", "0.3", "' non ha risposto entro 0.3 s"}));

// The opening quote just before the 60 letters and the ellipsis just after them fix the length
// exactly: 59 or 61 letters would not match.
TEST(Guasti, UnaRigaLungaECitataTagliataDopo60Caratteri) {
  const Esito e = Contro("--aggiungi " + std::string(100, 'x'), "1");
  EXPECT_EQ(e.stato, stati::ARGOMENTI_ERRATI);
  EXPECT_NE(e.errori.find("'" + std::string(60, 'x') + "…'"), std::string::npos) << e.errori;
}

// Each row has one thing wrong and the rest in order, so the message can come from that alone. A
// command of blanks counts as empty, like "".
TEST(Opzioni, ErroriDegliArgomentiDelConfronto) {
  const struct {
    std::vector<std::string> argomenti;
    const char* messaggio;
  } casi[] = {
      {{"--confronta", DIFETTOSO, "0"}, "perft: un confronto va da profondità 1 in su"},
      {{"--confronta", DIFETTOSO, "--pseudo", "2"}, "perft: --pseudo e --stats non vanno con un confronto"},
      {{"--confronta", DIFETTOSO, "--attesa", "0", "2"}, "perft: attesa '0' non valida"},
      {{"--confronta", DIFETTOSO, "--attesa", "due", "2"}, "perft: attesa 'due' non valida"},
      {{"--attesa", "1", "2"}, "perft: --attesa e --pagina vanno con --confronta o --confronta-uci"},
      {{"--confronta", DIFETTOSO, "--confronta-uci", DIFETTOSO, "2"}, "perft: un solo altro motore per confronto"},
      {{"--confronta", "", "2"}, "perft: il comando del motore è vuoto\n"},
      {{"--confronta-uci", " \t", "2"}, "perft: il comando del motore è vuoto\n"},
  };
  for (const auto& caso : casi) {
    const Esito e = Lancia(caso.argomenti);
    EXPECT_EQ(e.stato, stati::ARGOMENTI_ERRATI) << caso.messaggio;
    EXPECT_EQ(e.uscita, "");
    EXPECT_EQ(Righe(e.errori).size(), 1u) << e.errori;
    // Compared from the start of the line, so a row may leave out the end of a longer message;
    // those closed with a newline fix all of it.
    EXPECT_EQ(e.errori.rfind(caso.messaggio, 0), 0u) << e.errori;
  }
}

// ---------------------------------------------------------------------------
// The other engine's process does not outlive perft
// ---------------------------------------------------------------------------

// Ended, or a zombie waiting for a parent that is not ours to reap.
bool Finito(pid_t pid) {
  // The process table is read because the engine is perft's child, not ours: waitpid would refuse
  // it, and kill with signal 0 would still succeed on a zombie.
  std::ifstream stato("/proc/" + std::to_string(pid) + "/stat");
  std::string riga;
  // No entry under /proc means the process has ended and been reaped.
  if (!std::getline(stato, riga)) return true;
  // The line looks like "1234 (name) Z 1 ...". The name may itself hold spaces and parentheses, so
  // the last ')' is the one that closes it, and the state letter stands two characters further on.
  // The length is checked before that letter is read.
  const std::size_t chiusa = riga.rfind(')');
  return chiusa != std::string::npos && riga.size() > chiusa + 2 && riga[chiusa + 2] == 'Z';
}

// Waits for pid's end up to a second; kills it if it is still there.
bool FinitoEntroUnSecondo(pid_t pid) {
  bool finito = false;
  // Up to 100 checks 10 ms apart, about a second; a process already gone is seen at once without
  // sleeping.
  for (int i = 0; i < 100 && !finito; ++i) {
    finito = Finito(pid);
    if (!finito) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Clears away a process that outlived its time, so a failed test does not leave it running; the
  // result stays false.
  if (!finito) kill(pid, SIGKILL);
  return finito;
}

struct Uccisione {
  bool uci;
  // SIGKILL cannot be caught, so perft has no chance to stop the engine itself; SIGTERM could be
  // handled. The engine must end in both cases.
  int segnale;
};

void PrintTo(const Uccisione& u, std::ostream* os) { *os << (u.uci ? "uci " : "script ") << u.segnale; }

class PerftUcciso : public ::testing::TestWithParam<Uccisione> {};

// Starts perft on an engine that sleeps, learns the numbers of the engine and of its child from
// two files, kills perft and expects both to be gone. It spawns perft itself because it needs the
// process number while perft is still running, and Lancia returns with the final status.
TEST_P(PerftUcciso, LAltroMotoreFinisceEntroUnSecondo) {
  const Uccisione& u = GetParam();
  // An array and not a pointer to a literal: mkstemp writes the chosen name over the X's, and the
  // copy in `file_pid` must be taken after that.
  char modello[] = "/tmp/perft_pid_XXXXXX";
  const int fd = mkstemp(modello);
  ASSERT_GE(fd, 0);
  close(fd);
  // The name is what was wanted; the fixture creates the file again when it writes its number.
  unlink(modello);
  const std::string file_pid = modello;
  const std::string file_figlio = file_pid + ".figlio";
  // The fixture reads its options in order: the child's number is written
  // before its own.
  const std::string comando =
      DIFETTOSO + (u.uci ? " --uci" : "") + " --figlio " + file_figlio + " --dormi 30 --pid " + file_pid;
  // `argv` points into these strings, so they must stay alive and unchanged until the spawn. The
  // command is one element, spaces included.
  std::vector<std::string> parole = {PERFT_BIN, "-j", "2", u.uci ? "--confronta-uci" : "--confronta", comando, "3"};
  std::vector<char*> argv;
  for (std::string& p : parole) argv.push_back(p.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t azioni;
  posix_spawn_file_actions_init(&azioni);
  // Sends perft's standard output away from the test's own; standard error is left as it is.
  posix_spawn_file_actions_addopen(&azioni, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t perft = 0;
  ASSERT_EQ(posix_spawn(&perft, argv[0], &azioni, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&azioni);

  // The engine has started and is answering its first question.
  pid_t motore = 0;
  // Waits up to 5 seconds, 500 tries of 10 ms. While the file is absent or still empty the reading
  // leaves 0, which no engine can have as its number.
  for (int i = 0; i < 500 && motore == 0; ++i) {
    std::ifstream(file_pid) >> motore;
    if (motore == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  unlink(file_pid.c_str());
  ASSERT_NE(motore, 0) << "the engine never started";
  pid_t figlio = 0;
  std::ifstream(file_figlio) >> figlio;
  unlink(file_figlio.c_str());
  // A 0 must stop the test here: /proc/0/stat does not exist, so Finito(0) would report an end
  // that says nothing about the child.
  ASSERT_NE(figlio, 0) << "the engine's child never started";
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // The engine must be alive just before the signal, or its end further down could not be put down
  // to perft's.
  ASSERT_FALSE(Finito(motore));
  kill(perft, u.segnale);
  int stato = 0;
  // perft is our child and has to be reaped here. The status must show a death by signal, for
  // SIGTERM too, and not an ordinary exit.
  waitpid(perft, &stato, 0);
  ASSERT_TRUE(WIFSIGNALED(stato));
  EXPECT_TRUE(FinitoEntroUnSecondo(motore)) << "the engine outlived perft by a second";
  EXPECT_TRUE(FinitoEntroUnSecondo(figlio)) << "the engine's child outlived perft by a second";
}

INSTANTIATE_TEST_SUITE_P(Segnali, PerftUcciso,
                         ::testing::Values(Uccisione{false, SIGKILL}, Uccisione{true, SIGKILL},
                                           Uccisione{false, SIGTERM}, Uccisione{true, SIGTERM}));

// An engine that leaves a child behind, holding its output: perft's answer
// ends with the engine's own process, not when the child lets the pipe go,
// and the child ends with it, whichever way the comparison ends.
struct Discendente {
  // As in Guasto this picks perft's option, but here the test adds --uci to the fixture's command
  // itself, so `opzioni` leaves it out.
  bool uci;
  const char* opzioni;  // of the fixture, besides --figlio
  const char* attesa;   // --attesa, or nullptr
  int stato;
  const char* errori;   // the start of perft's standard error
};

// `attesa` is tested before it is printed, because streaming a null char pointer is undefined.
void PrintTo(const Discendente& d, std::ostream* os) {
  *os << (d.uci ? "uci " : "script ") << d.opzioni << (d.attesa != nullptr ? " --attesa " : "")
      << (d.attesa != nullptr ? d.attesa : "");
}

class FiglioDelMotore : public ::testing::TestWithParam<Discendente> {};

// The fixture starts a child that keeps its output open. perft is run to its end and timed, then
// the child must be gone within a second and the status must be the one the engine's own behaviour
// calls for.
TEST_P(FiglioDelMotore, FinisceConIlMotoreELaRispostaNonLoAspetta) {
  const Discendente& d = GetParam();
  char modello[] = "/tmp/perft_figlio_XXXXXX";
  const int fd = mkstemp(modello);
  ASSERT_GE(fd, 0);
  close(fd);
  const std::string file_figlio = modello;
  std::vector<std::string> argomenti = {"-j", "2", d.uci ? "--confronta-uci" : "--confronta",
                                        DIFETTOSO + (d.uci ? " --uci " : " ") + d.opzioni + " --figlio " + file_figlio};
  if (d.attesa != nullptr) argomenti.insert(argomenti.end(), {"--attesa", d.attesa});
  argomenti.emplace_back("2");
  // A steady clock, so that a change of the system time cannot alter the duration.
  const auto inizio = std::chrono::steady_clock::now();
  const Esito e = Lancia(argomenti);
  const auto durata = std::chrono::steady_clock::now() - inizio;
  pid_t figlio = 0;
  std::ifstream(file_figlio) >> figlio;
  unlink(file_figlio.c_str());
  // As above, 0 would pass for a finished process.
  ASSERT_NE(figlio, 0) << "the engine's child never started";
  EXPECT_TRUE(FinitoEntroUnSecondo(figlio)) << "the engine's child outlived perft by a second";
  EXPECT_EQ(e.stato, d.stato) << e.errori;
  EXPECT_EQ(e.errori.rfind(d.errori, 0), 0u) << e.errori;
  // Not held until --attesa or for ever: the engine's end ends the answer.
  EXPECT_LT(durata, std::chrono::seconds(10));
}

// The row with --attesa 5 and status OK shows that the limit is not what ends the answer: a perft
// waiting for the child to close the pipe would run into it and fail. The --dormi 1000 rows end by
// the limit, and the --stato 3 rows by the engine's own exit.
INSTANTIATE_TEST_SUITE_P(
    Difettoso, FiglioDelMotore,
    ::testing::Values(Discendente{false, "", nullptr, stati::OK, ""},
                      Discendente{false, "", "5", stati::OK, ""},
                      Discendente{false, "--dormi 1000", "0.3", stati::ARGOMENTI_ERRATI, "perft: il motore '"},
                      Discendente{false, "--stato 3", nullptr, stati::ARGOMENTI_ERRATI, "perft: il motore '"},
                      Discendente{true, "", nullptr, stati::OK, ""},
                      Discendente{true, "--dormi 1000", "0.3", stati::ARGOMENTI_ERRATI, "perft: il motore '"},
                      Discendente{true, "--stato 3", nullptr, stati::ARGOMENTI_ERRATI, "perft: il motore '"}));

// ---------------------------------------------------------------------------
// Stockfish agrees on the published positions
// ---------------------------------------------------------------------------

struct Pubblicata {
  const char* fen;
  const char* profondita;
  // Digits as perft prints them, placed directly into the expected line.
  const char* conteggio;
};

void PrintTo(const Pubblicata& p, std::ostream* os) { *os << p.fen << " " << p.profondita; }

class ControStockfish : public ::testing::TestWithParam<Pubblicata> {};

// Compares our generator with an independent one. The expected line also holds the published
// count, so two engines agreeing on a wrong number would still fail.
TEST_P(ControStockfish, UgualiSullePosizioniPubblicate) {
  if (access(STOCKFISH, X_OK) != 0) {
    // Where CI is set, an absent engine is a failure, so the comparison cannot drop out unnoticed;
    // elsewhere the test is skipped. FAIL() returns from the test, so the skip below is not
    // reached after it.
    if (std::getenv("CI") != nullptr) FAIL() << STOCKFISH << " is missing, and CI must compare with it";
    GTEST_SKIP() << STOCKFISH << " is not installed (apt-get install stockfish)";
  }
  const Pubblicata& p = GetParam();
  const Esito e = Lancia({"-j", "2", "--confronta-uci", STOCKFISH, p.profondita, p.fen});
  EXPECT_EQ(e.stato, stati::OK) << e.uscita << e.errori;
  EXPECT_EQ(e.uscita.rfind(std::string("uguali: ") + p.conteggio + " sequenze a profondità " + p.profondita, 0), 0u)
      << e.uscita;
}

#ifdef PERFT_SOTTO_SANITIZER
// One ply less than the normal build for each position, since a sanitizer slows the counting: from
// the start 197281 sequences in place of 4865609.
INSTANTIATE_TEST_SUITE_P(Pubblicate, ControStockfish,
                         ::testing::Values(Pubblicata{INIZIALE, "4", "197281"}, Pubblicata{KIWIPETE, "3", "97862"},
                                           Pubblicata{FINALE, "4", "43238"}, Pubblicata{PROMOZIONI, "3", "9467"},
                                           Pubblicata{MEDIOGIOCO, "3", "89890"}));
#else
INSTANTIATE_TEST_SUITE_P(Pubblicate, ControStockfish,
                         ::testing::Values(Pubblicata{INIZIALE, "5", "4865609"}, Pubblicata{KIWIPETE, "4", "4085603"},
                                           Pubblicata{FINALE, "5", "674624"}, Pubblicata{PROMOZIONI, "4", "422333"},
                                           Pubblicata{MEDIOGIOCO, "4", "3894594"}));
#endif

}  // namespace
}  // namespace perft::prova
