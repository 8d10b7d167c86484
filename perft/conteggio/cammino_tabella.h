// The walk over the table of counts already made: the count below a position,
// with each position that has enough plies still to count looked up first and
// its count stored after.
#pragma once

#include <cstdint>

#include "perft/conteggio/conta.h"

namespace perft {

// Positions with this many plies still to count, or more, are looked up in
// the table and stored in it; a smaller count costs less than the lookup's
// trip to memory.
inline constexpr int PROFONDITA_MINIMA_TABELLA = 2;

// The count below the position in the model, lato to move, with the table
// when tabella (the table must then be created); ContaLavoro's walk without.
// The model and the cursor are as before when it returns.
Lavoro ContaConTabella(int profondita, std::int16_t lato, Regole regole, bool contamosse, bool tabella);

}  // namespace perft
