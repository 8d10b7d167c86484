// The memory a table of counts may take: never more than this process may
// have (the machine's memory, or its control group's limit when smaller), and
// a warning when it is more than the memory available now, since a long
// count writes the whole table within seconds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

namespace perft {

// In bytes; 0 where it cannot be known.
struct Memoria {
  std::uint64_t massima;      // the machine's memory, or the control group's limit when smaller
  std::uint64_t disponibile;  // available now: the machine's, or what the group's limit leaves when less
};
Memoria LeggiMemoria();

// Throws Errore for a table of megabyte MB larger than memoria.massima;
// returns the warning (without "perft: ") for one larger than
// memoria.disponibile, or "".
std::string ControllaMemoria(std::size_t megabyte, const Memoria& memoria);

// The same for this process now: the warning, if any, one line on avvisi.
void ControllaMemoria(std::size_t megabyte, std::ostream& avvisi);

}  // namespace perft
