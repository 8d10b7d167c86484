// Zobrist keys of the position in the model: one 64-bit key for everything
// that decides which moves follow, so that the count below a position can be
// looked up by its key.  A walk computes the key of its root once and follows
// it from move to move: the key of the position a move leads to is its
// parent's key changed by what that one move changed.
#pragma once

#include <cstdint>

#include "gendebug/cursore.h"
#include "perft/conteggio/conta.h"

namespace perft {

// A position's key, with what the key of a child needs to know to take away
// what its move changed: which castlings the move counters allow (one bit
// each) and the en passant square the key holds (gendebug::NESSUNA_CASA for
// none).
struct Chiave {
  std::uint64_t zobrist;
  unsigned arrocchi;
  std::int16_t enpassant;
};

// The key of the position now in the model with lato (gendebug::BIANCO or
// NERO) to move and enpassant the square its next generation will hand over
// (gendebug::NESSUNA_CASA for none).  It takes in the type on each square (a
// promoted pawn by its new type), the side to move, the en passant square and
// each castling that the move counters still allow; the piece numbers do not
// count, so two move orders that reach the same position give the same key.
// Legal and pseudo-legal counts have keys of their own.
// Between generations only, or in the middle of the parent's generation for
// the position its move now made leads to: the counters of the piece whose
// moves are generated are raised, which is what that position's castlings are.
Chiave ChiaveCompleta(std::int16_t lato, std::int16_t enpassant, Regole regole);
inline std::uint64_t ChiaveZobrist(std::int16_t lato, std::int16_t enpassant, Regole regole) {
  return ChiaveCompleta(lato, enpassant, regole).zobrist;
}

// The key of the position that the move now made leads to, from the key of
// the position it was made in and mossa, the cursor just after the generator
// call that made it (gendebug::SalvaCursore()).  The same as ChiaveCompleta
// of that position, for a fraction of the work: the moved piece from its
// square to the new one (a promotion changes its type on the way), the piece
// taken (beside the target for en passant), the rook of a castling from its
// corner, the side to move, the en passant squares, the castlings lost.
Chiave ChiaveDopo(const Chiave& padre, const gendebug::CopiaCursore& mossa);

}  // namespace perft
