// libFuzzer harness: arbitrary key bytes into the stepper from program start.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/blocchi.h"
#include "tests/fuzz/controlli_stepper.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
  stepper::controllo::Esegui(prova_fuzz::Blocchi(dati, n));
  return 0;
}
