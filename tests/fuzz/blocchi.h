// Running a program on scripted keys, and fuzzer input as key blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/script.h"

namespace prova_fuzz {

// Runs a program's loop (a callable that returns its exit status) on the
// scripted console until it returns, ends the process (in a scripted run:
// Terminato) or runs out of keys (status 3).
template <class Ciclo>
int EseguiFinoAllaFine(Ciclo programma) {
  int stato = 0;
  try {
    stato = programma();
  } catch (const console::script::FineInput&) {
    stato = stati::FLUSSO_INTERROTTO;
  } catch (const console::script::Terminato& terminato) {
    stato = terminato.stato;
  }
  console::script::Osserva(nullptr);
  return stato;
}

// Fuzzer input as scripted key blocks: a length byte (1 to 8 bytes follow),
// then that many bytes arriving together, and so on to the end.
inline std::vector<std::string> Blocchi(const std::uint8_t* dati, std::size_t n) {
  std::vector<std::string> blocchi;
  std::size_t i = 0;
  while (i < n) {
    const std::size_t lunghezza = dati[i] % 8 + 1;
    ++i;
    const std::size_t presi = lunghezza < n - i ? lunghezza : n - i;
    blocchi.emplace_back(reinterpret_cast<const char*>(dati + i), presi);
    i += presi;
  }
  return blocchi;
}

}  // namespace prova_fuzz
