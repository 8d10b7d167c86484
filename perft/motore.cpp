// The other engine's process: fork, the parent-death signal, exec without a
// shell, the pipes, and the end told in Italian.
#include "perft/motore.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "perft/errore.h"

namespace perft {

namespace {

constexpr std::chrono::milliseconds PAUSA_ATTESA{1};
constexpr int STATO_EXEC_FALLITA = 127;

std::string Motivo(int errore) { return std::strerror(errore); }

// Milliseconds left until scadenza for poll: -1 for none.
int Rimanenti(const Scadenza& scadenza) {
  if (!scadenza) return -1;
  const auto resto = std::chrono::duration_cast<std::chrono::milliseconds>(*scadenza - Orologio::now()).count();
  return resto > 0 ? static_cast<int>(resto) : 0;
}

// A write to a pipe whose reader has gone raises SIGPIPE, which would end
// perft; blocked while the line is written, and a pending one taken back.
class SigpipeTrattenuto {
 public:
  SigpipeTrattenuto() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_, &prima_);
  }
  ~SigpipeTrattenuto() {
    const timespec subito{0, 0};
    while (sigtimedwait(&pipe_, nullptr, &subito) > 0) {
    }
    pthread_sigmask(SIG_SETMASK, &prima_, nullptr);
  }
  SigpipeTrattenuto(const SigpipeTrattenuto&) = delete;
  SigpipeTrattenuto& operator=(const SigpipeTrattenuto&) = delete;

 private:
  sigset_t pipe_{};
  sigset_t prima_{};
};

// In the child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void Esegui(const std::vector<char*>& argv, int ingresso, int uscita, int errore_exec, pid_t padre) {
  // SIGKILL at the parent's death; a parent already gone before the request
  // would never send it, so look once more.
  if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != padre) _exit(STATO_EXEC_FALLITA);
  sigset_t nessuno;
  sigemptyset(&nessuno);
  sigprocmask(SIG_SETMASK, &nessuno, nullptr);
  signal(SIGPIPE, SIG_DFL);
  if (dup2(ingresso, STDIN_FILENO) < 0 || dup2(uscita, STDOUT_FILENO) < 0) {
    const int e = errno;
    (void)!write(errore_exec, &e, sizeof e);
    _exit(STATO_EXEC_FALLITA);
  }
  execvp(argv[0], argv.data());
  const int e = errno;
  (void)!write(errore_exec, &e, sizeof e);
  _exit(STATO_EXEC_FALLITA);
}

}  // namespace

Motore::Motore(const std::vector<std::string>& argomenti, std::string nome) : nome_(std::move(nome)) {
  if (argomenti.empty()) throw Errore("manca il programma del motore");
  std::vector<char*> argv;
  argv.reserve(argomenti.size() + 1);
  for (const std::string& a : argomenti) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  // Every descriptor closes at exec, so the engine holds only its own two
  // (dup2 clears the flag on those), and exec's error pipe reads its end of
  // file as soon as exec has worked.
  int verso[2] = {-1, -1};
  int da[2] = {-1, -1};
  int esito[2] = {-1, -1};
  const auto chiudi_tutti = [&] {
    for (int* coppia : {verso, da, esito})
      for (int i = 0; i < 2; ++i)
        if (coppia[i] >= 0) close(coppia[i]);
  };
  if (pipe2(verso, O_CLOEXEC) != 0 || pipe2(da, O_CLOEXEC) != 0 || pipe2(esito, O_CLOEXEC) != 0) {
    const int e = errno;
    chiudi_tutti();
    throw Errore("impossibile avviare il motore " + nome_ + ": impossibile creare una pipe: " + Motivo(e));
  }
  const pid_t padre = getpid();
  const pid_t pid = fork();
  if (pid < 0) {
    const int e = errno;
    chiudi_tutti();
    throw Errore("impossibile avviare il motore " + nome_ + ": " + Motivo(e));
  }
  if (pid == 0) Esegui(argv, verso[0], da[1], esito[1], padre);
  pid_ = pid;
  ingresso_ = verso[1];
  uscita_ = da[0];
  close(verso[0]);
  close(da[1]);
  close(esito[1]);
  int errore = 0;
  ssize_t n = 0;
  while ((n = read(esito[0], &errore, sizeof errore)) < 0 && errno == EINTR) {
  }
  close(esito[0]);
  if (n > 0) {
    Raccolto(true);
    throw Errore("impossibile avviare il motore " + nome_ + ": " + Motivo(errore));
  }
}

Motore::~Motore() {
  Chiudi(ingresso_);
  Chiudi(uscita_);
  if (pid_ > 0 && !Raccolto(false)) {
    kill(pid_, SIGKILL);
    Raccolto(true);
  }
}

void Motore::Chiudi(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

bool Motore::Raccolto(bool aspetta) {
  if (raccolto_) return true;
  int stato = 0;
  pid_t r = 0;
  while ((r = waitpid(pid_, &stato, aspetta ? 0 : WNOHANG)) < 0 && errno == EINTR) {
  }
  if (r != pid_) return false;
  stato_ = stato;
  raccolto_ = true;
  return true;
}

void Motore::ChiudiIngresso() { Chiudi(ingresso_); }

void Motore::Scrivi(std::string_view riga) {
  std::string testo(riga);
  testo += '\n';
  const SigpipeTrattenuto trattenuto;
  std::size_t scritti = 0;
  while (scritti < testo.size()) {
    const ssize_t n = ingresso_ < 0 ? -1 : write(ingresso_, testo.data() + scritti, testo.size() - scritti);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int e = errno;
      std::string perche = Attendi(Orologio::now() + std::chrono::milliseconds(100));
      if (perche.empty()) perche = "non legge più il suo standard input (" + Motivo(e) + ")";
      throw Errore("il motore " + nome_ + " " + perche);
    }
    scritti += static_cast<std::size_t>(n);
  }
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
    if (uscita_ < 0) {
      if (letti_.empty()) return Lettura::fine;
      riga = std::move(letti_);  // a last line without its '\n'
      letti_.clear();
      return Lettura::riga;
    }
    pollfd attesa{uscita_, POLLIN, 0};
    const int pronti = poll(&attesa, 1, Rimanenti(scadenza));
    if (pronti < 0 && errno == EINTR) continue;
    if (pronti == 0) return Lettura::scaduta;
    char blocco[4096];
    const ssize_t n = read(uscita_, blocco, sizeof blocco);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Chiudi(uscita_);
      continue;
    }
    letti_.append(blocco, static_cast<std::size_t>(n));
  }
}

std::string Motore::Attendi(const Scadenza& scadenza) {
  while (!Raccolto(false)) {
    if (scadenza && Orologio::now() >= *scadenza) {
      kill(pid_, SIGKILL);
      Raccolto(true);
      return "non è terminato in tempo";
    }
    std::this_thread::sleep_for(PAUSA_ATTESA);
  }
  return DescriviFine(stato_);
}

std::string Motore::DescriviFine(int stato) {
  if (WIFSIGNALED(stato)) {
    const int segnale = WTERMSIG(stato);
    const char* nome = sigabbrev_np(segnale);
    return "è stato terminato dal segnale " + (nome != nullptr ? "SIG" + std::string(nome) : std::to_string(segnale));
  }
  const int codice = WEXITSTATUS(stato);
  return codice == 0 ? std::string() : "è terminato con stato " + std::to_string(codice);
}

}  // namespace perft
