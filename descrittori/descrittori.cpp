#include "descrittori/descrittori.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace descrittori {

bool Chiuso(int descrittore) { return fcntl(descrittore, F_GETFD) < 0 && errno == EBADF; }

bool NullaSeChiuso(int descrittore) {
  if (!Chiuso(descrittore)) return false;
  const int nulla = open("/dev/null", descrittore == STDIN_FILENO ? O_RDONLY : O_WRONLY);
  // The lowest number free is descrittore itself unless a lower one is
  // closed too, which its own call then fills.
  if (nulla >= 0 && nulla != descrittore) {
    dup2(nulla, descrittore);
    close(nulla);
  }
  return true;
}

}  // namespace descrittori
