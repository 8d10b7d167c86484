// The random numbers and the random games.
#include "perft/confronto/casuali.h"

#include "fen/fen.h"
#include "gendebug/posizione_fen.h"
#include "perft/conteggio/conta.h"

namespace perft {

namespace {

// SplitMix64's step and its mixing constants.
constexpr std::uint64_t PASSO = 0x9E3779B97F4A7C15ULL;
constexpr std::uint64_t MESCOLA_1 = 0xBF58476D1CE4E5B9ULL;
constexpr std::uint64_t MESCOLA_2 = 0x94D049BB133111EBULL;

}  // namespace

std::uint64_t Casuale::Prossimo() {
  stato_ += PASSO;
  std::uint64_t z = stato_;
  z = (z ^ (z >> 30U)) * MESCOLA_1;
  z = (z ^ (z >> 27U)) * MESCOLA_2;
  return z ^ (z >> 31U);
}

std::uint64_t Casuale::Sotto(std::uint64_t n) {
  // The remainder alone would favour the small numbers when n does not
  // divide 2^64: the draws below 2^64 mod n are drawn again, so that every
  // remainder has as many draws behind it.
  const std::uint64_t scarto = (0 - n) % n;
  std::uint64_t x = Prossimo();
  while (x < scarto) x = Prossimo();
  return x % n;
}

std::vector<std::string> PartitaCasuale(Casuale& casuale) {
  std::int16_t lato = gendebug::CaricaFen(fen::INIZIALE);
  const std::uint64_t lunghezza = casuale.Sotto(PARTITA_MASSIMA + 1);
  std::vector<std::string> mosse;
  for (std::uint64_t i = 0; i < lunghezza; ++i) {
    const std::vector<Ramo> legali = Dividi(1, lato, Regole::legali);
    if (legali.empty()) break;  // mate or stalemate
    const std::string& scelta = legali[casuale.Sotto(legali.size())].mossa;
    lato = GiocaMosse(scelta, lato, Regole::legali);
    mosse.push_back(scelta);
  }
  return mosse;
}

}  // namespace perft
