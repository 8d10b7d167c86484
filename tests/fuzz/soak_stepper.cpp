// The stepper under the soak run: mostly SPACE and "m".
#include "tests/fuzz/controlli_stepper.h"
#include "tests/fuzz/soak.h"

namespace prova_soak {

int Esegui(const std::vector<std::string>& argomenti, std::vector<std::string> blocchi) {
  return stepper::controllo::Esegui(argomenti, std::move(blocchi));
}
long TastiLetti() { return stepper::controllo::TastiLetti(); }

std::string Tasto(std::mt19937& caso) {
  const unsigned scelta = caso() % 100;
  if (scelta < 55) return " ";
  if (scelta < 85) return "m";
  if (scelta < 88) return "\x1b";
  return Disturbo(caso);
}

}  // namespace prova_soak
