// A move as text, in coordinate notation: "e2e4", a promotion with the letter
// of its piece, "a7a8q".  Squares are 0x88 codes (casa/casa.h).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace fen {

// A move that is not in coordinate notation.
class MossaIllegibile : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct MossaScritta {
  std::int16_t da;
  std::int16_t a;
  char promozione;  // 'q', 'r', 'b' or 'n'; 0 for none
  friend bool operator==(const MossaScritta&, const MossaScritta&) = default;
};

// "e2e4" or "e7e8q" (the letter in either case).  Throws MossaIllegibile,
// whose message names the move, for anything else.
MossaScritta LeggiMossa(std::string_view testo);

}  // namespace fen
