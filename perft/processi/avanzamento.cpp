// The progress line.
#include "perft/processi/avanzamento.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <iomanip>
#include <sstream>
#include <string>

namespace perft {

namespace {

constexpr std::chrono::milliseconds INTERVALLO_AVANZAMENTO{200};

// Back to the start of the row and clear it to its end.
constexpr char CANCELLA[] = "\r\033[K";

// The terminal a line is shown on now, for the signal handler; -1 for none.
std::atomic<int> terminale_mostrato{-1};
static_assert(std::atomic<int>::is_always_lock_free, "a handler reads it");

}  // namespace

RigaDiAvanzamento::RigaDiAvanzamento(std::ostream* uscita, std::chrono::milliseconds attesa, int terminale)
    : uscita_(uscita), inizio_(Orologio::now()), prossimo_(inizio_ + attesa), terminale_(terminale) {}

RigaDiAvanzamento::~RigaDiAvanzamento() { Cancella(); }

void RigaDiAvanzamento::Cancella() {
  if (!scritto_) return;
  *uscita_ << CANCELLA << std::flush;
  scritto_ = false;
  terminale_mostrato.store(-1);
}

void RigaDiAvanzamento::Aggiorna(std::size_t finite, std::size_t radici, std::uint64_t fatte) {
  if (uscita_ == nullptr) return;
  const Orologio::time_point adesso = Orologio::now();
  if (adesso < prossimo_) return;
  prossimo_ = adesso + INTERVALLO_AVANZAMENTO;
  const std::chrono::duration<double> trascorsi = adesso - inizio_;
  const double al_secondo = trascorsi.count() > 0 ? static_cast<double>(fatte) / trascorsi.count() : 0;
  std::ostringstream riga;
  riga << "perft: radice " << finite << '/' << radici << ", mosse fatte " << fatte << ", mosse al secondo "
       << std::fixed << std::setprecision(0) << al_secondo;
  std::string testo = riga.str();
  // One column short of the width: a line that filled the row would leave
  // some terminals at the start of the next one.
  winsize finestra{};
  if (terminale_ >= 0 && ioctl(terminale_, TIOCGWINSZ, &finestra) == 0 && finestra.ws_col > 1)
    testo.resize(std::min<std::size_t>(testo.size(), finestra.ws_col - 1U));
  *uscita_ << '\r' << testo << "\033[K" << std::flush;
  scritto_ = true;
  terminale_mostrato.store(terminale_);
}

int RigaDiAvanzamento::AttesaPoll() const {
  if (uscita_ == nullptr) return -1;
  const auto resto = std::chrono::duration_cast<std::chrono::milliseconds>(prossimo_ - Orologio::now());
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(resto.count(), 0) + 1);
}

void CancellaRigaDiAvanzamento() {
  const int terminale = terminale_mostrato.load();
  if (terminale >= 0) (void)!write(terminale, CANCELLA, sizeof CANCELLA - 1);
}

}  // namespace perft
