// Test program for the terminal driver: draws a fixed screen, then writes
// every key code it reads.  A plain "q" ends through Termina(0), a plain "r"
// by returning from main.
#include "console/console.h"
#include "tests/console/disegno_prova.h"

int main(int, char** argv) {
  console::ApriConsole(argv[0]);
  prova::Disegna();
  bool esteso = false;  // the last code was the first half of an extended key
  for (;;) {
    const int codice = console::LeggiTasto();
    prova::Registra(codice);
    if (!esteso && codice == 'q') console::Termina(0);
    if (!esteso && codice == 'r') return 0;
    esteso = !esteso && codice == console::TASTO_ESTESO;
  }
}
