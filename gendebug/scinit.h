// The reset of the position and the drawing of the board.
#pragma once

namespace gendebug {

// Puts the starting position in place.
void RiponiScacchiera();

// Draws rows 1 to 21: header, board, piece table and the message line.
void DisegnaScacchiera(const char* messaggio);

}  // namespace gendebug
