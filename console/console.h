// Text console shared by the three programs: an 80 x 25 screen of code page
// 437 cells with one intensity bit, a key reader that yields one code 0-255 per
// call, and the process exit.
//
// The screen model is the only truth about the screen.  A driver shows it and
// reads the keys: the real terminal or, in the WebAssembly build, the web page
// (ApriConsole starts the build's one), or the tests' scripted run
// (console/script.h, a library of the tests alone); the programs above this
// header never know which.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "stati/stati.h"

namespace console {

inline constexpr int COLONNE = 80;
inline constexpr int RIGHE = 25;

// Key codes the programs compare against.
inline constexpr int TASTO_ESTESO = 0;  // first code of a function or cursor key
// Ctrl-\, the terminal's quit key: LeggiTasto never returns it, it ends the
// program with stati::CTRL_BARRA.
inline constexpr int TASTO_CTRL_BARRA = 28;
inline constexpr int INVIO = 13;
inline constexpr int ESC = 27;
inline constexpr int SPAZIO = 32;

// The console ends a program with the statuses of stati/stati.h:
// stati::FLUSSO_INTERROTTO at the end of input, with the terminal gone, or
// with a screen that cannot be written; stati::CTRL_BARRA for Ctrl-\; and
// stati::PerSegnale(n) for a terminating signal n.

// ===================================================================
// Services the programs call
// ===================================================================

// Every cell blank in low intensity; cursor to column 1, row 1.
void PulisciSchermo();

// Cursor to (colonna, riga), both counted from 1.
void Cursore(int colonna, int riga);

// Formatted write at the cursor.  Conversions: %d, %c, %s with an optional
// width (right-aligned, never cut), %x, %2x, %.2x; every hexadecimal
// conversion prints the low 16 bits of its argument, so -1 gives ffff.  Also
// %i, %u, "%%", widths and precisions on every conversion and the flags '-'
// and '0'; a precision never cuts a %s.  Anything else is written as it stands.
// "\n" moves one row down in the same column, "\r" to column 1; past column 80
// the cursor wraps to the next row, below row 25 the screen scrolls up.
void Scrivi(const char* formato, ...) __attribute__((format(printf, 1, 2)));

void AltaIntensita();
void BassaIntensita();

// Waits for one key and returns one code 0-255, without echo.  An extended key
// arrives as two calls: 0, then its PC scan code.  Before waiting, the screen
// model is shown on the terminal.  Ctrl-\ (TASTO_CTRL_BARRA) is not returned:
// it ends the process through Termina(stati::CTRL_BARRA), at any prompt.
int LeggiTasto();

// 'A'-'Z' become 'a'-'z'; every other code comes back unchanged.
int Minuscolo(int codice);

// Ends the program with `stato`, through its driver: on the real terminal the
// exit shows the screen and puts the terminal back as it was, as every other
// way out does.
[[noreturn]] void Termina(int stato);

// ===================================================================
// What the programs tell of their game
// ===================================================================

// Where a program stands when it waits for a key, and each move it plays.
// The programs tell it to their driver as they go: the web page folds its
// address by it and learns the moves from it, the scripted run keeps it for
// the tests, the terminal takes no notice of it.  The screen is the same
// whatever the driver does with it.
enum class Fase {
  INSERIMENTO,  // the debuggers' move entry, before each of its keys
  CONFERMA,     // the debuggers' confirmation of the move shown
  TURNO,        // the stepper's turn, with the move shown (if the side has one)
  PAUSA,        // "ESCAPE PER FINIRE", after Black's turn
  GIOCATA,      // a move has just been played: no wait
};

struct Annuncio {
  Fase fase;
  // The side whose turn it is or whose move was just played; at the pause,
  // White, who moves next.
  bool nero;
  // In coordinate notation, as --mosse takes it (e1g1, a7a8q): the move
  // played (GIOCATA) or shown (CONFERMA, TURNO); "" when there is none.
  const char* mossa;
  // INSERIMENTO: the keys taken so far, as echoed ("e2e"); "" elsewhere.
  const char* battuti;
  // The position as a FEN: after the move (GIOCATA), otherwise the one the
  // side moves from.
  const char* fen;
};

void Annuncia(const Annuncio& annuncio);

// ===================================================================
// The screen model, read side (tests and the terminal driver)
// ===================================================================

struct Cella {
  unsigned char carattere = ' ';  // code page 437 byte
  bool alta = false;              // high intensity
  friend bool operator==(const Cella&, const Cella&) = default;
};

// The cell at (colonna, riga), both counted from 1, in a screen's cells: row
// after row from the top.
constexpr int IndiceCella(int colonna, int riga) { return (riga - 1) * COLONNE + (colonna - 1); }

struct Schermata {
  std::array<Cella, COLONNE * RIGHE> celle{};
  int colonna = 1;  // cursor, counted from 1
  int riga = 1;
  bool alta = false;  // current intensity

  const Cella& a(int col, int rig) const { return celle[IndiceCella(col, rig)]; }
  Cella& a(int col, int rig) { return celle[IndiceCella(col, rig)]; }
  // Row `rig` as text: the code page 437 bytes of columns 1 to 80, unchanged.
  std::string Riga(int rig) const;
  // Row `rig` with one character per cell: 'H' high intensity, '.' low.
  std::string Intensita(int rig) const;
  // Row `rig` as UTF-8, the code page 437 bytes shown as their glyphs.
  std::string RigaUtf8(int rig) const;

  friend bool operator==(const Schermata&, const Schermata&) = default;
};

// The screen as the program has drawn it so far.
const Schermata& Schermo();

// ===================================================================
// The console's start: the real terminal, or the web page
// ===================================================================

// Called once by each program's main, before anything is drawn and after its
// command line has been read (a refused command line never reaches the
// terminal), with argv[0] (which names the program in its lines on standard
// error).  It installs the driver of the build: the real terminal
// (terminale.cpp), or in the WebAssembly build the web page (web.cpp), which
// takes its keys and shows its screen and has none of what follows.
//
// On the real terminal: a closed standard input or error is opened on /dev/null; a closed
// standard output ends the program with stati::FLUSSO_INTERROTTO.  When standard
// input is a terminal it is put in raw mode; on every way out (Termina, return
// from main, SIGTERM, SIGHUP, SIGINT, SIGQUIT, a closed terminal, end of
// input, a screen that cannot be written) its modes are restored, attributes
// reset and the cursor shown below the drawing.  A SIGTSTP restores them the
// same way before the stop; a SIGCONT in the foreground puts raw mode back and
// draws the whole screen again.  Continued or started in the background, the
// program runs on without touching the terminal until a shell's fg hands it
// over, which it sees within 50 ms, and then does the same.  An input that cannot
// be read (a folder, a descriptor open for writing only) is the end of input,
// said in one line on standard error.  When standard output is not a
// terminal the same escape sequences are written to it.
void ApriConsole(const char* programma);

}  // namespace console
