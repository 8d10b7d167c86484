// The stepper program: the real terminal, then the turn loop.
#include "console/console.h"
#include "stepper/turno.h"

int main(int, char** argv) {
  console::ApriTerminale(argv[0]);
  return stepper::main();
}
