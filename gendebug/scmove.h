// The move generator: one pseudo-legal move per call, made on the board and
// taken back by the next call.  Its cursor is private to scmove.cpp.
#pragma once

#include <cstdint>

#include "casa/casa.h"

namespace gendebug {

// Every generator function: MOSSA_FATTA with a move made, ESAURITO when the
// side is exhausted.
using Generatore = std::int16_t (*)();
inline constexpr std::int16_t MOSSA_FATTA = -1;
inline constexpr std::int16_t ESAURITO = 0;

// The continuation: takes back the move now made and makes the next one.
extern Generatore ProssimaMossa;

// Starts the generation of the side below primopezzo (16 White, 32 Black).
std::int16_t PrimaMossa(std::int16_t primopezzo);

std::int16_t SetEnPassantIn(std::int16_t v);   // returns the old enpassant_in
std::int16_t SetEnPassantOut(std::int16_t v);  // returns the old enpassant_out
// The square the next PrimaMossa will hand over as enpassant_in.
inline std::int16_t EnPassantInArrivo() {
  const std::int16_t casa = SetEnPassantOut(casa::NESSUNA_CASA);
  SetEnPassantOut(casa);
  return casa;
}
// After a generation that ran to its 0: the en passant state as before
// PrimaMossa, so that the next PrimaMossa offers the same capture again.
// SetEnPassantOut(SetEnPassantIn(NESSUNA_CASA)).
void RipristinaEnPassant();
std::int16_t LeggiPosIniziale();
std::int16_t LeggiPosAttuale();

// The type-7 entry of the dispatch table: reports and ends the process.
[[noreturn]] std::int16_t ErroreInterno();

// The board drawing followed by the generator's state panel (rows 22-24).
void Show(const char* frase);

// Cursor back to program start: every variable 0, both function slots empty.
void AzzeraGeneratore();

}  // namespace gendebug
