// The stepper's move generator: one side's pseudo-legal moves, one per call,
// each made on the board and taken back by the next call.  No castling, no en
// passant, no promotion; pawns try their pushes before their captures.
//
// A call returns -1 with a move made: scacchiera and posizione then agree and
// show one move, pezzoattuale from posizioneiniziale to posizioneattuale, the
// piece it took (catturato, unless VUOTO) having posizione PRESO.  A call
// returns 0 when the side is exhausted, board and posizione then exactly as
// when PrimaMossa was called.
#pragma once

#include <cstdint>

namespace stepper {

using Generatore = std::int16_t (*)();

inline constexpr std::int16_t MOSSA_FATTA = -1;
inline constexpr std::int16_t ESAURITO = 0;

// The generator state.  The panel reads it; only the generator writes it.
extern Generatore ProssimaMossa;  // the continuation for the next move
extern Generatore Funzione;       // the first-move function chosen last
extern std::int16_t pezzoattuale;
extern std::int16_t tipoattuale;  // type of the piece the side was started with
extern std::int16_t mossaattuale;
extern std::int16_t posizioneiniziale;
extern std::int16_t posizioneattuale;
extern std::int16_t deltaattuale;
extern std::int16_t nuovaposizione;
extern std::int16_t catturato;
extern std::int16_t pezzopreso;
extern std::int16_t mosso;  // -1 once the current piece has made a move

// Starts the side whose pieces lie below primopezzo (16 White, 32 Black) and
// makes its first move.  0 when the side has no move at all, board unchanged.
//
// The walk from piece to piece never leaves the side: when it reaches the
// side's king and finds it captured, the side is over, with pezzoattuale the
// king's number and posizioneiniziale PRESO.
std::int16_t PrimaMossa(std::int16_t primopezzo);

// Puts the generator state back to program start: every variable 0 and both
// function holders empty.
void AzzeraGeneratore();

}  // namespace stepper
