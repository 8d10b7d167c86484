// Squares: the 0x88 code every board of the project uses (file in the low
// nibble, rank in the high one), the test that finds a code off the board,
// and the name a FEN or a move in coordinate notation gives a square ("e4").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace casa {

// The code that stands for "no square" (an en passant square that is not there).
inline constexpr std::int16_t NESSUNA_CASA = 0x88;

// Rank and file counted from 0 (rank 1, file a).
constexpr int Traversa(std::int16_t casa) { return casa >> 4; }
constexpr int Colonna(std::int16_t casa) { return casa & 0x07; }
constexpr std::int16_t Casa(int traversa, int colonna) {
  return static_cast<std::int16_t>(16 * traversa + colonna);
}

// A code with a bit of 0x88 set is off the board; in 16-bit two's complement
// that takes in every negative code as well.
constexpr bool FuoriScacchiera(std::int16_t casa) { return (casa & 0x88) != 0; }

// "e4" -> 0x34; -1 for anything that is not a square name.
constexpr std::int16_t CasaDaNome(std::string_view nome) {
  if (nome.size() != 2 || nome[0] < 'a' || nome[0] > 'h' || nome[1] < '1' || nome[1] > '8') return -1;
  return Casa(nome[1] - '1', nome[0] - 'a');
}

// 0x34 -> "e4"; "??" for a code off the board.
inline std::string NomeCasa(std::int16_t casa) {
  if (FuoriScacchiera(casa)) return "??";
  return {static_cast<char>('a' + Colonna(casa)), static_cast<char>('1' + Traversa(casa))};
}

}  // namespace casa
