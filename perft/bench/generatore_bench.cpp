// What the generator costs per move.  Generazione runs whole generations
// (PrimaMossa until it returns 0) of one position over and over: every move
// made there is also taken back, and nothing else runs.  Perft5 is the legal
// count from the start, with its legality test and the pauses of the cursor,
// and Perft5Pseudo the same walk without the legality test.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "gendebug/posizione_fen.h"
#include "gendebug/scmain_dati.h"
#include "gendebug/scmove.h"
#include "perft/conteggio/conta.h"
#include "perft/conteggio/posizioni_note.h"

namespace perft {
namespace {


void Generazione(benchmark::State& state, const char* fen) {
  const std::int16_t lato = gendebug::CaricaFen(fen);
  const std::int16_t primopezzo = gendebug::Primopezzo(lato);
  std::int64_t mosse = 0;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop variable is unused by design
    gendebug::pezzobase = lato;
    for (std::int16_t r = gendebug::PrimaMossa(primopezzo); r != gendebug::ESAURITO; r = gendebug::ProssimaMossa())
      ++mosse;
    gendebug::RipristinaEnPassant();
  }
  benchmark::DoNotOptimize(mosse);
  state.SetItemsProcessed(mosse);
  state.SetLabel("items: mosse fatte e riprese");
}
BENCHMARK_CAPTURE(Generazione, Iniziale, INIZIALE);
BENCHMARK_CAPTURE(Generazione, Kiwipete, KIWIPETE);
BENCHMARK_CAPTURE(Generazione, Finale, FINALE);
BENCHMARK_CAPTURE(Generazione, Promozioni, PROMOZIONI);
BENCHMARK_CAPTURE(Generazione, Mediogioco, MEDIOGIOCO);

void Perft5(benchmark::State& state, Regole regole) {
  constexpr int PROFONDITA = 5;
  const std::int16_t lato = gendebug::CaricaFen(INIZIALE);
  // Counted once outside the timing: the moves the generator makes in one
  // count.  Pseudo-legally every move made is a node of the tree below the
  // root; legally the illegal ones are made (and rejected) as well.
  std::int64_t fatte = 0;
  if (regole == Regole::legali) {
    fatte = static_cast<std::int64_t>(ContaLavoro(PROFONDITA, lato).mosse_fatte);
  } else {
    for (int p = 1; p <= PROFONDITA; ++p) fatte += static_cast<std::int64_t>(Conta(p, lato, regole));
  }
  std::int64_t foglie = 0;
  std::int64_t conti = 0;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop variable is unused by design
    const std::uint64_t n = Conta(PROFONDITA, lato, regole);
    benchmark::DoNotOptimize(n);
    foglie += static_cast<std::int64_t>(n);
    ++conti;
  }
  state.SetItemsProcessed(fatte * conti);
  state.counters["foglie/s"] = benchmark::Counter(static_cast<double>(foglie), benchmark::Counter::kIsRate);
  state.SetLabel("items: mosse fatte e riprese");
}
BENCHMARK_CAPTURE(Perft5, Legale, Regole::legali)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Perft5, Pseudo, Regole::pseudolegali)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace perft

BENCHMARK_MAIN();
