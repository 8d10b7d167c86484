// The debugger under the soak run: mostly file letters and rank digits.
#include "tests/fuzz/controlli_gendebug.h"
#include "tests/fuzz/soak.h"

namespace prova_soak {

int Esegui(const std::vector<std::string>& argomenti, std::vector<std::string> blocchi) {
  return gendebug::controllo::Esegui(argomenti, std::move(blocchi));
}
long TastiLetti() { return gendebug::controllo::TastiLetti(); }

std::string Tasto(std::mt19937& caso) {
  static const std::string utili = "abcdefghABCDEFGH12345678";
  const unsigned scelta = caso() % 100;
  if (scelta < 70) return std::string(1, utili[caso() % utili.size()]);
  if (scelta < 82) return " ";
  if (scelta < 90) return "\r";
  if (scelta < 92) return "\x1b";
  return Disturbo(caso);
}

}  // namespace prova_soak
