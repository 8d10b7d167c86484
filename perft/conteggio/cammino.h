// One ply of perft's walks: every move the count takes from the position in
// the model, each made on the board with the generation paused while the
// count below it is made, and the generation resumed after.  The plain walk
// and the walk over the table both step through a ply so; the last ply of the
// plain walk, which counts without going below, has loops of its own.
#pragma once

#include <cstdint>

#include "gendebug/cursore.h"
#include "gendebug/scmove.h"
#include "gendebug/scmain_dati.h"
#include "perft/conteggio/lavoro.h"
#include "perft/conteggio/legalita.h"

namespace perft {

// The generation of lato, nodo prepared for it when legali; sotto(cursore) is
// called with each move the count takes made on the board, cursore the
// generator's cursor just after the call that made it, and returns the work
// below it, which is added to lavoro with the moves made (when contamosse).
template <bool legali, bool contamosse, typename Sotto>
inline void PerOgniMossaSotto(const Nodo& nodo, std::int16_t lato, Lavoro& lavoro, Sotto&& sotto) {
  for (std::int16_t r = gendebug::PrimaMossa(gendebug::Primopezzo(lato)); r != gendebug::ESAURITO;
       r = gendebug::ProssimaMossa()) {
    if constexpr (contamosse) ++lavoro.mosse_fatte;
    if (legali && !Legale(nodo)) continue;
    const gendebug::CopiaCursore cursore = gendebug::SalvaCursore();
    const Lavoro dopo = sotto(cursore);
    gendebug::RipristinaCursore(cursore);
    lavoro.sequenze += dopo.sequenze;
    lavoro.mosse_fatte += dopo.mosse_fatte;
  }
}

}  // namespace perft
