// The perft tool's entry point.
#include <unistd.h>

#include <iostream>
#include <string_view>
#include <vector>

#include "perft/processi/segnali.h"
#include "perft/programma.h"

int main(int argc, char** argv) {
  perft::PreparaSegnali();
  const std::vector<std::string_view> argomenti(argv + 1, argv + argc);
  return perft::Esegui(argomenti, std::cout, std::cerr, isatty(STDERR_FILENO) == 1, perft::ATTESA_AVANZAMENTO,
                       STDERR_FILENO);
}
