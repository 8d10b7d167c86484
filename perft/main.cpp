// The perft tool's entry point.
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <streambuf>
#include <string_view>
#include <vector>

#include "descrittori/descrittori.h"
#include "perft/processi/segnali.h"
#include "perft/programma.h"

namespace {

// A standard stream that was closed at start: what is written to it is lost,
// and each flush fails as writing to a closed descriptor fails, so that perft
// ends as it ended before /dev/null took the descriptor's place (the first
// count not written: status 1 and its message).
class FlussoChiuso : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char* /*dati*/, std::streamsize n) override { return n; }
  int sync() override {
    errno = EBADF;
    return -1;
  }
};

}  // namespace

int main(int argc, char** argv) {
  // Before any pipe or process: a pipe to a counting process or to the other
  // engine must not take a closed 0, 1 or 2, and those children get
  // /dev/null there, not a closed descriptor.
  descrittori::NullaSeChiuso(STDIN_FILENO);
  const bool uscita_chiusa = descrittori::NullaSeChiuso(STDOUT_FILENO);
  const bool errori_chiusi = descrittori::NullaSeChiuso(STDERR_FILENO);
  perft::PreparaSegnali();
  FlussoChiuso chiuso;
  std::ostream uscita_persa(&chiuso);
  std::ostream errori_persi(&chiuso);
  errori_persi.setf(std::ios::unitbuf);
  const std::vector<std::string_view> argomenti(argv + 1, argv + argc);
  return perft::Esegui(argomenti, uscita_chiusa ? uscita_persa : std::cout, errori_chiusi ? errori_persi : std::cerr,
                       isatty(STDERR_FILENO) == 1, perft::ATTESA_AVANZAMENTO, STDERR_FILENO, &std::cin);
}
