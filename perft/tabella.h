// The table of counts already made: the count below a position at a given
// remaining depth, found again by the position's Zobrist key.  One table per
// run, in memory shared by the processes that count (they inherit it through
// fork), read and written without locks.
#pragma once

#include <cstddef>
#include <cstdint>

namespace perft {

// The largest table, in MB of 2^20 bytes.
inline constexpr std::size_t MEGABYTE_MASSIMI = 65536;

// The table for a count of profondita plies when none is asked for: 64 MB at
// depth 7, eight times as much for each ply more and an eighth for each ply
// less (about the growth of the positions a count meets), at least 1 MB, and
// never more than half the memory available now.
std::size_t MegabytePerDifetto(int profondita);

// Maps a table of megabyte MB (1 to MEGABYTE_MASSIMI) shared with the
// processes forked from now on; its entries are all empty.  It is two tables
// in the one mapping: the counts of positions with two plies or more still to
// count, and the smaller entries of the positions one ply from the end, which
// are many more.  Throws Errore when the memory cannot be had.  The table of a
// previous call is unmapped.
void CreaTabella(std::size_t megabyte);
// Unmaps it; with no table, nothing is found and nothing is kept.
void ChiudiTabella();

// The table of one count: created with the guard (none for 0 MB) and unmapped
// with it, however the count ends.
class TabellaCondivisa {
 public:
  explicit TabellaCondivisa(std::size_t megabyte) {
    if (megabyte > 0) CreaTabella(megabyte);
  }
  ~TabellaCondivisa() { ChiudiTabella(); }
  TabellaCondivisa(const TabellaCondivisa&) = delete;
  TabellaCondivisa& operator=(const TabellaCondivisa&) = delete;
};

// The bytes each of the two tables has in the mapping.
struct Dimensioni {
  std::size_t profonda;
  std::size_t ultimo_ply;
};
// The split of a table of megabyte MB.
Dimensioni DimensioniTabelle(std::size_t megabyte);

// The count stored for chiave at remaining depth profondita (2 or more), if
// any.  An entry being written by another process at the same moment is not
// taken.
bool Cerca(std::uint64_t chiave, int profondita, std::uint64_t& conteggio);
// Starts fetching the entry of chiave, so that its lookup finds it on its way.
void Anticipa(std::uint64_t chiave);
// Stores a count; a count too large for an entry is not stored.
void Registra(std::uint64_t chiave, int profondita, std::uint64_t conteggio);

// The same for a position with one ply left.
void AnticipaUltimoPly(std::uint64_t chiave);
bool CercaUltimoPly(std::uint64_t chiave, std::uint64_t& conteggio);
// A count above CONTEGGIO_ULTIMO_PLY_MASSIMO is not stored.
void RegistraUltimoPly(std::uint64_t chiave, std::uint64_t conteggio);
inline constexpr std::uint64_t CONTEGGIO_ULTIMO_PLY_MASSIMO = 255;

// What this process did with one of the tables since it was created.
struct Uso {
  std::uint64_t cercate;     // lookups
  std::uint64_t trovate;     // counts found
  std::uint64_t sostituite;  // entries that held another position and were given to a new one
  Uso& operator+=(const Uso& u) {
    cercate += u.cercate;
    trovate += u.trovate;
    sostituite += u.sostituite;
    return *this;
  }
  friend Uso operator-(const Uso& a, const Uso& b) {
    return {a.cercate - b.cercate, a.trovate - b.trovate, a.sostituite - b.sostituite};
  }
};
struct UsoTabella {
  Uso profonda;
  Uso ultimo_ply;
  UsoTabella& operator+=(const UsoTabella& u) {
    profonda += u.profonda;
    ultimo_ply += u.ultimo_ply;
    return *this;
  }
  friend UsoTabella operator-(const UsoTabella& a, const UsoTabella& b) {
    return {a.profonda - b.profonda, a.ultimo_ply - b.ultimo_ply};
  }
};
UsoTabella LeggiUsoTabella();

}  // namespace perft
