// libFuzzer harness: the stepper from a start its input chooses (a seed
// position, or a FEN before the keys; tests/fuzz/partenze.h), then arbitrary
// key bytes.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/controlli_stepper.h"
#include "tests/fuzz/partenze.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
  prova_fuzz::Ingresso ingresso = prova_fuzz::Leggi(dati, n);
  stepper::controllo::Esegui(ingresso.argomenti, std::move(ingresso.blocchi));
  return 0;
}
