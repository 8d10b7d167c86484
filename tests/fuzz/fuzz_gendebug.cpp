// libFuzzer harness: arbitrary key bytes into the debugger from program start.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/blocchi.h"
#include "tests/fuzz/controlli_gendebug.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
  gendebug::controllo::Esegui(prova_fuzz::Blocchi(dati, n));
  return 0;
}
