// Running a generation to its end: each move it still has is made and taken
// back in turn, until the generator reports the side exhausted, so that no
// move of it stays on the board.
#pragma once

#include "gendebug/scmove.h"

namespace gendebug {

inline void FinisciGenerazione() {
  while (ProssimaMossa() != ESAURITO) {
  }
}

}  // namespace gendebug
