// The shared mapping: anonymous memory comes zeroed, that is with every entry
// empty, and its pages are only taken when first written.
#include "perft/processi/tabella_condivisa.h"

#include <sys/mman.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>

#include "errori/errori.h"
#include "perft/conteggio/errore.h"
#include "perft/conteggio/tabella.h"
#include "perft/processi/memoria.h"

namespace perft {

std::size_t MegabytePerDifetto(int profondita) {
  std::size_t megabyte = MEGABYTE_DI_RIFERIMENTO;
  for (int p = PROFONDITA_DI_RIFERIMENTO; p < profondita && megabyte < MEGABYTE_MASSIMI; ++p)
    megabyte *= CRESCITA_PER_PLY;
  for (int p = PROFONDITA_DI_RIFERIMENTO; p > profondita; --p) megabyte /= CRESCITA_PER_PLY;
  megabyte = std::min(megabyte, MEGABYTE_MASSIMI);
  const Memoria memoria = LeggiMemoria();
  if (memoria.disponibile != 0)
    megabyte = std::min<std::size_t>(megabyte, memoria.disponibile / 2 / BYTE_PER_MEGABYTE);
  megabyte = std::max<std::size_t>(megabyte, 1);
  // Under a limit of the address space the table must leave SPAZIO_RISERVATO
  // to the rest of the process, as ControllaMemoria demands: what does not
  // fit beside it is left out, down to no table at all, since a count that
  // was never asked for a table must not be refused for one.
  if (memoria.spazio != 0) {
    const std::uint64_t libero = memoria.spazio > SPAZIO_RISERVATO ? memoria.spazio - SPAZIO_RISERVATO : 0;
    megabyte = std::min<std::size_t>(megabyte, libero / BYTE_PER_MEGABYTE);
  }
  return megabyte;
}

TabellaCondivisa::TabellaCondivisa(std::size_t megabyte) {
  SenzaTabella();
  if (megabyte == 0) return;
  const std::size_t byte = megabyte * BYTE_PER_MEGABYTE;
  void* memoria = mmap(nullptr, byte, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (memoria == MAP_FAILED)
    throw Errore("impossibile riservare " + std::to_string(megabyte) + " MB per la tabella: " + errori::Testo(errno));
  memoria_ = memoria;
  byte_ = byte;
  UsaTabella(memoria_, megabyte);
}

TabellaCondivisa::~TabellaCondivisa() {
  SenzaTabella();
  if (memoria_ != nullptr) munmap(memoria_, byte_);
}

}  // namespace perft
