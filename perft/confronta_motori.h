// The other engine of a comparison, behind one interface for its two
// protocols: a perft script started once per position with DEPTH, FEN and
// MOVES as its last three arguments, or a UCI engine started once for the
// whole walk and asked "go perft N" for each position.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "perft/confronta_elenco.h"

namespace perft {

class AltroMotore {
 public:
  virtual ~AltroMotore() = default;
  // Starts the count of the position fen after mosse (space-separated,
  // possibly none) at profondita; Risposta reads it, so that our own count
  // can run meanwhile.
  virtual void Chiedi(int profondita, const std::string& fen, const std::string& mosse) = 0;
  // Its answer.  The model holds the position, lato to move.  Throws Errore
  // for an engine that fails, naming it and what went wrong.
  virtual Divisione Risposta(std::int16_t lato) = 0;
  // How the messages name it: the command, quoted.
  virtual const std::string& Nome() const = 0;
};

// COMANDO (for UCI too) split at blanks into the program and its first
// arguments.  attesa
// bounds each answer.  Throws Errore when a UCI engine cannot be started or
// does not answer its first questions.
std::unique_ptr<AltroMotore> MotoreScript(std::string_view comando,
                                          std::optional<std::chrono::milliseconds> attesa);
std::unique_ptr<AltroMotore> MotoreUci(std::string_view programma, std::optional<std::chrono::milliseconds> attesa);

}  // namespace perft
