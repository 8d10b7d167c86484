// The stepper program: the real terminal, then the turn loop.
#include "console/console.h"
#include "stepper/turno.h"

int main() {
  console::ApriTerminale();
  return stepper::main();
}
