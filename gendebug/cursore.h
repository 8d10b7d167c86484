// A copy of the generator's whole cursor, for a tool that pauses one
// generation, runs another and then resumes the first (perft), and for tests
// that look at the cursor.  The cursor itself stays private to scmove.cpp.
#pragma once

#include <cstdint>

#include "gendebug/scmove.h"

namespace gendebug {

// pezzobase is part of it because the material of the paused generation is
// booked on valore_materiale[pezzobase].
struct CopiaCursore {
  std::int16_t pezzoattuale;
  std::int16_t posizioneiniziale;
  std::int16_t posizioneattuale;
  std::int16_t mossaattuale;
  std::int16_t deltaattuale;
  std::int16_t nuovaposizione;
  std::int16_t pezzopreso;
  std::int16_t catturato;
  std::int16_t mosso;
  std::int16_t enpassant_in;
  std::int16_t enpassant_out;
  std::int16_t scacch;  // index into scacchiera
  std::int16_t pezzobase;
  Generatore prossima;  // ProssimaMossa
  Generatore funzione;  // Funzione
};
CopiaCursore SalvaCursore();
void RipristinaCursore(const CopiaCursore& c);

// Whether the move the copy was taken with is a promotion: its piece, a pawn
// when its generation began, now has the type it is promoted to.
bool InPromozione(const CopiaCursore& c);

}  // namespace gendebug
