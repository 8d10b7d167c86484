// Cammina's walk over the table of counts: a count found makes no move; every
// count stored was made by the generator's moves.
#include "perft/conteggio/cammino_tabella.h"

#include <algorithm>
#include <cassert>

#include "gendebug/cursore.h"
#include "gendebug/scmain_dati.h"
#include "gendebug/scmove.h"
#include "perft/conteggio/cammino.h"
#include "perft/conteggio/legalita.h"
#include "perft/conteggio/tabella.h"
#include "perft/conteggio/zobrist.h"

namespace perft {

namespace {

using gendebug::Avversario;
using gendebug::CopiaCursore;
using gendebug::EnPassantInArrivo;
using gendebug::Primopezzo;

// More moves than any position has; beyond them a key is computed when it is
// needed rather than kept.
constexpr int MOSSE_MASSIME = 256;

// The keys of the positions that the moves the count takes lead to, in the
// generator's order, from a generation of their own run to its end; returns
// how many there are (the keys kept are the first MOSSE_MASSIME).
template <bool legali, bool contamosse>
int ChiaviDeiFigli(const Chiave& chiave, std::int16_t lato, const Nodo& nodo, Chiave* chiavi, Lavoro& lavoro) {
  int figli = 0;
  for (std::int16_t r = gendebug::PrimaMossa(Primopezzo(lato)); r != gendebug::ESAURITO;
       r = gendebug::ProssimaMossa()) {
    if constexpr (contamosse) ++lavoro.mosse_fatte;
    if (legali && !Legale(nodo)) continue;
    if (figli < MOSSE_MASSIME) chiavi[figli] = ChiaveDopo(chiave, gendebug::SalvaCursore());
    ++figli;
  }
  gendebug::RipristinaEnPassant();
  return figli;
}

// The count below the position in the model, lato to move: every move is
// made and the count below it found in the tables or made by the walk.  The
// children's keys come first, from a generation of their own, and their
// entries are all fetched at once, so that the waits for memory overlap
// instead of coming one after the other; then the generation runs again for
// the counts.
template <bool legali, bool contamosse>
Lavoro CamminaConTabella(int profondita, std::int16_t lato, const Chiave& chiave);

template <bool legali, bool contamosse>
Lavoro Figli(int profondita, std::int16_t lato, const Chiave& chiave, const Nodo& nodo) {
  const bool ultimo_ply = profondita == PROFONDITA_MINIMA_TABELLA;
  Lavoro lavoro{0, 0};
  Chiave chiavi[MOSSE_MASSIME];
  const int conosciute = std::min(ChiaviDeiFigli<legali, contamosse>(chiave, lato, nodo, chiavi, lavoro), MOSSE_MASSIME);
  for (int i = 0; i < conosciute; ++i) {
    if (ultimo_ply)
      AnticipaUltimoPly(chiavi[i].zobrist);
    else
      Anticipa(chiavi[i].zobrist);
  }
  const std::int16_t avversario = Avversario(lato);
  int figlio = 0;
  // The key of the child whose move is now made: the first pass's, or past
  // the keys it kept, followed from the cursor.
  const auto Sua = [&] {
    const int i = figlio++;
    return i < conosciute ? chiavi[i] : ChiaveDopo(chiave, gendebug::SalvaCursore());
  };
  if (!ultimo_ply) {
    PerOgniMossaSotto<legali, contamosse>(nodo, lato, lavoro, [&](const CopiaCursore&) {
      return CamminaConTabella<legali, contamosse>(profondita - 1, avversario, Sua());
    });
    return lavoro;
  }
  // One ply left: each child's count is the one kept in the last ply's table,
  // or its generation's, which is then kept.  A count found runs no
  // generation, so the cursor is kept only for one that does.
  for (std::int16_t r = gendebug::PrimaMossa(Primopezzo(lato)); r != gendebug::ESAURITO;
       r = gendebug::ProssimaMossa()) {
    if constexpr (contamosse) ++lavoro.mosse_fatte;
    if (legali && !Legale(nodo)) continue;
    const std::uint64_t sua = Sua().zobrist;
    assert(ChiaveZobrist(avversario, EnPassantInArrivo(), legali ? Regole::legali : Regole::pseudolegali) == sua);
    std::uint64_t trovato = 0;
    if (CercaUltimoPly(sua, trovato)) {
      lavoro.sequenze += trovato;
      continue;
    }
    const CopiaCursore cursore = gendebug::SalvaCursore();
    const Lavoro sotto = ContaUltimoPly<legali, contamosse>(avversario);
    gendebug::RipristinaCursore(cursore);
    RegistraUltimoPly(sua, sotto.sequenze);
    lavoro.sequenze += sotto.sequenze;
    lavoro.mosse_fatte += sotto.mosse_fatte;
  }
  return lavoro;
}

// Cammina's walk, with each position that has PROFONDITA_MINIMA_TABELLA plies
// or more to go looked up first in the deep table and its count stored after,
// and each one ply from the end in the last ply's table.  chiave is the
// position's key, followed from the root's through the moves that lead here;
// a debug build checks it against the key computed from the pieces.
template <bool legali, bool contamosse>
Lavoro CamminaConTabella(int profondita, std::int16_t lato, const Chiave& chiave) {
  [[maybe_unused]] constexpr Regole regole = legali ? Regole::legali : Regole::pseudolegali;
  const std::int16_t enpassant = EnPassantInArrivo();
  assert(ChiaveZobrist(lato, enpassant, regole) == chiave.zobrist);
  std::uint64_t trovato = 0;
  if (Cerca(chiave.zobrist, profondita, trovato)) return {trovato, 0};
  Nodo nodo;
  if constexpr (legali) PreparaNodo(nodo, lato, enpassant);
  gendebug::pezzobase = lato;
  const Lavoro lavoro = Figli<legali, contamosse>(profondita, lato, chiave, nodo);
  Registra(chiave.zobrist, profondita, lavoro.sequenze);
  return lavoro;
}

}  // namespace

Lavoro ContaConTabella(int profondita, std::int16_t lato, Regole regole, bool contamosse, bool tabella) {
  if (!tabella || profondita < PROFONDITA_MINIMA_TABELLA) return ContaLavoro(profondita, lato, regole, contamosse);
  const CopiaCursore cursore = gendebug::SalvaCursore();
  // The one key computed from the pieces; every other one follows from it.
  const Chiave chiave = ChiaveCompleta(lato, EnPassantInArrivo(), regole);
  Lavoro lavoro{0, 0};
  if (regole == Regole::legali)
    lavoro = contamosse ? CamminaConTabella<true, true>(profondita, lato, chiave)
                        : CamminaConTabella<true, false>(profondita, lato, chiave);
  else
    lavoro = contamosse ? CamminaConTabella<false, true>(profondita, lato, chiave)
                        : CamminaConTabella<false, false>(profondita, lato, chiave);
  gendebug::RipristinaCursore(cursore);
  return lavoro;
}

}  // namespace perft
