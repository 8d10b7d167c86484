// The count over several processes and the table: the keys of positions, a
// table too small for the tree, the pseudo-legal count, the moves made, the
// progress line, and a counting process that dies.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "gendebug/cursore.h"
#include "gendebug/posizione_fen.h"
#include "perft/conteggio/conta.h"
#include "perft/conteggio/posizioni_note.h"
#include "perft/conteggio/zobrist.h"
#include "perft/processi/parallelo.h"
#include "perft/programma.h"
#include "stati/stati.h"
#include "tests/perft/fixture.h"

extern char** environ;

namespace perft::prova {
namespace {

using gendebug::CaricaFen;

// ---------------------------------------------------------------------------
// Keys
// ---------------------------------------------------------------------------

std::uint64_t Chiave(const char* fen, const char* mosse, Regole regole = Regole::legali) {
  const std::int16_t lato = GiocaMosse(mosse, CaricaFen(fen), regole);
  return ChiaveZobrist(lato, gendebug::SalvaCursore().enpassant_out, regole);
}

struct Coppia {
  const char* nome;
  const char* fen_a;
  const char* mosse_a;
  const char* fen_b;
  const char* mosse_b;
  bool uguali;  // the same position: the same moves follow
};

void PrintTo(const Coppia& c, std::ostream* os) { *os << c.nome; }

class Chiavi : public ::testing::TestWithParam<Coppia> {};

TEST_P(Chiavi, UgualiSoloPerLaStessaPosizione) {
  const Coppia& c = GetParam();
  const std::uint64_t a = Chiave(c.fen_a, c.mosse_a);
  const std::uint64_t b = Chiave(c.fen_b, c.mosse_b);
  if (c.uguali)
    EXPECT_EQ(a, b);
  else
    EXPECT_NE(a, b);
}

INSTANTIATE_TEST_SUITE_P(
    Coppie, Chiavi,
    ::testing::Values(
        // Other move orders and other piece numbers, the same position.
        Coppia{"Trasposizione", INIZIALE, "g1f3 g8f6 b1c3 b8c6", INIZIALE, "b1c3 b8c6 g1f3 g8f6", true},
        Coppia{"GiocataOCaricata", INIZIALE, "e2e4 e7e5 g1f3",
               "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2", "", true},
        Coppia{"PromozioneGiocataOCaricata", PROMOZIONI, "g1h1 b2a1q",
               "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/P2P2PP/q2Q1R1K w kq - 0 2", "", true},
        Coppia{"ArroccoGiocatoOCaricato", KIWIPETE, "e1g1",
               "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R4RK1 b kq - 1 1", "", true},
        // What decides the moves.
        Coppia{"LatoAlTratto", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "", "4k3/8/8/8/8/8/8/4K3 b - - 0 1", "", false},
        // An en passant square decides the moves only when a pawn can take there.
        Coppia{"CasaEnPassantConUnaPresa", "rnbqkbnr/ppp1pppp/8/8/3p4/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e2e4",
               "rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1", "", false},
        Coppia{"CasaEnPassantConUnaPresaDallAltroLato", "rnbqkbnr/pppp1ppp/8/8/5p2/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
               "e2e4", "rnbqkbnr/pppp1ppp/8/8/4Pp2/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1", "", false},
        Coppia{"CasaEnPassantSenzaPresa", INIZIALE, "e2e4",
               "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1", "", true},
        Coppia{"CasaEnPassantConUnPezzoAccanto", "rnbqkb1r/pppppppp/8/8/3n4/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e2e4",
               "rnbqkb1r/pppppppp/8/8/3nP3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1", "", true},
        Coppia{"CasaEnPassantConUnPedoneDelloStessoColore", "rnbqkbnr/pppppppp/8/8/3P4/8/PPP1PPPP/RNBQKBNR w KQkq - 0 1",
               "e2e4", "rnbqkbnr/pppppppp/8/8/3PP3/8/PPP2PPP/RNBQKBNR b KQkq - 0 1", "", true},
        Coppia{"PromossaACavalloNonADonna", PROMOZIONI, "g1h1 b2a1n", PROMOZIONI, "g1h1 b2a1q", false},
        Coppia{"TorriAndateETornate", KIWIPETE, "h1f1 h8f8 f1h1 f8h8", KIWIPETE, "", false},
        Coppia{"TorriAndateETornateComeFen", KIWIPETE, "h1f1 h8f8 f1h1 f8h8",
               "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w Qq - 4 3", "", true},
        Coppia{"ReAndatoETornato", KIWIPETE, "e1f1 e8f8 f1e1 f8e8",
               "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w - - 4 3", "", true},
        Coppia{"UnArroccoInMeno", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "", "r3k2r/8/8/8/8/8/8/R3K2R w KQk - 0 1", "",
               false},
        Coppia{"UnAltroArroccoInMeno", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "",
               "r3k2r/8/8/8/8/8/8/R3K2R w Kkq - 0 1", "", false}),
    [](const ::testing::TestParamInfo<Coppia>& info) { return std::string(info.param.nome); });

// A legal and a pseudo-legal count never share an entry.
TEST(Chiavi, LegaleEPseudolegaleDiverse) {
  EXPECT_NE(Chiave(KIWIPETE, "", Regole::legali), Chiave(KIWIPETE, "", Regole::pseudolegali));
}

// ---------------------------------------------------------------------------
// Counts
// ---------------------------------------------------------------------------

std::string Prova(std::vector<std::string> opzioni, const std::string& profondita, const std::string& fen) {
  opzioni.insert(opzioni.end(), {profondita, fen});
  const Esito e = Esegui(opzioni);
  EXPECT_EQ(e.stato, stati::OK) << e.errori;
  return e.uscita;
}

// A count in "voci sostituite N" on the --stats line.
std::uint64_t Sostituite(const std::string& errori) {
  std::smatch m;
  if (!std::regex_search(errori, m, std::regex("voci sostituite ([0-9]+)"))) return 0;
  return std::stoull(m[1]);
}

// A table of 1 MB (65536 entries) over a tree that stores far more
// positions: entries are overwritten all the time, by three processes at once,
// and no count taken from it may be another position's.
TEST(TabellaPiccola, SostituisceLeVociEContaGiusto) {
  const char* fen = "8/8/1k6/2b5/2pP4/8/5K2/8 b - d3 0 1";
  const std::string profondita = FOGLIE_MASSIME > 1'000'000 ? "7" : "6";
  const std::string semplice = Prova({"-j", "1", "--hash", "0"}, profondita, fen);
  for (const char* processi : {"1", "3"}) {
    const Esito e = Esegui({"--stats", "-j", processi, "--hash", "1", profondita, fen});
    EXPECT_EQ(e.uscita, semplice) << "-j " << processi;
    EXPECT_GT(Sostituite(e.errori), 0u) << e.errori;
  }
}

// The pseudo-legal count with the table and several processes, kings taken
// included.
TEST(Pseudolegale, StesseRigheConTabellaEConPiuProcessi) {
  struct Caso {
    const char* fen;
    const char* profondita;
  };
  for (const Caso& c : {Caso{INIZIALE, "5"}, Caso{KIWIPETE, "4"}, Caso{PROMOZIONI, "4"},
                        Caso{"k7/8/8/8/8/8/8/Kq6 b - - 0 1", "6"}}) {
    const std::string semplice = Prova({"--pseudo", "-j", "1", "--hash", "0"}, c.profondita, c.fen);
    EXPECT_EQ(Prova({"--pseudo", "-j", "1", "--hash", "16"}, c.profondita, c.fen), semplice) << c.fen;
    EXPECT_EQ(Prova({"--pseudo", "-j", "3", "--hash", "16"}, c.profondita, c.fen), semplice) << c.fen;
  }
}

std::uint64_t MosseFatte(const std::string& errori) {
  std::smatch m;
  if (!std::regex_search(errori, m, std::regex("mosse fatte ([0-9]+)"))) return 0;
  return std::stoull(m[1]);
}

// Without the table the processes make between them exactly the moves of the
// walk in one process: the subtrees cover the tree once.  The table makes
// fewer.
TEST(MosseFatte, IlLavoroDivisoEQuelloDiUnProcesso) {
  const std::int16_t lato = CaricaFen(KIWIPETE);
  const std::uint64_t attese = ContaLavoro(4, lato).mosse_fatte;
  for (const char* processi : {"1", "2", "5"}) {
    const Esito e = Esegui({"--stats", "-j", processi, "--hash", "0", "4", KIWIPETE});
    EXPECT_EQ(MosseFatte(e.errori), attese) << "-j " << processi << ": " << e.errori;
  }
  const Esito tabella = Esegui({"--stats", "-j", "2", "--hash", "16", "5", INIZIALE});
  EXPECT_LT(MosseFatte(tabella.errori), ContaLavoro(5, CaricaFen(INIZIALE)).mosse_fatte) << tabella.errori;
  EXPECT_TRUE(
      std::regex_search(tabella.errori, std::regex("processi 2, tabella 16 MB, conteggi presi dalla tabella [1-9]")))
      << tabella.errori;
}

// ---------------------------------------------------------------------------
// The progress line
// ---------------------------------------------------------------------------

// On a terminal the line is written over itself, wiped before each line of
// the split goes out and at the end; standard output is the same as without
// it.
TEST(Avanzamento, RigaSuStandardErrorCancellataAllaFine) {
  for (const char* processi : {"1", "3"}) {
    const std::vector<std::string> argomenti = {"-j", processi, "4", KIWIPETE};
    const std::vector<std::string_view> viste(argomenti.begin(), argomenti.end());
    std::ostringstream uscita;
    std::ostringstream errori;
    EXPECT_EQ(perft::Esegui(viste, uscita, errori, true, std::chrono::milliseconds{0}), stati::OK);
    EXPECT_EQ(uscita.str(), Esegui(argomenti).uscita);
    EXPECT_TRUE(std::regex_match(errori.str(), std::regex("((\\rperft: radice [0-9]+/48, mosse fatte [0-9]+, mosse al "
                                                          "secondo [0-9]+\\x1b\\[K)+\\r\\x1b\\[K)+")))
        << errori.str();
  }
}

// A count shorter than the wait shows nothing; so does any count when
// standard error is not a terminal.
TEST(Avanzamento, NienteSeBreveOSenzaTerminale) {
  const std::vector<std::string_view> argomenti = {"-j", "2", "3"};
  std::ostringstream uscita;
  std::ostringstream errori;
  EXPECT_EQ(perft::Esegui(argomenti, uscita, errori, true, std::chrono::seconds{60}), stati::OK);
  EXPECT_EQ(errori.str(), "");
  const Esito e = Lancia({"-j", "2", "4"});
  EXPECT_EQ(e.stato, stati::OK);
  EXPECT_EQ(e.errori, "");
}

// ---------------------------------------------------------------------------
// A counting process that dies
// ---------------------------------------------------------------------------

std::vector<pid_t> Figli(pid_t padre) {
  std::ifstream f("/proc/" + std::to_string(padre) + "/task/" + std::to_string(padre) + "/children");
  std::vector<pid_t> figli;
  for (pid_t p; f >> p;) figli.push_back(p);
  return figli;
}

// The count stops with the error naming the signal that stopped the
// process, status 2 and nothing on standard output; it neither waits for
// ever nor gives a total without that process's part.
TEST(ProcessoMorto, ErroreENienteSuStandardOutput) {
  // Many times over: whether the process dies while its next subtree is
  // being written to it or while it counts is a matter of timing, and each
  // must end the same way.
  for (int prova = 0; prova < 10; ++prova) {
    SCOPED_TRACE(prova);
    const int segnale = prova % 2 == 0 ? SIGKILL : SIGTERM;
    char modello_uscita[] = "/tmp/perft_morto_XXXXXX";
    char modello_errori[] = "/tmp/perft_morto_XXXXXX";
    const int fd_uscita = mkstemp(modello_uscita);
    const int fd_errori = mkstemp(modello_errori);
    ASSERT_GE(fd_uscita, 0);
    ASSERT_GE(fd_errori, 0);
    std::vector<std::string> parole = {PERFT_BIN, "-j", "2", "--hash", "0", "8"};
    std::vector<char*> argv;
    for (std::string& p : parole) argv.push_back(p.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t azioni;
    posix_spawn_file_actions_init(&azioni);
    posix_spawn_file_actions_adddup2(&azioni, fd_uscita, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&azioni, fd_errori, STDERR_FILENO);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &azioni, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&azioni);

    std::vector<pid_t> figli;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while ((figli = Figli(pid)).size() < 2 && std::chrono::steady_clock::now() < limite)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (figli.size() != 2) {
      // Its processes end with it: each finds its pipes closed.
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      FAIL() << "perft did not start its two counting processes";
    }
    kill(figli[0], segnale);

    int stato = 0;
    pid_t finito = 0;
    while ((finito = waitpid(pid, &stato, WNOHANG)) == 0 && std::chrono::steady_clock::now() < limite)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (finito == 0) {
      kill(figli[1], SIGKILL);
      kill(pid, SIGKILL);
      waitpid(pid, &stato, 0);
      ADD_FAILURE() << "perft still running after one of its processes died";
    }
    EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == stati::ARGOMENTI_ERRATI) << stato;
    std::ifstream uscita(modello_uscita);
    std::ifstream errori(modello_errori);
    std::string testo_uscita((std::istreambuf_iterator<char>(uscita)), std::istreambuf_iterator<char>());
    std::string testo_errori((std::istreambuf_iterator<char>(errori)), std::istreambuf_iterator<char>());
    EXPECT_EQ(testo_uscita, "");
    EXPECT_EQ(testo_errori, std::string("perft: un processo di conteggio è stato fermato dal segnale ") +
                                (segnale == SIGKILL ? "SIGKILL" : "SIGTERM") + " prima di finire il suo lavoro\n");
    // Its other process is gone too.
    EXPECT_NE(kill(figli[1], 0), 0);
    close(fd_uscita);
    close(fd_errori);
    unlink(modello_uscita);
    unlink(modello_errori);
  }
}

// ---------------------------------------------------------------------------
// The small counts of a comparison, made in this process
// ---------------------------------------------------------------------------

struct Stimata {
  const char* fen;
  int profondita;
  std::uint64_t conteggio;  // published, or 0 for a mate
  bool piccolo;             // made in this process
};

TEST(StimaFoglie, IndovinaIlConteggioQuantoBastaPerSceglierneIlModo) {
  const Stimata casi[] = {
      {INIZIALE, 1, 20, true},          {INIZIALE, 2, 400, true},
      {INIZIALE, 4, 197281, true},      {INIZIALE, 5, 4865609, false},
      {KIWIPETE, 3, 97862, true},       {KIWIPETE, 4, 4085603, false},
      {FINALE, 5, 674624, true},        {FINALE, 6, 11030083, false},
      {"rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3", 3, 0, true},
  };
  for (const Stimata& c : casi) {
    SCOPED_TRACE(std::string(c.fen) + " " + std::to_string(c.profondita));
    const std::int16_t lato = gendebug::CaricaFen(c.fen);
    const std::uint64_t stima = StimaFoglie(c.profondita, lato);
    if (c.profondita <= 2 || c.conteggio == 0) {
      EXPECT_EQ(stima, c.conteggio);
    } else {
      EXPECT_GE(stima, c.conteggio / 4);
      EXPECT_LE(stima, c.conteggio * 4);
    }
    EXPECT_EQ(ContoPiccolo(c.profondita, lato), c.piccolo);
    // Either way, the split Dividi gives.
    if (c.conteggio > FOGLIE_MASSIME) continue;
    Impostazioni impostazioni;
    impostazioni.processi = 2;
    impostazioni.megabyte = 1;
    EXPECT_EQ(DividiDoveConviene(c.profondita, lato, impostazioni), Dividi(c.profondita, lato, Regole::legali));
  }
}

}  // namespace
}  // namespace perft::prova
