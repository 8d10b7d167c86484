// The one driver the console goes through, installed by the start of the
// real terminal, of the web page or of a scripted run, and the program's end
// and announcements through it.
#include <cstdlib>

#include "console/console.h"
#include "console/interno.h"

namespace console {

namespace {

// Before any start: nothing shown, no input, the end an exit(), nothing told.
void NonMostra() {}
int NessunIngresso(int) { return interno::FINE_BYTE; }
interno::RegolaEsc Tempi() { return interno::RegolaEsc::TEMPI; }
void Esci(int stato) { std::exit(stato); }

interno::Driver installato = {NonMostra, NessunIngresso, Tempi, Esci, interno::NonAnnuncia};

}  // namespace

namespace interno {

// A key half read through the last driver is not handed out through the new.
void InstallaDriver(const Driver& driver) {
  installato = driver;
  SvuotaCoda();
}

const Driver& DriverInstallato() { return installato; }

void NonAnnuncia(const Annuncio&) {}

}  // namespace interno

void Annuncia(const Annuncio& annuncio) { installato.annuncia(annuncio); }

void Termina(int stato) {
  installato.termina(stato);
  // A driver's end never comes back; should one, the program still ends.
  std::abort();
}

}  // namespace console
