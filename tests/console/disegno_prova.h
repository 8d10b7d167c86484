// The fixed drawing of the terminal test program, shared with the tests so
// that they can build the same screen in the model and compare.
#pragma once

namespace prova {

// Program start: the fixed drawing and an empty key record.
void Disegna();

// Records one key code on rows 22 and 23: how many codes have arrived and
// the last four.
void Registra(int codice);

// The row the drawing ends on: the restore puts the cursor under it.
inline constexpr int ULTIMA_RIGA = 23;

}  // namespace prova
