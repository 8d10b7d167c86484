// The two engines' times, taken around each question and each count.
#include "perft/confronto/tempi.h"

#include <iomanip>
#include <sstream>
#include <utility>

namespace perft {

// Adds wall time to a Tempi shared by both engines: Chiedi stamps the clock and Risposta adds the
// time since that stamp, so each Risposta needs its own Chiedi just before it, while Cronometrata
// wraps a counting function and times it within one call.
void AltroCronometrato::Chiedi(int profondita, const std::string& fen, const std::string& mosse) {
  chiesto_ = std::chrono::steady_clock::now();
  altro_.Chiedi(profondita, fen, mosse);
}

Divisione AltroCronometrato::Risposta(std::int16_t lato) {
  Divisione d = altro_.Risposta(lato);
  tempi_.altro += std::chrono::steady_clock::now() - chiesto_;
  return d;
}

NostraDivisione Cronometrata(NostraDivisione nostra, Tempi& tempi) {
  // tempi is held by reference, so it must outlive the returned function.
  return [nostra = std::move(nostra), &tempi](int profondita, std::int16_t lato) {
    const auto inizio = std::chrono::steady_clock::now();
    std::vector<Ramo> rami = nostra(profondita, lato);
    tempi.qui += std::chrono::steady_clock::now() - inizio;
    return rami;
  };
}

std::string RigaTempi(const Tempi& tempi) {
  std::ostringstream testo;
  testo << std::fixed << std::setprecision(2) << "tempo: qui " << tempi.qui.count() << " s, nell'altro "
        << tempi.altro.count() << " s";
  return testo.str();
}

}  // namespace perft
