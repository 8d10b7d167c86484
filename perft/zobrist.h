// Zobrist keys of the position in the model: one 64-bit key for everything
// that decides which moves follow, so that the count below a position can be
// looked up by its key.
#pragma once

#include <cstdint>

#include "perft/conta.h"

namespace perft {

// The key of the position now in the model with lato (gendebug::BIANCO or
// NERO) to move and enpassant the square its next generation will hand over
// (gendebug::NESSUNA_CASA for none).  It takes in the type on each square (a
// promoted pawn by its new type), the side to move, the en passant square and
// each castling that the move counters still allow; the piece numbers do not
// count, so two move orders that reach the same position give the same key.
// Legal and pseudo-legal counts have keys of their own.
// Between generations only: while a generation of the side to move is under
// way, the counters of its king and rooks are raised.
std::uint64_t ChiaveZobrist(std::int16_t lato, std::int16_t enpassant, Regole regole);

}  // namespace perft
