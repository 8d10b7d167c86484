// The stepper program: the command line and the position, then the console
// (the real terminal, or the web page) and the turn loop.
#include <iostream>

#include "console/console.h"
#include "stepper/opzioni.h"
#include "stepper/turno.h"

int main(int argc, char** argv) {
  const opzioni::Avvio avvio = opzioni::Prepara(stepper::programma, argc, argv, std::cout, std::cerr);
  if (avvio.stato != opzioni::PROSEGUI) return avvio.stato;
  console::ApriConsole(argv[0]);
  return stepper::Gioca(avvio.lato);
}
