// The other engine's process: the parent-death signal, exec without a shell,
// the pipes, and its end told in Italian.
#include "perft/confronto/motore/motore.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

#include "descrittori/descrittori.h"
#include "errori/errori.h"
#include "perft/conteggio/errore.h"

namespace perft {

namespace {

constexpr int STATO_EXEC_FALLITA = 127;

// Milliseconds left until scadenza for poll: -1 for none.
int Rimanenti(const Scadenza& scadenza) {
  if (!scadenza) return -1;
  const auto resto = std::chrono::duration_cast<std::chrono::milliseconds>(*scadenza - Orologio::now()).count();
  return resto > 0 ? static_cast<int>(resto) : 0;
}

// A descriptor that becomes readable when the process pid ends, or -1:
// pidfd_open(2) by its number, since Debian 12's C library declares its
// wrapper without C linkage.
int ApriPidfd(pid_t pid) { return static_cast<int>(syscall(SYS_pidfd_open, pid, 0)); }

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
  if (argomenti.empty()) throw Errore("manca il programma del motore");
  std::vector<char*> argv;
  argv.reserve(argomenti.size() + 1);
  for (const std::string& a : argomenti) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  return argv;
}

}  // namespace

Motore::Motore(const std::vector<std::string>& argomenti, std::string nome)
    : nome_(std::move(nome)), processo_([&] {
        const std::vector<char*> argv = Argv(argomenti);
        Tubi t = ApriTubi(nome_);
        Processo p(("impossibile avviare il motore " + nome_).c_str(), [&] { return Esegui(argv, t); });
        ingresso_ = std::move(t.verso.scrittura);
        uscita_ = std::move(t.da.lettura);
        t.esito.scrittura.Chiudi();
        int errore = 0;
        if (descrittori::LeggiTutto(t.esito.lettura.Numero(), &errore, sizeof errore)) {
          p.Attendi();
          throw Errore("impossibile avviare il motore " + nome_ + ": " + errori::Testo(errore));
        }
        return p;
      }()),
      // Opened while the engine is a child not yet reaped, so that its
      // number cannot name another process.
      fine_(ApriPidfd(processo_.Pid())) {
  if (!fine_.Aperto())
    throw Errore("impossibile avviare il motore " + nome_ + ": " + errori::Testo(errno));
}

void Motore::ChiudiIngresso() { ingresso_.Chiudi(); }

void Motore::Scrivi(std::string_view riga) {
  std::string testo(riga);
  testo += '\n';
  // A reader that has gone must not end perft by SIGPIPE.
  const SigpipeBloccato bloccato;
  const int errore =
      ingresso_.Aperto() ? descrittori::ScriviTutto(ingresso_.Numero(), testo.data(), testo.size()) : EBADF;
  if (errore == 0) return;
  std::string perche = Attendi(Orologio::now() + std::chrono::milliseconds(100));
  if (perche.empty()) perche = std::string("non legge più il suo standard input: ") + errori::Testo(errore);
  throw Errore("il motore " + nome_ + " " + perche);
}

Motore::Lettura Motore::LeggiRiga(std::string& riga, const Scadenza& scadenza) {
  for (;;) {
    const std::size_t fine = letti_.find('\n');
    if (fine != std::string::npos) {
      riga = letti_.substr(0, fine);
      letti_.erase(0, fine + 1);
      if (!riga.empty() && riga.back() == '\r') riga.pop_back();
      return Lettura::riga;
    }
    if (!uscita_.Aperto()) {
      if (letti_.empty()) return Lettura::fine;
      riga = std::move(letti_);  // a last line without its '\n'
      letti_.clear();
      return Lettura::riga;
    }
    pollfd attesa{uscita_.Numero(), POLLIN, 0};
    const int pronti = poll(&attesa, 1, Rimanenti(scadenza));
    if (pronti < 0 && errno == EINTR) continue;
    if (pronti == 0) return Lettura::scaduta;
    char blocco[4096];
    const ssize_t n = read(uscita_.Numero(), blocco, sizeof blocco);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      uscita_.Chiudi();
      continue;
    }
    letti_.append(blocco, static_cast<std::size_t>(n));
  }
}

std::string Motore::Attendi(const Scadenza& scadenza) {
  // Its pidfd becomes readable when it ends, reaped or not; Processo then
  // reaps it and tells its end.
  for (;;) {
    pollfd attesa{fine_.Numero(), POLLIN, 0};
    const int pronti = poll(&attesa, 1, Rimanenti(scadenza));
    if (pronti < 0 && errno == EINTR) continue;
    if (pronti == 0) {
      processo_.Ferma();
      return "non è finito in tempo";
    }
    break;
  }
  const Fine fine = processo_.Attendi();
  return !fine.segnale && fine.numero == 0 ? std::string() : Descrivi(fine);
}

}  // namespace perft
