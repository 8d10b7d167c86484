// Lists of positions through the real executable: an EPD file's counts
// against ours, the built-in suite against every fault of the fixture
// engine, the lines a walk starts from, each engine's time, and every error
// of the file and of the command line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "stati/stati.h"
#include "tests/perft/fixture.h"

namespace perft::prova {
namespace {

// A std::string, so that tests can append options with +. The engine and its options then reach
// --confronta as one argument, for example DIFETTOSO + " --regola inchiodati".
const std::string DIFETTOSO = MOTORE_DIFETTOSO;
constexpr const char* STOCKFISH = "/usr/games/stockfish";


// A file of the test's own, removed at the end.
class FileEpd {
 public:
  // mkstemp writes the unique name over the X's in place, so modello has to be a writable array
  // and nome_ is copied from it only afterwards. The descriptor is closed at once because the text
  // is written by name. The temporary stream ends with its statement, which flushes and closes the
  // file before a perft started by the test can read it.
  explicit FileEpd(const std::string& testo) {
    char modello[] = "/tmp/perft_epd_XXXXXX";
    const int fd = mkstemp(modello);
    nome_ = modello;
    if (fd >= 0) close(fd);
    std::ofstream(nome_) << testo;
  }
  // The file goes with the object, so a test keeps its FileEpd in a local that outlives every
  // launch given its name.
  ~FileEpd() { unlink(nome_.c_str()); }
  // A copy would hold the same name, and the first of the two destroyed would remove the file
  // under the other.
  FileEpd(const FileEpd&) = delete;
  FileEpd& operator=(const FileEpd&) = delete;
  const std::string& Nome() const { return nome_; }

