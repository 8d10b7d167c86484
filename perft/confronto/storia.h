// What the moves of a walk did that a reason can name: the move that took
// each castling's right away, and the double steps.  A reason read off the
// board alone can say that a right is missing; the moves say since when.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "casa/arrocchi.h"
#include "gendebug/scmain_dati.h"

namespace perft {

// A castling's place in casa::ARROCCHI: White's short and long, then Black's.
constexpr std::size_t IndiceArrocco(std::int16_t lato, bool corto) {
  return (lato == gendebug::BIANCO ? 0 : 2) + (corto ? 0 : 1);
}

struct DirittoPerso {
  enum class Quando : std::uint8_t { ancora, dalla_fen, con_mossa };
  Quando quando = Quando::ancora;
  std::string mossa;  // with_mossa: the move that took it
  std::string come;   // and what it did: "che ha preso la torre in h1"
};

struct PassoDoppio {
  std::string mossa;   // "f7f5"
  std::int16_t casa;   // the en passant square it left, f6
  bool dalla_fen;      // told by the FEN's en passant field, not played
  std::size_t dopo;    // how many moves were played after it
};

struct Storia {
  bool nota = false;  // built from the moves; a Storia{} knows nothing
  std::array<DirittoPerso, casa::ARROCCHI.size()> diritti;  // as casa::ARROCCHI
  std::vector<PassoDoppio> passi_doppi;  // oldest first
};

// Loads fen into the model and plays mosse as Raggiungi does, leaving the
// model in the same state, and notes what each move did to the castling
// rights and the en passant square.
Storia Ricostruisci(std::string_view fen, const std::vector<std::string>& mosse);

}  // namespace perft
