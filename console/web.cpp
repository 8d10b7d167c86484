// The console in a web page: the driver that takes the terminal's place in the
// WebAssembly build.  The screen model is shown by handing all its cells to
// the page, which redraws the ones that changed; keys come from the page as
// blocks of the bytes a terminal would send, one block per keyboard event;
// what the program tells of its game goes to the page as it is told.
// The wait for a block suspends the program (emscripten's ASYNCIFY) until the
// page has one, so the programs keep their blocking key read.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "console/console.h"
#include "console/interno.h"
#include "console/web.h"

// The page's side, in console/web.js.
extern "C" {
// Shows the screen: `quante` (COLONNE * RIGHE) cells, row by row, each the
// cell's Unicode glyph with WEB_ALTA set for high intensity; the cursor
// counted from 1.
void web_disegna(const std::uint32_t* celle, int quante, int colonna, int riga);
// Waits, suspending the program, until the page has a block of key bytes;
// returns its length (never 0).
int web_attendi_blocco();
// Copies the block just announced by web_attendi_blocco.
void web_copia_blocco(unsigned char* destinazione);
// The keys the page's address holds, read before any typed key as a pipe's
// bytes are: their length, and a copy of them.
int web_lunghezza_iniziale();
void web_copia_iniziale(unsigned char* destinazione);
// The program has ended with `stato`; this call never returns to it.
void web_fine(int stato);
// What the program tells of its game (console::Annuncia): the phase's and
// the side's names, then the move, the keys typed and the FEN, each valid
// for the call only.
void web_annuncia(const char* fase, const char* lato, const char* mossa, const char* battuti, const char* fen);
}

namespace console {

namespace {

std::array<std::uint32_t, COLONNE * RIGHE> celle{};

// The block being read and the next byte in it; `iniziale` while it is the
// address's keys.
std::string blocco;
std::size_t posizione = 0;
bool iniziale = false;

// Shows the model: every cell to the page.
void DisegnaNellaPagina() {
  const Schermata& modello = Schermo();
  for (std::size_t i = 0; i < celle.size(); ++i) {
    const Cella& cella = modello.celle[i];
    celle[i] = interno::unicode437[cella.carattere] | (cella.alta ? WEB_ALTA : 0);
  }
  web_disegna(celle.data(), static_cast<int>(celle.size()), modello.colonna, modello.riga);
}

// A block's bytes are all there at once and a limited wait at its end runs
// out at once, so that an ESC alone in a block is the ESC key without the
// escape timeout; only a wait without limit waits for the next block.
int ByteDellaPagina(int attesa_ms) {
  if (posizione < blocco.size()) return static_cast<unsigned char>(blocco[posizione++]);
  if (attesa_ms != interno::ATTESA_INFINITA) return interno::NESSUN_BYTE;
  const int lunghezza = web_attendi_blocco();
  blocco.assign(static_cast<std::size_t>(lunghezza), '\0');
  web_copia_blocco(reinterpret_cast<unsigned char*>(blocco.data()));
  posizione = 0;
  iniziale = false;
  return static_cast<unsigned char>(blocco[posizione++]);
}

// The address's keys come together, as from a pipe; a typed key is read as
// a terminal's, by its timing.
interno::RegolaEsc RegolaDellaPagina() {
  return iniziale && posizione < blocco.size() ? interno::RegolaEsc::FLUSSO : interno::RegolaEsc::TEMPI;
}

// The last screen stays on the page.  The page never ends its input; should
// it, the program ends with stati::FLUSSO_INTERROTTO as a terminal's would.
void FineNellaPagina(int stato) {
  DisegnaNellaPagina();
  web_fine(stato);
}

void AnnunciaNellaPagina(const Annuncio& a) {
  web_annuncia(WEB_FASI[static_cast<std::size_t>(a.fase)], a.nero ? WEB_NERO : WEB_BIANCO, a.mossa, a.battuti,
               a.fen);
}

constexpr interno::Driver driverpagina = {DisegnaNellaPagina, ByteDellaPagina, RegolaDellaPagina, FineNellaPagina,
                                          AnnunciaNellaPagina};

}  // namespace

// The program's name is for its lines on a terminal's standard error; in the
// page those lines are shown as the program writes them.
void ApriConsole(const char*) {
  blocco.assign(static_cast<std::size_t>(web_lunghezza_iniziale()), '\0');
  web_copia_iniziale(reinterpret_cast<unsigned char*>(blocco.data()));
  posizione = 0;
  iniziale = true;
  interno::InstallaDriver(driverpagina);
}

}  // namespace console
