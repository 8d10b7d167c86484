// perft as a UCI engine that only counts: "go perft N" answered as Stockfish
// answers it, so that the tools built around Stockfish's perft can take our
// generator as their reference.  The dialogue alone, over two streams; the
// count is a function given to it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "perft/conteggio/conta.h"

namespace perft {

// How many processes and how large a table: none for perft's own choice.
struct Scelta {
  std::optional<int> processi;
  std::optional<std::size_t> megabyte;
};

// The split at profondita (1 or more) of the position in the model, lato to
// move, each line handed to pronto as soon as it is whole, and any warning
// (a table larger than the memory available now) to avviso before it.
// Throws Errore when the count cannot be made.
using Avviso = std::function<void(const std::string& testo)>;
using ContaPerUci = std::function<void(int profondita, std::int16_t lato, const Scelta& scelta,
                                       const RamoPronto& pronto, const Avviso& avviso)>;

struct DatiUci {
  std::string nome;                    // "id name"
  Scelta scelta;                       // from the command line, until setoption changes it
  int processi_per_difetto = 1;        // what Threads shows before it is set
  std::size_t megabyte_per_difetto = 0;  // what Hash shows before it is set
  int processi_massimi = 1;              // the most Threads takes
};

// Reads UCI commands from ingresso until "quit" or its end and answers on
// uscita: "uci" with the engine's name, author and its two options (Hash,
// Threads), "isready", "setoption", "position startpos|fen … [moves …]",
// "go perft N"; "ucinewgame", "stop", "ponderhit", "debug" and "register"
// are taken and do nothing; any other word is passed over with an
// "info string" saying so, as UCI asks.  A position that cannot be loaded or
// played is told by the next "go perft", and a count that fails by its own,
// as "info string" with the error and "Nodes searched: 0".  A write to
// uscita that fails stops it at once: uscita's state tells it, and the value
// returned is its errno (0 when it set none, or when no write failed).
int DialogoUci(std::istream& ingresso, std::ostream& uscita, const DatiUci& dati, const ContaPerUci& conta);

}  // namespace perft
