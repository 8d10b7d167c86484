// The command line of gendebug, gendebug-b and stepper:
//
//   PROGRAMMA [--fen FEN] [--mosse MOSSE]
//   PROGRAMMA --help | --version
//
// Read before the terminal is touched: a bad command line gives one line on
// standard error and status 2, and never a screen.
#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>

namespace opzioni {

// Prepara's stato when the program is to run.
inline constexpr int PROSEGUI = -1;

// What a program does with its command line.  Every function reports a
// position or a move it cannot take by throwing std::runtime_error with the
// Italian message.
struct Programma {
  std::string_view nome;
  void (*aiuto)(std::ostream& uscita);  // the --help text
  std::int16_t (*riponi)();             // the starting position; White to move
  std::int16_t (*carica)(std::string_view fen);  // --fen's position; the side to move
  // One move of --mosse for lato through the program's own generator; the
  // side to move after it.
  std::int16_t (*gioca)(std::string_view mossa, std::int16_t lato);
};

struct Avvio {
  int stato;          // PROSEGUI, or the exit status (stati/stati.h) of a program that ends here
  std::int16_t lato;  // the side that moves first
};

// Reads the command line (argv[0] is the program) and puts the position in
// place: the starting one or --fen's, then every move of --mosse.  --help and
// --version write on uscita and give stati::OK, or stati::FLUSSO_INTERROTTO
// with one line on errori when uscita cannot take them, as a screen that
// cannot be written; a bad command line, FEN or move writes one line on errori
// and gives stati::ARGOMENTI_ERRATI.
Avvio Prepara(const Programma& programma, int argc, const char* const* argv, std::ostream& uscita,
              std::ostream& errori);

}  // namespace opzioni
