// perft's numbers as the user writes them, on the command line and in UCI's
// commands: a depth, and a whole number within its bounds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace perft {

// The deepest count perft takes (the page's perft view too): far beyond any
// depth that ends in a lifetime; the bound keeps the number sane.
inline constexpr int PROFONDITA_MASSIMA = 30;

// Digits only, 1 to massime of them (below 20, so that nothing overflows):
// the value in n, or false.
bool Cifre(std::string_view testo, std::size_t massime, std::uint64_t& n);

// A depth from 0 to PROFONDITA_MASSIMA, or an Errore.
int LeggiProfondita(std::string_view testo);

// A whole number from minimo to massimo, or an Errore naming cosa.
std::uint64_t LeggiNumero(std::string_view testo, const char* cosa, std::uint64_t minimo, std::uint64_t massimo);

}  // namespace perft
