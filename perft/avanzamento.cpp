// The progress line.
#include "perft/avanzamento.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

namespace perft {

namespace {

// Spacing of the lines after the first; the first one waits for the constructor's attesa instead.
constexpr std::chrono::milliseconds INTERVALLO_AVANZAMENTO{200};

}  // namespace

// prossimo_ is computed from inizio_, which works because the class declares inizio_ before it.
RigaDiAvanzamento::RigaDiAvanzamento(std::ostream* uscita, std::chrono::milliseconds attesa)
    : uscita_(uscita), inizio_(Orologio::now()), prossimo_(inizio_ + attesa) {}

RigaDiAvanzamento::~RigaDiAvanzamento() {
  // scritto_ is set only after a write, so uscita_ is not null here; a count that ended before its
  // first line leaves the stream untouched.
  if (scritto_) *uscita_ << "\r\033[K" << std::flush;
}

void RigaDiAvanzamento::Aggiorna(std::size_t finite, std::size_t radici, std::uint64_t fatte) {
  if (uscita_ == nullptr) return;
  const Orologio::time_point adesso = Orologio::now();
  if (adesso < prossimo_) return;
  // Counted from now rather than from the missed deadline, so a late call is not followed by a
  // burst of lines.
  prossimo_ = adesso + INTERVALLO_AVANZAMENTO;
  const std::chrono::duration<double> trascorsi = adesso - inizio_;
  const double al_secondo = trascorsi.count() > 0 ? static_cast<double>(fatte) / trascorsi.count() : 0;
  std::ostringstream riga;
  riga << "\rperft: radice " << finite << '/' << radici << ", mosse fatte " << fatte << ", mosse al secondo "
       << std::fixed << std::setprecision(0) << al_secondo << "\033[K";
  *uscita_ << riga.str() << std::flush;
  scritto_ = true;
}

int RigaDiAvanzamento::AttesaPoll() const {
  if (uscita_ == nullptr) return -1;
  const auto resto = std::chrono::duration_cast<std::chrono::milliseconds>(prossimo_ - Orologio::now());
  // The cast drops the fraction, and the 1 added makes up for it: 0.4 ms left gives 0 + 1 = 1,
  // where 0 would make poll return at once and spin. An overdue line also gives 1.
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(resto.count(), 0) + 1);
}

}  // namespace perft
