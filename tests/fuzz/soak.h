// What a soak run needs of the program it drives.
#pragma once

#include <random>
#include <string>
#include <vector>

namespace prova_soak {

// The program from the command line `argomenti` on these key blocks, checked
// after the command line and at every key read.
int Esegui(const std::vector<std::string>& argomenti, std::vector<std::string> blocchi);
// Keys read so far.
long TastiLetti();
// One random key block, mostly keys the program acts on.
std::string Tasto(std::mt19937& caso);

// Now and then a burst of bytes such as an escape sequence, or any byte.
inline std::string Disturbo(std::mt19937& caso) {
  if (caso() % 2 == 0) return std::string(1, static_cast<char>(caso() % 256));
  std::string raffica(1 + caso() % 6, '\0');
  for (char& c : raffica) c = static_cast<char>(caso() % 256);
  if (caso() % 2 == 0) raffica[0] = '\x1b';
  return raffica;
}

}  // namespace prova_soak
