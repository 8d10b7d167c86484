// Random positions for a comparison: games of random legal moves from the
// start, drawn with a generator and a reduction written here, so that a seed
// gives the same positions with every compiler and standard library (the
// standard's distributions may differ between libraries).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace perft {

// SplitMix64: a 64-bit state advanced by a fixed odd step, each output the
// state mixed by two multiply-xorshift rounds.  Every seed is a good one.
class Casuale {
 public:
  explicit Casuale(std::uint64_t seme) : stato_(seme) {}
  std::uint64_t Prossimo();
  // A number from 0 to n - 1 (n at least 1), each as likely as the others.
  std::uint64_t Sotto(std::uint64_t n);

 private:
  std::uint64_t stato_;
};

// The longest game drawn, in plies: long enough for most games to reach an
// endgame.
inline constexpr int PARTITA_MASSIMA = 300;

// A game from the starting position of random legal moves of our generator:
// its length drawn from 0 to PARTITA_MASSIMA plies, each move drawn among
// the legal ones, in the generator's order; it ends earlier at a mate or a
// stalemate.  The moves in coordinate notation; the model is left holding
// the position they reach.
std::vector<std::string> PartitaCasuale(Casuale& casuale);

}  // namespace perft
