// The words of a FEN or of a list of moves: what lies between runs of blanks.
#pragma once

#include <string_view>
#include <vector>

namespace fen {

// The blanks that separate the fields of a FEN and the moves of a list, so
// that a text read from a file with CRLF line ends splits the same way.
constexpr bool Spazio(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::vector<std::string_view> Parole(std::string_view testo);

}  // namespace fen
