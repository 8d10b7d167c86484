// Runs the stepper from its command line on scripted keys and checks, after
// the command line and at every key it reads, that the position is sound.
// Shared by the fuzzers and the soak run.
#pragma once

#include <string>
#include <vector>

#include "fen/fen.h"
#include "opzioni/opzioni.h"

namespace stepper::controllo {

// "" when board and posizione agree and captured pieces are nowhere.
std::string Incoerenza();

// Runs a whole generation of each side from where things stand (the generator
// state saved and put back around it) and tells whether it restored the board.
std::string GenerazioniRipristinano();

// "" when the model holds the pieces of `descrizione` on their squares, and
// nothing else.
std::string DiversaDa(const fen::Descrizione& descrizione);

// From program start, the command line `argomenti` (after the program's name)
// read by the program's own opzioni::Prepara: what it writes is checked as
// prova_fuzz::ControllaAvvio does, and a position it puts in place as at every
// key.  With uscita_piena, standard output takes nothing (a full disk).  A
// failure aborts with a message.
opzioni::Avvio Prepara(const std::vector<std::string>& argomenti, bool uscita_piena = false);

// Prepara, then the turn loop from its position with the keys of `blocchi`;
// every check runs at every key read where the position has changed since the
// last check.  Returns the exit status the program would have had (3: input
// ended).
int Esegui(const std::vector<std::string>& argomenti, std::vector<std::string> blocchi);
// The same from the starting position.
int Esegui(std::vector<std::string> blocchi);

// Keys read by every Esegui so far.
long TastiLetti();

}  // namespace stepper::controllo
