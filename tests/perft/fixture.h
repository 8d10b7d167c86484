// Helpers for the perft tests: loading a position, a copy of the whole model,
// and running the program in-process or as the real executable.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "casa/casa.h"
#include "gendebug/scmain_dati.h"
#include "perft/conteggio/conta.h"
#include "tests/gendebug/istantanea.h"

namespace perft::prova {

// Counts that would take the sanitizer build more than a few seconds are
// left out of it: under ASan and UBSan the generator runs tens of times slower.
#ifdef PERFT_SOTTO_SANITIZER
inline constexpr std::uint64_t FOGLIE_MASSIME = 1'000'000;
inline constexpr std::uint64_t FOGLIE_CON_TABELLA = FOGLIE_MASSIME;
#else
inline constexpr std::uint64_t FOGLIE_MASSIME = 10'000'000;
// With the table and three processes: about a second of processor time.
inline constexpr std::uint64_t FOGLIE_CON_TABELLA = 200'000'000;
#endif

using casa::CasaDaNome;  // "e4" -> 0x34

// The copy of the whole model that the debugger's tests take too.
using gendebug::prova::Fotografa;
using gendebug::prova::Istantanea;
using gendebug::prova::PEZZI_E_TRATTO;
using gendebug::prova::Uguali;

// The legal (or pseudo-legal) count from fen after mosse; fails the test on
// any Errore or fen::Errore.
std::uint64_t Perft(const std::string& fen, int profondita, Regole regole = Regole::legali,
                    const std::string& mosse = "");
// The split by first move, likewise.
std::vector<Ramo> Divisione(const std::string& fen, int profondita, const std::string& mosse = "");

struct Esito {
  int stato;
  std::string uscita;
  std::string errori;
};
// perft::Esegui on these arguments (the program name left out).
Esito Esegui(const std::vector<std::string>& argomenti);
// The real executable, with standard input from /dev/null; killed after
// ATTESA_MASSIMA, with stato -1.
inline constexpr std::chrono::seconds ATTESA_MASSIMA{120};
Esito Lancia(const std::vector<std::string>& argomenti);

// The lines of an output, and the first that starts with inizio ("" when
// there is none).
std::vector<std::string> Righe(const std::string& testo);
std::string Riga(const std::string& testo, const std::string& inizio);

// A comparison's output without its last line, when that is the engines'
// times ("tempo: qui 0.41 s, nell'altro 3.20 s"); as it is otherwise, so
// that a missing or malformed line shows in the comparison.
std::string SenzaTempo(const std::string& uscita);

}  // namespace perft::prova
