// Reading perft's numbers.
#include "perft/conteggio/numeri.h"

#include <string>

#include "fen/citato.h"
#include "perft/conteggio/errore.h"

namespace perft {

// On false, n holds a meaningless value, so callers test the result before reading it.
bool Cifre(std::string_view testo, std::size_t massime, std::uint64_t& n) {
  n = 0;
  bool valido = !testo.empty() && testo.size() <= massime;
  for (const char c : testo) {
    if (c < '0' || c > '9') valido = false;
    // Also runs on text already refused; unsigned arithmetic wraps, so overlong input is harmless
    // here.
    n = 10 * n + static_cast<std::uint64_t>(c - '0');
  }
  return valido;
}

int LeggiProfondita(std::string_view testo) {
  std::uint64_t n = 0;
  // Two digits admit "07" as 7 but refuse "007"; 31 to 99 pass Cifre and fail the bound.
  if (!Cifre(testo, 2, n) || n > PROFONDITA_MASSIMA)
    throw Errore("profondità " + fen::Citato(testo) + " non valida: atteso un intero da 0 a " +
                 std::to_string(PROFONDITA_MASSIMA));
  return static_cast<int>(n);
}

std::uint64_t LeggiNumero(std::string_view testo, const char* cosa, std::uint64_t minimo, std::uint64_t massimo) {
  std::uint64_t n = 0;
  // Ten digits at most, leading zeros included, so no value above 9999999999 is accepted whatever
  // massimo says.
  if (!Cifre(testo, 10, n) || n < minimo || n > massimo)
    throw Errore(std::string(cosa) + " " + fen::Citato(testo) + " non valido: atteso un intero da " +
                 std::to_string(minimo) + " a " + std::to_string(massimo));
  return n;
}

}  // namespace perft
