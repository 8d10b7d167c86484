// perft against another engine: both count the same position, and where they
// differ the walk goes down the move whose counts differ, one level at a
// time, to the first position where the two lists of moves differ, and says
// what each lists that the other does not, and why.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "perft/confronto/altro_motore.h"
#include "perft/conteggio/conta.h"
#include "stati/stati.h"

namespace perft {

// Our legal divide of the position the model holds, lato to move, at
// profondita (1 or more), by first move in the generator's order, with the
// model and the cursor as before when it returns: perft's pool of processes,
// or Dividi in one process.
using NostraDivisione = std::function<std::vector<Ramo>(int profondita, std::int16_t lato)>;

struct Confronto {
  AltroMotore& altro;      // asked first at each level, so that it counts while we do
  NostraDivisione nostra;  // our count
  std::string pagina;      // the base put before the page's address
};

// Compares at profondita (1 or more) from fen after mosse (both already
// checked by perft: legal, its king not left in check) and writes the walk on
// uscita.  Returns stati::OK or stati::CONTEGGI_DIVERSI; throws Errore for an engine
// that fails, and what the count throws.
int Confronta(const Confronto& confronto, int profondita, std::string_view fen, std::string_view mosse,
              std::ostream& uscita);

// Random positions: quante games of random legal moves from the start
// (casuali.h), drawn from seme.
struct Casuali {
  std::uint64_t quante = 0;
  std::uint64_t seme = 0;
};

// Compares each random position at profondita, given to the other engine as
// the starting position and the game's moves, until one differs, and walks
// down from that one as Confronta does.  Writes the seed first; the
// position's number, FEN and game before the walk; or one line when all
// agree.  Returns stati::OK or stati::CONTEGGI_DIVERSI; throws as Confronta does.
int ConfrontaCasuali(const Confronto& confronto, const Casuali& casuali, int profondita, std::ostream& uscita);

}  // namespace perft
