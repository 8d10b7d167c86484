// Fuzzer input as scripted key blocks: a length byte (1 to 8 bytes follow),
// then that many bytes arriving together, and so on to the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace prova_fuzz {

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
