// The one driver the console goes through, installed by the start of the
// real terminal, of the web page or of a scripted run, and the program's end
// through it.
#include <cstdlib>

#include "console/console.h"
#include "console/interno.h"

namespace console {

namespace {

// Before any start: nothing shown, no input, the end an exit().
void NonMostra() {}
int NessunIngresso(int) { return interno::FINE_BYTE; }
interno::RegolaEsc Tempi() { return interno::RegolaEsc::TEMPI; }
void Esci(int stato) { std::exit(stato); }

interno::Driver installato = {NonMostra, NessunIngresso, Tempi, Esci};

}  // namespace

namespace interno {

// A key half read through the last driver is not handed out through the new.
void InstallaDriver(const Driver& driver) {
  installato = driver;
  SvuotaCoda();
}

const Driver& DriverInstallato() { return installato; }

}  // namespace interno

void Termina(int stato) {
  installato.termina(stato);
  // A driver's end never comes back; should one, the program still ends.
  std::abort();
}

}  // namespace console
