// perft's UCI dialogue over two string streams, with the count made in this
// process: every command, every position error told by the next go perft,
// words UCI does not know, and the options handed to the count.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <sstream>
#include <string>
#include <vector>

#include "perft/conteggio/errore.h"
#include "perft/conteggio/posizioni_note.h"
#include "perft/uci/uci.h"
#include "stati/stati.h"
#include "tests/perft/fixture.h"
#include "tests/perft/processi.h"

namespace perft::prova {
namespace {

// Splits what was written into lines. Empty lines are kept, because the answers use them as
// separators, and the newline that ends the last line adds no extra entry.
std::vector<std::string> Righe(const std::string& testo) {
  std::vector<std::string> righe;
  std::istringstream in(testo);
  for (std::string r; std::getline(in, r);) righe.push_back(r);
  return righe;
}

// One finished dialogue as Parla returns it; esito is what DialogoUci returned.
struct Dialogo {
  std::vector<std::string> righe;  // what perft answered
  std::vector<Scelta> scelte;      // what each count was given
  int esito;
};

// The dialogue over ingresso, each count the plain split in this process
// (or, with fallisci, one line and then an Errore; with avvisa, a warning
// first).
Dialogo Parla(const std::string& ingresso, const DatiUci& dati = {"perft 9.9", {}, 4, 64, 256}, bool fallisci = false,
              bool avvisa = false) {
  Dialogo d{};
  std::istringstream in(ingresso);
  std::ostringstream out;
  const ContaPerUci conta = [&](int profondita, std::int16_t lato, const Scelta& scelta, const RamoPronto& pronto,
                                const Avviso& avviso) {
    // Noted before anything can throw, so a count that fails has still left its Scelta here.
    d.scelte.push_back(scelta);
    if (avvisa) avviso("la tabella è grande");
    const std::vector<Ramo> rami = Dividi(profondita, lato, Regole::legali);
    // The failing count hands over its first branch before it throws, so a test sees how an answer
    // already begun is ended. front() needs a position with at least one move.
    if (fallisci) {
      pronto(rami.front());
      // Here Errore still names the exception type. The function Errore declared further down
      // hides that name from there on, so moving Parla below it would make this line throw a
      // vector of strings.
      throw Errore("un processo di conteggio è stato fermato");
    }
    for (const Ramo& r : rami) pronto(r);
  };
  d.esito = DialogoUci(in, out, dati, conta);
  d.righe = Righe(out.str());
  return d;
}

// What Stockfish writes for go perft: "MOVE: COUNT" lines, an empty line,
// the total, an empty line.
std::vector<std::string> Risposta(const std::string& fen, int profondita, const std::string& mosse = "") {
  // The expected lines keep the order in which Divisione gives the branches, so comparing against
  // them checks the order of the moves as well as their counts. The total is summed here from the
  // same branches.
  std::vector<std::string> righe;
  std::uint64_t totale = 0;
  for (const Ramo& r : Divisione(fen, profondita, mosse)) {
    righe.push_back(r.mossa + ": " + std::to_string(r.conteggio));
    totale += r.conteggio;
  }
  righe.insert(righe.end(), {"", "Nodes searched: " + std::to_string(totale), ""});
  return righe;
}

// The answer to a go perft that could not be carried out: the reason, then the usual ending with a
// total of zero. A reader waiting for the total line therefore gets one on failure too.
std::vector<std::string> Errore(const std::string& messaggio) {
  return {"info string " + messaggio, "", "Nodes searched: 0", ""};
}

// Joins two answers. The first is taken by value and returned, so calls can be nested to build the
// expected lines of a whole dialogue.
std::vector<std::string> Piu(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// With no values from the command line the defaults shown are the 4 and the 64 of DatiUci, and its
// 256 is the upper limit for Threads. Given {3, 16}, those two replace the 4 and the 64, and the
// limits stay the same.
TEST(DialogoUci, SiPresentaConLeSueDueOpzioni) {
  EXPECT_EQ(Parla("uci\nisready\n").righe,
            (std::vector<std::string>{"id name perft 9.9", "id author gli sviluppatori di gendebug",
                                      "option name Hash type spin default 64 min 0 max 65536",
                                      "option name Threads type spin default 4 min 1 max 256", "uciok", "readyok"}));
  // The options' defaults are the command line's, when it gives them.
  const std::vector<std::string> righe = Parla("uci\n", {"perft", {3, 16}, 4, 64, 256}).righe;
  EXPECT_EQ(righe[2], "option name Hash type spin default 16 min 0 max 65536");
  EXPECT_EQ(righe[3], "option name Threads type spin default 3 min 1 max 256");
}

TEST(DialogoUci, ContaComeStockfishOgniPosizioneData) {
  // The input also varies the form of the commands: a carriage return before the newline, repeated
  // blanks and a tab between words, and a FEN of four fields, which counts as if it ended in "0
  // 1". The last go perft has no position before it and uses the one already set.
  const Dialogo d = Parla(
      "position startpos\ngo perft 2\n"
      "position startpos moves e2e4 e7e5 g1f3\ngo perft 2\n"
      "position fen " + std::string(KIWIPETE) + " moves e1g1\r\ngo perft 1\n"
      "position   fen 8/8/8/8/8/8/8/K1k5 w - -\tmoves a1a2\ngo perft 2\n"
      "go perft 0\n");
  // Depth 0 has no move to list, so its answer starts at the empty line and its total is 1, the
  // position itself. It is written out because Risposta is built from a list of moves.
  EXPECT_EQ(d.righe, Piu(Piu(Piu(Piu(Risposta(INIZIALE, 2), Risposta(INIZIALE, 2, "e2e4 e7e5 g1f3")),
                                 Risposta(KIWIPETE, 1, "e1g1")),
                             Risposta("8/8/8/8/8/8/8/K1k5 w - - 0 1", 2, "a1a2")),
                         {"", "Nodes searched: 1", ""}));
  EXPECT_EQ(d.esito, 0);
}

// Each bad position is told by the go perft after it, and the next good
// one counts again.
struct Sbagliata {
  // The whole command as sent, while messaggio is the text without the "info string " that Errore
  // puts before it.
  const char* posizione;
  const char* messaggio;
};

// GoogleTest finds this overload by argument type and shows the command as the parameter; without
// it the parameter would be printed as raw bytes.
void PrintTo(const Sbagliata& s, std::ostream* os) { *os << s.posizione; }

class PosizioneSbagliata : public ::testing::TestWithParam<Sbagliata> {};

// Two go perft follow the bad position, and both must give the same message: the error stays until
// another position command replaces it, and is not used up by the first answer.
TEST_P(PosizioneSbagliata, LaDiceIlGoPerftDopoEPoiSiContaAncora) {
  const Sbagliata& s = GetParam();
  const Dialogo d = Parla(std::string(s.posizione) + "\ngo perft 1\ngo perft 2\nposition startpos\ngo perft 1\n");
  EXPECT_EQ(d.righe, Piu(Piu(Errore(s.messaggio), Errore(s.messaggio)), Risposta(INIZIALE, 1)));
}

// The cases separate moves the generator does not produce from a move it produces that is illegal.
// After e2e4, e8e7 would put the king on its own pawn's square, so it is not generated. In the
// pinned rook case e2d2 is generated, but leaves the king on e1 open to the rook on e7.
INSTANTIATE_TEST_SUITE_P(
    Uci, PosizioneSbagliata,
    ::testing::Values(
        Sbagliata{"position fen xyz", "FEN non valida: ha 1 campo, ne servono 6 (o i primi 4)"},
        Sbagliata{"position startpos moves e2e5", "mossa 'e2e5' impossibile: il generatore non la produce per il Bianco"},
        Sbagliata{"position fen 4k3/8/8/8/8/8/4R3/4K3 w - - 0 1",
                  "posizione impossibile: il re nero è sotto scacco ma non ha il tratto"},
        Sbagliata{"position startpos moves e2e4 e8e7", "mossa 'e8e7' impossibile: il generatore non la produce per il Nero"},
        Sbagliata{"position fen 4k3/4r3/8/8/8/8/4R3/4K3 w - - 0 1 moves e2d2",
                  "mossa 'e2d2' illegale: lascia il re sotto scacco o arrocca dallo scacco o attraverso una casa "
                  "attaccata"},
        Sbagliata{"position", "position '' non valida: attesi 'startpos' o 'fen FEN', e poi 'moves MOSSE' se ci sono mosse"},
        Sbagliata{"position startpos e2e4",
                  "position 'startpos e2e4' non valida: attesi 'startpos' o 'fen FEN', e poi 'moves MOSSE' se ci sono "
                  "mosse"}));

// A missing depth, a word that is no number and 31, one above the limit of 30, each get their own
// complete answer, so three commands give three totals of zero.
TEST(DialogoUci, UnaProfonditaSbagliataRispondeZero) {
  EXPECT_EQ(Parla("go perft\ngo perft x\ngo perft 31\n").righe,
            Piu(Piu(Errore("manca la profondità di go perft"),
                    Errore("profondità 'x' non valida: atteso un intero da 0 a 30")),
                Errore("profondità '31' non valida: atteso un intero da 0 a 30")));
}

// UCI: an unknown word is passed over, and the rest of the line read.
TEST(DialogoUci, PassaOltreLeParoleCheNonConosceDicendolo) {
  // In "joho isready" the first word is reported and the second still answered, while "ciao mondo"
  // has no known word and is reported whole. The empty line, ucinewgame, stop and debug on add no
  // line to the output.
  EXPECT_EQ(Parla("ciao mondo\njoho isready\n\nucinewgame\nstop\ndebug on\ngo depth 3\nisready\n").righe,
            (std::vector<std::string>{"info string comando sconosciuto 'ciao mondo', ignorato",
                                      "info string comando sconosciuto 'joho', ignorato", "readyok",
                                      "info string 'go depth 3' ignorato: perft conta soltanto, con go perft N",
                                      "readyok"}));
}

// The second isready stays unanswered, because nothing after quit is carried out.
TEST(DialogoUci, QuitFinisceIlDialogo) {
  EXPECT_EQ(Parla("isready\nquit\nisready\n").righe, std::vector<std::string>{"readyok"});
}

TEST(DialogoUci, LeOpzioniArrivanoAlConteggio) {
  // Four counts are made, each after a different set of options. The name "threads" in lower case
  // is accepted too. Before the last count come four setoption commands that are refused and one,
  // Threads 2, that is taken.
  const Dialogo d = Parla(
      "go perft 1\n"
      "setoption name Hash value 8\nsetoption name threads value 3\ngo perft 1\n"
      "setoption name Hash value 0\ngo perft 1\n"
      "setoption name Threads value 0\nsetoption name Hash value 70000\nsetoption name Hash\n"
      "setoption name Clear Hash\nsetoption name Threads value 2\ngo perft 1\n",
      {"perft", {std::nullopt, 5}, 4, 64, 256});
  // Stops the test here if a count is missing, since the lines below index scelte up to 3.
  ASSERT_EQ(d.scelte.size(), 4U);
  // No number of processes was given, and that reaches the count as an empty optional rather than
  // as the default of 4. The 5 megabytes come from the command line's values.
  EXPECT_EQ(d.scelte[0].processi, std::nullopt);
  EXPECT_EQ(d.scelte[0].megabyte, 5U);
  EXPECT_EQ(d.scelte[1].processi, 3);
  EXPECT_EQ(d.scelte[1].megabyte, 8U);
  // Zero megabytes is a choice like the others and arrives as 0, not as an empty optional.
  EXPECT_EQ(d.scelte[2].megabyte, 0U);
  EXPECT_EQ(d.scelte[3].processi, 2);
  // Still the 0 set before the third count: the refused 70000 and the missing value have not
  // changed it.
  EXPECT_EQ(d.scelte[3].megabyte, 0U);
  // Each of the first three answers takes 23 lines: the 20 opening moves, an empty line, the total
  // and an empty line. The accepted options write nothing, so the four messages start at index 3 *
  // 23 = 69.
  const std::vector<std::string> avvisi(d.righe.begin() + 3 * 23, d.righe.begin() + 3 * 23 + 4);
  EXPECT_EQ(avvisi, (std::vector<std::string>{
                        "info string valore di Threads '0' non valido: atteso un intero da 1 a 256",
                        "info string valore di Hash '70000' non valido: atteso un intero da 0 a 65536",
                        "info string valore di Hash '' non valido: atteso un intero da 0 a 65536",
                        "info string opzione sconosciuta 'Clear Hash': ci sono soltanto Hash e Threads"}));
}

TEST(DialogoUci, UnConteggioCheFallisceLoDiceERispondeZero) {
  // The branch handed over before the failure stays in the output, followed by the error's answer
  // with its total of zero. The readyok after it shows that the dialogue goes on.
  const Dialogo d = Parla("go perft 1\nisready\n", {"perft", {}, 1, 1, 256}, true);
  EXPECT_EQ(d.righe, Piu(Piu({"h2h3: 1"}, Errore("un processo di conteggio è stato fermato")), {"readyok"}));
}

TEST(DialogoUci, GliAvvisiDelConteggioSonoInfoString) {
  const Dialogo d = Parla("go perft 1\n", {"perft", {}, 1, 1, 256}, false, true);
  EXPECT_EQ(d.righe, Piu({"info string la tabella è grande"}, Risposta(INIZIALE, 1)));
}

// A stream that takes nothing: the first answer fails and the dialogue ends
// there, reading no more of its input.
TEST(DialogoUci, UnaRispostaNonScrittaFinisceIlDialogo) {
  std::istringstream in("isready\nisready\n");
  // A stream without a buffer is in the bad state from its construction, so every write to it
  // fails.
  std::ostream chiusa(nullptr);
  const ContaPerUci conta = [](int, std::int16_t, const Scelta&, const RamoPronto&, const Avviso&) {};
  DialogoUci(in, chiusa, {"perft", {}, 1, 1, 256}, conta);
  EXPECT_FALSE(chiusa);
  std::string resto;
  // The first isready has been read and the second is still in the stream, which shows where the
  // dialogue stopped.
  std::getline(in, resto);
  EXPECT_EQ(resto, "isready");
}

// ---------------------------------------------------------------------------
// perft --uci as a real process
// ---------------------------------------------------------------------------

// perft --uci on two pipes, spoken to a line at a time as a GUI does: each
// answer must come while perft waits for the next command.
class Mano {
 public:
  // perft reads from the first pipe and writes to the second; this object keeps the opposite ends.
  // The ends given to perft are closed here once it has started: while our own copy of the
  // answers' writing end stayed open, read would never report the end of its output.
  explicit Mano(const std::vector<std::string>& argomenti) {
    int comandi[2];
    int risposte[2];
    if (pipe(comandi) != 0 || pipe(risposte) != 0) ADD_FAILURE() << "pipe";
    Avvio avvio;
    avvio.ingresso = comandi[0];
    avvio.uscita = risposte[1];
    pid_ = AvviaPerft(argomenti, avvio);
    close(comandi[0]);
    close(risposte[1]);
    scrivi_ = comandi[1];
    leggi_ = risposte[0];
  }
  // Also runs when a test stops halfway, so it must cope with a perft still running. The value -1
  // in scrivi_ or pid_ means that Fine has already closed the pipe or collected the process.
  ~Mano() {
    if (scrivi_ >= 0) close(scrivi_);
    close(leggi_);
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      AttendiPerft(pid_, 10);
    }
    PulisciFigli();
  }
  // The object owns two descriptors and a process; a copy would close and kill them a second time.
  Mano(const Mano&) = delete;
  Mano& operator=(const Mano&) = delete;

  // A failed or partial write is a fatal failure, but it returns from this method only: the test
  // that called it goes on.
  void Scrivi(const std::string& riga) {
    const std::string testo = riga + "\n";
    ASSERT_EQ(write(scrivi_, testo.data(), testo.size()), static_cast<ssize_t>(testo.size()));
  }
  // The lines up to and including `ultima`, within ten seconds.
  std::vector<std::string> LeggiFino(const std::string& ultima) {
    std::vector<std::string> righe;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < limite) {
      // Lines already received are served before the pipe is polled again. One read may bring
      // several lines, and those after `ultima` stay in letti_ for the next call.
      const std::size_t a_capo = letti_.find('\n');
      if (a_capo != std::string::npos) {
        righe.push_back(letti_.substr(0, a_capo));
        letti_.erase(0, a_capo + 1);
        if (righe.back() == ultima) return righe;
        continue;
      }
      // Waits at most 100 ms at a time, so that the ten second limit is looked at even when perft
      // writes nothing.
      pollfd p{leggi_, POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      char blocco[4096];
      const ssize_t n = read(leggi_, blocco, sizeof blocco);
      // Zero means that perft has closed its output. No more lines can come, so the loop ends
      // early and the failure below shows what did arrive.
      if (n <= 0) break;
      letti_.append(blocco, static_cast<std::size_t>(n));
    }
    ADD_FAILURE() << "no '" << ultima << "' after " << ::testing::PrintToString(righe);
    return righe;
  }
  // Its status when it ends, its input closed first or not.
  int Fine(bool chiudi) {
    if (chiudi) {
      close(scrivi_);
      // Keeps the destructor from closing the same descriptor number again, which may belong to
      // another file by then.
      scrivi_ = -1;
    }
    const int stato = AttendiPerft(pid_, 10);
    // The process has been waited for and its number may be reused, so the destructor must not
    // send it a signal.
    pid_ = -1;
    return stato;
  }
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int scrivi_ = -1;
  int leggi_ = -1;
  // Bytes read from perft and not yet returned as lines, possibly ending in an incomplete one.
  std::string letti_;
};

TEST(PerftUci, RispondeAOgniComandoAppenaDato) {
  Mano m({"-j", "2", "--uci"});
  m.Scrivi("uci");
  const std::vector<std::string> presentazione = m.LeggiFino("uciok");
  ASSERT_EQ(presentazione.size(), 5U);
  EXPECT_EQ(presentazione[0].rfind("id name perft ", 0), 0U);
  EXPECT_EQ(presentazione[1], "id author gli sviluppatori di gendebug");
  // Only the beginning is compared: this run gives no --hash, so the test does not fix the default
  // size. The Threads default below must be the 2 given with -j.
  EXPECT_EQ(presentazione[2].rfind("option name Hash type spin default ", 0), 0U);
  EXPECT_EQ(presentazione[3], "option name Threads type spin default 2 min 1 max 256");
  m.Scrivi("isready");
  EXPECT_EQ(m.LeggiFino("readyok"), std::vector<std::string>{"readyok"});
  m.Scrivi("position startpos moves e2e4");
  m.Scrivi("go perft 3");
  std::vector<std::string> attesa = Risposta(INIZIALE, 3, "e2e4");
  // LeggiFino returns at the total, so the empty line that closes the answer is not part of what
  // it reads here. It comes out first in the next reading, which is why the two lists expected
  // below begin with an empty string.
  attesa.pop_back();
  EXPECT_EQ(m.LeggiFino(attesa.back()), attesa);
  m.Scrivi("position fen xyz");
  m.Scrivi("go perft 2");
  EXPECT_EQ(m.LeggiFino("Nodes searched: 0"),
            (std::vector<std::string>{"", "info string FEN non valida: ha 1 campo, ne servono 6 (o i primi 4)", "",
                                      "Nodes searched: 0"}));
  m.Scrivi("ciao");
  m.Scrivi("isready");
  EXPECT_EQ(m.LeggiFino("readyok"),
            (std::vector<std::string>{"", "info string comando sconosciuto 'ciao', ignorato", "readyok"}));
  m.Scrivi("quit");
  // The input is still open, so it is quit alone that ends this process.
  EXPECT_EQ(m.Fine(false), stati::OK);
  // The end of its input ends it too.
  Mano fine({"-j", "1", "--uci"});
  EXPECT_EQ(fine.Fine(true), stati::OK);
}

// The megabytes of the shared table a counting process has mapped (0 for
// none): the one shared mapping of a megabyte or more.
std::size_t TabellaDi(pid_t processo) {
  // Each line of maps starts with the address range in hexadecimal and four permission letters,
  // the last being 's' for a shared mapping and 'p' for a private one. A range 0x1000000 bytes
  // long, shifted right by 20, gives 16 megabytes.
  std::ifstream mappe("/proc/" + std::to_string(processo) + "/maps");
  for (std::string riga; std::getline(mappe, riga);) {
    std::istringstream campi(riga);
    std::string intervallo, permessi;
    campi >> intervallo >> permessi;
    const std::size_t trattino = intervallo.find('-');
    const std::uint64_t da = std::stoull(intervallo.substr(0, trattino), nullptr, 16);
    const std::uint64_t a = std::stoull(intervallo.substr(trattino + 1), nullptr, 16);
    if (permessi.size() == 4 && permessi[3] == 's' && a - da >= (1U << 20)) return (a - da) >> 20;
  }
  // Also the result when the file cannot be opened, for example because the process has already
  // ended.
  return 0;
}

// -j and --hash on the command line, and setoption after them, are what a
// large count is made with: its processes, and the table they share.
TEST(PerftUci, ContaConIProcessiELaTabellaChiesti) {
  struct Caso {
    std::vector<std::string> argomenti;
    std::vector<std::string> comandi;
    std::size_t processi;
    std::size_t megabyte;
  };
  // The second case starts with the same command line as the first, then replaces 3 processes with
  // 2 and 16 megabytes with 8, so a setoption that was ignored would show in both numbers.
  const Caso casi[] = {
      {{"-j", "3", "--hash", "16", "--uci"}, {}, 3, 16},
      {{"-j", "3", "--hash", "16", "--uci"}, {"setoption name Threads value 2", "setoption name Hash value 8"}, 2, 8},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.processi);
    Mano m(c.argomenti);
    for (const std::string& comando : c.comandi) m.Scrivi(comando);
    // The count must still be running while its processes and their mappings are looked at below;
    // it is stopped by a signal and its answer is never read.
    m.Scrivi("go perft 8");
    const std::vector<pid_t> figli = AttendiFigliDi(m.Pid(), c.processi, 20);
    ASSERT_EQ(figli.size(), c.processi);
    EXPECT_EQ(TabellaDi(figli[0]), c.megabyte);
    // Looks again after a short wait, to notice a process started beyond the number asked for or
    // one that ended early.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(FigliDi(m.Pid()).size(), c.processi);
    kill(m.Pid(), SIGTERM);
    EXPECT_EQ(m.Fine(false), stati::PerSegnale(SIGTERM));
    // Checked while m still exists, because its destructor calls PulisciFigli.
    EXPECT_TRUE(Figli().empty()) << "perft --uci ended without reaping its counting processes";
  }
}

// Our own perft as the other engine: every position agrees.
TEST(PerftUci, ConfrontatoConSeStessoEUguale) {
  // The other engine is given as a single argument holding its whole command line, options
  // included.
  const std::string altro = std::string(PERFT_BIN) + " -j 2 --uci";
  const Esito e = Lancia({"-j", "2", "--confronta-uci", altro, "4", KIWIPETE});
  EXPECT_EQ(e.stato, stati::OK) << e.errori;
  EXPECT_EQ(SenzaTempo(e.uscita), "uguali: 4085603 sequenze a profondità 4, 48 mosse con lo stesso conteggio\n");
  const Esito casuali = Lancia({"-j", "2", "--confronta-uci", altro, "--casuali", "200", "--seme", "7", "3"});
  EXPECT_EQ(casuali.stato, stati::OK) << casuali.errori;
  // The position found must equal the length in bytes of the first line, newline included, so
  // "uguali" has to follow that line directly. What comes after the last comma is not compared.
  EXPECT_EQ(casuali.uscita.find("uguali: 200 posizioni casuali a profondità 3, "),
            std::string("seme 7: 200 posizioni casuali a profondità 3\n").size())
      << casuali.uscita;
}

// Each combination must be refused with its exact message and the status for wrong arguments, and
// with nothing on standard output, where the answers to a GUI would go.
TEST(PerftUci, NonPrendePosizioniNeConfronti) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> casi = {
      {{"--uci", "3"},
       "perft: --uci non prende PROFONDITÀ, FEN o MOSSE: le posizioni arrivano su standard input, con position\n"},
      {{"--uci", "--confronta-uci", "stockfish"},
       "perft: --uci non va con un confronto, --pseudo o --stats: risponde a go perft con le mosse legali\n"},
      {{"--uci", "--stats"},
       "perft: --uci non va con un confronto, --pseudo o --stats: risponde a go perft con le mosse legali\n"},
  };
  for (const auto& [argomenti, messaggio] : casi) {
    const Esito e = Esegui(argomenti);
    EXPECT_EQ(e.stato, stati::ARGOMENTI_ERRATI);
    EXPECT_EQ(e.errori, messaggio);
    EXPECT_EQ(e.uscita, "");
  }
}


}  // namespace
}  // namespace perft::prova
