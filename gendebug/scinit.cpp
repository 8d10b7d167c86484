// The reset of the position and the drawing of the board.
#include "gendebug/scinit.h"

#include "casa/casa.h"
#include "console/console.h"
#include "gendebug/scmain_dati.h"
#include "gendebug/scmove.h"
#include "gendebug/testi.h"

namespace gendebug {

void RiponiScacchiera() {
  SetEnPassantIn(NESSUNA_CASA);
  SetEnPassantOut(NESSUNA_CASA);
  valore_materiale[NERO] = 0;
  valore_materiale[BIANCO] = 0;
  for (std::int16_t r = 0; r < 8; ++r) {
    for (std::int16_t f = 0; f < 8; ++f) {
      const std::int16_t s = casa::Casa(r, f);
      scacchiera[s] = scacchierainiziale[s];
      posizione[scacchierainiziale[s]] = s;
    }
  }
  for (int i = 0; i < NUMERO_PEZZI; ++i) {
    tipo[i] = tipoiniziale[i];
    valore[i] = valoreiniziale[tipoiniziale[i]];
    mosse[i] = (tipo[i] == TORRE || tipo[i] == RE) ? 0 : 1;
  }
}

// ===================================================================
// The board drawing
// ===================================================================

namespace {

// The letter of a piece by its type; the last entry is the middle dot of an
// empty square (code page 437 byte 0xFA).
constexpr char inizialib[9] = "rtacdoO\xFA";  // White: lower case, shown bright
constexpr char inizialin[9] = "RTACDoO\xFA";  // Black and VUOTO

// Switches to high intensity for a White piece and returns its letter.
unsigned char Iniziale(std::int16_t pezzo) {
  if (pezzo < 16) {
    console::AltaIntensita();
    return static_cast<unsigned char>(inizialib[tipo[pezzo]]);
  }
  return static_cast<unsigned char>(inizialin[tipo[pezzo]]);
}

}  // namespace

// Rows 1 to 21, drawn over whatever the screen holds: the header, the board
// with the rank rows and the border rows between them, the piece table on the
// border rows (four pieces each, 28-31 at the top down to 0-3 at the bottom),
// the file letters, and the message line.  Ends in column 80 of row 21.
void DisegnaScacchiera(const char* messaggio) {
  console::Cursore(1, 1);
  console::Scrivi("%s", intestazione);
  console::Scrivi("  \xDA\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xC2"
                  "\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xBF\n\r");
  for (std::int16_t linea = 7; linea >= 0; --linea) {
    console::Scrivi("%d ", linea + 1);
    for (std::int16_t colonna = 0; colonna < 8; ++colonna) {
      const std::int16_t pezzo = scacchiera[casa::Casa(linea, colonna)];
      console::Scrivi("\xB3 ");
      const unsigned char iniziale = Iniziale(pezzo);
      console::Scrivi("%c ", iniziale);
      console::BassaIntensita();
    }
    if (linea != 0) {
      console::Scrivi("\xB3 %d \n\r  \xC3\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC5\xC4\xC4\xC4"
                      "\xC5\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xB4   ",
                      linea);
    } else {
      console::Scrivi("\xB3 %d \n\r  \xC0\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xC1\xC4\xC4\xC4"
                      "\xC1\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xD9   ",
                      linea);
    }
    const std::int16_t ultimo = static_cast<std::int16_t>(4 * linea + 3);
    for (std::int16_t pezzo = static_cast<std::int16_t>(4 * linea); pezzo <= ultimo; ++pezzo) {
      const unsigned char iniziale = Iniziale(pezzo);
      console::Scrivi(" %c", iniziale);
      console::BassaIntensita();
      console::Scrivi("_%2x__%.2x ", pezzo, posizione[pezzo]);
    }
    console::Scrivi("\n\r");
  }
  // The file letters, then row 20 passed over.
  console::Scrivi("    a   b   c   d   e   f   g   h\n\r\n\r");
  console::AltaIntensita();
  console::Scrivi("__ %73s __", messaggio);
  console::BassaIntensita();
}

}  // namespace gendebug
