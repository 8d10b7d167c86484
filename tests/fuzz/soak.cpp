// A long run of random keys into one program, checked at every key read; the
// runs take the fuzzers' starts in turn (tests/fuzz/partenze.h).
// Usage: soak_PROGRAM [KEYS [SEED]]  (default a million keys)
#include "tests/fuzz/soak.h"

#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/partenze.h"

int main(int argc, char** argv) {
  const long voluti = argc > 1 ? std::atol(argv[1]) : 1000000;
  std::mt19937 caso(argc > 2 ? static_cast<unsigned>(std::atol(argv[2])) : 20261222u);
  long esecuzioni = 0;
  while (prova_soak::TastiLetti() < voluti) {
    std::vector<std::string> blocchi;
    for (int i = 0; i < 2000; ++i) blocchi.push_back(prova_soak::Tasto(caso));
    const prova_fuzz::Partenza& partenza = prova_fuzz::PARTENZE[esecuzioni % prova_fuzz::NUMERO_PARTENZE];
    prova_soak::Esegui(prova_fuzz::Argomenti(partenza), std::move(blocchi));
    ++esecuzioni;
  }
  std::printf("%ld keys read in %ld runs from every start, no fault found\n", prova_soak::TastiLetti(),
              esecuzioni);
  return 0;
}
