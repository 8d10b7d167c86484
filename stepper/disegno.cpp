// Drawing the board, the piece table and the state panel.  Nothing is cleared
// here: where a value is shorter than the one drawn before, the end of the old
// text stays on the row until the turn loop next clears the screen.
#include "stepper/disegno.h"

#include "console/console.h"
#include "stepper/generatore.h"
#include "stepper/posizione.h"

namespace stepper {

namespace {

// Letters by type code: White's pieces in lower case, Black's in upper case,
// an empty square (VUOTO, type 7) as the middle dot 0xFA.
constexpr char inizialib[] = "rcdtao";
constexpr char inizialin[] = "RCDTAoO\xFA";

constexpr std::int16_t ULTIMO_BIANCO = 15;

int Lettera(std::int16_t pezzo) {
  const char lettera = pezzo <= ULTIMO_BIANCO ? inizialib[tipo[pezzo]] : inizialin[tipo[pezzo]];
  return static_cast<unsigned char>(lettera);
}

// Eight groups of three horizontal bars between the given corner bytes.
void Griglia(const char* sinistra, const char* incrocio, const char* destra) {
  console::Scrivi("%s", sinistra);
  for (int colonna = 0; colonna < 8; ++colonna) {
    console::Scrivi("\xC4\xC4\xC4%s", colonna < 7 ? incrocio : destra);
  }
}

}  // namespace

void DisegnaScacchiera(const char* messaggio) {
  console::Cursore(1, 1);
  console::Scrivi("  ");
  Griglia("\xDA", "\xC2", "\xBF");
  console::Scrivi("\n\r");
  for (int traversa = 7; traversa >= 0; --traversa) {
    // The rank's squares, then the numbers of pieces 4r to 4r + 3.
    console::Scrivi("%d ", traversa);
    for (int colonna = 0; colonna < 8; ++colonna) {
      console::Scrivi("\xB3 %c ", Lettera(scacchiera[casa::Casa(traversa, colonna)]));
    }
    for (int pezzo = 4 * traversa; pezzo < 4 * traversa + 4; ++pezzo) {
      console::Scrivi("\xB3     %2x ", pezzo);
    }
    console::Scrivi("\xB3\n\r");
    // The grid line, then the letters and squares of the same pieces.
    console::Scrivi("  ");
    if (traversa > 0) {
      Griglia("\xC3", "\xC5", "\xB4");
    } else {
      Griglia("\xC0", "\xC1", "\xD9");
    }
    for (int pezzo = 4 * traversa; pezzo < 4 * traversa + 4; ++pezzo) {
      console::Scrivi(" %c = %.2x \xB3", Lettera(static_cast<std::int16_t>(pezzo)),
                      static_cast<int>(posizione[pezzo]));
    }
    console::Scrivi("\n\r");
  }
  console::Scrivi("    0   1   2   3   4   5   6   7\n\r*** %s ***", messaggio);
}

void Show(const char* frase) {
  DisegnaScacchiera(frase);
  // The first line is longer than a row and wraps onto row 21.
  console::Scrivi("\n\rpezzoattuale = %x   ", static_cast<int>(pezzoattuale));
  console::Scrivi("tipoattuale = %x   ", static_cast<int>(tipoattuale));
  console::Scrivi("mossaattuale = %x   ", static_cast<int>(mossaattuale));
  console::Scrivi("posizioneiniziale = %x   ", static_cast<int>(posizioneiniziale));
  console::Scrivi("posizioneattuale = %x   ", static_cast<int>(posizioneattuale));
  console::Scrivi("deltaattuale = %x\n\r", static_cast<int>(deltaattuale));
  console::Scrivi("nuovaposizione = %x   ", static_cast<int>(nuovaposizione));
  console::Scrivi("catturato = %x   ", static_cast<int>(catturato));
  console::Scrivi("pezzopreso = %x   ", static_cast<int>(pezzopreso));
  console::Scrivi("mosso = %x   ", static_cast<int>(mosso));
}

}  // namespace stepper
