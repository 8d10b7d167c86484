// The other engine's process: its group and the watcher that leads it, exec
// without a shell, the pipes, and its end told in Italian.
#include "perft/confronto/motore/motore.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "descrittori/descrittori.h"
#include "errori/errori.h"
#include "perft/conteggio/errore.h"

namespace perft {

namespace {

constexpr int STATO_EXEC_FALLITA = 127;
// How long an engine that no longer reads its input may take to end, so that
// its own end (a crash) is what the message tells.
constexpr std::chrono::milliseconds ATTESA_FINE{1000};
constexpr std::size_t BLOCCO = 4096;
// What a pipe holds when fcntl cannot say: Linux's default.
constexpr int TUBO_PER_DIFETTO = 65536;

// Milliseconds left until scadenza for poll: -1 for none.
int Rimanenti(const Scadenza& scadenza) {
  if (!scadenza) return -1;
  const auto resto = std::chrono::duration_cast<std::chrono::milliseconds>(*scadenza - Orologio::now()).count();
  return resto > 0 ? static_cast<int>(resto) : 0;
}

struct Tubi {
  Tubo verso;   // its standard input
  Tubo da;      // its standard output
  Tubo esito;   // exec's errno, or the end of file that says exec has worked
};

Tubi ApriTubi(const std::string& nome) {
  try {
    Tubi t{ApriTubo(), ApriTubo(), ApriTubo()};
    fcntl(t.esito.scrittura.Numero(), F_SETFD, FD_CLOEXEC);
    return t;
  } catch (const Errore& e) {
    throw Errore("impossibile avviare il motore " + nome + ": " + e.what());
  }
}

// The watcher, in its child: it leads the engine's group and waits, holding
// nothing but 0-2, for perft's death (its parent-death signal, SIGHUP, kept
// blocked to be waited for), then kills the whole group, itself included.
// Otherwise perft kills the group when the engine is done with.  It tells
// perft it is ready by closing its end of pronto with the rest.
int Guarda(pid_t padre) {
  sigset_t fine;
  sigemptyset(&fine);
  sigaddset(&fine, SIGHUP);
  sigprocmask(SIG_BLOCK, &fine, nullptr);
  // A perft already gone before the request would never send the signal.
  if (prctl(PR_SET_PDEATHSIG, SIGHUP) == 0 && getppid() == padre) {
    if (close_range(STDERR_FILENO + 1, ~0U, 0) != 0)
      for (long fd = STDERR_FILENO + 1; fd < sysconf(_SC_OPEN_MAX); ++fd) close(static_cast<int>(fd));
    int segnale = 0;
    while (sigwait(&fine, &segnale) != 0) {
    }
  }
  kill(0, SIGKILL);
  return 0;
}

Processo Guardiano(const std::string& nome) {
  const std::string cosa = "impossibile avviare il motore " + nome;
  Tubo pronto;
  try {
    pronto = ApriTubo();
  } catch (const Errore& e) {
    throw Errore(cosa + ": " + e.what());
  }
  const pid_t padre = getpid();
  Processo guardiano(cosa.c_str(), [&] { return Guarda(padre); }, Gruppo{Gruppo::PROPRIO});
  pronto.scrittura.Chiudi();
  // The end of the pipe: its parent-death signal is asked for (or it has died).
  char c = 0;
  while (read(pronto.lettura.Numero(), &c, 1) < 0 && errno == EINTR) {
  }
  return guardiano;
}

// In the child, between fork and exec: only async-signal-safe calls.  The
// child already asks for SIGKILL at perft's death (Processo does that for
// every child, and exec keeps it); the engine gets no blocked signal and
// SIGPIPE's default, as from a shell.
int Esegui(const std::vector<char*>& argv, const Tubi& t) {
  sigset_t nessuno;
  sigemptyset(&nessuno);
  sigprocmask(SIG_SETMASK, &nessuno, nullptr);
  signal(SIGPIPE, SIG_DFL);
  int errore = 0;
  if (dup2(t.verso.lettura.Numero(), STDIN_FILENO) < 0 || dup2(t.da.scrittura.Numero(), STDOUT_FILENO) < 0) {
    errore = errno;
  } else {
    // Only its own two ends stay open in the engine, so that it sees the end
    // of its input when perft closes it.
    for (const Tubo* tubo : {&t.verso, &t.da}) {
      close(tubo->lettura.Numero());
      close(tubo->scrittura.Numero());
    }
    close(t.esito.lettura.Numero());
    execvp(argv[0], argv.data());
    errore = errno;
  }
  (void)!write(t.esito.scrittura.Numero(), &errore, sizeof errore);
  return STATO_EXEC_FALLITA;
}

std::vector<char*> Argv(const std::vector<std::string>& argomenti) {
  if (argomenti.empty()) throw Errore("errore interno: manca il programma del motore");
  std::vector<char*> argv;
  argv.reserve(argomenti.size() + 1);
  for (const std::string& a : argomenti) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  return argv;
}

}  // namespace

Motore::Motore(const std::vector<std::string>& argomenti, std::string nome)
    : nome_(std::move(nome)),
      guardiano_(Guardiano(nome_)),
      processo_([&] {
        const std::vector<char*> argv = Argv(argomenti);
        Tubi t = ApriTubi(nome_);
        Processo p(("impossibile avviare il motore " + nome_).c_str(), [&] { return Esegui(argv, t); },
                   Gruppo{guardiano_.Pid()});
        ingresso_ = std::move(t.verso.scrittura);
        uscita_ = std::move(t.da.lettura);
        t.esito.scrittura.Chiudi();
        int errore = 0;
        ssize_t n = 0;
        while ((n = read(t.esito.lettura.Numero(), &errore, sizeof errore)) < 0 && errno == EINTR) {
        }
        if (n > 0) {
          p.Attendi();
          throw Errore("impossibile avviare il motore " + nome_ + ": " + errori::Testo(errore));
        }
        return p;
      }()),
      // Opened while the engine is a child not yet reaped, so that its
      // number cannot name another process.
      fine_(static_cast<int>(syscall(SYS_pidfd_open, processo_.Pid(), 0))) {
  if (!fine_.Aperto()) throw Errore("impossibile avviare il motore " + nome_ + ": " + errori::Testo(errno));
}

void Motore::ChiudiIngresso() { ingresso_.Chiudi(); }

void Motore::Scrivi(std::string_view riga) {
  std::string testo(riga);
  testo += '\n';
  // A reader that has gone must not end perft by SIGPIPE.
  const SigpipeBloccato bloccato;
  std::size_t scritti = 0;
  while (scritti < testo.size()) {
    const ssize_t n =
        ingresso_.Aperto() ? write(ingresso_.Numero(), testo.data() + scritti, testo.size() - scritti) : -1;
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int errore = errno;
      // Its own end, if it has crashed; else it has stopped reading, and
      // is ended.
      const bool finito = Finito(Orologio::now() + ATTESA_FINE);
      guardiano_.Ferma();
      const Fine fine = processo_.Ferma();
      throw Errore("il motore " + nome_ + " " +
                   (finito && (fine.segnale || fine.numero != 0)
                        ? Descrivi(fine)
                        : std::string("non legge più il suo standard input: ") + errori::Testo(errore)));
    }
    scritti += static_cast<std::size_t>(n);
  }
}

