// The progress line of a long count on standard error: root moves done of
// their total, the moves made so far and the moves per second, written over
// itself, first after a wait and then at a steady interval, and wiped when
// the count ends, whichever way it ends.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <ostream>

namespace perft {

class RigaDiAvanzamento {
 public:
  // No line at all when uscita is null; the first one after attesa.
  RigaDiAvanzamento(std::ostream* uscita, std::chrono::milliseconds attesa);
  ~RigaDiAvanzamento();
  RigaDiAvanzamento(const RigaDiAvanzamento&) = delete;
  RigaDiAvanzamento& operator=(const RigaDiAvanzamento&) = delete;

  // Writes the line when it is due.
  void Aggiorna(std::size_t finite, std::size_t radici, std::uint64_t fatte);
  // Milliseconds until the line is due, for poll; -1 (no limit) without a line.
  int AttesaPoll() const;

 private:
  using Orologio = std::chrono::steady_clock;
  std::ostream* uscita_;
  Orologio::time_point inizio_;
  Orologio::time_point prossimo_;  // when the line is next written
  bool scritto_ = false;
};

}  // namespace perft
