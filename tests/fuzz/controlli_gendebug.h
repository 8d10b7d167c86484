// Runs the debugger from program start on scripted keys and checks, at every
// key it reads, that the position is sound.  Shared by the fuzzer and the
// soak run.
#pragma once

#include <string>
#include <vector>

namespace gendebug::controllo {

// "" when the position holds together: board and posizione agree, captured
// pieces are nowhere, and each side's material is what it has taken plus
// what its promotions gained.
std::string Incoerenza();

// Runs, from where things stand, the whole generation that the program could
// run next (the cursor saved and put back around it) and tells whether it
// restored everything: with a move on the board (at the confirmation and at
// the pause) that is the other side's, otherwise the side to move's.
std::string GenerazioneRipristina(bool mossa_fatta);

// From program start, with the keys of `blocchi` (each block arrives at once).
// Every check runs at every key read; a failure aborts with a message.
// Returns the exit status the program would have had (3: input ended).
int Esegui(std::vector<std::string> blocchi);

// Keys read by every Esegui so far.
long TastiLetti();

}  // namespace gendebug::controllo
