/*
 * Runs perft as a child process and tracks the processes under it through the kernel's child lists
 * in /proc. A test starts perft, may wait for its counting processes to appear, then collects its
 * status; the cleanup comes last, since it kills whatever is still a child.
 */
#include "tests/perft/processi.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "stati/stati.h"

namespace perft::prova {

std::vector<pid_t> FigliDi(pid_t pid) {
  const std::string numero = std::to_string(pid);
  // The list belongs to the main thread, whose id equals the pid. Once the process is gone the
  // file cannot be opened, and the result is empty.
  std::ifstream f("/proc/" + numero + "/task/" + numero + "/children");
  std::vector<pid_t> figli;
  for (pid_t p; f >> p;) figli.push_back(p);
  return figli;
}

std::vector<pid_t> Figli() { return FigliDi(getpid()); }

pid_t AvviaPerft(const std::vector<std::string>& argomenti, const Avvio& avvio) {
  // Set before the fork, so that no orphan of perft can pass to another reaper first.
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  std::vector<std::string> parole = {PERFT_BIN};
  parole.insert(parole.end(), argomenti.begin(), argomenti.end());
  std::vector<char*> argv;
  for (std::string& p : parole) argv.push_back(p.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid != 0) return pid;
  const int nulla = open("/dev/null", O_RDWR);
  dup2(avvio.ingresso >= 0 ? avvio.ingresso : nulla, STDIN_FILENO);
  dup2(avvio.uscita >= 0 ? avvio.uscita : nulla, STDOUT_FILENO);
  dup2(avvio.errori >= 0 ? avvio.errori : nulla, STDERR_FILENO);
  if (avvio.chiuso >= 0) close(avvio.chiuso);
  // Runs after the dup2 calls, which still need the original descriptors.
  for (int fd = STDERR_FILENO + 1; fd < 1024; ++fd) close(fd);
  // No signal ignored or blocked from whatever started these tests (a
  // script's background job ignores SIGINT and SIGQUIT, nohup SIGHUP): perft
  // would keep that, and the signals a test sends would never reach it.
  for (int segnale = 1; segnale < NSIG; ++segnale) signal(segnale, SIG_DFL);
  sigset_t nessuno;
  sigemptyset(&nessuno);
  sigprocmask(SIG_SETMASK, &nessuno, nullptr);
  if (avvio.risorsa >= 0) {
    const rlimit limite{avvio.valore, avvio.valore};
    if (setrlimit(avvio.risorsa, &limite) != 0) _exit(126);
  }
  // The user changes last: once setuid has given up root, the groups could no longer be changed.
  if (avvio.utente != 0 && (setgroups(0, nullptr) != 0 || setgid(avvio.gruppo) != 0 || setuid(avvio.utente) != 0))
    _exit(126);
  execv(argv[0], argv.data());
  // _exit leaves alone the stdio buffers copied from the parent, which exit would write out a
  // second time.
  _exit(127);
}

int AttendiPerft(pid_t pid, int secondi) {
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(secondi);
  int stato = 0;
  while (waitpid(pid, &stato, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > limite) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return WIFEXITED(stato) ? WEXITSTATUS(stato) : stati::PerSegnale(WTERMSIG(stato));
}

// On timeout the list comes back shorter than quanti, so the caller must check its size.
std::vector<pid_t> AttendiFigliDi(pid_t pid, std::size_t quanti, int secondi) {
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(secondi);
  std::vector<pid_t> figli;
  while ((figli = FigliDi(pid)).size() < quanti && std::chrono::steady_clock::now() < limite)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return figli;
}

void PulisciFigli() {
  for (const pid_t figlio : Figli()) {
    kill(figlio, SIGKILL);
    // Reaping also removes zombies, which would otherwise stay in the list that Figli gives the
    // next test.
    waitpid(figlio, nullptr, 0);
  }
}

}  // namespace perft::prova
