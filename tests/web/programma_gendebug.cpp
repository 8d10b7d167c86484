// gendebug or gendebug-b (by the texts linked and NOME_PROGRAMMA) for the
// screen tests.
#include "gendebug/opzioni.h"
#include "gendebug/scmain.h"
#include "tests/gendebug/fixture.h"
#include "tests/web/programma.h"

namespace prova_web {

const char* const nomeprogramma = NOME_PROGRAMMA;

void RiportaAllAvvio() { gendebug::prova::Inizio(); }

const opzioni::Programma& Opzioni() { return gendebug::programma; }

int Gioca(std::int16_t primo) { return gendebug::Gioca(primo); }

}  // namespace prova_web
