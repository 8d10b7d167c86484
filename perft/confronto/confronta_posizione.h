// The positions of a comparison's walk: the given FEN with moves played in
// the model, with the halfmove and fullmove counters carried through the
// moves for gendebug::ScriviFen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace perft {

struct Raggiunta {
  std::int16_t lato;         // the side to move
  std::uint32_t semimosse;   // halfmoves since the last capture or pawn move
  std::uint32_t mossa;       // the fullmove number
};

// Loads fen into the model and plays mosse (each legal, coordinate
// notation).  Throws what perft's own loading and playing throw: the FEN's
// and a move's reader errors from fen/, Errore for a move it cannot play.
Raggiunta Raggiungi(std::string_view fen, const std::vector<std::string>& mosse);

// The FEN written for an address: every byte but letters, digits, '/' and
// "-._~" percent-encoded.
std::string PerIndirizzo(std::string_view testo);

}  // namespace perft
