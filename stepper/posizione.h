// The stepper's position model: its constant tables, the board, the per-piece
// arrays and the reset.  Every table of the position is defined here or in
// posizione.cpp, and nowhere else.
#pragma once

#include <array>
#include <cstdint>

#include "casa/casa.h"

namespace stepper {

// Piece numbers and markers.  0-15 are White, 16-31 Black; each side's king
// has its side's lowest number.
inline constexpr std::int16_t VUOTO = 32;   // the empty square, or "no piece"
inline constexpr std::int16_t PRESO = 255;  // posizione of a captured piece
inline constexpr int NUMERO_PEZZI = 33;     // 32 pieces and VUOTO
inline constexpr int PEZZI_PER_PARTE = 16;
inline constexpr std::int16_t BIANCO = 0;   // the first piece number of each side
inline constexpr std::int16_t NERO = 16;

// Type codes, in the stepper's own order.
inline constexpr std::int16_t RE = 0;
inline constexpr std::int16_t CAVALLO = 1;
inline constexpr std::int16_t DONNA = 2;
inline constexpr std::int16_t TORRE = 3;
inline constexpr std::int16_t ALFIERE = 4;
inline constexpr std::int16_t PEDONE_BIANCO = 5;
inline constexpr std::int16_t PEDONE_NERO = 6;
inline constexpr std::int16_t TIPO_VUOTO = 7;
inline constexpr int NUMERO_TIPI_PEZZO = 7;  // the types that move, 0 to 6

// Squares are the 0x88 codes of casa/casa.h, with its arithmetic: the
// stepper's tables are its own, the board's layout is the project's.
inline constexpr int CASE_SCACCHIERA = 136;
inline constexpr int CASE_INIZIALI = 128;

namespace dettaglio {
constexpr std::array<std::int16_t, CASE_SCACCHIERA> TuttoVuoto() {
  std::array<std::int16_t, CASE_SCACCHIERA> tavola{};
  for (auto& voce : tavola) voce = VUOTO;
  return tavola;
}
constexpr std::int16_t V = VUOTO;
}  // namespace dettaglio

// clang-format off
inline constexpr std::array<std::int16_t, CASE_INIZIALI> scacchierainiziale = [] {
  using dettaglio::V;
  return std::array<std::int16_t, CASE_INIZIALI>{
     2,  6,  4,  1,  0,  5,  7,  3,   V, V, V, V, V, V, V, V,  // rank 1
     8,  9, 10, 11, 12, 13, 14, 15,   V, V, V, V, V, V, V, V,  // rank 2
     V,  V,  V,  V,  V,  V,  V,  V,   V, V, V, V, V, V, V, V,
     V,  V,  V,  V,  V,  V,  V,  V,   V, V, V, V, V, V, V, V,
     V,  V,  V,  V,  V,  V,  V,  V,   V, V, V, V, V, V, V, V,
     V,  V,  V,  V,  V,  V,  V,  V,   V, V, V, V, V, V, V, V,
    24, 25, 26, 27, 28, 29, 30, 31,   V, V, V, V, V, V, V, V,  // rank 7
    18, 22, 20, 17, 16, 21, 23, 19,   V, V, V, V, V, V, V, V,  // rank 8
  };
}();

inline constexpr std::array<std::int16_t, NUMERO_PEZZI> tipoiniziale = {
  RE, DONNA, TORRE, TORRE, ALFIERE, ALFIERE, CAVALLO, CAVALLO,
  PEDONE_BIANCO, PEDONE_BIANCO, PEDONE_BIANCO, PEDONE_BIANCO,
  PEDONE_BIANCO, PEDONE_BIANCO, PEDONE_BIANCO, PEDONE_BIANCO,
  RE, DONNA, TORRE, TORRE, ALFIERE, ALFIERE, CAVALLO, CAVALLO,
  PEDONE_NERO, PEDONE_NERO, PEDONE_NERO, PEDONE_NERO,
  PEDONE_NERO, PEDONE_NERO, PEDONE_NERO, PEDONE_NERO,
  TIPO_VUOTO,
};

// Offsets, walked from the last entry down; entry 0 ends the walk.
inline constexpr std::array<std::int16_t, 9> deltaredonna = {0, 15, 17, -17, -15, 1, -1, -16, 16};
inline constexpr std::array<std::int16_t, 5> deltaalfiere = {0, 15, 17, -17, -15};
inline constexpr std::array<std::int16_t, 5> deltatorre = {0, 1, -1, -16, 16};
inline constexpr std::array<std::int16_t, 9> deltacavallo = {0, 31, 33, 14, 18, -33, -31, -18, -14};
// Push, double push, then the two captures.
inline constexpr std::array<std::int16_t, 5> deltapedonebianco = {0, 15, 17, 32, 16};
inline constexpr std::array<std::int16_t, 5> deltapedonenero = {0, -17, -15, -32, -16};
// clang-format on

// The board by square code: a piece number or VUOTO.  All VUOTO at program
// start; only the on-board entries are touched after that.
extern std::array<std::int16_t, CASE_SCACCHIERA> scacchiera;
// Per-piece arrays, entry 32 belonging to VUOTO.  posizione[32] is a scratch
// slot that the make and take-back steps write when they move VUOTO about;
// nothing reads it.
extern std::array<std::int16_t, NUMERO_PEZZI> tipo;       // never changes after the reset
extern std::array<std::int16_t, NUMERO_PEZZI> posizione;  // square, or PRESO

// Sets up the initial position: the on-board squares, posizione and tipo.
void RiponiScacchiera();

// Puts the position back to program start: the board all VUOTO, tipo and
// posizione all 0.
void AzzeraPosizione();

}  // namespace stepper
