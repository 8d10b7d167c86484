// The other engine of a comparison as the walk sees it: asked for a
// position's divide, which it counts while we count ours, and then its
// answer read.  Its process and its two protocols are motore/'s.
#pragma once

#include <cstdint>
#include <string>

#include "perft/confronto/confronta_elenco.h"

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

}  // namespace perft
