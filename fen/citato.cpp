/*
 * Escapes byte by byte, so a UTF-8 letter such as è comes out as two escapes, \xc3\xa8, and the
 * limit of 60 counts input bytes, not written characters.
 */
#include "fen/citato.h"

namespace fen {

namespace {
constexpr std::size_t CITAZIONE_MASSIMA = 60;
constexpr char cifre[] = "0123456789abcdef";
}  // namespace

std::string Citato(std::string_view testo) {
  std::string citato = "'";
  for (std::size_t i = 0; i < testo.size(); ++i) {
    if (i == CITAZIONE_MASSIMA) {
      citato += "…";
      break;
    }
    // Unsigned, so that byte >> 4 stays within 0 to 15 for bytes from 0x80 up.
    const auto byte = static_cast<unsigned char>(testo[i]);
    if (byte >= 0x20 && byte < 0x7F) {
      citato += testo[i];
    } else {
      citato += "\\x";
      citato += cifre[byte >> 4];
      citato += cifre[byte & 0x0F];
    }
  }
  return citato + "'";
}

}  // namespace fen
