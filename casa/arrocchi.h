// The four castlings on the 0x88 board: the squares the king and the rook
// leave and reach, and the letter a FEN gives each right.  Every part that
// reads a castling right, writes one or tells a castling from a king's move
// takes the squares from here.
#pragma once

#include <array>
#include <cstdint>

#include "casa/casa.h"

namespace casa {

struct Arrocco {
  char lettera;             // its right in a FEN: K, Q, k or q
  std::int16_t re;          // the king's square
  std::int16_t re_dopo;     // where the king goes, two files towards the rook
  std::int16_t torre;       // the rook's corner
  std::int16_t torre_dopo;  // where the rook goes, the square the king passes over
};

inline constexpr Arrocco CORTO_BIANCO = {'K', Casa(0, 4), Casa(0, 6), Casa(0, 7), Casa(0, 5)};
inline constexpr Arrocco LUNGO_BIANCO = {'Q', Casa(0, 4), Casa(0, 2), Casa(0, 0), Casa(0, 3)};
inline constexpr Arrocco CORTO_NERO = {'k', Casa(7, 4), Casa(7, 6), Casa(7, 7), Casa(7, 5)};
inline constexpr Arrocco LUNGO_NERO = {'q', Casa(7, 4), Casa(7, 2), Casa(7, 0), Casa(7, 3)};

// In the order of a FEN's castling field.
inline constexpr std::array<Arrocco, 4> ARROCCHI = {CORTO_BIANCO, LUNGO_BIANCO, CORTO_NERO, LUNGO_NERO};

// The castling of White or Black (nero) towards the h-file (corto) or the a-file.
constexpr const Arrocco& ArroccoDi(bool nero, bool corto) { return ARROCCHI[(nero ? 2 : 0) + (corto ? 0 : 1)]; }

}  // namespace casa
