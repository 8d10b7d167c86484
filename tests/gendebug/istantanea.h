// A copy of the whole position model of gendebug and gendebug-b, every table
// the generator, the reset and the FEN loader write, put back on demand, and
// a comparison of the parts a test names.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "gendebug/scmain_dati.h"

namespace gendebug::prova {

struct Istantanea {
  std::array<std::int16_t, 1 + CASE_SCACCHIERA> tavola;  // the board with its guard entry
  std::array<std::int16_t, NUMERO_PEZZI> tipo;
  std::array<std::uint16_t, NUMERO_PEZZI> valore;
  std::array<std::uint16_t, NUMERO_PEZZI> valoreprecedente;
  std::array<std::int16_t, NUMERO_PEZZI> posizione;
  std::array<std::int16_t, NUMERO_PEZZI> mosse;
  std::uint16_t materiale_bianco;
  std::uint16_t materiale_nero;
  std::int16_t enpassant_in;
  std::int16_t enpassant_out;
  std::int16_t pezzobase;
  // Entry by entry, not through memcmp: in the fuzzing build memcmp goes
  // through the sanitizer's interceptor and libFuzzer's hook, which would
  // take the oracle's bytes as hints for its mutations.
  friend bool operator==(const Istantanea& a, const Istantanea& b);
};
Istantanea Fotografa();
// Writes every table of the copy back (the generator's cursor is not part of
// the model: a test that needs it saved copies it with SalvaCursore).
void Ripristina(const Istantanea& istantanea);

// The parts of the model a comparison looks at.
enum Parte : unsigned {
  TAVOLA = 1U << 0,
  TIPO = 1U << 1,
  VALORE = 1U << 2,
  VALORE_PRECEDENTE = 1U << 3,  // the generator's scratch while a pawn is promoted
  POSIZIONE = 1U << 4,          // pieces 0-31: entry 32 is scratch
  MOSSE = 1U << 5,
  MATERIALE = 1U << 6,
  EN_PASSANT = 1U << 7,         // enpassant_in and enpassant_out
  PEZZOBASE = 1U << 8,
};
// What every generation puts back as it found it: the board, the per-piece
// tables and the material.  The en passant hand-over is a generation's
// effect, undone only by RipristinaEnPassant.
inline constexpr unsigned PEZZI = TAVOLA | TIPO | VALORE | POSIZIONE | MOSSE | MATERIALE;
// What a count, or a load that is refused, leaves as it found it: the same
// with the en passant squares and the side to move.
inline constexpr unsigned PEZZI_E_TRATTO = PEZZI | EN_PASSANT | PEZZOBASE;

// Success when the named parts of the two copies are equal; otherwise every
// entry that differs, named, with both values.
testing::AssertionResult Uguali(const Istantanea& attesa, const Istantanea& vista, unsigned parti);

}  // namespace gendebug::prova
