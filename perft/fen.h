// Loading a FEN into the generator's position model.
#pragma once

#include <cstdint>
#include <string_view>

namespace perft {

inline constexpr std::string_view FEN_INIZIALE =
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// Puts the position of fen (six fields, or the first four) into the position
// model and the generator's cursor, so that every rule of the generator keeps
// holding: kings 0 and 16, the pawns on their starting rank and the pawn that
// has just made the double step numbered by file, every other piece on a free
// number of its side (its usual one where it is free), mosse 0 exactly for a
// king or rook that keeps a castling right, and the en passant square waiting
// in enpassant_out as a played double step leaves it.  Sets pezzobase to the
// side to move and returns it (gendebug::BIANCO or gendebug::NERO).
// Throws Errore, with the model left in an unspecified state, when the FEN is
// malformed or describes a position the model cannot hold.
std::int16_t CaricaFen(std::string_view fen);

// "e4" -> 0x34; -1 for anything that is not a square name.
std::int16_t CasaDaNome(std::string_view nome);

}  // namespace perft
