// The stepper's turn loop: White and Black in turn step through their moves
// and play the one shown.
#pragma once

#include <cstdint>

namespace stepper {

// colore + 16 for the side whose turn it is: 16 White, 32 Black.
extern std::int16_t ultimopezzo;

// The program: pairs of turns until ESC at the "ESCAPE PER FINIRE" pause.
// Returns the exit status, 0.
int main();

// The same loop from the position in place, primo (BIANCO or NERO) moving
// first: from Black, Black's turn and the pause open the game.
int Gioca(std::int16_t primo);

// One side's turn (colore 0 White, 16 Black): SPACE shows the next move, "m"
// ends the turn with the move shown left on the board, any other key draws
// the same screen again.
void MossaGiocatore(std::int16_t colore);

// Every piece of program state back to program start, so that the program can
// run again in the same process.
void RiportaAllAvvio();

}  // namespace stepper
