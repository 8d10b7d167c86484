// The debugger's position model written from a FEN, and read back as one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "fen/fen.h"

namespace gendebug {

// Puts the described position into the position model and the generator's
// cursor so that every rule of the generator keeps holding: kings 0 and 16,
// the pawns on their starting rank and the pawn that has just made the double
// step numbered by file (8 + file, 24 + file), every other piece on a free
// number of its side (its usual one where it is free, a bishop the one that
// starts on its colour), mosse 0 exactly for a king or rook that keeps a
// castling right, and the en passant square waiting in enpassant_out as a
// played double step leaves it.  The starting position gives exactly what
// RiponiScacchiera gives.  Sets pezzobase to the side to move and returns it
// (BIANCO or NERO).
std::int16_t ScriviPosizione(const fen::Descrizione& descrizione);

// fen::Leggi, then ScriviPosizione.  Throws fen::Errore, leaving the model as
// it was, when the FEN is not valid.
std::int16_t CaricaFen(std::string_view testo);

// The position model as a FEN of six fields.  The model holds the board, the
// castling rights (mosse 0 for a king and rook on their home squares) and the
// en passant square the next PrimaMossa hands over; the side to move and the
// two counters are the caller's.
std::string ScriviFen(std::int16_t lato, std::uint32_t semimosse, std::uint32_t mossa);

}  // namespace gendebug
