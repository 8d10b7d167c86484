// The console's own seams, shared by its source files and by its tests, never
// by the programs: the writable screen model, the code page 437 glyphs, the
// key decoder with its byte source, and the driver that LeggiTasto, Termina
// and Annuncia go through.
#pragma once

#include <array>
#include <string>

#include "console/console.h"

namespace console::interno {

// ===================================================================
// Screen model and glyphs (schermo.cpp)
// ===================================================================

Schermata& Modello();

// Every cell blank in low intensity, cursor 1,1, low intensity: program start.
void RiponiModello();

// The Unicode glyph of every code page 437 byte.  Byte 0 and byte 0xFF, which
// a PC shows as an empty cell, are a plain blank here.
extern const std::array<char16_t, 256> unicode437;

// Appends the UTF-8 form of `glifo` to `testo`.
void AggiungiUtf8(char16_t glifo, std::string& testo);

// ===================================================================
// Key decoder (tasti.cpp)
// ===================================================================

// What a byte source answers besides a byte 0-255.
inline constexpr int NESSUN_BYTE = -1;  // none arrived within the wait
inline constexpr int FINE_BYTE = -2;    // the input has ended for good

inline constexpr int ATTESA_INFINITA = -1;
// How long the rest of an escape sequence may take after its ESC.
inline constexpr int ATTESA_SEQUENZA_MS = 50;

// A byte source: the next byte if one is available within `attesa_ms`
// milliseconds (ATTESA_INFINITA: wait as long as it takes), else NESSUN_BYTE
// or FINE_BYTE.
using Sorgente = int (*)(int attesa_ms);

// The codes of one key: one or two of them, none when the input ended before
// the key began.
struct Codici {
  std::array<int, 2> codice{};
  int quanti = 0;
};

// How an ESC that something follows is read.  From a terminal (TEMPI) what
// comes within ATTESA_SEQUENZA_MS belongs to the key: an escape sequence, or
// Alt with the byte.  From a pipe or a file (FLUSSO) the bytes come together
// whatever their timing, so only "ESC [" and "ESC O" begin a sequence, and
// any other byte after ESC is a key of its own.
enum class RegolaEsc { TEMPI, FLUSSO };

// Reads the bytes of one key from `prossimo` and turns them into its codes.
Codici DecodificaTasto(Sorgente prossimo, RegolaEsc regola = RegolaEsc::TEMPI);

// Forgets the second code of a key not yet handed out, and a byte read after
// an ESC and kept for the next key.
void SvuotaCoda();

// ===================================================================
// The driver (driver.cpp)
// ===================================================================

// What LeggiTasto, Termina and Annuncia ask of whatever shows the screen and
// gives the keys: the real terminal (terminale.cpp), the web page (web.cpp) or the
// tests' scripted run (script.cpp).  Each one's start installs it.
struct Driver {
  // Shows the model, before each key is awaited.
  void (*mostra)();
  // The next byte of input, within a wait or without one (a Sorgente).
  Sorgente byte;
  // How an ESC that something follows is read, for the key about to be read.
  RegolaEsc (*regola)();
  // Ends the program with `stato`; it never returns.
  void (*termina)(int stato);
  // What the program tells of its game (Annuncia); the strings live only
  // for the call.
  void (*annuncia)(const Annuncio& annuncio);
};

// The announcements of a driver that takes no notice of them.
void NonAnnuncia(const Annuncio& annuncio);

// Until a start installs its own, the driver shows nothing, has no input
// and ends the program by exit().
void InstallaDriver(const Driver& driver);
const Driver& DriverInstallato();

}  // namespace console::interno
