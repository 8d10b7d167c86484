// perft ended from outside in the middle of a count: its counting processes
// end with it, and the progress line does not stay on the terminal; and its
// lines, written as the count goes, for a reader that may stop at any one.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "stati/stati.h"
#include "tests/perft/processi.h"

namespace perft::prova {
namespace {

// A count that lasts far longer than any test, in two processes.
const std::vector<std::string> LUNGO = {"-j", "2", "--hash", "0", "9"};

// kill -9 gives perft no chance to end anything: its processes see it die
// (their death signal) and are gone within a second.
TEST(Segnali, DopoUnKill9NessunProcessoDelConteggio) {
  const pid_t pid = AvviaPerft(LUNGO, Avvio{});
  ASSERT_EQ(AttendiFigliDi(pid, 2, 20).size(), 2u);
  kill(pid, SIGKILL);
  EXPECT_EQ(AttendiPerft(pid, 10), stati::PerSegnale(SIGKILL));
  // Orphaned, they are this process's children now: each must be dead.
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  std::vector<pid_t> vivi;
  do {
    vivi.clear();
    for (const pid_t figlio : Figli())
      if (waitpid(figlio, nullptr, WNOHANG) == 0) vivi.push_back(figlio);
    if (vivi.empty()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  } while (std::chrono::steady_clock::now() < limite);
  EXPECT_TRUE(vivi.empty()) << vivi.size() << " counting processes still running 1 s after perft died";
  PulisciFigli();
}

// TERM, HUP and INT: perft ends its processes and reaps them itself (none is
// left to this process, the reaper of its orphans), then ends by the signal.
TEST(Segnali, TermHupEIntFermanoERaccolgonoIProcessi) {
  for (const int segnale : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(segnale);
    const pid_t pid = AvviaPerft(LUNGO, Avvio{});
    ASSERT_EQ(AttendiFigliDi(pid, 2, 20).size(), 2u);
    kill(pid, segnale);
    EXPECT_EQ(AttendiPerft(pid, 10), stati::PerSegnale(segnale));
    EXPECT_TRUE(Figli().empty()) << "perft ended without reaping its counting processes";
    PulisciFigli();
  }
}

// Everything the terminal master receives until perft's end.
std::string LeggiFinoAllaFine(int master, pid_t pid, int& stato) {
  std::string letti;
  stato = -1;
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (;;) {
    pollfd attesa{master, POLLIN, 0};
    if (poll(&attesa, 1, 50) > 0) {
      char blocco[4096];
      const ssize_t n = read(master, blocco, sizeof blocco);
      if (n > 0) letti.append(blocco, static_cast<std::size_t>(n));
    }
    int s = 0;
    if (waitpid(pid, &s, WNOHANG) == pid) {
      stato = WIFEXITED(s) ? WEXITSTATUS(s) : stati::PerSegnale(WTERMSIG(s));
      // What it wrote last is still in the terminal.
      for (char blocco[4096]; poll(&attesa, 1, 50) > 0;) {
        const ssize_t n = read(master, blocco, sizeof blocco);
        if (n <= 0) break;
        letti.append(blocco, static_cast<std::size_t>(n));
      }
      return letti;
    }
    if (std::chrono::steady_clock::now() > limite) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      return letti;
    }
  }
}

// In a 40-column terminal every progress line fits in 39 columns, so none
// wraps; a signal wipes it before perft ends.
TEST(Avanzamento, StaNellaLarghezzaEUnSegnaleLaCancella) {
  for (const int segnale : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(segnale);
    int master = -1;
    int schiavo = -1;
    winsize finestra{};
    finestra.ws_col = 40;
    finestra.ws_row = 24;
    ASSERT_EQ(openpty(&master, &schiavo, nullptr, nullptr, &finestra), 0);
    Avvio avvio;
    avvio.errori = schiavo;
    const pid_t pid = AvviaPerft(LUNGO, avvio);
    close(schiavo);
    // The line comes after a second; a few of them, then the signal.
    std::string letti;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::regex_search(letti, std::regex("(\\r[^\\r]*\\x1b\\[K){3}")) == false &&
           std::chrono::steady_clock::now() < limite) {
      pollfd attesa{master, POLLIN, 0};
      if (poll(&attesa, 1, 50) <= 0) continue;
      char blocco[4096];
      const ssize_t n = read(master, blocco, sizeof blocco);
      if (n > 0) letti.append(blocco, static_cast<std::size_t>(n));
    }
    kill(pid, segnale);
    int stato = 0;
    letti += LeggiFinoAllaFine(master, pid, stato);
    close(master);
    EXPECT_EQ(stato, stati::PerSegnale(segnale));
    const std::regex riga("\\r(perft: radice [^\\r\\x1b]*)\\x1b\\[K");
    int righe = 0;
    for (auto r = std::sregex_iterator(letti.begin(), letti.end(), riga); r != std::sregex_iterator(); ++r) {
      ++righe;
      EXPECT_LE((*r)[1].length(), 39) << (*r)[1];
    }
    EXPECT_GE(righe, 3) << letti;
    ASSERT_GE(letti.size(), 4u);
    EXPECT_EQ(letti.substr(letti.size() - 4), "\r\x1b[K") << "the last line is left on the terminal";
    PulisciFigli();
  }
}

// Each root move's line is written as soon as it and the moves before it are
// counted: the first comes while the count goes on, and a reader that stops
// there ends perft by SIGPIPE, its processes reaped (perft 6 | head -1).
TEST(Righe, OgnunaAppenaContataEUnLettoreCheSeNeVaFermaPerft) {
#ifdef PERFT_SOTTO_SANITIZER
  const std::string profondita = "5";
  const std::string prima = "h2h3 181044";
#else
  const std::string profondita = "6";
  const std::string prima = "h2h3 4463070";
#endif
  const std::vector<std::vector<std::string>> opzioni = {
      {"-j", "1", "--hash", "0"}, {"-j", "1"}, {"-j", "2", "--hash", "0"}, {"-j", "3"}};
  for (std::vector<std::string> argomenti : opzioni) {
    SCOPED_TRACE(argomenti.size() > 3 ? argomenti[1] + " " + argomenti[3] : argomenti[1]);
    argomenti.push_back(profondita);
    int tubo[2];
    ASSERT_EQ(pipe(tubo), 0);
    Avvio avvio;
    avvio.uscita = tubo[1];
    const pid_t pid = AvviaPerft(argomenti, avvio);
    close(tubo[1]);
    std::string letti;
    char c = 0;
    while (read(tubo[0], &c, 1) == 1 && c != '\n') letti += c;
    EXPECT_EQ(letti, prima);
    EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), 0) << "the first line came only at the end of the count";
    close(tubo[0]);
    EXPECT_EQ(AttendiPerft(pid, 20), stati::PerSegnale(SIGPIPE));
    EXPECT_TRUE(Figli().empty()) << "perft ended without reaping its counting processes";
    PulisciFigli();
  }
}

