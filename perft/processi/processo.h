// Operating-system resources with an owner: a pipe's two descriptors, each
// closed once (descrittori.h), and a child process that is ended and reaped,
// whichever way its owner goes (a return, an exception), and whose end is
// told as it was: its exit status or the signal that stopped it.
#pragma once

#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <string>
#include <utility>

#include "descrittori/descrittori.h"

namespace perft {

// SIGPIPE blocked for as long as it lives: a write to a pipe whose reader has
// gone then comes back as EPIPE instead of ending perft, and a SIGPIPE raised
// meanwhile is taken back before the mask is put back as it was.
class SigpipeBloccato {
 public:
  SigpipeBloccato() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigprocmask(SIG_BLOCK, &pipe_, &prima_);
  }
  ~SigpipeBloccato() {
    const timespec subito{0, 0};
    while (sigtimedwait(&pipe_, nullptr, &subito) > 0) {
    }
    sigprocmask(SIG_SETMASK, &prima_, nullptr);
  }
  SigpipeBloccato(const SigpipeBloccato&) = delete;
  SigpipeBloccato& operator=(const SigpipeBloccato&) = delete;

 private:
  sigset_t pipe_{};
  sigset_t prima_{};
};

// The two ends of a pipe.
struct Tubo {
  descrittori::Descrittore lettura;
  descrittori::Descrittore scrittura;
};
// Throws Errore, with the system's reason, when the pipe cannot be had.
Tubo ApriTubo();

// How a child process ended.
struct Fine {
  bool segnale;  // stopped by a signal, not by its own exit
  int numero;    // the signal, or the exit status
};
// "è uscito con lo stato 1", "è stato fermato dal segnale SIGKILL".
std::string Descrivi(const Fine& fine);

// The process group a child goes to: this process's, one of its own that it
// leads, or the one a child of this process leads.
struct Gruppo {
  pid_t capo;  // SENZA: this process's; PROPRIO: its own; else the leader's number
  static constexpr pid_t SENZA = -1;
  static constexpr pid_t PROPRIO = 0;
};

class Processo {
 public:
  // Forks a child that runs figlio() and ends at once with the status it
  // returns (1 when it throws), running nothing else of this program: no
  // buffers flushed, no destructors, no handlers.  The child ends with this
  // process (SIGKILL at its death, whichever way it dies), and handles every
  // signal as by default (one ignored here stays ignored).  It goes to
  // gruppo before figlio runs; a child that leads its own group is ended
  // with the whole group, by Ferma and by FermaTuttiIProcessi.  Throws
  // Errore, with cosa and the system's reason, when the process cannot be
  // had.
  template <typename Figlio>
  Processo(const char* cosa, Figlio&& figlio, Gruppo gruppo = {Gruppo::SENZA})
      : pid_(Biforca(cosa, gruppo.capo)), capo_(gruppo.capo == Gruppo::PROPRIO) {
    if (pid_ != 0) return;
    int stato = 1;
    try {
      stato = figlio();
    } catch (...) {
      stato = 1;
    }
    _exit(stato);
  }
  // A child still running is killed; every child is reaped.
  ~Processo();
  Processo(Processo&& altro) noexcept
      : pid_(std::exchange(altro.pid_, -1)), capo_(altro.capo_), fine_(altro.fine_), raccolto_(altro.raccolto_) {}
  Processo& operator=(Processo&&) = delete;
  Processo(const Processo&) = delete;
  Processo& operator=(const Processo&) = delete;

  pid_t Pid() const { return pid_; }
  // Waits for its end (at once when it has been seen already).
  Fine Attendi();
  // Kills it unless it has been reaped (a leader with its whole group, even
  // when it has ended itself), and waits for its end: a child that had
  // already ended keeps the end it had.
  Fine Ferma();

 private:
  static pid_t Biforca(const char* cosa, pid_t gruppo);

  pid_t pid_;
  bool capo_;  // leads a group of its own
  Fine fine_{false, 0};
  bool raccolto_ = false;
};

// For a signal handler that ends this process: kills every child of a
// Processo not yet reaped (a leader with its group) and waits for each.
// Async-signal-safe.
void FermaTuttiIProcessi();

}  // namespace perft