 private:
  std::string nome_;
};

// Line 4 gives a wrong count at depth 3 (8903 for 8902): only that line is
// reported, and only when depth 3 is checked.
constexpr const char* EPD =
    "# posizioni e conteggi\n"
    "\n"
    "4k3/8/8/8/8/8/8/4K3 w - - 0 1 ;D1 5 ;D2 25\n"
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1;D1 20; D2 400 ;D3 8903\r\n"
    "   # un commento rientrato\n"
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - ;D2 2039 ;D1 48\n";

// ---------------------------------------------------------------------------
// Our counts against the file's
// ---------------------------------------------------------------------------

TEST(Epd, OgniConteggioDelFileCheNonEIlNostroEUnaRigaConIlSuoNumero) {
  const FileEpd file(EPD);
  // With no depth after the file name, every count in the file is checked, depth 3 included.
  Esito e = Lancia({"-j", "2", "--epd", file.Nome()});
  EXPECT_EQ(e.stato, stati::CONTEGGIO_DEL_FILE_DIVERSO) << e.errori;
  EXPECT_EQ(e.errori, "");
  EXPECT_EQ(e.uscita,
            "riga 4: il conteggio del file a profondità 3 è 8903, qui 8902\n"
            "conteggi del file uguali ai nostri: 6 su 7, in 3 posizioni\n");
  // Up to depth 2 every count is ours.
  e = Lancia({"-j", "2", "--epd", file.Nome(), "2"});
  EXPECT_EQ(e.stato, stati::OK) << e.errori;
  EXPECT_EQ(e.uscita, "conteggi del file uguali ai nostri: 6 su 6, in 3 posizioni\n");
}

TEST(Epd, ConUnAltroMotoreIlConteggioSbagliatoDelFileNonFermaIlConfronto) {
  const FileEpd file(EPD);
  // The fixture engine runs without --regola here, so it agrees with us everywhere and the only
  // disagreement is with the file. The status must still report that one after the whole
  // comparison has run.
  Esito e = Lancia({"-j", "2", "--confronta", DIFETTOSO, "--epd", file.Nome()});
  EXPECT_EQ(e.stato, stati::CONTEGGIO_DEL_FILE_DIVERSO) << e.errori;
  const std::vector<std::string> righe = Righe(SenzaTempo(e.uscita));
  ASSERT_EQ(righe.size(), 10u) << e.uscita;
  EXPECT_EQ(righe[0], "riga 4: il conteggio del file a profondità 3 è 8903, qui 8902");
  EXPECT_EQ(righe[2], "riga 3: uguali: 5 sequenze a profondità 1, 5 mosse con lo stesso conteggio");
  // The engines are compared on the real count, 8902, and not on the file's 8903.
  EXPECT_EQ(righe[6], "riga 4: uguali: 8902 sequenze a profondità 3, 20 mosse con lo stesso conteggio");
  // Shallowest first, whatever the file's order.
  EXPECT_EQ(righe[7], "riga 6: uguali: 48 sequenze a profondità 1, 48 mosse con lo stesso conteggio");
  EXPECT_EQ(righe[9], "uguali nei due motori: 7 conteggi di 3 posizioni");
  EXPECT_NE(SenzaTempo(e.uscita), e.uscita) << "no time on the last line";
  // A difference of the engines: the walk starts at its line.
  e = Lancia({"-j", "2", "--confronta", DIFETTOSO + " --regola senza-arrocco-corto", "--epd", file.Nome(), "2"});
  EXPECT_EQ(e.stato, stati::CONTEGGI_DIVERSI) << e.errori;
  EXPECT_EQ(Riga(e.uscita, "riga 6: "), "riga 6: diversi a profondità 1: qui 48, nell'altro 47");
  EXPECT_EQ(Riga(e.uscita, "solo qui: "), "solo qui: e1g1 (arrocco corto)");
  // The total of equal counts belongs to a comparison without differences, so here no line may
  // start with it.
  EXPECT_EQ(Riga(e.uscita, "uguali nei"), "");
}

// ---------------------------------------------------------------------------
// The built-in suite finds every fault of the fixture engine
// ---------------------------------------------------------------------------

struct Difetto {
  // Goes after --regola on the engine's command line, and also names the case in the test's
  // output.
  const char* regola;
  const char* profondita;  // of --suite
  const char* posizione;   // the suite's position where the first difference is
  const char* solo;        // the line that names the move
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Difetto.
// Without it a failing case would be shown as the raw bytes of four pointers.
void PrintTo(const Difetto& d, std::ostream* os) { *os << d.regola; }

// Empty on purpose: it only ties the parameter type to the tests, which read their row with
// GetParam().
class SuiteControDifettoso : public ::testing::TestWithParam<Difetto> {};

TEST_P(SuiteControDifettoso, LaTrovaENominaLaMossa) {
  const Difetto& d = GetParam();
  const Esito e = Lancia({"-j", "2", "--confronta", DIFETTOSO + " --regola " + d.regola, "--suite", d.profondita});
  EXPECT_EQ(e.stato, stati::CONTEGGI_DIVERSI) << e.errori;
  // The " (" after the number closes it: "posizione 2 (" cannot match position 22, 23 or 28, which
  // the table uses too.
  EXPECT_NE(Riga(e.uscita, std::string("posizione ") + d.posizione + " ("), "") << e.uscita;
  const std::string solo = d.solo;
  // The prefix is cut after the first ": ", so "solo qui: e1g1 (arrocco corto)" gives "solo qui:
  // ". The line found by it must then equal the whole expected text, so an extra move or another
  // explanation fails as well. Later colons, as in the pinned pawn's explanation, do not matter.
  EXPECT_EQ(Riga(e.uscita, solo.substr(0, solo.find(": ") + 2)), solo) << e.uscita;
  EXPECT_NE(SenzaTempo(e.uscita), e.uscita);
}

// Rules that drop a move expect "solo qui", since only our side has it; rules that add an illegal
// one expect "solo nell'altro", with the reason it is illegal. The position is the first that
// shows the fault, so adding to the suite or reordering it can change these numbers.
INSTANTIATE_TEST_SUITE_P(
    Difettoso, SuiteControDifettoso,
    ::testing::Values(
        Difetto{"senza-arrocco-corto", "3", "2", "solo qui: e1g1 (arrocco corto)"},
        Difetto{"senza-arrocco-lungo", "3", "2", "solo qui: e1c1 (arrocco lungo)"},
        Difetto{"senza-en-passant", "3", "2", "solo qui: b4a3 (presa en passant)"},
        Difetto{"senza-promozione-q", "3", "4", "solo qui: b2a1q (promozione a donna), b2b1q (promozione a donna)"},
        Difetto{"senza-promozione-r", "3", "4", "solo qui: b2a1r (promozione a torre), b2b1r (promozione a torre)"},
        Difetto{"senza-promozione-b", "3", "4",
                "solo qui: b2a1b (promozione ad alfiere), b2b1b (promozione ad alfiere)"},
        Difetto{"senza-promozione-n", "3", "4",
                "solo qui: b2a1n (promozione a cavallo), b2b1n (promozione a cavallo)"},
        Difetto{"senza-passo-doppio", "3", "1",
                "solo qui: h2h4 (passo doppio), g2g4 (passo doppio), f2f4 (passo doppio), e2e4 (passo doppio), d2d4 "
                "(passo doppio), c2c4 (passo doppio), b2b4 (passo doppio), a2a4 (passo doppio)"},
        Difetto{"senza-prese", "3", "1", "solo qui: f4g5 (presa)"},
        Difetto{"senza-mosse-re", "3", "1", "solo qui: e1f2 (mossa)"},
        Difetto{"inchiodati", "3", "2",
                "solo nell'altro: d7d6 (generata ma illegale: lascia il proprio re sotto scacco: il pedone in d7 è "
                "inchiodato dall'alfiere in b5)"},
        Difetto{"arrocco-dallo-scacco", "3", "5",
                "solo nell'altro: e1g1 (generata ma illegale: arrocco con il re sotto scacco)"},
        Difetto{"arrocco-attraverso", "3", "2",
                "solo nell'altro: e8c8 (generata ma illegale: arrocco attraverso una casa attaccata)"},
        Difetto{"arrocco-verso", "3", "2",
                "solo nell'altro: e8c8 (generata ma illegale: arrocco verso una casa attaccata)"},
        Difetto{"en-passant-traversa", "3", "3",
                "solo nell'altro: f4e3 (generata ma illegale: la presa en passant che scopre il re sulla traversa)"},
        Difetto{"re-accanto-al-re", "3", "28",
                "solo nell'altro: h1g2 (generata ma illegale: lascia il proprio re sotto scacco: il re va accanto al "
                "re del Bianco in f3)"},
        Difetto{"en-passant-tardi", "3", "23",
                "solo nell'altro: e5d6 (non generata: presa en passant senza la casa en passant: il passo doppio "
                "d7d5, dato dalla FEN, non è l'ultima mossa)"},
        // A capture on the corner, a rook back there, then the castling: four plies.
        Difetto{"arrocco-torre-presa", "4", "22",
                "solo nell'altro: e1g1 (non generata: arrocco corto senza il diritto: il diritto si è perso con "
                "b7h1, che ha preso la torre in h1)"}));

// What --help promises of the suite's depths holds: the castling right kept
// after its rook is taken on its corner passes --suite 3 unseen (--suite 4
// finds it, above), and the help says so beside the depth of every other
// rule.
TEST(Suite, LAiutoDiceLaProfonditaCheTrovaOgniRegola) {
  const Esito e = Lancia({"-j", "2", "--confronta", DIFETTOSO + " --regola arrocco-torre-presa", "--suite", "3"});
  EXPECT_EQ(e.stato, stati::OK) << e.uscita << e.errori;
  // The help's words, whatever its lines' breaks.
  const std::string aiuto = std::regex_replace(Lancia({"--help"}).uscita, std::regex("[ \n]+"), " ");
  // These depths are the table's: seventeen rules are found with 3 and one needs 4. If a rule
  // comes to need another depth, its row and this sentence change together.
  EXPECT_NE(aiuto.find("--suite lo stesso sulle posizioni di perft, scelte perch\u00e9 ogni regola si veda entro "
                       "profondit\u00e0 3, 4 per il diritto d'arrocco dopo la torre presa sul suo angolo, fino a "
                       "PROFONDIT\u00c0 "),
            std::string::npos)
      << aiuto;
}

TEST(Suite, UgualeAStockfishEAlMotoreSenzaDifetti) {
  // The fixture engine goes first because GTEST_SKIP leaves the whole test: where Stockfish is not
  // installed, the comparison with the fixture engine has already been made.
  for (const bool uci : {false, true}) {
    if (uci && access(STOCKFISH, X_OK) != 0) {
      if (std::getenv("CI") != nullptr) FAIL() << STOCKFISH << " is missing, and CI must compare with it";
      GTEST_SKIP() << STOCKFISH << " is not installed (apt-get install stockfish)";
    }
    const Esito e = uci ? Lancia({"-j", "2", "--confronta-uci", STOCKFISH, "--suite", "3"})
                        : Lancia({"-j", "2", "--confronta", DIFETTOSO, "--suite", "3"});
    EXPECT_EQ(e.stato, stati::OK) << e.uscita << e.errori;
    const std::vector<std::string> righe = Righe(e.uscita);
    // Guards the indexes below: with fewer than two lines, size() - 2 would wrap around to a huge
    // unsigned number.
    ASSERT_GE(righe.size(), 3u);
    // Our counts are the suite's, every position is compared at 1, 2 and 3.
    EXPECT_EQ(righe[0], "conteggi della suite uguali ai nostri: 150 su 150, in 50 posizioni");
    // Second from the end, because the time line, not taken off here, comes last.
    EXPECT_EQ(righe[righe.size() - 2], "uguali nei due motori: 150 conteggi di 50 posizioni");
    // One line for the suite's own counts, 150 comparisons (50 positions at three depths), the
    // total and the time: 153.
    EXPECT_EQ(righe.size(), 153u);
    EXPECT_NE(SenzaTempo(e.uscita), e.uscita);
  }
}

// ---------------------------------------------------------------------------
// Each engine's time, the last line of a walk
// ---------------------------------------------------------------------------

TEST(Tempi, OgniRispostaDellAltroEContataDallaDomandaAllaFine) {
  // Three levels of the walk, each answer 0.2 s late.
  const Esito e = Lancia({"-j", "2", "--confronta", DIFETTOSO + " --dormi 0.2 --regola arrocco-attraverso", "4",
                          "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"});
  EXPECT_EQ(e.stato, stati::CONTEGGI_DIVERSI) << e.errori;
  const std::vector<std::string> righe = Righe(e.uscita);
  ASSERT_FALSE(righe.empty());
  std::smatch m;
  const std::regex tempo("tempo: qui ([0-9]+\\.[0-9]{2}) s, nell'altro ([0-9]+\\.[0-9]{2}) s");
  // The match must cover the whole line. m keeps iterators into righe.back(), so it is usable only
  // while righe lives and is unchanged.
  ASSERT_TRUE(std::regex_match(righe.back(), m, tempo)) << righe.back();
  // 0.8 s is four delays of 0.2 s, so a clock that timed a single answer, or stopped before the
  // answer was complete, would fall short.
  EXPECT_GE(std::stod(m[2]), 0.8);
  // The other engine's delay must not be charged to our side as well.
  EXPECT_LT(std::stod(m[1]), std::stod(m[2]));
}

// ---------------------------------------------------------------------------
// A bad file or command line: status 2, one line, nothing on standard output
// ---------------------------------------------------------------------------

struct Sbagliata {
  const char* riga;       // the file's third line, after a comment and a good line
  const char* messaggio;  // what the error says after "perft: riga 3 del file EPD: "
};

void PrintTo(const Sbagliata& s, std::ostream* os) { *os << s.riga; }

class RigheSbagliate : public ::testing::TestWithParam<Sbagliata> {};

TEST_P(RigheSbagliate, UnErroreCheNominaLaRiga) {
  const Sbagliata& s = GetParam();
  // The two lines put first show that the number in the error counts comments too. The second is a
  // valid position, yet standard output must stay empty: a bad line further down stops perft
  // before it reports anything.
  const FileEpd file(std::string("# due righe prima\n4k3/8/8/8/8/8/8/4K3 w - - 0 1 ;D1 5\n") + s.riga + "\n");
  // The file's error must be the same with and without another engine to compare with.
  for (const bool altro : {false, true}) {
    const Esito e = altro ? Lancia({"-j", "2", "--confronta", DIFETTOSO, "--epd", file.Nome()})
                          : Lancia({"-j", "2", "--epd", file.Nome()});
    EXPECT_EQ(e.stato, stati::ARGOMENTI_ERRATI);
    EXPECT_EQ(e.uscita, "");
    EXPECT_EQ(e.errori, std::string("perft: riga 3 del file EPD: ") + s.messaggio + "\n");
  }
}

// D0 and D31 lie just outside the accepted range of 1 to 30. A repeated depth is refused even when
// both counts agree. In the last row Black is to move while the rook on a1 already attacks the
// king on g1, which no legal game can reach.
INSTANTIATE_TEST_SUITE_P(
    Epd, RigheSbagliate,
    ::testing::Values(
        Sbagliata{"4k3/8/8/8/8/8/8/4K3 w - - 0 1", "nessun conteggio: attesi campi come ';D1 20'"},
        Sbagliata{"4k3/8/8/8/8/8/8/4K3 w - - 0 1 ;D1", "il campo 'D1' non è 'D<profondità> <conteggio>'"},
        Sbagliata{"4k3/8/8/8/8/8/8/4K3 w - - 0 1 ;P1 5", "il campo 'P1 5' non è 'D<profondità> <conteggio>'"},
        Sbagliata{"4k3/8/8/8/8/8/8/4K3 w - - 0 1 ;D1 cinque",
                  "il campo 'D1 cinque' non è 'D<profondità> <conteggio>'"},
        Sbagliata{"4k3/8/8/8/8/8/8/4K3 w - - 0 1 ;D0 1", "la profondità di 'D0 1' non va da 1 a 30"},
        Sbagliata{"4k3/8/8/8/8/8/8/4K3 w - - 0 1 ;D31 1", "la profondità di 'D31 1' non va da 1 a 30"},
        Sbagliata{"4k3/8/8/8/8/8/8/4K3 w - - 0 1 ;D1 5 ;D1 5", "la profondità 1 ha già un conteggio"},
        Sbagliata{"4k3/8/8/8/8/8/8/4K3 w - ;D1 5", "FEN non valida: ha 3 campi, ne servono 6 (o i primi 4)"},
        Sbagliata{"4k3/8/8/8/8/8/8/r5K1 b - - 0 1 ;D1 5",
                  "posizione impossibile: il re bianco è sotto scacco ma non ha il tratto"}));

TEST(Opzioni, ErroriDiEpdESuite) {
  // This file is valid, so the errors of the cases that use it come from the command line alone.
  const FileEpd file("4k3/8/8/8/8/8/8/4K3 w - - 0 1 ;D1 5\n");
  const FileEpd vuoto("# nessuna posizione\n\n");
  const struct {
    std::vector<std::string> argomenti;
    const char* messaggio;
  } casi[] = {
      {{"--suite", "3"}, "--suite va con --confronta o --confronta-uci"},
      {{"--confronta", DIFETTOSO, "--suite"}, "manca la profondità: --suite confronta fino a PROFONDITÀ"},
      {{"--confronta", DIFETTOSO, "--suite", "0"}, "un confronto va da profondità 1 in su"},
      {{"--confronta", DIFETTOSO, "--suite", "--epd", file.Nome(), "2"}, "--epd e --suite non vanno insieme"},
      {{"--epd", file.Nome(), "2", "4k3/8/8/8/8/8/8/4K3 w - - 0 1"}, "con --epd e --suite non si danno FEN e MOSSE"},
      {{"--confronta", DIFETTOSO, "--suite", "2", "4k3/8/8/8/8/8/8/4K3 w - - 0 1"},
       "con --epd e --suite non si danno FEN e MOSSE"},
      {{"--epd", file.Nome(), "tre"}, "profondità 'tre' non valida"},
      {{"--pseudo", "--epd", file.Nome()}, "--pseudo e --stats non vanno con un confronto"},
      {{"--stats", "--epd", file.Nome()}, "--pseudo e --stats non vanno con un confronto"},
      {{"--epd", "/non/esiste.epd"}, "impossibile leggere il file EPD '/non/esiste.epd': "},
      {{"--epd", "/tmp"}, "impossibile leggere il file EPD '/tmp': "},
      {{"--epd", vuoto.Nome()}, "il file EPD non ha nessuna posizione"},
      {{"--epd"}, "manca il valore di --epd"},
  };
  for (const auto& c : casi) {
    const Esito e = Lancia(c.argomenti);
    EXPECT_EQ(e.stato, stati::ARGOMENTI_ERRATI) << c.messaggio;
    EXPECT_EQ(e.uscita, "");
    // One line exactly: an error is told once, with no usage text after it.
    EXPECT_EQ(Righe(e.errori).size(), 1u) << e.errori;
    // A search and not an equality, because the messages for unreadable files end in ": " and go
    // on with a reason this test leaves open. /tmp stands for a path that exists but is a
    // directory.
    EXPECT_NE(e.errori.find(std::string("perft: ") + c.messaggio), std::string::npos) << e.errori;
  }
}

}  // namespace
}  // namespace perft::prova
