// The stepper's position model written from a FEN, with its own tables and
// type codes, and read back as one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "fen/fen.h"

namespace stepper {

// Puts the described position into the board, posizione and tipo: the kings
// 0 and 16 (the lowest number of each side, where the walk of a side ends),
// every other piece on a free number of its side, its usual one where that
// is free (the number it starts with when it stands on its starting square,
// a pawn the number of its file), and each piece with the type it shows, so
// that a promoted piece moves as one.  Numbers left over are captured
// pieces.  The castling rights, the en passant square and the counters have
// nothing to go into: the stepper has no castling and no en passant.
// Returns the side to move, BIANCO or NERO.
std::int16_t ScriviPosizione(const fen::Descrizione& descrizione);

// fen::Leggi, then ScriviPosizione.  Throws fen::Errore, leaving the model as
// it was, when the FEN is not valid.
std::int16_t CaricaFen(std::string_view testo);

// The board as a FEN of six fields, with lato (BIANCO or NERO) to move and
// the counters given: the model has no castling and no en passant, so both
// fields are "-".
std::string ScriviFen(std::int16_t lato, std::uint32_t semimosse, std::uint32_t mossa);

}  // namespace stepper
