// The table of counts of one run in memory shared by the processes that
// count: mapped before they are forked, so that each inherits the same
// entries, and unmapped at the count's end, however it ends; and the size it
// takes when none is asked for, from the memory available.
#pragma once

#include <cstddef>

namespace perft {

// The table for a count of profondita plies when none is asked for:
// MEGABYTE_DI_RIFERIMENTO at PROFONDITA_DI_RIFERIMENTO, CRESCITA_PER_PLY
// times as much for each ply more and as much less for each ply less (about
// the growth of the positions a count meets), at least 1 MB, and never more
// than half the memory available now; under a limit of the address space
// never more than fits beside SPAZIO_RISERVATO in the space left, and 0 (no
// table) when not even 1 MB does.
inline constexpr int PROFONDITA_DI_RIFERIMENTO = 7;
inline constexpr std::size_t MEGABYTE_DI_RIFERIMENTO = 64;
inline constexpr std::size_t CRESCITA_PER_PLY = 8;
std::size_t MegabytePerDifetto(int profondita);

class TabellaCondivisa {
 public:
  // Maps megabyte MB (1 to MEGABYTE_MASSIMI) shared with the processes forked
  // from now on, and gives it to the table; with 0, no table.  Throws Errore
  // when the memory cannot be had.
  explicit TabellaCondivisa(std::size_t megabyte);
  // No table, and the mapping unmapped.
  ~TabellaCondivisa();
  TabellaCondivisa(const TabellaCondivisa&) = delete;
  TabellaCondivisa& operator=(const TabellaCondivisa&) = delete;

 private:
  void* memoria_ = nullptr;
  std::size_t byte_ = 0;
};

}  // namespace perft
