// Helpers shared by the stepper's tests: positions built piece by piece,
// snapshots of the board, a side run to its end with every move checked, the
// expected rows of the first screen and a screen checked row by row.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "casa/casa.h"
#include "stepper/posizione.h"

namespace prova_stepper {

// Square code from a name such as "e2".
constexpr std::int16_t Casa(const char* nome) { return casa::CasaDaNome(nome); }

// One move as the generator shows it after a -1.
struct Mossa {
  std::int16_t pezzo;
  std::int16_t da;
  std::int16_t a;
  std::int16_t preso;  // VUOTO for a plain move
  friend bool operator==(const Mossa&, const Mossa&) = default;
};
std::ostream& operator<<(std::ostream& uscita, const Mossa& mossa);
// "e2e4", as the worked sequences list moves.
std::string Nome(const Mossa& mossa);
std::string Nome(std::int16_t casa);

struct Foto {
  std::array<std::int16_t, stepper::CASE_SCACCHIERA> scacchiera;
  std::array<std::int16_t, stepper::NUMERO_PEZZI> posizione;
};
Foto Fotografa();
// The on-board squares and pieces 0 to 31 (posizione[32] is scratch).
testing::AssertionResult StessaPosizione(const Foto& attesa, const Foto& vera);

// Program start, then an empty board with the initial types and every piece
// captured; pieces are then put on the board with Metti.
void PosizioneVuota();
void Metti(std::int16_t pezzo, const char* casa);
void Togli(std::int16_t pezzo);

// The state after a -1: `prima` with exactly the move the generator
// variables describe made on it, and that move.
testing::AssertionResult UnaMossaFatta(const Foto& prima);
Mossa MossaFatta();

// Runs the side below primopezzo from PrimaMossa to its 0, checking every
// move against the position before it and the position after the 0 against
// that position too; returns the moves in order.
std::vector<Mossa> Parte(std::int16_t primopezzo);

// The 25 rows of the screen just after start (White's h2-h3 shown), as UTF-8.
std::vector<std::string> PrimaSchermata();
// The same rows with some of them replaced (row numbers counted from 1).
std::vector<std::string> PrimaCon(const std::vector<std::pair<int, std::string>>& cambi);
// A row padded with blanks to 80 cells.
std::string Riga80(const std::string& utf8);

// The 25 rows of a screen as UTF-8.
std::vector<std::string> Righe(const console::Schermata& schermata);
// Every row of `schermata` against the same one of `attese`.
void ControllaRighe(const std::vector<std::string>& attese, const console::Schermata& schermata);

}  // namespace prova_stepper