void Motore::LeggiIlResto() {
  // What it wrote is all in the pipe; a process of its may go on writing,
  // so no more is read than the pipe can hold.
  const int flag = fcntl(uscita_.Numero(), F_GETFL);
  if (flag >= 0) fcntl(uscita_.Numero(), F_SETFL, flag | O_NONBLOCK);
  const int capacita = fcntl(uscita_.Numero(), F_GETPIPE_SZ);
  std::size_t resto = static_cast<std::size_t>(capacita > 0 ? capacita : TUBO_PER_DIFETTO);
  char blocco[BLOCCO];
  while (resto > 0) {
    const ssize_t n = read(uscita_.Numero(), blocco, std::min(resto, sizeof blocco));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    letti_.append(blocco, static_cast<std::size_t>(n));
    resto -= static_cast<std::size_t>(n);
  }
  uscita_.Chiudi();
}

Motore::Lettura Motore::LeggiRiga(std::string& riga, const Scadenza& scadenza) {
  for (;;) {
    // Only the bytes not yet searched: a line that comes in many reads is
    // looked through once.
    const std::size_t fine = letti_.find('\n', cercati_);
    if (fine != std::string::npos) {
      riga = letti_.substr(0, fine);
      letti_.erase(0, fine + 1);
      cercati_ = 0;
      if (!riga.empty() && riga.back() == '\r') riga.pop_back();
      return Lettura::riga;
    }
    cercati_ = letti_.size();
    if (letti_.size() > RIGA_MASSIMA) {
      riga = std::move(letti_);
      letti_.clear();
      cercati_ = 0;
      return Lettura::lunga;
    }
    if (!uscita_.Aperto()) {
      if (letti_.empty()) return Lettura::fine;
      riga = std::move(letti_);  // a last line without its '\n'
      letti_.clear();
      cercati_ = 0;
      return Lettura::riga;
    }
    // Before every read: an engine that writes without end is held to its
    // bound as one that says nothing.
    if (scadenza && Orologio::now() >= *scadenza) return Lettura::scaduta;
    pollfd attese[] = {{uscita_.Numero(), POLLIN, 0}, {fine_.Numero(), POLLIN, 0}};
    const int pronti = poll(attese, 2, Rimanenti(scadenza));
    if (pronti < 0 && errno == EINTR) continue;
    if (pronti == 0) return Lettura::scaduta;
    if (attese[0].revents == 0) {
      // Ended, with nothing in the pipe when poll looked.
      if (attese[1].revents != 0) LeggiIlResto();
      continue;
    }
    char blocco[BLOCCO];
    const ssize_t n = read(uscita_.Numero(), blocco, sizeof blocco);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      uscita_.Chiudi();
      continue;
    }
    letti_.append(blocco, static_cast<std::size_t>(n));
  }
}

bool Motore::Finito(const Scadenza& scadenza) {
  // Its pidfd becomes readable when it ends, reaped or not.
  for (;;) {
    pollfd attesa{fine_.Numero(), POLLIN, 0};
    const int pronti = poll(&attesa, 1, Rimanenti(scadenza));
    if (pronti < 0 && errno == EINTR) continue;
    return pronti != 0;
  }
}

std::string Motore::Attendi(const Scadenza& scadenza) {
  const bool finito = Finito(scadenza);
  // The rest of its group goes with it, and it too if it has not ended;
  // Processo then reaps it and tells its end.
  guardiano_.Ferma();
  const Fine fine = processo_.Ferma();
  if (!finito) return "non è finito in tempo";
  return !fine.segnale && fine.numero == 0 ? std::string() : Descrivi(fine);
}

}  // namespace perft
