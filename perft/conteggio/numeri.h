// perft's numbers as the user writes them, on the command line and in UCI's
// commands: a depth, and a whole number within its bounds.
#pragma once

#include <cstdint>
#include <string_view>

namespace perft {

// The deepest count perft takes (the page's perft view too): far beyond any
// depth that ends in a lifetime; the bound keeps the number sane.
inline constexpr int PROFONDITA_MASSIMA = 30;

// A depth from 0 to PROFONDITA_MASSIMA, or an Errore.
int LeggiProfondita(std::string_view testo);

// A whole number from minimo to massimo, or an Errore naming cosa.
std::uint64_t LeggiNumero(std::string_view testo, const char* cosa, std::uint64_t minimo, std::uint64_t massimo);

}  // namespace perft
