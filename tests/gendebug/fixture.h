// Small positions for the generator tests: program start, the reset, or only
// the pieces named on an otherwise empty board.
#pragma once

#include <cstdint>
#include <vector>
#include <string>

#include "casa/casa.h"
#include "gendebug/scmain_dati.h"
#include "gendebug/scmove.h"
#include "tests/gendebug/istantanea.h"

namespace gendebug::prova {

using casa::CasaDaNome;  // "e4" -> 0x34
using casa::NomeCasa;    // 0x34 -> "e4"

// Everything back to program start (position, cursor, console), then the reset.
void Inizio();

struct Pezzo {
  std::int16_t numero;
  const char* casa;
};
// The starting tables with only the named pieces on the board and every other
// piece captured; kings 0 and 16 go to e1 and e8 unless named.  Every mosse is
// 1 (no castling right), material 0, no en passant square, pezzobase 0.
void Posizione(const std::vector<Pezzo>& pezzi);

// Board and posizione agree (the invariants between generator calls).
// Returns an empty string when they hold, otherwise what is wrong.
std::string Incoerenza();

// One generated move as the cursor shows it.
struct Mossa {
  std::int16_t da;
  std::int16_t a;
  friend bool operator==(const Mossa&, const Mossa&) = default;
};
Mossa MossaAttuale();  // LeggiPosIniziale, LeggiPosAttuale
// "e2e4" with LeggiPosIniziale and LeggiPosAttuale.
std::string TestoMossa();

}  // namespace gendebug::prova
