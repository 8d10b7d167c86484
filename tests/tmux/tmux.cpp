// The tmux test kit: every tmux command goes through Esegui, with its own
// socket, no user configuration and no standard input.
#include "tests/tmux/tmux.h"

#include "tests/tmux/file.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <algorithm>
#include <thread>

extern char** environ;

namespace prova_tmux {

namespace {

constexpr char TMUX[] = "/usr/bin/tmux";
constexpr char SESSIONE[] = "prova";
// How long the wrapper keeps the window after the program has ended; the
// destructor ends it much sooner, this only bounds a test that crashed.
constexpr int SECONDI_DOPO_LA_FINE = 300;
constexpr int PAUSA_MS = 10;

// The environment of the tests, without what would make tmux think it runs
// inside another tmux.
std::vector<char*> Ambiente() {
  std::vector<char*> ambiente;
  for (char** voce = environ; *voce != nullptr; ++voce)
    if (std::strncmp(*voce, "TMUX=", 5) != 0 && std::strncmp(*voce, "TMUX_PANE=", 10) != 0) ambiente.push_back(*voce);
  ambiente.push_back(nullptr);
  return ambiente;
}

void Pausa() { std::this_thread::sleep_for(std::chrono::milliseconds(PAUSA_MS)); }

std::chrono::steady_clock::time_point Scadenza(int ms) {
  return std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
}

bool Scaduto(std::chrono::steady_clock::time_point scadenza) { return std::chrono::steady_clock::now() >= scadenza; }

std::vector<std::string> Righe(const std::string& testo, int righe) {
  std::vector<std::string> risultato;
  std::size_t inizio = 0;
  while (inizio < testo.size() && static_cast<int>(risultato.size()) < righe) {
    std::size_t fine = testo.find('\n', inizio);
    if (fine == std::string::npos) fine = testo.size();
    risultato.push_back(testo.substr(inizio, fine - inizio));
    inizio = fine + 1;
  }
  risultato.resize(static_cast<std::size_t>(righe));
  return risultato;
}

// The glyph a VT100 draws for a character of its line-drawing set; the other
// characters of that set are not used by our programs and stay as they are.
std::string GlifoDec(char carattere) {
  switch (carattere) {
    case 'j': return "\u2518";
    case 'k': return "\u2510";
    case 'l': return "\u250C";
    case 'm': return "\u2514";
    case 'n': return "\u253C";
    case 'q': return "\u2500";
    case 't': return "\u251C";
    case 'u': return "\u2524";
    case 'v': return "\u2534";
    case 'w': return "\u252C";
    case 'x': return "\u2502";
    case '~': return "\u00B7";
    case 'a': return "\u2592";
    case 'f': return "\u00B0";
    case 'g': return "\u00B1";
    case 'y': return "\u2264";
    case 'z': return "\u2265";
    case '{': return "\u03C0";
    case '}': return "\u00A3";
    default: return std::string(1, carattere);
  }
}

// One row of capture-pane -e, cell by cell: the text as shown and whether
// each cell is bold.
struct RigaAnalizzata {
  std::string testo;
  std::string grassetto;
};

// tmux writes SGR sequences for the attributes and switches to line drawing
// with SO and back with SI; the state carries from one row to the next.
struct StatoCattura {
  bool grassetto = false;
  bool dec = false;
};

RigaAnalizzata Analizza(const std::string& riga, StatoCattura& stato) {
  RigaAnalizzata risultato;
  bool& grassetto = stato.grassetto;
  bool& dec = stato.dec;
  for (std::size_t i = 0; i < riga.size();) {
    const auto byte = static_cast<unsigned char>(riga[i]);
    if (byte == 0x1b && i + 1 < riga.size() && riga[i + 1] == '[') {
      std::size_t fine = i + 2;
      while (fine < riga.size() && !(riga[fine] >= 0x40 && riga[fine] <= 0x7e)) ++fine;
      if (fine < riga.size() && riga[fine] == 'm') {
        // The parameters in turn; an empty one means 0, a reset.  The
        // colour forms 38/48;5;n and 38/48;2;r;g;b carry numbers of their own.
        std::vector<int> numeri(1, 0);
        for (std::size_t j = i + 2; j < fine; ++j) {
          if (riga[j] == ';') {
            numeri.push_back(0);
          } else if (riga[j] >= '0' && riga[j] <= '9') {
            numeri.back() = numeri.back() * 10 + (riga[j] - '0');
          }
        }
        for (std::size_t j = 0; j < numeri.size(); ++j) {
          if (numeri[j] == 0 || numeri[j] == 22) grassetto = false;
          if (numeri[j] == 1) grassetto = true;
          if ((numeri[j] == 38 || numeri[j] == 48) && j + 1 < numeri.size()) j += numeri[j + 1] == 5 ? 2 : 4;
        }
      }
      i = fine + 1;
    } else if (byte == 0x1b) {
      i += 2;  // a two-byte escape, e.g. a character set choice
    } else if (byte == 0x0e || byte == 0x0f) {
      dec = byte == 0x0e;
      ++i;
    } else {
      std::size_t lunghezza = byte < 0x80 ? 1 : byte >= 0xf0 ? 4 : byte >= 0xe0 ? 3 : byte >= 0xc0 ? 2 : 1;
      lunghezza = std::min(lunghezza, riga.size() - i);
      risultato.testo += dec && lunghezza == 1 ? GlifoDec(riga[i]) : riga.substr(i, lunghezza);
      // tmux drops bold blanks at the end of a row, and bold does not show on a
      // blank anyway: a blank cell always counts as normal.
      risultato.grassetto += grassetto && riga[i] != ' ' ? 'H' : '.';
      i += lunghezza;
    }
  }
  return risultato;
}

}  // namespace

std::string SenzaSpaziFinali(std::string riga) {
  while (!riga.empty() && riga.back() == ' ') riga.pop_back();
  return riga;
}

std::string Esegui(const std::vector<std::string>& argomenti, int* stato, std::string* errori) {
  if (stato != nullptr) *stato = -1;
  int uscita[2];
  if (pipe(uscita) != 0) return {};
  posix_spawn_file_actions_t azioni;
  posix_spawn_file_actions_init(&azioni);
  posix_spawn_file_actions_addopen(&azioni, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&azioni, uscita[1], STDOUT_FILENO);
  // Standard error into a file of its own, read once the program has ended.
  char nome_errori[] = "/tmp/prova_errori_XXXXXX";
  const int fd_errori = errori != nullptr ? mkstemp(nome_errori) : -1;
  if (fd_errori >= 0)
    posix_spawn_file_actions_adddup2(&azioni, fd_errori, STDERR_FILENO);
  else
    posix_spawn_file_actions_addopen(&azioni, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&azioni, uscita[0]);
  posix_spawn_file_actions_addclose(&azioni, uscita[1]);
  std::vector<char*> argv;
  for (const std::string& argomento : argomenti) argv.push_back(const_cast<char*>(argomento.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> ambiente = Ambiente();
  pid_t pid = -1;
  const int errore = posix_spawnp(&pid, argv[0], &azioni, nullptr, argv.data(), ambiente.data());
  posix_spawn_file_actions_destroy(&azioni);
  close(uscita[1]);
  std::string testo;
  if (errore == 0) {
    char blocco[4096];
    for (;;) {
      const ssize_t letti = read(uscita[0], blocco, sizeof blocco);
      if (letti < 0 && errno == EINTR) continue;
      if (letti <= 0) break;
      testo.append(blocco, static_cast<std::size_t>(letti));
    }
  }
  close(uscita[0]);
  if (errore != 0) {
    if (fd_errori >= 0) {
      close(fd_errori);
      unlink(nome_errori);
    }
    return {};
  }
  int risultato = 0;
  while (waitpid(pid, &risultato, 0) < 0 && errno == EINTR) {
  }
  if (fd_errori >= 0) {
    errori->clear();
    char blocco[4096];
    ssize_t letti = 0;
    while ((letti = pread(fd_errori, blocco, sizeof blocco, static_cast<off_t>(errori->size()))) > 0)
      errori->append(blocco, static_cast<std::size_t>(letti));
    close(fd_errori);
    unlink(nome_errori);
  }
  if (stato != nullptr) *stato = WIFEXITED(risultato) ? WEXITSTATUS(risultato) : 128 + WTERMSIG(risultato);
  return testo;
}

namespace {

// A fresh private folder for one session's files and its tmux socket.
std::string NuovaCartella() {
  const char* tmp = std::getenv("TMPDIR");
  std::string modello = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/prova_tmux.XXXXXX";
  if (mkdtemp(modello.data()) == nullptr) std::abort();
  return modello;
}

}  // namespace

// The server's socket lives in the session's folder (tmux -S), so removing
// the folder leaves nothing behind: tmux does not unlink its socket itself.
Sessione::Sessione(const std::string& comando, int colonne_, int righe_, const std::string& locale)
    : cartella(NuovaCartella()), server(cartella + "/tmux.sock"), colonne(colonne_), righe(righe_) {
  const std::string d = cartella;
  ScriviFile(d + "/comando.sh", "echo $$ > " + d + "/pid.tmp && mv " + d + "/pid.tmp " + d + "/pid\nexec " + comando + "\n");
  ScriviFile(d + "/avvio.sh",
             "export LANG='" + locale + "' LC_ALL='" + locale + "'\n"
             "stty -g > " + d + "/prima 2>/dev/null\n"
             "sh " + d + "/comando.sh\n"
             "echo $? > " + d + "/stato.tmp\n"
             "stty -g > " + d + "/dopo 2>/dev/null\n"
             "mv " + d + "/stato.tmp " + d + "/stato\n"
             "exec sleep " + std::to_string(SECONDI_DOPO_LA_FINE) + "\n");
  Esegui({TMUX, "-u", "-S", server, "-f", "/dev/null", "new-session", "-d", "-s", SESSIONE, "-x",
          std::to_string(colonne), "-y", std::to_string(righe), "sh " + d + "/avvio.sh"});
}

Sessione::~Sessione() {
  Esegui({TMUX, "-S", server, "kill-server"});
  std::error_code errore;
  std::filesystem::remove_all(cartella, errore);
}

void Sessione::Tasti(std::string_view byte) {
  if (byte.empty()) return;
  std::vector<std::string> comando = {TMUX, "-S", server, "send-keys", "-t", SESSIONE, "-H"};
  for (char c : byte) {
    char esadecimale[3];
    std::snprintf(esadecimale, sizeof esadecimale, "%02x", static_cast<unsigned char>(c));
    comando.emplace_back(esadecimale);
  }
  Esegui(comando);
}

std::vector<std::string> Sessione::Cattura(bool attributi) {
  std::vector<std::string> comando = {TMUX, "-u", "-S", server, "capture-pane", "-p", "-t", SESSIONE};
  if (attributi) comando.emplace_back("-e");
  return Righe(Esegui(comando), righe);
}

std::vector<std::string> Sessione::Schermo() {
  std::vector<std::string> schermo = Cattura(false);
  for (std::string& riga : schermo) riga = SenzaSpaziFinali(riga);
  return schermo;
}

std::vector<std::string> Sessione::SchermoAttributi() { return Cattura(true); }

std::vector<std::string> Sessione::Visibile() {
  std::vector<std::string> schermo;
  StatoCattura stato;
  for (const std::string& riga : Cattura(true)) schermo.push_back(SenzaSpaziFinali(Analizza(riga, stato).testo));
  return schermo;
}

std::vector<std::string> Sessione::Grassetto() {
  std::vector<std::string> schermo;
  StatoCattura stato;
  for (const std::string& riga : Cattura(true)) {
    std::string grassetto = Analizza(riga, stato).grassetto;
    grassetto.resize(static_cast<std::size_t>(colonne), '.');
    schermo.push_back(grassetto);
  }
  return schermo;
}

bool Sessione::Attendi(const std::function<bool(const std::vector<std::string>&)>& condizione, int ms) {
  const auto scadenza = Scadenza(ms);
  for (;;) {
    if (condizione(Schermo())) return true;
    if (Scaduto(scadenza)) return false;
    Pausa();
  }
}

bool Sessione::AttendiTesto(const std::string& testo, int ms) {
  return Attendi(
      [&testo](const std::vector<std::string>& schermo) {
        for (const std::string& riga : schermo)
          if (riga.find(testo) != std::string::npos) return true;
        return false;
      },
      ms);
}

void Sessione::Ridimensiona(int colonne_, int righe_) {
  colonne = colonne_;
  righe = righe_;
  Esegui({TMUX, "-S", server, "resize-window", "-t", SESSIONE, "-x", std::to_string(colonne), "-y",
          std::to_string(righe)});
}

std::string Sessione::Formato(const std::string& formato) {
  std::string valore = Esegui({TMUX, "-u", "-S", server, "display-message", "-p", "-t", SESSIONE, formato});
  if (!valore.empty() && valore.back() == '\n') valore.pop_back();
  return valore;
}

std::optional<std::string> Sessione::AttendiFile(const std::string& nome, int ms) {
  return prova_tmux::AttendiFile(cartella + "/" + nome, ms);
}

std::optional<int> Sessione::Stato(int ms) {
  const std::optional<std::string> stato = AttendiFile("stato", ms);
  if (!stato) return std::nullopt;
  return std::atoi(stato->c_str());
}

bool Sessione::TerminaleRipristinato() {
  if (!Stato()) return false;
  const std::string prima = LeggiFile(cartella + "/prima");
  return !prima.empty() && prima == LeggiFile(cartella + "/dopo");
}

std::string Sessione::Modi() {
  std::string modi = Esegui({"stty", "-g", "-F", Formato("#{pane_tty}")});
  if (!modi.empty() && modi.back() == '\n') modi.pop_back();
  return modi;
}

std::string Sessione::ModiIniziali() {
  const std::optional<std::string> prima = AttendiFile("prima", 5000);
  std::string modi = prima ? *prima : "";
  if (!modi.empty() && modi.back() == '\n') modi.pop_back();
  return modi;
}

int Sessione::Pid() {
  const std::optional<std::string> pid = AttendiFile("pid", 5000);
  return pid ? std::atoi(pid->c_str()) : -1;
}

}  // namespace prova_tmux
