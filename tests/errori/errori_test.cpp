// The system errors a user can meet are told in Italian, each with its own
// text; any other error keeps the system's text.
#include "errori/errori.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <string>

namespace {

struct Caso {
  int codice;
  const char* testo;
};

TEST(Errori, GliErroriNotiHannoIlLoroTestoItaliano) {
  const Caso casi[] = {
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
  std::set<std::string> visti;
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.codice);
    EXPECT_STREQ(errori::Testo(caso.codice), caso.testo);
    EXPECT_STRNE(errori::Testo(caso.codice), std::strerror(caso.codice));
    visti.insert(errori::Testo(caso.codice));
  }
  EXPECT_EQ(visti.size(), std::size(casi)) << "two errors share a text";
}

TEST(Errori, GliAltriErroriHannoIlTestoDelSistema) {
  for (const int codice : {ENOTDIR, EINVAL, EPERM, ECHILD, 0, 9999}) {
    SCOPED_TRACE(codice);
    EXPECT_EQ(std::string(errori::Testo(codice)), std::string(std::strerror(codice)));
  }
}

}  // namespace
