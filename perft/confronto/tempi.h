// Each engine's time in a comparison: the wall time from each question to
// its whole answer, summed over the walk (or the suite).  The two count at
// once, the other engine first asked, then ours counted, then its answer
// read: when the other has answered before ours is done, its figure for that
// position is ours.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "perft/confronto/altro_motore.h"
#include "perft/confronto/confronta.h"

namespace perft {

struct Tempi {
  std::chrono::duration<double> qui{};
  std::chrono::duration<double> altro{};
};

// The other engine with the time from each Chiedi to the end of its
// Risposta added to tempi.altro; a script started anew for each position
// has its start-up inside that time.
class AltroCronometrato : public AltroMotore {
 public:
  AltroCronometrato(AltroMotore& altro, Tempi& tempi) : altro_(altro), tempi_(tempi) {}
  void Chiedi(int profondita, const std::string& fen, const std::string& mosse) override;
  Divisione Risposta(std::int16_t lato) override;
  const std::string& Nome() const override { return altro_.Nome(); }

 private:
  AltroMotore& altro_;
  Tempi& tempi_;
  std::chrono::steady_clock::time_point chiesto_{};
};

// Our count, its time added to tempi.qui.
NostraDivisione Cronometrata(NostraDivisione nostra, Tempi& tempi);

// "tempo: qui 0.41 s, nell'altro 3.20 s".
std::string RigaTempi(const Tempi& tempi);

}  // namespace perft
