// A list of positions with known counts, from an EPD file or the built-in
// suite: our own counts checked against the list's, then each position
// compared with the other engine, depth by depth, the first difference
// walked down as a single comparison is.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "perft/confronto/confronta.h"
#include "perft/confronto/epd.h"

namespace perft {

struct Posizioni {
  std::vector<RigaEpd> righe;
  std::vector<std::string> nomi;  // how the output names each: "riga 12", "posizione 7 (…)"
  std::string fonte;              // whose counts they are: "del file", "della suite"
};

// The positions of an EPD file's text (LeggiEpd's errors).
Posizioni DalFile(std::string_view testo);

// The built-in suite: positions chosen so that each rule the reasons name
// shows at depth 3 or less (the castling after a capture and a recapture on
// the rook's corner at 4), each with our own generator's counts.
Posizioni DellaSuite();

// Our count of every known count up to massima (0: every one): each that is
// not ours is one line on uscita, then one line sums them up.  Returns how
// many were not ours.
std::size_t ControllaConteggi(const Posizioni& posizioni, int massima, const NostraDivisione& nostra,
                              std::ostream& uscita);

// Each position against the other engine at each depth it has a count for
// (up to massima; 0: every one), shallowest first: one line each, the
// position's name before Confronta's own, which at the first difference
// goes on with the walk.  Returns stati::OK, after one line that sums up,
// or stati::CONTEGGI_DIVERSI.
int ConfrontaPosizioni(const Confronto& confronto, const Posizioni& posizioni, int massima, std::ostream& uscita);

}  // namespace perft
