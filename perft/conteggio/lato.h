// The side to move as the generator takes it, for every walk of perft.
#pragma once

#include <cstdint>

#include "gendebug/scmain_dati.h"
#include "gendebug/scmove.h"

namespace perft {

// The first piece number above the side's own, as PrimaMossa wants it.
constexpr std::int16_t Primopezzo(std::int16_t lato) { return static_cast<std::int16_t>(lato + 16); }
constexpr std::int16_t Avversario(std::int16_t lato) { return static_cast<std::int16_t>(lato ^ gendebug::NERO); }

// The square the next PrimaMossa will hand over as enpassant_in.
inline std::int16_t EnPassantInArrivo() {
  const std::int16_t casa = gendebug::SetEnPassantOut(gendebug::NESSUNA_CASA);
  gendebug::SetEnPassantOut(casa);
  return casa;
}

}  // namespace perft
