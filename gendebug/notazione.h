// The generator's moves in coordinate notation: the move now made, written
// out, and a written move looked for among the moves a side's generation
// makes.  A castling is written as the king's move (e1g1), a promotion with
// the letter of the piece (a7a8q).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "fen/mosse.h"
#include "gendebug/scmain_dati.h"

namespace gendebug {

// The types before a generation: a pawn whose type has changed while its
// move is made is promoting.
using Tipi = std::array<std::int16_t, NUMERO_PEZZI>;
Tipi CopiaTipi();

// The move the generator has now made for lato (BIANCO or NERO).
fen::MossaScritta MossaFatta(std::int16_t lato, const Tipi& tipo_prima);
std::string Notazione(const fen::MossaScritta& mossa);

enum class Ricerca {
  trovata,              // made on the board
  assente,              // the generator does not make it
  promozione_mancante,  // a promotion written without its letter
  arrocco_casa_torre,   // a castling written as king square and rook square
};

// Runs lato's generation (pezzobase set to lato) until it has made `mossa`
// and leaves it made: that plays it.  When the move is not found, the
// generation has run to its end and the en passant state is as before.
Ricerca CercaMossa(const fen::MossaScritta& mossa, std::int16_t lato);

// Why `testo`, a move of lato, was not found (esito not trovata): the Italian
// message, naming the move.
std::string MossaNonTrovata(std::string_view testo, Ricerca esito, std::int16_t lato);

}  // namespace gendebug
