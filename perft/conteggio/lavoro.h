// The work behind a count: the sequences counted and the moves the generator
// made (and took back) to find them, illegal ones included.  What every walk
// of perft adds up, ply by ply.
#pragma once

#include <cstdint>

namespace perft {

struct Lavoro {
  std::uint64_t sequenze;
  std::uint64_t mosse_fatte;
};

}  // namespace perft
