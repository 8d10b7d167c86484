// Another engine's divide of one position, read line by line in the form the
// engine writes it: a move's line "MOVE COUNT" or "MOVE: COUNT", a
// promotion's letter in either case, a castling also written as the king
// taking its own rook (e1h1), which is read as the castling.  Every move is
// checked against nothing but its notation and the board's king and rooks;
// whether it is legal is for the comparison to say.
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

// How the divide is written.
enum class Forma : std::uint8_t {
  // A perft script's: "MOVE COUNT" lines, an empty line and the total, then
  // nothing but empty lines.
  script,
  // A UCI engine's answer to "go perft": "MOVE: COUNT" lines up to "Nodes
  // searched: N"; info lines and empty ones are passed over.
  uci,
  // Pasted into the page: move lines of either form; empty lines, a lone
  // total, "Nodes searched" and info lines are passed over.
  incollata,
};

// What a line of the form was expected to be, as an error names it.
std::string_view RigaAttesa(Forma forma);

// A whole number of up to 19 digits; false for anything else.
bool LeggiConteggio(std::string_view testo, std::uint64_t& n);

// An engine's line that is not of its protocol: the error, quoting it.
[[noreturn]] void Illeggibile(const std::string& motore, std::string_view riga, std::string_view atteso);

class LettoreDivisione {
 public:
  // motore names the engine in the messages; lato is the side to move in
  // the position the model holds, where a castling is read.
  LettoreDivisione(std::string motore, std::int16_t lato, Forma forma);

  // The next line of the divide.  True when it ends the divide (a UCI
  // engine's total): no line after it belongs to this position.  Throws
  // Errore, quoting the line, for a line the form does not allow, a move not
  // in coordinate notation or listed twice, counts whose sum no longer fits
  // in 64 bits, or a total that is not the sum of the moves.
  bool Leggi(std::string_view riga);

  // The divide once its lines have ended.  Throws Errore for an engine's
  // divide with no line or no total (a pasted one needs no total).
  const Divisione& Fine() const;

 private:
  void Aggiungi(std::string_view riga, std::string_view mossa, std::uint64_t conteggio);
  void Totale(std::string_view riga, std::uint64_t totale);
  [[noreturn]] void Illeggibile(std::string_view riga, std::string_view atteso) const;
  bool LeggiScript(std::string_view riga);
  bool LeggiUci(std::string_view riga);
  void LeggiIncollata(std::string_view riga);

  // Where a perft script's divide has got to.
  enum class Parte : std::uint8_t { mosse, prima_del_totale, dopo_il_totale };

  std::string motore_;
  std::int16_t lato_;
  Forma forma_;
  Parte parte_ = Parte::mosse;
  std::size_t righe_ = 0;
  bool con_totale_ = false;
  Divisione divisione_;
  std::uint64_t somma_ = 0;
};

}  // namespace perft
