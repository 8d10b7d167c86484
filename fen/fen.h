// Reading a FEN into a description that belongs to no program: where the
// pieces stand, the side to move, the castling rights, the en passant square
// and the two counters.  Each program's model has its own writer from the
// description (gendebug's is gendebug/posizione_fen.h).
//
// Names: Leggi parses; Descrizione is what it returns, with Pezzo, Figura,
// Colore and Arrocchi; Errore is what it throws; INIZIALE is the FEN of the
// starting position.  Squares are 0x88 codes (casa/casa.h).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "casa/casa.h"

namespace fen {

inline constexpr std::string_view INIZIALE = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

enum class Colore : std::uint8_t { bianco, nero };
enum class Figura : std::uint8_t { re, donna, torre, alfiere, cavallo, pedone };

struct Pezzo {
  std::int16_t casa;
  Figura figura;
  Colore colore;
  friend bool operator==(const Pezzo&, const Pezzo&) = default;
};

// The castling rights the FEN gives (each already checked against the king
// and the rook on their starting squares).
struct Arrocchi {
  bool corto_bianco = false;  // K
  bool lungo_bianco = false;  // Q
  bool corto_nero = false;    // k
  bool lungo_nero = false;    // q
  friend bool operator==(const Arrocchi&, const Arrocchi&) = default;
};

struct Descrizione {
  // In the FEN's own order: rank 8 first, each rank from the a-file.
  std::vector<Pezzo> pezzi;
  Colore tratto = Colore::bianco;
  Arrocchi arrocchi;
  // The square a pawn of the side not to move has just passed over with a
  // double step, or NESSUNA_CASA.
  std::int16_t enpassant = casa::NESSUNA_CASA;
  // 0 and 1 when the FEN has only its first four fields; a number too large
  // for 32 bits reads as the largest one.
  std::uint32_t semimosse = 0;
  std::uint32_t mossa = 1;
};

// The piece on casa, or nullptr.
const Pezzo* PezzoIn(const Descrizione& descrizione, std::int16_t casa);

// The one error of the reader: "FEN non valida: " and what is wrong, in Italian.
class Errore : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads fen (six fields, or the first four, separated by blanks: space, tab,
// CR or LF, as fen/parole.h has them).  Besides the syntax it checks what
// every program's model needs: at most 16 pieces and exactly one king a side,
// no pawn on the first or last rank, every castling right with its king and
// rook on their starting squares, and an en passant square that the last
// move, a double step, can have left.  Throws Errore.
Descrizione Leggi(std::string_view fen);

}  // namespace fen
