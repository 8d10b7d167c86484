// The scripted console, for tests and fuzzers: a driver with keys from given
// blocks of bytes in place of the terminal, the screen model kept at every key
// read and every announcement kept, and Termina turned into an exception.  It is a library of the tests
// (console_script); the programs never include this header nor link it.
#pragma once

#include <string>
#include <vector>

#include "console/console.h"

namespace console {

namespace script {

// Thrown by LeggiTasto when the scripted bytes have run out.
struct FineInput {};
// Thrown by Termina in a scripted run, in place of ending the process.
struct Terminato {
  int stato;
};

// Starts a scripted run: its driver is installed, the screen model goes back
// to program start (blank, cursor 1,1, low intensity) and the key reader takes
// its bytes from
// `blocchi`.  The bytes of one block arrive together, as from a paste; between
// two blocks more than the escape timeout passes, so "\x1b" alone in a block is
// a lone ESC.  `conserva` keeps a copy of the screen at every key read, and
// every announcement.
void Avvia(std::vector<std::string> blocchi, bool conserva = true);

// Convenience: every byte of `tasti` in a block of its own (typed one by one).
void AvviaTasti(const std::string& tasti, bool conserva = true);

// The copies of the screen taken at each key read, oldest first.
const std::vector<Schermata>& Schermate();

// An announcement as the program made it, its texts copied.
struct Annunciato {
  Fase fase;
  bool nero;
  std::string mossa;
  std::string battuti;
  std::string fen;
  friend bool operator==(const Annunciato&, const Annunciato&) = default;
};

// The program's announcements since Avvia, oldest first; kept, as the
// screens are, only when `conserva`.
const std::vector<Annunciato>& Annunci();

// Called at every key read, before the key is decoded (nullptr: none).  It
// stays set across Avvia until it is changed.
void Osserva(void (*osservatore)());

// Before any Avvia or ApriConsole the console has no input at all: a key
// read then ends the process with stati::FLUSSO_INTERROTTO and never reads the real
// input.

}  // namespace script

}  // namespace console
