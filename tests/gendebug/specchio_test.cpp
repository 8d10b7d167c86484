// The two colours' generators are mirror images: in the mirror of a position
// (ranks flipped, colours swapped, piece n and piece n ^ 16 exchanged) every
// piece makes the mirror of the moves its twin makes.  The per-colour
// functions are written twice; this finds the line where one colour differs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "gendebug/cursore.h"
#include "gendebug/scinit.h"
#include "gendebug/scmain_dati.h"
#include "gendebug/scmove.h"
#include "tests/gendebug/fixture.h"

namespace gendebug::prova {
namespace {

constexpr std::int16_t Gemello(std::int16_t pezzo) {
  return pezzo == VUOTO ? VUOTO : static_cast<std::int16_t>(pezzo ^ NERO);
}
constexpr std::int16_t Specchio(std::int16_t casa) {
  return (casa == PRESO || casa == NESSUNA_CASA) ? casa : static_cast<std::int16_t>(casa ^ 0x70);
}
constexpr std::int16_t TipoGemello(std::int16_t t) {
  return t == PEDONE_BIANCO ? PEDONE_NERO : t == PEDONE_NERO ? PEDONE_BIANCO : t;
}

// The whole position between two generations, with the side to move; the
// en passant square the next PrimaMossa hands over is the model's
// enpassant_out.
struct Partita {
  Istantanea modello;
  std::int16_t lato;
};

Partita Leggi(std::int16_t lato) { return {Fotografa(), lato}; }

void Scrivi(const Partita& p) {
  AzzeraGeneratore();
  Ripristina(p.modello);
  SetEnPassantIn(NESSUNA_CASA);
}

// The board entry of square s (tavola[0] is the guard).
constexpr int Voce(int s) { return 1 + s; }

Partita Rifletti(const Partita& p) {
  Partita m = p;
  const Istantanea& o = p.modello;
  Istantanea& r = m.modello;
  for (int s = 0; s < CASE_SCACCHIERA; ++s)
    if (!casa::FuoriScacchiera(static_cast<std::int16_t>(s))) r.tavola[Voce(s)] = Gemello(o.tavola[Voce(s ^ 0x70)]);
  for (std::int16_t n = 0; n < 32; ++n) {
    const std::int16_t g = Gemello(n);
    r.tipo[g] = TipoGemello(o.tipo[n]);
    r.posizione[g] = Specchio(o.posizione[n]);
    r.mosse[g] = o.mosse[n];
    r.valore[g] = o.valore[n];
    r.valoreprecedente[g] = o.valoreprecedente[n];
  }
  r.materiale_bianco = o.materiale_nero;
  r.materiale_nero = o.materiale_bianco;
  r.enpassant_out = Specchio(o.enpassant_out);
  r.pezzobase = Gemello(o.pezzobase);
  m.lato = Gemello(p.lato);
  return m;
}

// One generated move as it is on the board, in the terms of the position
// where `rifletti` says: the mirror squares and the twin pieces.
struct Mossa {
  std::int16_t da, a;         // LeggiPosIniziale, LeggiPosAttuale
  std::int16_t tipo;          // of the moving piece, while the move is made
  std::int16_t catturato;     // the cursor's
  std::uint16_t guadagno;     // the side's material minus its value before
  std::int16_t enpassant;     // the square the move announces
  auto operator<=>(const Mossa&) const = default;
};

// Every piece's moves, in the order the generation makes them.
std::map<std::int16_t, std::vector<Mossa>> Genera(const Partita& p, bool rifletti) {
  Scrivi(p);
  pezzobase = p.lato;
  const std::uint16_t prima = valore_materiale[pezzobase];
  std::map<std::int16_t, std::vector<Mossa>> mosse_per_pezzo;
  int quante = 0;
  for (std::int16_t r = PrimaMossa(Primopezzo(p.lato)); r != 0; r = ProssimaMossa()) {
    const CopiaCursore c = SalvaCursore();
    const std::int16_t pezzo = rifletti ? Gemello(c.pezzoattuale) : c.pezzoattuale;
    const std::int16_t t = rifletti ? TipoGemello(tipo[c.pezzoattuale]) : tipo[c.pezzoattuale];
    const auto s = [&](std::int16_t casa) { return rifletti ? Specchio(casa) : casa; };
    mosse_per_pezzo[pezzo].push_back({s(c.posizioneiniziale), s(c.posizioneattuale), t,
                                      rifletti ? Gemello(c.catturato) : c.catturato,
                                      static_cast<std::uint16_t>(valore_materiale[pezzobase] - prima),
                                      s(c.enpassant_out)});
    if (++quante > 400) {
      ADD_FAILURE() << "the generation does not end";
      break;
    }
  }
  return mosse_per_pezzo;
}

TEST(Specchio, OgniPezzoFaLeMosseSpeculariDelSuoGemello) {
  std::mt19937 caso(20261224);
  int confronti = 0;
  for (int partita = 0; partita < 40; ++partita) {
    Inizio();
    std::int16_t lato = BIANCO;
    for (int semimossa = 0; semimossa < 160; ++semimossa) {
      const Partita p = Leggi(lato);
      const auto originale = Genera(p, false);
      const auto riflessa = Genera(Rifletti(p), true);
      ASSERT_EQ(originale.size(), riflessa.size()) << "game " << partita << " ply " << semimossa;
      for (const auto& [pezzo, mosse] : originale) {
        SCOPED_TRACE(testing::Message() << "game " << partita << " ply " << semimossa << " piece " << pezzo);
        ASSERT_EQ(riflessa.count(pezzo), 1u);
        std::vector<Mossa> gemelle = riflessa.at(pezzo);
        if (Pedone(p.modello.tipo[pezzo])) {
          // A pawn's tries run in the same order for both colours.
          ASSERT_EQ(mosse, gemelle);
        } else {
          std::vector<Mossa> proprie = mosse;
          std::sort(proprie.begin(), proprie.end());
          std::sort(gemelle.begin(), gemelle.end());
          ASSERT_EQ(proprie, gemelle);
        }
        ++confronti;
      }
      // Play a random move of the original position.
      Scrivi(p);
      pezzobase = lato;
      int quante = 0;
      for (const auto& [pezzo, mosse] : originale) quante += static_cast<int>(mosse.size());
      if (quante == 0) break;
      const int scelta = static_cast<int>(caso() % static_cast<unsigned>(quante));
      std::int16_t r = PrimaMossa(Primopezzo(lato));
      for (int i = 0; i < scelta; ++i) r = ProssimaMossa();
      ASSERT_NE(r, 0);
      lato = Gemello(lato);
    }
  }
  EXPECT_GT(confronti, 10000);
}

}  // namespace
}  // namespace gendebug::prova
