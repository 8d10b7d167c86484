// The progress line of a long count on standard error: root moves done of
// their total, the moves made so far and the moves per second, written over
// itself, first after a wait and then at a steady interval, cut to the
// terminal's width, and wiped when the count ends, whichever way it ends (a
// signal's end included, through CancellaRigaDiAvanzamento).
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <ostream>

namespace perft {

class RigaDiAvanzamento {
 public:
  // No line at all when uscita is null; the first one after attesa.
  // terminale is the descriptor of the terminal that uscita writes to, whose
  // width the line is cut to (-1: not cut).
  RigaDiAvanzamento(std::ostream* uscita, std::chrono::milliseconds attesa, int terminale = -1);
  ~RigaDiAvanzamento();
  RigaDiAvanzamento(const RigaDiAvanzamento&) = delete;
  RigaDiAvanzamento& operator=(const RigaDiAvanzamento&) = delete;

  // Writes the line when it is due.
  void Aggiorna(std::size_t finite, std::size_t radici, std::uint64_t fatte);
  // Wipes the line if it is shown, so that another line can be written on
  // the terminal; the next Aggiorna that is due writes it again.
  void Cancella();
  // Milliseconds until the line is due, for poll; -1 (no limit) without a line.
  int AttesaPoll() const;

 private:
  using Orologio = std::chrono::steady_clock;
  std::ostream* uscita_;
  Orologio::time_point inizio_;
  Orologio::time_point prossimo_;  // when the line is next written
  int terminale_;
  bool scritto_ = false;
};

// For a signal handler: wipes the line shown on its terminal, if any.
// Async-signal-safe.
void CancellaRigaDiAvanzamento();

}  // namespace perft
