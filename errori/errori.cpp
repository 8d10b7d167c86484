// The Italian texts of the system errors, one line each.
#include "errori/errori.h"

#include <cerrno>
#include <cstring>
#include <iterator>

namespace errori {

namespace {

struct Voce {
  int codice;
  const char* testo;
};

// Out of memory, out of descriptors, a full or failing device, a reader gone,
// a file that cannot be opened, a descriptor that cannot be used.
constexpr Voce VOCI[] = {
    {ENOMEM, "memoria insufficiente"},
    {EMFILE, "troppi file aperti in questo processo"},
    {ENFILE, "troppi file aperti nel sistema"},
    {ENOSPC, "spazio esaurito sul dispositivo"},
    {EPIPE, "nessuno legge pi\u00f9 l'uscita"},
    {EIO, "errore di ingresso/uscita"},
    {EACCES, "permesso negato"},
    {ENOENT, "file o cartella inesistente"},
    {EISDIR, "\u00e8 una cartella"},
    {EBADF, "descrittore non valido"},
    {EAGAIN, "risorsa momentaneamente non disponibile"},
    {ENXIO, "dispositivo o indirizzo inesistente"},
};

}  // namespace

const char* Testo(int codice) {
  for (const Voce& voce : VOCI) {
    if (voce.codice == codice) return voce.testo;
  }
  return std::strerror(codice);
}

}  // namespace errori