// A process's state letter as /proc shows it ('R', 'S', 'Z'...), 0 when gone.
char Stato(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  std::string riga;
  if (!std::getline(f, riga)) return 0;
  const std::size_t chiusa = riga.rfind(')');
  return chiusa != std::string::npos && riga.size() > chiusa + 2 ? riga[chiusa + 2] : 0;
}

// A counting process killed after every result is in: perft is held on the
// last line of its divide by a standard output with no room left for it,
// which it writes only once every move is counted, so that its processes all
// wait for work that will not come.  The end they had is told, status 2, and
// the total is not written.
TEST(Segnali, UnProcessoUccisoAlLavoroFinito) {
  const std::string divide =
      "h2h3 380\nh2h4 420\ng2g3 420\ng2g4 421\nf2f3 380\nf2f4 401\ne2e3 599\ne2e4 600\nd2d3 539\nd2d4 560\n"
      "c2c3 420\nc2c4 441\nb2b3 420\nb2b4 421\na2a3 380\na2a4 420\ng1h3 400\ng1f3 440\nb1c3 440\nb1a3 400\n";
  const std::size_t prima_dell_ultima = divide.rfind("b1a3");
  int tubo[2];
  ASSERT_EQ(pipe(tubo), 0);
  const int capacita = fcntl(tubo[1], F_SETPIPE_SZ, 4096);
  ASSERT_GT(capacita, static_cast<int>(prima_dell_ultima));
  // Filled so that the nineteen lines before the last fit, and not the last.
  const std::string riempimento(static_cast<std::size_t>(capacita) - prima_dell_ultima, '#');
  ASSERT_EQ(write(tubo[1], riempimento.data(), riempimento.size()), static_cast<ssize_t>(riempimento.size()));
  char modello[] = "/tmp/perft_segnali_XXXXXX";
  Avvio avvio;
  avvio.uscita = tubo[1];
  avvio.errori = mkstemp(modello);
  const pid_t pid = AvviaPerft({"-j", "2", "--hash", "0", "3"}, avvio);
  close(tubo[1]);
  close(avvio.errori);
  const std::vector<pid_t> processi = AttendiFigliDi(pid, 2, 20);
  ASSERT_EQ(processi.size(), 2u);
  // Held: the pipe full, perft and its processes asleep, twice in a row.
  const auto Fermi = [&] {
    int dentro = 0;
    if (ioctl(tubo[0], FIONREAD, &dentro) != 0 || dentro != capacita || Stato(pid) != 'S') return false;
    for (const pid_t p : processi)
      if (Stato(p) != 'S') return false;
    return true;
  };
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  int volte = 0;
  while (volte < 2 && std::chrono::steady_clock::now() < limite) {
    volte = Fermi() ? volte + 1 : 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_EQ(volte, 2) << "perft never waited on its last line";
  kill(processi[0], SIGKILL);
  while (Stato(processi[0]) != 'Z' && std::chrono::steady_clock::now() < limite)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  std::string uscita;
  char blocco[4096];
  for (ssize_t n; (n = read(tubo[0], blocco, sizeof blocco)) > 0;) uscita.append(blocco, static_cast<std::size_t>(n));
  close(tubo[0]);
  EXPECT_EQ(AttendiPerft(pid, 20), stati::ARGOMENTI_ERRATI);
  EXPECT_EQ(uscita, riempimento + divide);
  std::ifstream f(modello);
  std::string errori((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_EQ(errori, "perft: un processo di conteggio \u00e8 stato fermato dal segnale SIGKILL alla fine del suo lavoro\n");
  EXPECT_TRUE(Figli().empty());
  PulisciFigli();
  unlink(modello);
}

}  // namespace
}  // namespace perft::prova
