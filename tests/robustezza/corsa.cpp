#include "tests/robustezza/corsa.h"

#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "console/script.h"
#include "gendebug/scmain.h"
#include "gendebug/scmain_dati.h"
#include "gendebug/scmove.h"
#include "stepper/turno.h"
#include "tests/tmux/file.h"

namespace robustezza {

namespace {

using prova_tmux::AttendiFile;
using prova_tmux::LeggiFile;
using prova_tmux::ScriviFile;

constexpr int PAUSA_MS = 10;

void Pausa() { std::this_thread::sleep_for(std::chrono::milliseconds(PAUSA_MS)); }

// Runs a program's main from program start on `blocchi`: its exit through
// Termina or a return from main, or the end of the blocks at a key read.
Esito Copione(void (*azzera)(), int (*principale)(), const std::vector<std::string>& blocchi) {
  azzera();
  console::script::Avvia(blocchi, false);
  Esito esito;
  try {
    esito.stato = principale();
    esito.finito = true;
  } catch (const console::script::FineInput&) {
    esito.finito = false;
  } catch (const console::script::Terminato& terminato) {
    esito.stato = terminato.stato;
    esito.finito = true;
  }
  esito.schermo = console::Schermo();
  return esito;
}

void AzzeraGendebug() {
  gendebug::AzzeraPosizione();
  gendebug::AzzeraGeneratore();
}

std::string Cartella(bool chiudibile) {
  if (!chiudibile) return {};
  const char* tmp = std::getenv("TMPDIR");
  std::string modello = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/robustezza.XXXXXX";
  if (mkdtemp(modello.data()) == nullptr) std::abort();
  return modello;
}

// For a terminal that goes away: our shell catches SIGHUP, so it outlives the
// terminal and records the program's exit status; the program itself gets
// the default action back, as any child of a shell that catches a signal.
// A SIGHUP may still reach the whole process group after the program has
// ended, so the commands that record the status ignore it.
std::string Comando(const std::string& cartella, const char* percorso) {
  if (cartella.empty()) return percorso;
  const std::string& d = cartella;
  ScriviFile(d + "/chiusura.sh",
         "trap : HUP\n"
         "printf '%s\\n%s\\n' \"$TMUX\" \"$TMUX_PANE\" > " + d + "/tmux.tmp && mv " + d + "/tmux.tmp " + d + "/tmux\n"
         "sh -c 'echo $$ > " + d + "/pid.tmp && mv " + d + "/pid.tmp " + d + "/pid && exec " + percorso + "'\n"
         "stato=$?\n"
         "trap '' HUP\n"
         "echo $stato > " + d + "/stato.tmp\n"
         "mv " + d + "/stato.tmp " + d + "/stato\n");
  return "sh " + d + "/chiusura.sh";
}

std::string Campo(const std::string& testo, const std::string& nome) {
  const std::size_t dove = testo.find(nome);
  if (dove == std::string::npos) return {};
  const std::size_t inizio = dove + nome.size();
  return testo.substr(inizio, testo.find('\n', inizio) - inizio);
}

}  // namespace

Esito CopioneGendebug(const std::vector<std::string>& blocchi) {
  return Copione(AzzeraGendebug, gendebug::main, blocchi);
}

Esito CopioneStepper(const std::vector<std::string>& blocchi) {
  return Copione(stepper::RiportaAllAvvio, stepper::main, blocchi);
}

Vista DalModello(const console::Schermata& schermo) {
  Vista vista;
  for (int riga = 1; riga <= console::RIGHE; ++riga) {
    vista.testo.push_back(prova_tmux::SenzaSpaziFinali(schermo.RigaUtf8(riga)));
    // Bold does not show on a blank, and tmux does not report it.
    std::string grassetto = schermo.Intensita(riga);
    for (int colonna = 1; colonna <= console::COLONNE; ++colonna) {
      const unsigned char carattere = schermo.a(colonna, riga).carattere;
      if (carattere == ' ' || carattere == 0 || carattere == 0xFF) grassetto[static_cast<std::size_t>(colonna - 1)] = '.';
    }
    vista.grassetto.push_back(grassetto);
  }
  vista.cursore = std::to_string(schermo.colonna - 1) + "," + std::to_string(schermo.riga - 1);
  return vista;
}

Vista DalTerminale(prova_tmux::Sessione& sessione) {
  return {sessione.Visibile(), sessione.Grassetto(), sessione.Formato("#{cursor_x},#{cursor_y}")};
}

std::string Differenze(const Vista& attesa, const Vista& vera) {
  std::ostringstream testo;
  const auto righe = [&testo](const char* cosa, const std::vector<std::string>& a, const std::vector<std::string>& v) {
    for (std::size_t i = 0; i < a.size() || i < v.size(); ++i) {
      const std::string ra = i < a.size() ? a[i] : "(none)";
      const std::string rv = i < v.size() ? v[i] : "(none)";
      if (ra != rv) testo << cosa << " row " << i + 1 << ":\n  expected |" << ra << "|\n  terminal |" << rv << "|\n";
    }
  };
  righe("text", attesa.testo, vera.testo);
  righe("bold", attesa.grassetto, vera.grassetto);
  if (attesa.cursore != vera.cursore) testo << "cursor: expected " << attesa.cursore << ", terminal " << vera.cursore << "\n";
  return testo.str();
}

long ByteLetti(int pid) {
  const std::string io = LeggiFile("/proc/" + std::to_string(pid) + "/io");
  const std::string rchar = Campo(io, "rchar: ");
  return rchar.empty() ? -1 : std::atol(rchar.c_str());
}

bool InAttesa(int pid) {
  const std::string base = "/proc/" + std::to_string(pid);
  const std::string stat = LeggiFile(base + "/stat");
  const std::size_t fine_nome = stat.rfind(')');
  if (fine_nome == std::string::npos || fine_nome + 2 >= stat.size() || stat[fine_nome + 2] != 'S') return false;
  // Where it sleeps, when the kernel tells: asleep in a write to a slow
  // terminal is not waiting for a key.
  const std::string wchan = LeggiFile(base + "/wchan");
  return wchan.empty() || wchan == "0" || wchan.find("poll") != std::string::npos;
}

Corsa::Corsa(const Programma& programma_, bool chiudibile)
    : programma(programma_), cartella(Cartella(chiudibile)), sessione(Comando(cartella, programma_.percorso)) {}

Corsa::~Corsa() {
  if (cartella.empty()) return;
  std::error_code errore;
  std::filesystem::remove_all(cartella, errore);
}

int Corsa::Pid() {
  if (pid < 0) {
    if (cartella.empty()) {
      pid = sessione.Pid();
    } else if (const auto testo = AttendiFile(cartella + "/pid", 5000)) {
      pid = std::atoi(testo->c_str());
    }
  }
  return pid;
}

void Corsa::Invia(const std::string& blocco) {
  if (!fermo) ADD_FAILURE() << "a block sent before the program was seen idle";
  blocchi.push_back(blocco);
  inviati += static_cast<long>(blocco.size());
  sessione.Tasti(blocco);
}

void Corsa::Ridimensiona(int colonne, int righe) {
  ricontare = true;
  sessione.Ridimensiona(colonne, righe);
}

testing::AssertionResult Corsa::Idle(int ms) {
  const Esito esito = Copione();
  if (esito.finito) {
    std::optional<int> stato;
    if (cartella.empty()) {
      stato = sessione.Stato(ms);
    } else if (const auto testo = AttendiFile(cartella + "/stato", ms)) {
      stato = std::atoi(testo->c_str());
    }
    if (!stato) return testing::AssertionFailure() << "the scripted run ended with " << esito.stato << ", the program still runs";
    if (*stato != esito.stato) return testing::AssertionFailure() << "exit status " << *stato << ", scripted " << esito.stato;
    if (!sessione.TerminaleRipristinato()) return testing::AssertionFailure() << "terminal modes not restored";
    return testing::AssertionSuccess();
  }

  const Vista attesa = DalModello(esito.schermo);
  // A block that ends in ESC leaves the decoder waiting out its timeout; only
  // a screen that changes tells that the wait is over and the next block may
  // go.  A block like that which changes nothing is a fault of the test.
  if (prima && !blocchi.empty() && !blocchi.back().empty() && blocchi.back().back() == console::ESC && attesa == *prima)
    return testing::AssertionFailure() << "a block ending in ESC must change the screen";

  const auto scadenza = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  const bool contare = fermo && !ricontare;
  Vista vera;
  long letti = -1;
  for (;;) {
    letti = ByteLetti(Pid());
    if (letti < 0) return testing::AssertionFailure() << "cannot read /proc/" << pid << "/io";
    if ((!contare || letti >= base + inviati) && InAttesa(pid)) {
      vera = DalTerminale(sessione);
      if (vera == attesa) break;
    }
    if (std::chrono::steady_clock::now() >= scadenza) {
      if (vera.testo.empty()) vera = DalTerminale(sessione);
      return testing::AssertionFailure() << "after " << blocchi.size() << " blocks (" << inviati
                                         << " bytes; the program read " << letti - base << ") the terminal shows:\n"
                                         << testing::PrintToString(vera.testo) << "\n"
                                         << Differenze(attesa, vera);
    }
    Pausa();
  }
  if (!contare) base = letti - inviati;
  fermo = true;
  ricontare = false;
  prima = attesa;
  return testing::AssertionSuccess();
}

std::optional<int> Corsa::ChiudiTerminale(int ms) {
  if (cartella.empty()) return std::nullopt;
  const auto tmux = AttendiFile(cartella + "/tmux", 5000);
  if (!tmux) return std::nullopt;
  const std::string socket = tmux->substr(0, tmux->find(','));
  const std::size_t a_capo = tmux->find('\n');
  const std::string pannello = tmux->substr(a_capo + 1, tmux->find('\n', a_capo + 1) - a_capo - 1);
  prova_tmux::Esegui({"tmux", "-S", socket, "kill-pane", "-t", pannello});
  const auto stato = AttendiFile(cartella + "/stato", ms);
  if (!stato) return std::nullopt;
  return std::atoi(stato->c_str());
}

}  // namespace robustezza
