// Pipes and child processes.
#include "perft/processi/processo.h"

#include <signal.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <atomic>
#include <cerrno>
#include <cstddef>

#include "errori/errori.h"
#include "perft/conteggio/errore.h"

namespace perft {

Tubo ApriTubo() {
  int estremi[2];
  if (pipe(estremi) != 0) throw Errore(std::string("impossibile creare una pipe: ") + errori::Testo(errno));
  return {descrittori::Descrittore(estremi[0]), descrittori::Descrittore(estremi[1])};
}

std::string Descrivi(const Fine& fine) {
  if (!fine.segnale) return "\u00e8 uscito con lo stato " + std::to_string(fine.numero);
  const char* nome = sigabbrev_np(fine.numero);
  return "\u00e8 stato fermato dal segnale " +
         (nome != nullptr ? "SIG" + std::string(nome) : std::to_string(fine.numero));
}

namespace {

// The children not yet reaped, for a signal handler: one slot each, 0 when
// free, the number negated for a child that leads its own group (kill then
// ends the group).  A child forked while every slot is taken still ends with
// this process, by its death signal, only not before it.
constexpr std::size_t POSTI = 1024;
std::atomic<pid_t> figli[POSTI];
static_assert(std::atomic<pid_t>::is_always_lock_free, "a handler reads the slots");

void Annota(pid_t pid) {
  for (std::atomic<pid_t>& posto : figli) {
    pid_t libero = 0;
    if (posto.compare_exchange_strong(libero, pid)) return;
  }
}

void Dimentica(pid_t pid) {
  for (std::atomic<pid_t>& posto : figli) {
    pid_t cercato = pid;
    if (posto.compare_exchange_strong(cercato, 0)) return;
  }
}

// In the child, at once after fork: only async-signal-safe calls.
void PreparaFiglio(pid_t padre) {
  // SIGKILL at the parent's death; a parent that died before the request
  // would never send it, so look once more.
  if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != padre) _exit(1);
  // The parent's handlers are not the child's: they would end the parent's
  // other children, which this copy of the slots still names.
  for (std::atomic<pid_t>& posto : figli) posto.store(0);
  for (int segnale = 1; segnale < NSIG; ++segnale) {
    struct sigaction azione {};
    if (sigaction(segnale, nullptr, &azione) != 0) continue;
    if ((azione.sa_flags & SA_SIGINFO) != 0 || (azione.sa_handler != SIG_DFL && azione.sa_handler != SIG_IGN))
      signal(segnale, SIG_DFL);
  }
}

}  // namespace

pid_t Processo::Biforca(const char* cosa, pid_t gruppo) {
  const pid_t padre = getpid();
  // No handler runs between the fork and the child's note in the slots (it
  // would miss the child), nor in the child before its handlers are reset.
  sigset_t tutti;
  sigset_t prima;
  sigfillset(&tutti);
  sigprocmask(SIG_SETMASK, &tutti, &prima);
  const pid_t pid = fork();
  const int errore = errno;
  // Both sides set the group, so that it is set before either goes on (the
  // child's own call fails once it has exec'd, the parent's before: one of
  // them holds).
  if (pid >= 0 && gruppo != Gruppo::SENZA) setpgid(pid == 0 ? 0 : pid, gruppo);
  if (pid == 0) {
    PreparaFiglio(padre);
  } else if (pid > 0) {
    Annota(gruppo == Gruppo::PROPRIO ? -pid : pid);
  }
  sigprocmask(SIG_SETMASK, &prima, nullptr);
  if (pid < 0) throw Errore(std::string(cosa) + ": " + errori::Testo(errore));
  return pid;
}

void FermaTuttiIProcessi() {
  // A group is killed while its leader is not yet reaped, so that its number
  // still names it.
  for (std::atomic<pid_t>& posto : figli) {
    const pid_t pid = posto.load();
    if (pid != 0) kill(pid, SIGKILL);
  }
  for (std::atomic<pid_t>& posto : figli) {
    const pid_t pid = posto.load();
    if (pid == 0) continue;
    while (waitpid(pid > 0 ? pid : -pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    posto.store(0);
  }
}

Processo::~Processo() {
  if (pid_ > 0) Ferma();
}

Fine Processo::Ferma() {
  if (!raccolto_) kill(capo_ ? -pid_ : pid_, SIGKILL);
  return Attendi();
}

Fine Processo::Attendi() {
  if (raccolto_) return fine_;
  int stato = 0;
  while (waitpid(pid_, &stato, 0) < 0) {
    if (errno == EINTR) continue;
    // Not ours to wait for (reaped elsewhere): nothing more can be known.
    raccolto_ = true;
    Dimentica(capo_ ? -pid_ : pid_);
    return fine_;
  }
  raccolto_ = true;
  Dimentica(capo_ ? -pid_ : pid_);
  fine_ = WIFSIGNALED(stato) ? Fine{true, WTERMSIG(stato)} : Fine{false, WEXITSTATUS(stato)};
  return fine_;
}

}  // namespace perft
