// The turn loop.  The screen is cleared once per pair of turns, before
// White's; every other drawing goes over the previous one.
#include "stepper/turno.h"

#include <string>

#include "console/console.h"
#include "stati/stati.h"
#include "stepper/cronaca.h"
#include "stepper/disegno.h"
#include "stepper/generatore.h"
#include "stepper/posizione.h"

namespace stepper {

std::int16_t ultimopezzo = 0;

namespace {
constexpr int GIOCA = 'm';  // lower case only
}  // namespace

void MossaGiocatore(std::int16_t colore) {
  ultimopezzo = static_cast<std::int16_t>(colore + PEZZI_PER_PARTE);
  const std::string prima = PrimaDellaMossa(colore);
  for (;;) {
    // The side (again) from its first move; the restored board of an
    // exhausted side is never shown.
    const std::int16_t avvio = PrimaMossa(ultimopezzo);
    for (;;) {
      Show("MOSSA");
      AnnunciaTurno(colore, avvio != ESAURITO, prima);
      const int tasto = console::LeggiTasto();
      if (tasto == GIOCA) {
        AnnunciaGiocata(colore, avvio != ESAURITO);
        return;
      }
      if (tasto != console::SPAZIO) continue;
      // With no move at all there is nothing to step: start again.
      if (avvio == ESAURITO) break;
      if (ProssimaMossa() == ESAURITO) break;
    }
  }
}

int main() {
  RiponiScacchiera();
  PartitaDa(0, 1);
  return Gioca(BIANCO);
}

int Gioca(std::int16_t primo) {
  // With Black to move the game opens with Black's turn and the pause.
  bool bianco = primo == BIANCO;
  do {
    console::PulisciSchermo();
    if (bianco) MossaGiocatore(BIANCO);
    bianco = true;
    MossaGiocatore(NERO);
    Show("ESCAPE PER FINIRE");
    AnnunciaPausa();
  } while (console::LeggiTasto() != console::ESC);
  return stati::OK;
}

void RiportaAllAvvio() {
  AzzeraPosizione();
  AzzeraGeneratore();
  PartitaDa(0, 1);
  ultimopezzo = 0;
}

}  // namespace stepper
