// Cammina's walk over the table of counts: a count found makes no move; every
// count stored was made by the generator's moves.
#include "perft/cammino_tabella.h"

#include <cassert>

#include "gendebug/cursore.h"
#include "gendebug/scmain_dati.h"
#include "gendebug/scmove.h"
#include "perft/cammino.h"
#include "perft/lato.h"
#include "perft/legalita.h"
#include "perft/tabella.h"
#include "perft/zobrist.h"

namespace perft {

namespace {

using gendebug::CopiaCursore;

// Cammina's walk, with each position that has PROFONDITA_MINIMA_TABELLA plies
// or more to go looked up first and its count stored after.  chiave is the
// position's key, followed from the root's through the moves that lead here;
// a debug build checks it against the key computed from the pieces.
template <bool legali, bool contamosse>
Lavoro CamminaConTabella(int profondita, std::int16_t lato, const Chiave& chiave) {
  constexpr Regole regole = legali ? Regole::legali : Regole::pseudolegali;
  const std::int16_t enpassant = EnPassantInArrivo();
  assert(ChiaveZobrist(lato, enpassant, regole) == chiave.zobrist);
  std::uint64_t trovato = 0;
  if (Cerca(chiave.zobrist, profondita, trovato)) return {trovato, 0};
  Lavoro lavoro{0, 0};
  if (profondita == PROFONDITA_MINIMA_TABELLA) {
    lavoro = ContaLavoro(profondita, lato, regole, contamosse);
  } else {
    Nodo nodo;
    if constexpr (legali) PreparaNodo(nodo, lato, enpassant);
    gendebug::pezzobase = lato;
    PerOgniMossaSotto<legali, contamosse>(nodo, lato, lavoro, [&](const CopiaCursore& cursore) {
      return CamminaConTabella<legali, contamosse>(profondita - 1, Avversario(lato), ChiaveDopo(chiave, cursore));
    });
  }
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
