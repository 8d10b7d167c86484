// The position model: the board and the per-piece arrays, and their reset.
#include "stepper/posizione.h"

namespace stepper {

// Holds the board and the per-piece arrays, which index each other: a square gives a piece number,
// and that number gives the square back.
std::array<std::int16_t, CASE_SCACCHIERA> scacchiera = dettaglio::TuttoVuoto();
std::array<std::int16_t, NUMERO_PEZZI> tipo = {};
std::array<std::int16_t, NUMERO_PEZZI> posizione = {};

void RiponiScacchiera() {
  for (int traversa = 0; traversa < 8; ++traversa) {
    for (int colonna = 0; colonna < 8; ++colonna) {
      const std::int16_t codice = casa::Casa(traversa, colonna);
      const std::int16_t pezzo = scacchierainiziale[codice];
      scacchiera[codice] = pezzo;
      // An empty square has pezzo 32, so this write lands in the scratch entry.
      posizione[pezzo] = codice;
    }
  }
  for (int pezzo = 0; pezzo < NUMERO_PEZZI; ++pezzo) tipo[pezzo] = tipoiniziale[pezzo];
}

void AzzeraPosizione() {
  scacchiera = dettaglio::TuttoVuoto();
  tipo.fill(0);
  posizione.fill(0);
}

}  // namespace stepper
