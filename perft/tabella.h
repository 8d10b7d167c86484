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

// Maps a table of megabyte MB (1 to MEGABYTE_MASSIMI) shared with the
// processes forked from now on; its entries are all empty.  Throws Errore
// when the memory cannot be had.  The table of a previous call is unmapped.
void CreaTabella(std::size_t megabyte);
// Unmaps it; with no table, Cerca finds nothing and Registra keeps nothing.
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

// The count stored for chiave at remaining depth profondita, if any.  An
// entry being written by another process at the same moment is not taken.
bool Cerca(std::uint64_t chiave, int profondita, std::uint64_t& conteggio);
// Stores a count; a count too large for an entry is not stored.
void Registra(std::uint64_t chiave, int profondita, std::uint64_t conteggio);

// What this process did with the table since it was created: counts found,
// and entries that held another position and were given to a new one.
struct UsoTabella {
  std::uint64_t trovate;
  std::uint64_t sostituite;
};
UsoTabella LeggiUsoTabella();

}  // namespace perft
