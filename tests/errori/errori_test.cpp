// The system errors a user can meet are told in Italian, each with its own
// text; any other error keeps the system's text.
#include "errori/errori.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <string>

namespace {

// The errors told in Italian.
constexpr int NOTI[] = {ENOMEM, EMFILE, ENFILE, ENOSPC, EPIPE, EIO, EACCES, ENOENT, EISDIR, EBADF, EAGAIN, ENXIO};

TEST(Errori, OgniErroreNotoHaUnTestoSuoDiversoDaQuelloDelSistema) {
  std::set<std::string> visti;
  for (const int codice : NOTI) {
    SCOPED_TRACE(codice);
    const std::string testo = errori::Testo(codice);
    EXPECT_FALSE(testo.empty());
    EXPECT_NE(testo, std::string(std::strerror(codice)));
    visti.insert(testo);
  }
  EXPECT_EQ(visti.size(), std::size(NOTI)) << "two errors share a text";
}

// Two that no program's test meets: a full disk and a missing file.
TEST(Errori, IlDiscoPienoEIlFileInesistente) {
  EXPECT_STREQ(errori::Testo(ENOSPC), "spazio esaurito sul dispositivo");
  EXPECT_STREQ(errori::Testo(ENOENT), "file o cartella inesistente");
}

TEST(Errori, GliAltriErroriHannoIlTestoDelSistema) {
  for (const int codice : {ENOTDIR, EINVAL, EPERM, ECHILD, 0, 9999}) {
    SCOPED_TRACE(codice);
    EXPECT_EQ(std::string(errori::Testo(codice)), std::string(std::strerror(codice)));
  }
}

}  // namespace
