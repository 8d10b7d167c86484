// The position model: constant tables, the board, the per-piece arrays and the
// material counters.  The only definition of each.
#include <algorithm>
#include <iterator>

#include "gendebug/scmain_dati.h"

namespace gendebug {

namespace {
constexpr std::int16_t V = VUOTO;
}  // namespace

// clang-format off
const std::int16_t scacchierainiziale[128] = {
   2,  6,  4,  1,  0,  5,  7,  3,   V, V, V, V, V, V, V, V,  // rank 1
   8,  9, 10, 11, 12, 13, 14, 15,   V, V, V, V, V, V, V, V,  // rank 2
   V,  V,  V,  V,  V,  V,  V,  V,   V, V, V, V, V, V, V, V,
   V,  V,  V,  V,  V,  V,  V,  V,   V, V, V, V, V, V, V, V,
   V,  V,  V,  V,  V,  V,  V,  V,   V, V, V, V, V, V, V, V,
   V,  V,  V,  V,  V,  V,  V,  V,   V, V, V, V, V, V, V, V,
  24, 25, 26, 27, 28, 29, 30, 31,   V, V, V, V, V, V, V, V,  // rank 7
  18, 22, 20, 17, 16, 21, 23, 19,   V, V, V, V, V, V, V, V,  // rank 8
};

const std::int16_t tipoiniziale[NUMERO_PEZZI] = {
  RE, DONNA, TORRE, TORRE, ALFIERE, ALFIERE, CAVALLO, CAVALLO,
  PEDONE_BIANCO, PEDONE_BIANCO, PEDONE_BIANCO, PEDONE_BIANCO,
  PEDONE_BIANCO, PEDONE_BIANCO, PEDONE_BIANCO, PEDONE_BIANCO,
  RE, DONNA, TORRE, TORRE, ALFIERE, ALFIERE, CAVALLO, CAVALLO,
  PEDONE_NERO, PEDONE_NERO, PEDONE_NERO, PEDONE_NERO,
  PEDONE_NERO, PEDONE_NERO, PEDONE_NERO, PEDONE_NERO,
  TIPO_VUOTO,
};
// clang-format on

// king, rook, bishop, knight, queen, white pawn, black pawn, empty
const std::uint16_t valoreiniziale[8] = {32768, 10, 7, 6, 23, 2, 2, 0};
// Entry t is valoreiniziale[t] - valoreiniziale[t + 1]; entry 0 is never read.
const std::uint16_t deltavalore[4] = {0, 3, 1, 65519};

std::int16_t tavola[1 + CASE_SCACCHIERA] = {};
std::int16_t tipo[NUMERO_PEZZI] = {};
std::uint16_t valore[NUMERO_PEZZI] = {};
std::uint16_t valoreprecedente[NUMERO_PEZZI] = {};
std::int16_t posizione[NUMERO_PEZZI] = {};
std::int16_t mosse[NUMERO_PEZZI] = {};
std::uint16_t valore_materiale[17] = {};
std::int16_t pezzobase = 0;

const char* const bianconero[2] = {"Bianco", "Nero"};

void AzzeraPosizione() {
  std::fill(std::begin(tavola), std::end(tavola), VUOTO);
  std::fill(std::begin(tipo), std::end(tipo), 0);
  std::fill(std::begin(valore), std::end(valore), 0);
  std::fill(std::begin(valoreprecedente), std::end(valoreprecedente), 0);
  std::fill(std::begin(posizione), std::end(posizione), 0);
  std::fill(std::begin(mosse), std::end(mosse), 0);
  std::fill(std::begin(valore_materiale), std::end(valore_materiale), 0);
  pezzobase = 0;
}

namespace {
// The board holds VUOTO everywhere before main runs, guard entry included.
const bool tavola_vuota = (AzzeraPosizione(), true);
}  // namespace

}  // namespace gendebug
