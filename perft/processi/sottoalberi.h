// The count split into subtrees: each subtree is the position a few plies
// below the root, named by the moves that lead to it, counted on its own (in
// this process or in another) and added to the line of its first move.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "perft/conteggio/conta.h"
#include "perft/conteggio/tabella.h"

namespace perft {

// A subtree: the moves that lead to it from the root, each named by its place
// among the moves the count takes there (legal ones only for a legal count),
// in the generator's order.
struct Compito {
  std::size_t radice;                   // the first move's place: the line of the split it adds to
  std::vector<std::uint16_t> percorso;  // one place per ply, the first move's included
};

// Every subtree fino plies below the root, in the generator's order, and the
// moves the generator made to reach them.  The model and the cursor are as
// before when it returns.
std::vector<Compito> ElencaCompiti(int fino, std::int16_t lato, Regole regole, std::uint64_t& fatte);

// The longest path a subtree may have: deeper than any count.
inline constexpr std::size_t PERCORSO_MASSIMO = 32;

// The subtrees of one count and how to count each.
struct Lavori {
  std::vector<Compito> compiti;
  int profondita;  // the count's: a subtree has this less its path's length to go
  std::int16_t lato;
  Regole regole;
  bool contamosse;
  bool tabella;
};

// What one subtree gave; sent through a pipe in one write.  A process may
// send a subtree back uncounted, for this process to split (rimandato).
struct Risultato {
  std::uint64_t compito;
  std::uint64_t sequenze;
  std::uint64_t mosse_fatte;
  UsoTabella uso;
  bool rimandato = false;
};
static_assert(sizeof(Risultato) <= PIPE_BUF, "a result is written in one piece");

// Plays the subtree's moves from the root, counts below them and takes them
// back: the model and the cursor are as before when it returns.
Risultato EseguiCompito(const Lavori& lavori, const Compito& compito, std::uint64_t indice);

// The plies below compito's position.
inline int Rimanenti(const Lavori& lavori, const Compito& compito) {
  return lavori.profondita - static_cast<int>(compito.percorso.size());
}

// The subtrees one ply below compito's, in the generator's order, which
// together count what it counts; fatte gains the moves the generator made to
// list them.  The model and the cursor are as before when it returns.
std::vector<Compito> DividiCompito(const Lavori& lavori, const Compito& compito, std::uint64_t& fatte);

// What the results add up to, root move by root move.
struct Somma {
  std::vector<std::uint64_t> per_radice;
  std::vector<std::size_t> mancanti;  // subtrees of each root move not yet counted
  std::size_t radici_finite;
  std::uint64_t mosse_fatte;
  UsoTabella uso;
};
void Aggiungi(Somma& s, const Lavori& lavori, const Risultato& r);

}  // namespace perft
