// write, read, poll, open, dup2 and close, with only async-signal-safe calls.
#include "descrittori/descrittori.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace descrittori {

Descrittore& Descrittore::operator=(Descrittore&& altro) noexcept {
  if (this != &altro) {
    Chiudi();
    numero_ = std::exchange(altro.numero_, -1);
  }
  return *this;
}

void Descrittore::Chiudi() {
  if (numero_ >= 0) close(numero_);
  numero_ = -1;
}

int ScriviTutto(int numero, const void* dati, std::size_t quanti) {
  const char* byte = static_cast<const char*>(dati);
  while (quanti > 0) {
    const ssize_t scritti = write(numero, byte, quanti);
    if (scritti < 0 && errno == EINTR) continue;
    if (scritti < 0 && errno == EAGAIN) {
      // Someone made it non-blocking: wait until it takes more.
      pollfd attesa = {numero, POLLOUT, 0};
      int pronti = 0;
      while ((pronti = poll(&attesa, 1, ATTESA_SCRITTURA_MS)) < 0 && errno == EINTR) {
      }
      if (pronti > 0) continue;
      return TAGLIATO;
    }
    if (scritti < 0) return errno;
    if (scritti == 0) return TAGLIATO;
    byte += scritti;
    quanti -= static_cast<std::size_t>(scritti);
  }
  return 0;
}

bool LeggiTutto(int numero, void* dati, std::size_t quanti) {
  char* byte = static_cast<char*>(dati);
  while (quanti > 0) {
    const ssize_t letti = read(numero, byte, quanti);
    if (letti < 0 && errno == EINTR) continue;
    if (letti <= 0) return false;
    byte += letti;
    quanti -= static_cast<std::size_t>(letti);
  }
  return true;
}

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
