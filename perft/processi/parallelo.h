// The count split by first move over several processes and a table of counts
// already made.  The position model and the generator's cursor exist once per
// process, so the work goes to forked processes, each with its own copy of the
// model (operai.h); they take subtrees (sottoalberi.h) one at a time from this
// process and send their counts back through pipes.  A table of counts, shared
// by all of them, gives back the count below a position reached again by
// another move order (cammino_tabella.h).
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

#include "perft/conteggio/conta.h"
#include "perft/conteggio/tabella.h"

namespace perft {

// The processors this process may run on (its CPU affinity), at least 1.
int ProcessoriDisponibili();

struct Impostazioni {
  int processi = 1;             // how many processes count at most; 1 counts in this one
  std::size_t megabyte = 0;     // the table's size; 0 for none
  bool contamosse = false;      // count the moves the generator makes (for --stats)
  // The progress line: written on avanzamento, when it is not null, from
  // attesa after the start until the end, and then wiped.
  std::ostream* avanzamento = nullptr;
  std::chrono::milliseconds attesa{1000};
  int terminale = -1;  // the terminal avanzamento writes to, whose width cuts the line
  // Each line of the split as soon as it is whole, the progress line wiped
  // first; none when empty.
  RamoPronto pronto;
};

struct Resoconto {
  std::vector<Ramo> rami;           // by first move, in the generator's order
  std::uint64_t mosse_fatte = 0;    // by the generator in all processes (with contamosse)
  UsoTabella uso{};                 // what the processes did with the two tables
  int processi = 0;                 // the processes that counted
};

// What Dividi gives, worked out as Impostazioni says.  The model and the
// cursor are as before when it returns.  Throws Errore when the processes or
// the table cannot be had, or a process ends before its work is done.
Resoconto DividiInParallelo(int profondita, std::int16_t lato, Regole regole, const Impostazioni& impostazioni);

// Legal counts that StimaFoglie puts below this many leaves are made in this
// process without the table: the pool's processes and table cost about as
// long to start as this process takes to count them (perft/README.md, "Small
// counts in this process").
inline constexpr std::uint64_t FOGLIE_IN_QUESTO_PROCESSO = 1'000'000;

// A legal count small enough to make in this process.
bool ContoPiccolo(int profondita, std::int16_t lato);

// The legal split as DividiInParallelo gives it, pronto included, or, for a
// small count, as Dividi gives it.
std::vector<Ramo> DividiDoveConviene(int profondita, std::int16_t lato, const Impostazioni& impostazioni);

}  // namespace perft
