// The key that follows the moves: over random games, after every generator
// call, the key followed through the move now made is the key computed from
// scratch in the position that move leads to.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "gendebug/cursore.h"
#include "gendebug/posizione_fen.h"
#include "gendebug/scmain_dati.h"
#include "gendebug/scmove.h"
#include "perft/conteggio/posizioni_note.h"
#include "perft/conteggio/zobrist.h"

namespace perft::prova {
namespace {

using gendebug::CopiaCursore;

// The moves whose keys change more than the piece's two squares.
enum Genere { ARROCCO, EN_PASSANT, PROMOZIONE, PRESA_DEL_RE, GENERI };

std::vector<Genere> Generi(const CopiaCursore& c, std::int16_t lato) {
  std::vector<Genere> g;
  const std::int16_t preso = c.catturato;
  const std::int16_t t = gendebug::tipo[c.pezzoattuale];
  if (preso != gendebug::VUOTO && (preso & gendebug::NERO) == lato) g.push_back(ARROCCO);
  if (gendebug::Pedone(t) && c.posizioneattuale == c.enpassant_in)
    g.push_back(EN_PASSANT);
  if (gendebug::InPromozione(c)) g.push_back(PROMOZIONE);
  if (preso != gendebug::VUOTO && (preso & gendebug::NERO) != lato && gendebug::tipo[preso] == gendebug::RE)
    g.push_back(PRESA_DEL_RE);
  return g;
}

// A game of up to semimosse plies from fen: at each position every move of
// the side to move is made and its key checked; then one is played, one of
// the rarer kinds every other time there is one.  Adds to visti the moves of
// each kind it checked.
void Partita(const char* fen, Regole regole, unsigned seme, int semimosse, std::vector<int>& visti) {
  std::mt19937 caso(seme);
  std::int16_t lato = gendebug::CaricaFen(fen);
  for (int semimossa = 0; semimossa < semimosse; ++semimossa) {
    const Chiave nodo = ChiaveCompleta(lato, gendebug::EnPassantInArrivo(), regole);
    gendebug::pezzobase = lato;
    int mosse = 0;
    std::vector<int> rare;
    for (std::int16_t r = gendebug::PrimaMossa(gendebug::Primopezzo(lato)); r != gendebug::ESAURITO;
         r = gendebug::ProssimaMossa(), ++mosse) {
      const CopiaCursore c = gendebug::SalvaCursore();
      const Chiave seguita = ChiaveDopo(nodo, c);
      const Chiave completa = ChiaveCompleta(gendebug::Avversario(lato), c.enpassant_out, regole);
      ASSERT_EQ(seguita.zobrist, completa.zobrist)
          << fen << ", seed " << seme << ", ply " << semimossa << ", move " << mosse << " of piece " << c.pezzoattuale;
      ASSERT_EQ(seguita.arrocchi, completa.arrocchi) << fen << ", seed " << seme << ", ply " << semimossa;
      const std::vector<Genere> generi = Generi(c, lato);
      for (const Genere g : generi) ++visti[g];
      if (!generi.empty()) rare.push_back(mosse);
    }
    gendebug::RipristinaEnPassant();
    if (mosse == 0) return;
    int scelta = std::uniform_int_distribution<int>(0, mosse - 1)(caso);
    if (!rare.empty() && caso() % 2 == 0)
      scelta = rare[std::uniform_int_distribution<std::size_t>(0, rare.size() - 1)(caso)];
    // Played by leaving it made.
    gendebug::PrimaMossa(gendebug::Primopezzo(lato));
    for (int i = 0; i < scelta; ++i) gendebug::ProssimaMossa();
    lato = gendebug::Avversario(lato);
  }
}

struct Inizio {
  const char* fen;
  Regole regole;
};

TEST(ChiaveSeguita, UgualeAllaChiaveCompletaDopoOgniMossa) {
  const Inizio inizi[] = {
      {INIZIALE, Regole::legali},
      {KIWIPETE, Regole::legali},
      {KIWIPETE, Regole::pseudolegali},
      {PROMOZIONI, Regole::pseudolegali},
      {FINALE, Regole::legali},
      // Castlings on both sides for both colours, pawns one step from promoting
      // and an en passant capture waiting.
      {"r3k2r/1P4P1/8/8/3pP3/8/1p4p1/R3K2R b KQkq e3 0 1", Regole::pseudolegali},
  };
  std::vector<int> visti(GENERI, 0);
  for (const Inizio& inizio : inizi)
    for (unsigned seme = 1; seme <= 25; ++seme) {
      Partita(inizio.fen, inizio.regole, seme, 80, visti);
      if (HasFatalFailure()) return;
    }
  // The games reached every kind of move whose key is not two squares.
  EXPECT_GT(visti[ARROCCO], 0);
  EXPECT_GT(visti[EN_PASSANT], 0);
  EXPECT_GT(visti[PROMOZIONE], 0);
  EXPECT_GT(visti[PRESA_DEL_RE], 0);
}

}  // namespace
}  // namespace perft::prova
