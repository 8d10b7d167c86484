// A file of positions with their known counts, in the field's EPD perft
// form: one position a line, "FEN ;D1 20 ;D2 400 ;D3 8902" (fields
// separated by ';', each count a depth after D and the number of move
// sequences), blank lines and lines starting with '#' passed over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace perft {

struct ConteggioNoto {
  int profondita;
  std::uint64_t sequenze;
};

struct RigaEpd {
  std::size_t numero;  // the line in the file, from 1
  std::string fen;
  std::vector<ConteggioNoto> conteggi;  // in the file's order
};

// Every position of testo, each FEN loaded once to check it (the model then
// holds the last).  Throws Errore naming the first bad line: a FEN that
// perft refuses (the side not to move in check included), a field that is
// not "D<depth> <count>", a depth outside 1 to 30 or given twice, a line
// with no count, or a text with no position at all.
std::vector<RigaEpd> LeggiEpd(std::string_view testo);

}  // namespace perft
