// Descriptors, pipes and child processes.
#include "perft/processo.h"

#include <signal.h>
#include <string.h>
#include <sys/wait.h>

#include <cerrno>

#include "errori/errori.h"
#include "perft/errore.h"

namespace perft {

Descrittore& Descrittore::operator=(Descrittore&& altro) noexcept {
  // Without this test a self-assignment would close the descriptor and leave -1.
  if (this != &altro) {
    Chiudi();
    numero_ = std::exchange(altro.numero_, -1);
  }
  return *this;
}

void Descrittore::Chiudi() {
  if (numero_ >= 0) close(numero_);
  // With -1 here a second Chiudi does nothing, rather than closing a number the system may have
  // reused.
  numero_ = -1;
}

Tubo ApriTubo() {
  int estremi[2];
  if (pipe(estremi) != 0) throw Errore(std::string("impossibile creare una pipe: ") + errori::Testo(errno));
  return {Descrittore(estremi[0]), Descrittore(estremi[1])};
}

std::string Descrivi(const Fine& fine) {
  if (!fine.segnale) return "\u00e8 uscito con lo stato " + std::to_string(fine.numero);
  // Null for a signal without an abbreviation, which is then given by number; 9 gives "KILL",
  // hence "SIGKILL".
  const char* nome = sigabbrev_np(fine.numero);
  return "\u00e8 stato fermato dal segnale " +
         (nome != nullptr ? "SIG" + std::string(nome) : std::to_string(fine.numero));
}

pid_t Processo::Biforca(const char* cosa) {
  const pid_t pid = fork();
  if (pid < 0) throw Errore(std::string(cosa) + ": " + errori::Testo(errno));
  return pid;
}

Processo::~Processo() {
  // kill with pid 0 would signal the whole process group.
  if (pid_ > 0) Ferma();
}

Fine Processo::Ferma() {
  // Once reaped, the pid may belong to another process. A child that had already exited keeps its
  // own status, which Attendi returns.
  if (!raccolto_) kill(pid_, SIGKILL);
  return Attendi();
}

Fine Processo::Attendi() {
  if (raccolto_) return fine_;
  int stato = 0;
  while (waitpid(pid_, &stato, 0) < 0) {
    if (errno == EINTR) continue;
    // Not ours to wait for (reaped elsewhere): nothing more can be known.
    raccolto_ = true;
    return fine_;
  }
  raccolto_ = true;
  // Without WUNTRACED, waitpid reports only ended children, so one not signalled has exited.
  fine_ = WIFSIGNALED(stato) ? Fine{true, WTERMSIG(stato)} : Fine{false, WEXITSTATUS(stato)};
  return fine_;
}

}  // namespace perft
