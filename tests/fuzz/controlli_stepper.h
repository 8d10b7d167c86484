// Runs the stepper from program start on scripted keys and checks, at every
// key it reads, that the position is sound.  Shared by the fuzzer and the
// soak run.
#pragma once

#include <string>
#include <vector>

namespace stepper::controllo {

// "" when board and posizione agree and captured pieces are nowhere.
std::string Incoerenza();

// Runs a whole generation of each side from where things stand (the generator
// state saved and put back around it) and tells whether it restored the board.
std::string GenerazioniRipristinano();

// From program start, with the keys of `blocchi`; every check runs at every
// key read and a failure aborts with a message.  Returns the exit status the
// program would have had (3: input ended).
int Esegui(std::vector<std::string> blocchi);

// Keys read by every Esegui so far.
long TastiLetti();

}  // namespace stepper::controllo
