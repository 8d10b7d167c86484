// Why a move is in one engine's list and not in the other's, in Italian,
// from our own generator and legality test.  Both work on the position the
// model holds, lato (gendebug::BIANCO or NERO) to move, and leave it as it is.
#pragma once

#include <cstdint>
#include <string>

#include "fen/mosse.h"
#include "perft/confronto/storia.h"

namespace perft {

// The kind of one of our legal moves: "arrocco corto", "arrocco lungo",
// "presa en passant", "promozione a donna" (torre, alfiere, cavallo),
// "passo doppio", "presa" or "mossa".
std::string Genere(const fen::MossaScritta& mossa, std::int16_t lato);

// Why a move is not among our legal moves: if the generator makes it, what
// makes it illegal (for a king left in check, by what: the attacker, the
// pin, the other king); if not, what on the board keeps it from being a
// move.  The moves that led to the position (storia, when known) say which
// of them took a castling's right away, or made the double step that an en
// passant capture comes too late for.
std::string PercheNo(const fen::MossaScritta& mossa, std::int16_t lato, const Storia& storia = {});

}  // namespace perft
