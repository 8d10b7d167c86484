// Another engine's divide of one position, read line by line: "MOVE COUNT"
// or "MOVE: COUNT", a promotion's letter in either case, a castling also
// written as the king taking its own rook (e1h1), which is read as the
// castling.  Every move is checked against nothing but its notation and the
// board's king and rooks; whether it is legal is for the comparison to say.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "perft/conteggio/conta.h"

namespace perft {

// More lines than this for one position is an error of the engine.
inline constexpr std::size_t RIGHE_MASSIME = 1000;

struct Divisione {
  std::vector<Ramo> rami;  // in the engine's order, our notation
  std::uint64_t totale = 0;
  bool re_prende_torre = false;  // a castling was written as e1h1
};

// The move and the count of a line "MOVE COUNT" or "MOVE: COUNT" (blanks
// around them allowed); false for any other line.  The move is only cut
// out, not read.
bool LeggiRigaMossa(std::string_view riga, std::string_view& mossa, std::uint64_t& conteggio);

// A whole number of up to 19 digits; false for anything else.
bool LeggiConteggio(std::string_view testo, std::uint64_t& n);

// An engine's line that is not of its protocol: the error, quoting it.
[[noreturn]] void Illeggibile(const std::string& motore, std::string_view riga, std::string_view atteso);

class LettoreDivisione {
 public:
  // motore names the engine in the messages; lato is the side to move in
  // the position the model holds, where a castling is read.
  LettoreDivisione(std::string motore, std::int16_t lato);

  // A line that LeggiRigaMossa takes: added.  Throws Errore for a move not
  // in coordinate notation or listed twice, or for counts whose sum no
  // longer fits in 64 bits, quoting the line.
  void Aggiungi(std::string_view riga, std::string_view mossa, std::uint64_t conteggio);
  // The engine's total: it must be the sum of the lines.
  void Totale(std::string_view riga, std::uint64_t totale);
  // A line that is neither: the error, quoting it.
  [[noreturn]] void Illeggibile(std::string_view riga, std::string_view atteso) const;

  const Divisione& Letta() const { return divisione_; }

 private:
  std::string motore_;
  std::int16_t lato_;
  Divisione divisione_;
  std::uint64_t somma_ = 0;
};

}  // namespace perft
