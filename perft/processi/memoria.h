// The memory a table of counts may take: never more than this process may
// have (the machine's memory, or its control group's limit when smaller), nor
// more than its address space has left under its limit (ulimit -v), and a
// warning when it is more than the memory available now, since a long count
// writes the whole table within seconds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

namespace perft {

// In bytes; 0 where it cannot be known.
struct Memoria {
  std::uint64_t massima;      // the machine's memory, or the control group's limit when smaller
  // Available now: the machine's, or what the group's limit leaves, or the
  // address space left, whichever is least.
  std::uint64_t disponibile;
  std::uint64_t spazio = 0;   // the address space left under RLIMIT_AS; 0 for no limit
};
Memoria LeggiMemoria();

// The address space a table must leave to the rest of the process: the
// subtrees' lists, the pipes' buffers, the stack.
inline constexpr std::uint64_t SPAZIO_RISERVATO = std::uint64_t{16} << 20;

// Throws Errore for a table of megabyte MB that does not fit in memoria.spazio
// with SPAZIO_RISERVATO beside it, or larger than memoria.massima;
// returns the warning (without "perft: ") for one larger than
// memoria.disponibile, or "".
std::string ControllaMemoria(std::size_t megabyte, const Memoria& memoria);

// The same for this process now: the warning, if any, one line on avvisi.
void ControllaMemoria(std::size_t megabyte, std::ostream& avvisi);

}  // namespace perft
