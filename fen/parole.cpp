/*
 * Collects the words as views into the given text, which must outlive them; blanks at either end
 * or repeated give no empty word.
 */
#include "fen/parole.h"

namespace fen {

std::vector<std::string_view> Parole(std::string_view testo) {
  std::vector<std::string_view> parole;
  std::size_t i = 0;
  while (i < testo.size()) {
    if (Spazio(testo[i])) {
      ++i;
      continue;
    }
    const std::size_t inizio = i;
    while (i < testo.size() && !Spazio(testo[i])) ++i;
    parole.push_back(testo.substr(inizio, i - inizio));
  }
  return parole;
}

}  // namespace fen
