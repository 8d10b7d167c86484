// A program's board against the FEN it was started on, for the fuzzers' and
// the soak runs' checks.  Each program gives its own board, type table and
// codes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "casa/casa.h"
#include "fen/fen.h"

namespace prova_fuzz {

// A program's codes: its type of each fen::Figura (king, queen, rook,
// bishop, knight, pawn; a pawn's as White's), its two pawn types, its empty
// square and the first number of Black's pieces.
struct Codici {
  std::array<std::int16_t, 6> tipi;
  std::int16_t pedone_bianco;
  std::int16_t pedone_nero;
  std::int16_t vuoto;
  std::int16_t nero;
};

// "" when the board holds the FEN's pieces and no others, else what differs.
template <typename Scacchiera, typename Tipi>
std::string ScacchieraDiversaDa(const fen::Descrizione& descrizione, const Scacchiera& scacchiera,
                                const Tipi& tipo, int case_scacchiera, const Codici& codici) {
  std::string errore;
  std::size_t pezzi = 0;
  for (int s = 0; s < case_scacchiera; ++s)
    if (!casa::FuoriScacchiera(static_cast<std::int16_t>(s)) && scacchiera[s] != codici.vuoto) ++pezzi;
  if (pezzi != descrizione.pezzi.size()) errore += std::to_string(pezzi) + " pieces on the board; ";
  for (const fen::Pezzo& p : descrizione.pezzi) {
    const std::int16_t n = scacchiera[p.casa];
    const bool nero = p.colore == fen::Colore::nero;
    std::int16_t atteso = codici.tipi[static_cast<std::size_t>(p.figura)];
    if (atteso == codici.pedone_bianco && nero) atteso = codici.pedone_nero;
    if (n == codici.vuoto || (n >= codici.nero) != nero || tipo[n] != atteso)
      errore += "square " + casa::NomeCasa(p.casa) + " holds " + std::to_string(n) + "; ";
  }
  return errore;
}

}  // namespace prova_fuzz
