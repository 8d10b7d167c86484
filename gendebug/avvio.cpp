// The programs' entry point: the command line and the position, then the
// console (the real terminal, or the web page) and the debugger's main loop.
#include <iostream>

#include "console/console.h"
#include "gendebug/opzioni.h"
#include "gendebug/scmain.h"

int main(int argc, char** argv) {
  const opzioni::Avvio avvio = opzioni::Prepara(gendebug::programma, argc, argv, std::cout, std::cerr);
  if (avvio.stato != opzioni::PROSEGUI) return avvio.stato;
  console::ApriConsole(argv[0]);
  return gendebug::Gioca(avvio.lato);
}
