// The random numbers behind the keys, fixed at compile time, and the key
// computed from the piece list.
#include "perft/zobrist.h"

#include <array>

#include "gendebug/scmain_dati.h"

namespace perft {

namespace {

using gendebug::mosse;
using gendebug::scacchiera;

// Square codes of the 0x88 board, the off-board half included: the tables are
// indexed by the code without a conversion.
constexpr int CODICI_CASA = 128;
// Colour (piece number / 16) times this, plus the type, gives the table row.
constexpr int TIPI_PER_COLORE = 8;
constexpr int RIGHE_PEZZI = 2 * TIPI_PER_COLORE;
constexpr int ARROCCHI = 4;

// Each castling as the squares whose pieces must have never moved: the king's
// and the rook's (both read through the board, as the generator reads them).
struct Arrocco {
  std::int16_t re;
  std::int16_t torre;
};
constexpr std::array<Arrocco, ARROCCHI> arrocchi = {{{0x04, 0x07}, {0x04, 0x00}, {0x74, 0x77}, {0x74, 0x70}}};

struct Numeri {
  std::array<std::array<std::uint64_t, CODICI_CASA>, RIGHE_PEZZI> pezzo;
  std::array<std::uint64_t, CODICI_CASA> enpassant;
  std::array<std::uint64_t, ARROCCHI> arrocco;
  std::uint64_t nero;
  std::uint64_t pseudolegale;
};

// SplitMix64: a well-mixed sequence from a plain counter, simple enough for
// the compiler to run.
constexpr std::uint64_t Prossimo(std::uint64_t& stato) {
  stato += 0x9E3779B97F4A7C15u;
  std::uint64_t z = stato;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

constexpr Numeri Genera() {
  Numeri n{};
  std::uint64_t stato = 0x7065726674u;  // any fixed seed: the keys only have to differ
  for (auto& riga : n.pezzo)
    for (std::uint64_t& x : riga) x = Prossimo(stato);
  for (std::uint64_t& x : n.enpassant) x = Prossimo(stato);
  for (std::uint64_t& x : n.arrocco) x = Prossimo(stato);
  n.nero = Prossimo(stato);
  n.pseudolegale = Prossimo(stato);
  return n;
}

constexpr Numeri numeri = Genera();

}  // namespace

std::uint64_t ChiaveZobrist(std::int16_t lato, std::int16_t enpassant, Regole regole) {
  std::uint64_t chiave = 0;
  if (lato == gendebug::NERO) chiave ^= numeri.nero;
  if (regole == Regole::pseudolegali) chiave ^= numeri.pseudolegale;
  for (int pezzo = 0; pezzo < gendebug::VUOTO; ++pezzo) {
    const std::int16_t casa = gendebug::posizione[pezzo];
    if (casa == gendebug::PRESO) continue;
    const int riga = (pezzo / gendebug::NERO) * TIPI_PER_COLORE + gendebug::tipo[pezzo];
    chiave ^= numeri.pezzo[static_cast<std::size_t>(riga)][static_cast<std::size_t>(casa)];
  }
  if (enpassant != gendebug::NESSUNA_CASA) chiave ^= numeri.enpassant[static_cast<std::size_t>(enpassant)];
  // A counter of 0 is only ever held by a king or rook that has never moved,
  // and such a piece stands on its home square; an empty square reads the
  // counter of VUOTO, 1.
  for (std::size_t i = 0; i < arrocchi.size(); ++i)
    if (mosse[scacchiera[arrocchi[i].re]] == 0 && mosse[scacchiera[arrocchi[i].torre]] == 0)
      chiave ^= numeri.arrocco[i];
  return chiave;
}

}  // namespace perft
