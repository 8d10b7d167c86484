// The other engine's two protocols over its process: a perft script started
// once per position with DEPTH, FEN and MOVES as its last three arguments, or
// a UCI engine started once for the whole walk and asked "go perft N" for
// each position.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string_view>

#include "perft/confronto/altro_motore.h"

namespace perft {

// COMANDO (for UCI too) split at blanks into the program and its first
// arguments.  attesa bounds each answer.  Throws Errore when a UCI engine
// cannot be started or does not answer its first questions.
std::unique_ptr<AltroMotore> MotoreScript(std::string_view comando,
                                          std::optional<std::chrono::milliseconds> attesa);
std::unique_ptr<AltroMotore> MotoreUci(std::string_view programma, std::optional<std::chrono::milliseconds> attesa);

}  // namespace perft
