// One program run twice on the same key blocks: once in a real terminal
// (tmux) and once through the scripted console, where the same program code
// reads the blocks from memory.  Whatever the terminal path does to the keys
// (reads cut anywhere, sequences split between reads, a window resized), the
// terminal must end up showing what the scripted run shows.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "stati/stati.h"
#include "tests/tmux/tmux.h"

namespace robustezza {

// Where the scripted run of a program stopped.
struct Esito {
  console::Schermata schermo;
  bool finito = false;                    // the program ended, with exit status `stato`
  int stato = stati::FLUSSO_INTERROTTO;  // otherwise it waits for a key
};

struct Programma {
  const char* nome;
  const char* percorso;
  // The program from its start on these blocks, in the scripted console.
  Esito (*copione)(const std::vector<std::string>& blocchi);
};

Esito CopioneGendebug(const std::vector<std::string>& blocchi);
Esito CopioneStepper(const std::vector<std::string>& blocchi);

inline const Programma GENDEBUG{"gendebug", GENDEBUG_BIN, CopioneGendebug};
inline const Programma STEPPER{"stepper", STEPPER_BIN, CopioneStepper};

// A screen as text rows (trailing blanks dropped, as tmux gives them), bold
// cells ('H'/'.') and cursor ("column,row" counted from 0, as tmux counts).
struct Vista {
  std::vector<std::string> testo;
  std::vector<std::string> grassetto;
  std::string cursore;
  friend bool operator==(const Vista&, const Vista&) = default;
};
Vista DalModello(const console::Schermata& schermo);
Vista DalTerminale(prova_tmux::Sessione& sessione);
// The rows that differ, for a failure message.
std::string Differenze(const Vista& attesa, const Vista& vera);

// The program in tmux with the blocks sent so far, and their scripted run.
class Corsa {
 public:
  // `chiudibile`: the program runs under a shell of ours that outlives the
  // terminal, so that its exit status is known after ChiudiTerminale.
  explicit Corsa(const Programma& programma, bool chiudibile = false);
  ~Corsa();
  Corsa(const Corsa&) = delete;
  Corsa& operator=(const Corsa&) = delete;

  // Sends one block as one write on the terminal.  Call it only once Idle()
  // has held since the last block, so that block boundaries are the ones the
  // scripted run sees.
  void Invia(const std::string& blocco);

  // Waits until the program is idle where the scripted run of the same
  // blocks stopped: it has read every byte sent, sleeps waiting for input and
  // the window shows the scripted screen (text, bold and cursor).  The count
  // of bytes read is what tells a block that changes nothing on the screen
  // from one not yet read.  When the scripted run ended, waits for the same
  // exit status and the terminal's modes as they were.
  testing::AssertionResult Idle(int ms = 10000);

  // The window resized; the next Idle() counts the window signal's bytes.
  void Ridimensiona(int colonne, int righe);

  // The terminal goes away (its tmux pane is killed); the program's exit
  // status once it has ended.  Only for a `chiudibile` run.
  std::optional<int> ChiudiTerminale(int ms = 5000);

  // The scripted run of every block sent so far.
  Esito Copione() const { return programma.copione(blocchi); }
  // The program's pid.
  int Pid();
  prova_tmux::Sessione& Terminale() { return sessione; }

 private:
  const Programma& programma;
  std::string cartella;  // our own files, for a `chiudibile` run; made first
  prova_tmux::Sessione sessione;
  std::vector<std::string> blocchi;
  std::optional<Vista> prima;  // the scripted screen at the last Idle
  bool fermo = false;          // Idle has held once
  int pid = -1;
  long base = 0;     // bytes the program had read, other than keys, at the last count
  long inviati = 0;  // key bytes sent
  // A window signal makes the program read a byte of its own; the count is
  // taken again at the next Idle.
  bool ricontare = false;
};

// From /proc: the bytes a process has read so far (-1: unknown), and whether
// it is asleep in a wait for input (poll).
long ByteLetti(int pid);
bool InAttesa(int pid);

}  // namespace robustezza
