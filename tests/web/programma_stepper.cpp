// The stepper for the screen tests.
#include "stepper/opzioni.h"
#include "stepper/turno.h"
#include "tests/web/programma.h"

namespace prova_web {

const char* const nomeprogramma = "stepper";

void RiportaAllAvvio() { stepper::RiportaAllAvvio(); }

const opzioni::Programma& Opzioni() { return stepper::programma; }

int Gioca(std::int16_t primo) { return stepper::Gioca(primo); }

}  // namespace prova_web
