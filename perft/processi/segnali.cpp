// The handler, with async-signal-safe calls alone.
#include "perft/processi/segnali.h"

#include <signal.h>
#include <unistd.h>

#include "perft/processi/avanzamento.h"
#include "perft/processi/processo.h"
#include "stati/stati.h"

namespace perft {

namespace {

constexpr int SEGNALI[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM, SIGPIPE,   SIGALRM,
                           SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF};

void AllaFine(int segnale) {
  FermaTuttiIProcessi();
  CancellaRigaDiAvanzamento();
  signal(segnale, SIG_DFL);
  sigset_t questo;
  sigemptyset(&questo);
  sigaddset(&questo, segnale);
  sigprocmask(SIG_UNBLOCK, &questo, nullptr);
  raise(segnale);
  _exit(stati::PerSegnale(segnale));
}

}  // namespace

void PreparaSegnali() {
  struct sigaction azione {};
  azione.sa_handler = AllaFine;
  // One end at a time: a second signal waits for the first one's.
  sigemptyset(&azione.sa_mask);
  for (const int segnale : SEGNALI) sigaddset(&azione.sa_mask, segnale);
  for (const int segnale : SEGNALI) {
    struct sigaction prima {};
    if (sigaction(segnale, nullptr, &prima) == 0 && prima.sa_handler == SIG_IGN) continue;
    sigaction(segnale, &azione, nullptr);
  }
}

}  // namespace perft
