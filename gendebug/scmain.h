// The debugger's interactive side: the main loop and the move entry.
#pragma once

#include <cstdint>

namespace gendebug {

// Resets the position, then lets White and Black move in turn; after each pair
// of moves ESC ends the loop.  Returns 0, the program's exit status.
int main();

// The same loop from the position in place, primo (BIANCO or NERO) moving
// first: from Black, Black's move and the pause open the game.
int Gioca(std::int16_t primo);

// One side's move (colore 0 White, 16 Black): typed, searched for among the
// generated moves and confirmed; returns with the move made on the board.
void MossaGiocatore(std::int16_t colore);

// 1 when the character, lower-cased, is not a rank digit '1'-'8', else 0.
std::int16_t not_18(signed char carattere);
// 1 when the character, lower-cased, is not a file letter 'a'-'h', else 0.
std::int16_t not_ah(signed char carattere);

}  // namespace gendebug
