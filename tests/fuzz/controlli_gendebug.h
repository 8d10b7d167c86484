// Runs the debugger from its command line on scripted keys and checks, after
// the command line and at every key it reads, that the position is sound.
// Shared by the fuzzers and the soak run.
#pragma once

#include <string>
#include <vector>

#include "fen/fen.h"
#include "opzioni/opzioni.h"

namespace gendebug::controllo {

// "" when the position holds together: board and posizione agree, captured
// pieces are nowhere, and each side's material has grown, since the position
// was put in place, by what it has taken plus what its promotions gained.
std::string Incoerenza();

// Runs, from where things stand, the whole generation that the program could
// run next (the cursor saved and put back around it) and tells whether it
// restored everything: with a move on the board (at the confirmation and at
// the pause) that is the other side's, otherwise the side to move's.
std::string GenerazioneRipristina(bool mossa_fatta);

// "" when the model holds the pieces of `descrizione` on their squares, and
// nothing else.
std::string DiversaDa(const fen::Descrizione& descrizione);

// From program start, the command line `argomenti` (after the program's name)
// read by the program's own opzioni::Prepara: what it writes is checked as
// prova_fuzz::ControllaAvvio does, and a position it puts in place as at every
// key.  With uscita_piena, standard output takes nothing (a full disk).  A
// failure aborts with a message.
opzioni::Avvio Prepara(const std::vector<std::string>& argomenti, bool uscita_piena = false);

// Prepara, then the program's loop from its position with the keys of
// `blocchi` (each block arrives at once).  At every key read where the model
// has changed since the last check, the position is checked (Incoerenza);
// where the model or the side it is run for has, a whole generation is run
// (GenerazioneRipristina).
// Returns the exit status the program would have had (3: input ended).
int Esegui(const std::vector<std::string>& argomenti, std::vector<std::string> blocchi);
// The same from the starting position.
int Esegui(std::vector<std::string> blocchi);

// Keys read by every Esegui so far.
long TastiLetti();

}  // namespace gendebug::controllo
