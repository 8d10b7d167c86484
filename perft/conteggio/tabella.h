// The table of counts already made: the count below a position at a given
// remaining depth, found again by the position's Zobrist key.  One table per
// run, in memory its owner gives it (shared by the processes that count, which
// inherit it through fork, or the page's own), read and written without locks.
#pragma once

#include <cstddef>
#include <cstdint>

namespace perft {

// The largest table, in MB of 2^20 bytes.
inline constexpr std::size_t MEGABYTE_MASSIMI = 65536;
inline constexpr std::size_t BYTE_PER_MEGABYTE = std::size_t{1} << 20;

// The table in memoria, megabyte MB (1 to MEGABYTE_MASSIMI) of zeroed memory,
// that is with every entry empty, on a 64-byte boundary so that a group of
// entries is one cache line; it stays the caller's, and must outlive the
// table's use, until SenzaTabella or the next UsaTabella.  It is two tables in
// the one block: the counts of positions with two plies or more still to
// count, and the smaller entries of the positions one ply from the end, which
// are many more.  What this process did with the table starts again from 0.
void UsaTabella(void* memoria, std::size_t megabyte);
// No table: nothing is found and nothing is kept.
void SenzaTabella();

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
