// The reset of the position and the drawing of the board.
#include "gendebug/scinit.h"

#include "console/console.h"
#include "gendebug/scmain.h"
#include "gendebug/scmove.h"

namespace gendebug {

void RiponiScacchiera() {
  SetEnPassantIn(NESSUNA_CASA);
  SetEnPassantOut(NESSUNA_CASA);
  valore_materiale[NERO] = 0;
  valore_materiale[BIANCO] = 0;
  for (std::int16_t r = 0; r < 8; ++r) {
    for (std::int16_t f = 0; f < 8; ++f) {
      const std::int16_t s = static_cast<std::int16_t>(16 * r + f);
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

// DisegnaScacchiera follows below.

}  // namespace gendebug
