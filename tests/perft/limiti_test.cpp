// perft as a real process held to system limits (memory, descriptors,
// processes): each resource that cannot be had is one Italian line on standard
// error, status 2, nothing on standard output, and no process left behind.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace perft::prova {
namespace {

std::string Leggi(const std::string& percorso) {
  std::ifstream f(percorso, std::ios::binary);
  std::ostringstream testo;
  testo << f.rdbuf();
  return testo.str();
}

// This process's children, as the kernel lists them.
std::vector<pid_t> Figli() {
  const std::string io = std::to_string(getpid());
  std::ifstream f("/proc/" + io + "/task/" + io + "/children");
  std::vector<pid_t> figli;
  for (pid_t p; f >> p;) figli.push_back(p);
  return figli;
}

struct Lanciato {
  int stato;
  std::string uscita;
  std::string errori;
  std::vector<pid_t> rimasti;  // processes of the run still there after perft ended
};

// The real executable with one limit set (risorsa to valore), standard input
// from /dev/null.  This process becomes the reaper of perft's orphans, so a
// counting process that perft left behind turns up among its children.
Lanciato LanciaConLimite(const std::vector<std::string>& argomenti, int risorsa, rlim_t valore) {
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  char modello_uscita[] = "/tmp/perft_limiti_XXXXXX";
  char modello_errori[] = "/tmp/perft_limiti_XXXXXX";
  const int fd_uscita = mkstemp(modello_uscita);
  const int fd_errori = mkstemp(modello_errori);
  std::vector<std::string> parole = {PERFT_BIN};
  parole.insert(parole.end(), argomenti.begin(), argomenti.end());
  std::vector<char*> argv;
  for (std::string& p : parole) argv.push_back(p.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int nulla = open("/dev/null", O_RDONLY);
    dup2(nulla, STDIN_FILENO);
    dup2(fd_uscita, STDOUT_FILENO);
    dup2(fd_errori, STDERR_FILENO);
    // Nothing but the three standard descriptors goes on into perft.
    for (int fd = STDERR_FILENO + 1; fd < 1024; ++fd) close(fd);
    const rlimit limite{valore, valore};
    if (setrlimit(risorsa, &limite) != 0) _exit(126);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(fd_uscita);
  close(fd_errori);
  Lanciato esito{-1, "", "", {}};
  int stato = 0;
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (waitpid(pid, &stato, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > limite) {
      kill(pid, SIGKILL);
      waitpid(pid, &stato, 0);
      ADD_FAILURE() << "perft did not end";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  esito.stato = WIFEXITED(stato) ? WEXITSTATUS(stato) : 128 + WTERMSIG(stato);
  esito.uscita = Leggi(modello_uscita);
  esito.errori = Leggi(modello_errori);
  esito.rimasti = Figli();
  for (const pid_t rimasto : esito.rimasti) {
    kill(rimasto, SIGKILL);
    waitpid(rimasto, nullptr, 0);
  }
  unlink(modello_uscita);
  unlink(modello_errori);
  return esito;
}

void AttesoErrore(const Lanciato& e, const std::string& riga) {
  EXPECT_EQ(e.stato, 2);
  EXPECT_EQ(e.errori, riga);
  EXPECT_EQ(e.uscita, "");
  EXPECT_TRUE(e.rimasti.empty()) << e.rimasti.size() << " processes left behind";
}

TEST(Limiti, MemoriaPerLaTabella) {
#ifdef PERFT_SOTTO_SANITIZER
  GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space for its shadow memory at start-up, "
                  "so no program of that build starts under a limit of the address space";
#endif
  // 256 MB of address space: the program fits in it, a table of 1024 MB does
  // not, with one process and with two.
  constexpr rlim_t SPAZIO = rlim_t{256} << 20;
  for (const char* processi : {"1", "2"}) {
    SCOPED_TRACE(processi);
    AttesoErrore(LanciaConLimite({"-j", processi, "--hash", "1024", "4"}, RLIMIT_AS, SPAZIO),
                 "perft: impossibile riservare 1024 MB per la tabella: memoria insufficiente\n");
  }
}

TEST(Limiti, DescrittoriPerLePipe) {
  // Seven descriptors: the three standard ones and one process's two pipes;
  // the second process's second pipe fails, after one process has started,
  // and that process is ended and reaped before perft exits.
  AttesoErrore(LanciaConLimite({"-j", "3", "--hash", "0", "5"}, RLIMIT_NOFILE, 7),
               "perft: impossibile creare una pipe: troppi file aperti in questo processo\n");
  // Five: the first process's first pipe, and not its second.
  AttesoErrore(LanciaConLimite({"-j", "2", "--hash", "0", "5"}, RLIMIT_NOFILE, 5),
               "perft: impossibile creare una pipe: troppi file aperti in questo processo\n");
}

TEST(Limiti, ProcessiDiConteggio) {
  if (geteuid() == 0)
    GTEST_SKIP() << "root is not held to RLIMIT_NPROC, so fork cannot fail this way when the tests run as root";
  // One process for the user, who has more already: perft's first fork fails.
  AttesoErrore(LanciaConLimite({"-j", "2", "--hash", "0", "5"}, RLIMIT_NPROC, 1),
               "perft: impossibile creare un processo di conteggio: risorsa momentaneamente non disponibile\n");
}

}  // namespace
}  // namespace perft::prova
