#include "tests/console/disegno_prova.h"

#include <cstdio>

#include "console/console.h"

namespace prova {

namespace {

constexpr int QUANTI_ULTIMI = 4;
int letti = 0;
int ultimi[QUANTI_ULTIMI] = {};

}  // namespace

void Disegna() {
  using namespace console;
  letti = 0;
  Cursore(1, 1);
  AltaIntensita();
  Scrivi("Prova del terminale   \n\r");  // bold blanks at the end of the row
  BassaIntensita();
  // Every line glyph and the middle dot, one bright cell inside.
  Scrivi("%c%c%c%c%c%c%c%c%c\n\r", 0xDA, 0xC4, 0xC4, 0xC4, 0xC2, 0xC4, 0xC4, 0xC4, 0xBF);
  Scrivi("%c %c %c ", 0xB3, 0xFA, 0xB3);
  AltaIntensita();
  Scrivi("x");
  BassaIntensita();
  Scrivi(" %c\n\r", 0xB3);
  Scrivi("%c%c%c%c%c%c%c%c%c\n\r", 0xC3, 0xC4, 0xC4, 0xC4, 0xC5, 0xC4, 0xC4, 0xC4, 0xB4);
  Scrivi("%c %c %c %c %c\n\r", 0xB3, 0xFA, 0xB3, 0xFA, 0xB3);
  Scrivi("%c%c%c%c%c%c%c%c%c\n\r", 0xC0, 0xC4, 0xC4, 0xC4, 0xC1, 0xC4, 0xC4, 0xC4, 0xD9);
  // The ASCII letters that the line-drawing set redefines stay letters.
  Scrivi("\n\rascii: qxlkmjtuvwn~`_ fine\n\r");
  Scrivi("basso ");
  AltaIntensita();
  Scrivi("ALTO");
  BassaIntensita();
  Scrivi(" basso\n\r");
  // A code page 437 byte without a line-drawing equivalent.
  Scrivi("accento: caff%c\n\r", 0x82);
  // Wraps from column 80 of row 11 to row 12.
  Cursore(1, 11);
  for (int i = 0; i < 9; ++i) Scrivi("%d123456789", i);
  Scrivi("fine");
  Cursore(1, 22);
  Scrivi("codici letti: 0");
  Cursore(1, 23);
  Scrivi("ultimi:");
}

void Registra(int codice) {
  ++letti;
  for (int i = 0; i + 1 < QUANTI_ULTIMI; ++i) ultimi[i] = ultimi[i + 1];
  ultimi[QUANTI_ULTIMI - 1] = codice;
  char testo[8 * QUANTI_ULTIMI] = "";
  int lunghezza = 0;
  for (int i = QUANTI_ULTIMI - (letti < QUANTI_ULTIMI ? letti : QUANTI_ULTIMI); i < QUANTI_ULTIMI; ++i)
    lunghezza += std::snprintf(testo + lunghezza, sizeof testo - static_cast<unsigned>(lunghezza), " %d", ultimi[i]);
  console::Cursore(1, 22);
  console::Scrivi("codici letti: %d", letti);
  console::Cursore(1, 23);
  // Padded so that a shorter record covers a longer one.
  console::Scrivi("ultimi:%-20s", testo);
}

}  // namespace prova
