// perft against another engine: both count the same position, and where they
// differ the walk goes down the move whose counts differ, one level at a
// time, to the first position where the two lists of moves differ, and says
// what each lists that the other does not, and why.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "stati/stati.h"

namespace perft {

inline constexpr int STATO_UGUALI = stati::OK;
inline constexpr int STATO_DIVERSI = stati::CONTEGGI_DIVERSI;

struct Confronto {
  bool uci = false;         // the other speaks UCI, else the perft-script protocol
  std::string comando;      // the script's command, or the UCI program
  std::optional<std::chrono::milliseconds> attesa;  // the bound on each answer
  std::string pagina;       // the base put before the page's address
  int processi = 1;         // our count's processes
  std::size_t megabyte = 0; // and its table
};

// Compares at profondita (1 or more) from fen after mosse (both already
// checked by perft: legal, its king not left in check) and writes the walk on
// uscita.  Returns STATO_UGUALI or STATO_DIVERSI; throws Errore for an engine
// that fails.
int Confronta(const Confronto& confronto, int profondita, std::string_view fen, std::string_view mosse,
              std::ostream& uscita);

}  // namespace perft
