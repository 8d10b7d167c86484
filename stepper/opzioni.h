// The stepper's command line: the position and the moves to start from,
// --help and --version (the options themselves are read by opzioni/).
#pragma once

#include "opzioni/opzioni.h"

namespace stepper {

// What the stepper does with --fen and --mosse: the FEN written into its own
// model, each move looked for among the moves the side's generator makes and
// left made.
extern const opzioni::Programma programma;

}  // namespace stepper
