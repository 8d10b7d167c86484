// The main loop and the move entry: a move is typed as four keys and looked up
// among the moves the side's generator produces, then confirmed, stepped past
// or typed again.
#include "gendebug/scmain.h"

#include <string>

#include "console/console.h"
#include "gendebug/cronaca.h"
#include "gendebug/generazione.h"
#include "gendebug/scinit.h"
#include "gendebug/scmain_dati.h"
#include "gendebug/scmove.h"
#include "gendebug/testi.h"
#include "stati/stati.h"

namespace gendebug {

namespace {

constexpr char testo_conferma[] = "ENTER per confermare | SPAZIO per prossima mossa | ALTRO ripete";
constexpr char testo_pausa[] = "ESCAPE PER FINIRE";

// 'a' + 16 * '1': subtracted from letter + 16 * digit it leaves the 0x88 code.
constexpr std::int16_t ORIGINE_CASE = 881;

// One more than the highest piece number of the side moving now.
std::int16_t ultimopezzo = 0;

// Reads keys until one passes the filter and returns it lower-cased, added
// to `battuti`, the keys of colore's entry so far; the rejected ones leave no
// trace.
signed char LeggiCarattere(std::int16_t (*filtro)(signed char), std::int16_t colore, const Prima& prima,
                           std::string& battuti) {
  AnnunciaIngresso(colore, prima, battuti);
  for (;;) {
    const signed char carattere = static_cast<signed char>(console::Minuscolo(console::LeggiTasto()));
    if (filtro(carattere) == 0) {
      battuti += static_cast<char>(carattere);
      return carattere;
    }
  }
}

// The low 8 bits of the lower-cased character, compared as a signed character:
// codes 128-255 are negative and never in range.
std::int16_t FuoriIntervallo(signed char carattere, signed char primo, signed char ultimo) {
  const std::int16_t minuscolo = static_cast<std::int16_t>(console::Minuscolo(carattere));
  const signed char basso = static_cast<signed char>(minuscolo & 0xFF);
  return (basso < primo || basso > ultimo) ? 1 : 0;
}

std::int16_t CodiceCasa(signed char colonna, signed char traversa) {
  return static_cast<std::int16_t>(colonna + 16 * traversa - ORIGINE_CASE);
}

}  // namespace

std::int16_t not_18(signed char carattere) { return FuoriIntervallo(carattere, '1', '8'); }

std::int16_t not_ah(signed char carattere) { return FuoriIntervallo(carattere, 'a', 'h'); }

void MossaGiocatore(std::int16_t colore) {
  ultimopezzo = Primopezzo(colore);
  const Prima prima = PrimaDellaMossa(colore);
  console::PulisciSchermo();
  std::int16_t mossanonvalida = 0;
  do {
    // Entry.
    console::PulisciSchermo();
    Show(suggerimento);
    console::AltaIntensita();
    console::Scrivi("\n\rMossa %s : ", bianconero[colore > 0]);
    std::string battuti;
    const signed char dallax = LeggiCarattere(not_ah, colore, prima, battuti);
    console::Scrivi("%c", dallax);
    const signed char dallay = LeggiCarattere(not_18, colore, prima, battuti);
    console::Scrivi("%c ", dallay);
    const signed char allax = LeggiCarattere(not_ah, colore, prima, battuti);
    console::Scrivi("%c", allax);
    const signed char allay = LeggiCarattere(not_18, colore, prima, battuti);
    console::Scrivi("%c", allay);
    console::BassaIntensita();
    const std::int16_t dallacasa = CodiceCasa(dallax, dallay);
    const std::int16_t allacasa = CodiceCasa(allax, allay);

    // Search: the first generated move with both squares.
    mossanonvalida = 0;
    if (PrimaMossa(ultimopezzo) == ESAURITO) {
      mossanonvalida = -1;
    } else {
      while (LeggiPosIniziale() != dallacasa || LeggiPosAttuale() != allacasa) {
        if (ProssimaMossa() == ESAURITO) {
          mossanonvalida = -1;
          break;
        }
      }
    }
    if (mossanonvalida != 0) {
      RipristinaEnPassant();
      continue;
    }

    // Confirmation: ENTER plays the move shown, SPACE shows the next one
    // (after the last, the first again), any other key starts over.
    for (;;) {
      Show(testo_conferma);
      AnnunciaConferma(colore, prima);
      const std::int16_t tasto = static_cast<std::int16_t>(console::LeggiTasto());
      if (tasto == console::INVIO) {
        AnnunciaGiocata(colore, prima);
        return;
      }
      if (tasto == console::SPAZIO) {
        if (ProssimaMossa() == ESAURITO) {
          RipristinaEnPassant();
          PrimaMossa(ultimopezzo);
        }
        continue;
      }
      FinisciGenerazione();
      RipristinaEnPassant();
      mossanonvalida = -1;
      break;
    }
  } while (mossanonvalida != 0);
}

int main() {
  RiponiScacchiera();
  PartitaDa(0, 1);
  return Gioca(BIANCO);
}

int Gioca(std::int16_t primo) {
  // With Black to move the game opens with Black's turn and the pause.
  bool bianco = primo == BIANCO;
  for (;;) {
    if (bianco) {
      pezzobase = BIANCO;
      MossaGiocatore(BIANCO);
    }
    bianco = true;
    pezzobase = NERO;
    MossaGiocatore(NERO);
    Show(testo_pausa);
    AnnunciaPausa();
    if (console::LeggiTasto() == console::ESC) break;
  }
  return stati::OK;
}

}  // namespace gendebug
