// libFuzzer harness for perft's FEN and MOVES: every input ends with a count
// in the documented form or with the documented error, never with a crash.
// Input: one byte of options (depth 1 or 2, --pseudo), then FEN, a newline,
// MOVES.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "perft/programma.h"
#include "stati/stati.h"

namespace {

[[noreturn]] void Guasto(const char* cosa, const std::string& uscita, const std::string& errori) {
  std::fprintf(stderr, "%s\nstdout:\n%s\nstderr:\n%s\n", cosa, uscita.c_str(), errori.c_str());
  std::abort();
}

// MOVE COUNT lines, an empty line, the total: the total is the sum.
void ControllaConteggi(const std::string& uscita, const std::string& errori) {
  std::istringstream righe(uscita);
  std::string riga;
  unsigned long long somma = 0;
  while (std::getline(righe, riga) && !riga.empty()) {
    const std::size_t spazio = riga.find(' ');
    if (spazio < 4 || spazio > 5) Guasto("a line is not MOVE COUNT", uscita, errori);
    somma += std::stoull(riga.substr(spazio + 1));
  }
  if (!std::getline(righe, riga) || riga != std::to_string(somma))
    Guasto("the total is not the sum of the moves", uscita, errori);
  if (std::getline(righe, riga)) Guasto("text after the total", uscita, errori);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
  if (n == 0) return 0;
  const std::string profondita = std::to_string(dati[0] % 2 + 1);
  const std::string_view resto(reinterpret_cast<const char*>(dati + 1), n - 1);
  const std::size_t a_capo = resto.find('\n');
  // The plain count, in this process and without the table: a fork and a
  // table of 64 MB at every input would leave the fuzzer nothing else.
  std::vector<std::string_view> argomenti = {"-j", "1", "--hash", "0"};
  if (dati[0] & 2) argomenti.push_back("--pseudo");
  argomenti.push_back(profondita);
  argomenti.push_back(resto.substr(0, a_capo));
  if (a_capo != std::string_view::npos) argomenti.push_back(resto.substr(a_capo + 1));
  // A word that starts with '-' is an option wherever it stands (--help).
  for (std::size_t i = 4; i < argomenti.size(); ++i)
    if (argomenti[i] != "--pseudo" && argomenti[i].substr(0, 1) == "-") return 0;

  std::ostringstream uscita, errori;
  const int stato = perft::Esegui(argomenti, uscita, errori);
  if (stato == stati::ARGOMENTI_ERRATI) {
    if (!uscita.str().empty()) Guasto("an error with standard output", uscita.str(), errori.str());
    if (errori.str().empty()) Guasto("an error without a message", uscita.str(), errori.str());
  } else if (stato == stati::OK) {
    ControllaConteggi(uscita.str(), errori.str());
  } else {
    Guasto("an unexpected exit status", uscita.str(), errori.str());
  }
  return 0;
}
