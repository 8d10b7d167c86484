// Counting move sequences with the generator: every move is made on the board
// by the generator and taken back by its next call; a deeper level pauses the
// generation with SalvaCursore, runs the other side's and restores the cursor.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "perft/conteggio/lavoro.h"

namespace perft {

// Standard legal perft, or every move the generator produces.
enum class Regole { legali, pseudolegali };

// The count of move sequences of length profondita (1 or more) from the
// position in the model, lato (gendebug::BIANCO or NERO) to move.  The
// position is as before when it returns.
std::uint64_t Conta(int profondita, std::int16_t lato, Regole regole);

// A guess of Conta(profondita, lato, Regole::legali) from the first two plies
// alone (the second ply's count times its growth over the first, once for
// each ply more), which costs a generation for each move of the first: within
// a few times the count, enough to choose how to count it.
std::uint64_t StimaFoglie(int profondita, std::int16_t lato);

// The same count, split by the first move.
struct Ramo {
  std::string mossa;  // coordinate notation: e2e4, e1g1, a7a8q
  std::uint64_t conteggio;
  friend bool operator==(const Ramo&, const Ramo&) = default;
};
// Called with each line of a split as soon as it and every line before it
// are counted, in the generator's order.  When it throws, the count stops
// there, with the model and the cursor as before it.
using RamoPronto = std::function<void(const Ramo&)>;
std::vector<Ramo> Dividi(int profondita, std::int16_t lato, Regole regole, const RamoPronto& pronto = {});

// The work behind a legal count (lavoro.h).
Lavoro ContaLavoro(int profondita, std::int16_t lato);
// The same walk for either rule; with contamosse false, mosse_fatte stays 0
// and the walk runs as fast as Conta.
Lavoro ContaLavoro(int profondita, std::int16_t lato, Regole regole, bool contamosse);

// The last ply of a count: the moves of lato from the position in the model
// (with legali, the legal ones), and the moves the generator made.  The
// cursor is left as the generation ends it, for the caller to put back.
template <bool legali, bool contamosse>
Lavoro ContaUltimoPly(std::int16_t lato);
extern template Lavoro ContaUltimoPly<true, true>(std::int16_t lato);
extern template Lavoro ContaUltimoPly<true, false>(std::int16_t lato);
extern template Lavoro ContaUltimoPly<false, true>(std::int16_t lato);
extern template Lavoro ContaUltimoPly<false, false>(std::int16_t lato);

// Plays the space-separated moves from the position in the model, lato to
// move, and returns the side to move after them.  Throws fen::MossaIllegibile
// for a move that is not in coordinate notation, Errore for one that the
// generator does not produce or (with Regole::legali) that is illegal.
std::int16_t GiocaMosse(std::string_view mosse, std::int16_t lato, Regole regole);

}  // namespace perft
