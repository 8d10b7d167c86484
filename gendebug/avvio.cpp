// The programs' entry point: the real terminal, then the debugger's main loop.
#include "console/console.h"
#include "gendebug/scmain_ingresso.h"

int main() {
  console::ApriTerminale();
  return gendebug::main();
}
