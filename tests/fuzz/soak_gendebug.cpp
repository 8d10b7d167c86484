// A long run of random keys into the debugger, checked at every key read.
// Usage: soak_gendebug [KEYS [SEED]]  (default a million keys)
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "tests/fuzz/controlli_gendebug.h"

namespace {

// Mostly keys the program acts on, some of everything else, and now and then
// a burst of bytes such as an escape sequence.
std::string Tasto(std::mt19937& caso) {
  static const std::string utili = "abcdefghABCDEFGH12345678";
  const int scelta = std::uniform_int_distribution<int>(0, 99)(caso);
  if (scelta < 70) return std::string(1, utili[caso() % utili.size()]);
  if (scelta < 82) return " ";
  if (scelta < 90) return "\r";
  if (scelta < 92) return "\x1b";
  if (scelta < 96) return std::string(1, static_cast<char>(caso() % 256));
  std::string raffica(1 + caso() % 6, '\0');
  for (char& c : raffica) c = static_cast<char>(caso() % 256);
  if (caso() % 2 == 0) raffica[0] = '\x1b';
  return raffica;
}

}  // namespace

int main(int argc, char** argv) {
  const long voluti = argc > 1 ? std::atol(argv[1]) : 1000000;
  std::mt19937 caso(argc > 2 ? static_cast<unsigned>(std::atol(argv[2])) : 20261222u);
  long partite = 0;
  while (gendebug::controllo::TastiLetti() < voluti) {
    std::vector<std::string> blocchi;
    for (int i = 0; i < 20000; ++i) blocchi.push_back(Tasto(caso));
    gendebug::controllo::Esegui(std::move(blocchi));
    ++partite;
  }
  std::printf("%ld keys read in %ld runs, no fault found\n", gendebug::controllo::TastiLetti(), partite);
  return 0;
}
