// The stepper's screen: the board with its piece table and message line, and
// the generator state panel below it.  Everything is written over the previous
// drawing from the top-left corner, in the console's normal attribute.
#pragma once

namespace stepper {

// The board, rank 7 at the top, with the table of the 32 pieces to its right
// and "*** messaggio ***" on row 19.
void DisegnaScacchiera(const char* messaggio);

// DisegnaScacchiera(frase), then the generator state on rows 20 to 22.
void Show(const char* frase);

}  // namespace stepper
