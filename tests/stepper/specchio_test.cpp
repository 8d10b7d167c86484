// The stepper's two colours are mirror images, as the debugger's are
// (tests/gendebug/specchio_test.cpp): in the mirror of a position (ranks
// flipped, colours swapped, piece n and piece n ^ 16 exchanged) every piece
// makes the mirror of its twin's moves, a pawn in the same order.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "stepper/generatore.h"
#include "stepper/posizione.h"
#include "stepper/turno.h"
#include "tests/stepper/fixture.h"

namespace prova_stepper {
namespace {

using stepper::NERO;
using stepper::PRESO;
using stepper::VUOTO;

// VUOTO marks an empty cell and has no twin, so it passes through unchanged. For the rest the XOR
// swaps sides: 11 and 27 are twins, as are the kings 0 and 16. It also turns one side's constant
// into the other's.
constexpr std::int16_t Gemello(std::int16_t pezzo) {
  return pezzo == VUOTO ? VUOTO : static_cast<std::int16_t>(pezzo ^ NERO);
}
// The rank is in the high digit of the square, so 17 hex (h2) becomes 67 hex (h7) with the file
// kept. PRESO is not a square and must survive as it is.
constexpr std::int16_t Specchio(std::int16_t casa) {
  return casa == PRESO ? casa : static_cast<std::int16_t>(casa ^ 0x70);
}
// Only pawns have a type for each colour; the other types are shared by both sides.
constexpr std::int16_t TipoGemello(std::int16_t t) {
  return t == stepper::PEDONE_BIANCO ? stepper::PEDONE_NERO : t == stepper::PEDONE_NERO ? stepper::PEDONE_BIANCO : t;
}

struct Partita {
  std::array<std::int16_t, stepper::CASE_SCACCHIERA> scacchiera;
  std::array<std::int16_t, stepper::NUMERO_PEZZI> tipo, posizione;
  std::int16_t lato;  // stepper::BIANCO or NERO
};

Partita Leggi(std::int16_t lato) { return {stepper::scacchiera, stepper::tipo, stepper::posizione, lato}; }

// The last move played leaves a walk half done, so the generator is reset along with the three
// arrays.
void Scrivi(const Partita& p) {
  stepper::AzzeraGeneratore();
  stepper::scacchiera = p.scacchiera;
  stepper::tipo = p.tipo;
  stepper::posizione = p.posizione;
}

// Starting from a copy keeps the cells off the board as they were; only real squares are
// rewritten.
Partita Rifletti(const Partita& p) {
  Partita m = p;
  for (int s = 0; s < stepper::CASE_SCACCHIERA; ++s)
    if (!casa::FuoriScacchiera(static_cast<std::int16_t>(s)))
      m.scacchiera[static_cast<std::size_t>(s)] = Gemello(p.scacchiera[static_cast<std::size_t>(s ^ 0x70)]);
  for (std::int16_t n = 0; n < 32; ++n) {
    const auto g = static_cast<std::size_t>(Gemello(n));
    m.tipo[g] = TipoGemello(p.tipo[static_cast<std::size_t>(n)]);
    m.posizione[g] = Specchio(p.posizione[static_cast<std::size_t>(n)]);
  }
  m.lato = Gemello(p.lato);
  return m;
}

// Every piece's moves in the order made, in the terms of the position where
// `rifletti` says.
std::map<std::int16_t, std::vector<Mossa>> Genera(const Partita& p, bool rifletti) {
  // The walk makes its moves on the global arrays, so it needs the position written afresh each
  // time.
  Scrivi(p);
  std::map<std::int16_t, std::vector<Mossa>> mosse;
  int quante = 0;
  for (std::int16_t r = stepper::PrimaMossa(static_cast<std::int16_t>(p.lato + stepper::PEZZI_PER_PARTE)); r != stepper::ESAURITO;
       r = stepper::ProssimaMossa()) {
    Mossa m = MossaFatta();
    // Reflected back before the piece becomes the key, so both maps are indexed by the original's
    // numbers.
    if (rifletti) m = {Gemello(m.pezzo), Specchio(m.da), Specchio(m.a), Gemello(m.preso)};
    mosse[m.pezzo].push_back(m);
    // A cap, so that a walk that never reports ESAURITO fails the test instead of hanging it.
    if (++quante > 400) {
      ADD_FAILURE() << "the generation does not end";
      break;
    }
  }
  return mosse;
}

TEST(Specchio, OgniPezzoFaLeMosseSpeculariDelSuoGemello) {
  // The fixed seed makes every run play the same games.
  std::mt19937 caso(20261224);
  int confronti = 0;
  for (int partita = 0; partita < 40; ++partita) {
    stepper::RiportaAllAvvio();
    stepper::RiponiScacchiera();
    std::int16_t lato = stepper::BIANCO;
    for (int semimossa = 0; semimossa < 160; ++semimossa) {
      const Partita p = Leggi(lato);
      const auto originale = Genera(p, false);
      const auto riflessa = Genera(Rifletti(p), true);
      ASSERT_EQ(originale.size(), riflessa.size()) << "game " << partita << " ply " << semimossa;
      int quante = 0;
      for (const auto& [pezzo, mosse] : originale) {
        SCOPED_TRACE(testing::Message() << "game " << partita << " ply " << semimossa << " piece " << pezzo);
        ASSERT_EQ(riflessa.count(pezzo), 1u);
        std::vector<Mossa> proprie = mosse;
        std::vector<Mossa> gemelle = riflessa.at(pezzo);
        const std::int16_t t = p.tipo[static_cast<std::size_t>(pezzo)];
        if (t != stepper::PEDONE_BIANCO && t != stepper::PEDONE_NERO) {
          // Other pieces walk their tables in an order of their own.
          const auto prima = [](const Mossa& x, const Mossa& y) { return x.a < y.a; };
          // Within one piece the start square is the same, so the destination is enough to order
          // the moves.
          std::sort(proprie.begin(), proprie.end(), prima);
          std::sort(gemelle.begin(), gemelle.end(), prima);
        }
        ASSERT_EQ(proprie, gemelle);
        quante += static_cast<int>(mosse.size());
        ++confronti;
      }
      // Ends the game when the side has no move, and keeps the modulo below from dividing by zero.
      if (quante == 0) break;
      // Play a random move of the original position.
      Scrivi(p);
      // From 0 to quante - 1: PrimaMossa already makes move 0, so scelta further steps reach the
      // chosen one.
      const int scelta = static_cast<int>(caso() % static_cast<unsigned>(quante));
      std::int16_t r = stepper::PrimaMossa(static_cast<std::int16_t>(lato + stepper::PEZZI_PER_PARTE));
      for (int i = 0; i < scelta; ++i) r = stepper::ProssimaMossa();
      ASSERT_NE(r, stepper::ESAURITO);
      // The chosen move is left made on the board, and the next Leggi takes it as the new
      // position.
      lato = Gemello(lato);
    }
  }
  // Guards against games that end so early that hardly anything is compared.
  EXPECT_GT(confronti, 10000);
}

}  // namespace
}  // namespace prova_stepper
