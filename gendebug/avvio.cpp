// The programs' entry point: the real terminal, then the debugger's main loop.
#include "console/console.h"
#include "gendebug/scmain_ingresso.h"

int main(int, char** argv) {
  console::ApriTerminale(argv[0]);
  return gendebug::main();
}
