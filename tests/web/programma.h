// The program a test binary of this folder runs through the scripted console:
// each binary links one of the three, with its texts.
#pragma once

#include <cstdint>

#include "opzioni/opzioni.h"

namespace prova_web {

// "gendebug", "gendebug-b" or "stepper", as the page names it.
extern const char* const nomeprogramma;

// Every piece of the program's state back to program start.
void RiportaAllAvvio();

// What the program does with --fen and --mosse.
const opzioni::Programma& Opzioni();

// The program's loop from the side `primo`; it returns, or throws as the
// scripted console does.
int Gioca(std::int16_t primo);

}  // namespace prova_web
