#include "tests/fuzz/controlli_gendebug.h"

#include <cstdio>
#include <cstdlib>

#include "console/console.h"
#include "console/script.h"
#include "gendebug/cursore.h"
#include "gendebug/scmain.h"
#include "gendebug/scmain_dati.h"
#include "gendebug/scmove.h"
#include "tests/fuzz/blocchi.h"
#include "tests/gendebug/fixture.h"

namespace gendebug::controllo {

std::string Incoerenza() {
  std::string errore = prova::Incoerenza();
  std::uint16_t atteso[2] = {0, 0};  // White, Black
  for (int q = 0; q < 32; ++q)
    if (posizione[q] == PRESO) atteso[q < 16 ? 1 : 0] += valore[q];
  for (int p = 8; p < 16; ++p)
    if (tipo[p] != PEDONE_BIANCO) atteso[0] += valore[p] - valoreprecedente[p];
  for (int p = 24; p < 32; ++p)
    if (tipo[p] != PEDONE_NERO) atteso[1] += valore[p] - valoreprecedente[p];
  if (valore_materiale[BIANCO] != atteso[0] || valore_materiale[NERO] != atteso[1]) {
    errore += "material " + std::to_string(valore_materiale[BIANCO]) + "/" +
              std::to_string(valore_materiale[NERO]) + ", expected " + std::to_string(atteso[0]) + "/" +
              std::to_string(atteso[1]) + "; ";
  }
  return errore;
}

std::string GenerazioneRipristina(bool mossa_fatta) {
  const CopiaCursore salvato = SalvaCursore();
  const prova::Istantanea prima = prova::Fotografa();
  std::string errore;
  const std::int16_t lato = mossa_fatta ? static_cast<std::int16_t>(NERO - pezzobase) : pezzobase;
  pezzobase = lato;
  int mosse_fatte = 0;
  for (std::int16_t r = PrimaMossa(static_cast<std::int16_t>(lato + 16)); r != 0; r = ProssimaMossa()) {
    if (++mosse_fatte > 1000) {
      errore += "a generation does not end; ";
      break;
    }
  }
  if (!(prova::Fotografa() == prima)) errore += "a generation did not restore the position; ";
  RipristinaCursore(salvato);
  return errore;
}

namespace {

long tasti_letti = 0;

void ControllaTasto() {
  ++tasti_letti;
  // The message line tells where the program is: at the confirmation and at
  // the pause a move is on the board.
  const std::string messaggio = console::Schermo().Riga(21);
  const bool mossa_fatta = messaggio.find("ENTER per confermare") != std::string::npos ||
                           messaggio.find("ESCAPE PER FINIRE") != std::string::npos;
  std::string errore = Incoerenza();
  if (errore.empty()) errore = GenerazioneRipristina(mossa_fatta);
  if (!errore.empty()) {
    std::fprintf(stderr, "position broken: %s\n", errore.c_str());
    std::abort();
  }
}

}  // namespace

long TastiLetti() { return tasti_letti; }

int Esegui(std::vector<std::string> blocchi) {
  AzzeraPosizione();
  AzzeraGeneratore();
  console::script::Avvia(std::move(blocchi), false);
  console::script::Osserva(ControllaTasto);
  return prova_fuzz::EseguiFinoAllaFine(gendebug::main);
}

}  // namespace gendebug::controllo
