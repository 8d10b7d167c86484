// The FEN's two move counters, carried through the moves a program plays
// after the position it started from.
#pragma once

#include <cstdint>

namespace fen {

struct Contatori {
  std::uint32_t semimosse = 0;  // halfmoves since the last capture or pawn move
  std::uint32_t mossa = 1;      // the fullmove number

  // After a move of White or Black (`nero`) that captured or moved a pawn
  // (`azzera`), or did neither.
  void Dopo(bool azzera, bool nero) {
    semimosse = azzera ? 0 : semimosse + 1;
    if (nero) ++mossa;
  }
};

}  // namespace fen
