// The committed gendebug seeds that are whole games play as their names say:
// each ends with ESC at its last pause, both sides castled, both en passant
// captures made and each side's pawn promoted to the piece named.  A seed that
// drifts (a key rule changed, a move no longer found) would leave the fuzzer
// starting from somewhere else without a word.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "gendebug/scmain_dati.h"
#include "tests/fuzz/blocchi.h"
#include "tests/fuzz/controlli_gendebug.h"

namespace {

using namespace gendebug;

struct Seme {
  const char* nome;
  std::int16_t re_bianco, torre_bianca, re_nero, torre_nera;  // squares after castling
  std::int16_t pedone_bianco, casa_bianca, tipo_bianco;       // White's promoted pawn
  std::int16_t pedone_nero, casa_nera, tipo_nero;             // Black's
  std::int16_t preso_bianco, preso_nero;                      // the pawns taken en passant
};

void PrintTo(const Seme& seme, std::ostream* uscita) { *uscita << seme.nome; }

// Pawns by number: 8 + file for White, 24 + file for Black.
constexpr std::int16_t PEDONE_A = 8, PEDONE_D = 11, PEDONE_E = 12, PEDONE_F = 13;
constexpr std::int16_t PEDONE_B_NERO = 25, PEDONE_C_NERO = 26, PEDONE_E_NERO = 28, PEDONE_F_NERO = 29;

// White O-O (king g1, rook f1), Black O-O-O (king c8, rook d8); e5xf6 takes
// the f-pawn, b4xa3 the a-pawn; e-pawn to h8, b-pawn to a1.
constexpr Seme corto_lungo(const char* nome, std::int16_t bianco, std::int16_t nero) {
  return {nome, 0x06, 0x05, 0x72, 0x73, PEDONE_E, 0x77, bianco, PEDONE_B_NERO, 0x00, nero, PEDONE_A, PEDONE_F_NERO};
}
// White O-O-O (king c1, rook d1), Black O-O (king g8, rook f8); d5xc6 takes
// the c-pawn, e4xf3 the f-pawn; d-pawn to a8, e-pawn to h1.
constexpr Seme lungo_corto(const char* nome, std::int16_t bianco, std::int16_t nero) {
  return {nome, 0x02, 0x03, 0x76, 0x75, PEDONE_D, 0x70, bianco, PEDONE_E_NERO, 0x07, nero, PEDONE_F, PEDONE_C_NERO};
}

const Seme semi[] = {
    corto_lungo("corto_lungo_donna_cavallo", DONNA, CAVALLO),
    corto_lungo("corto_lungo_alfiere_torre", ALFIERE, TORRE),
    lungo_corto("lungo_corto_cavallo_alfiere", CAVALLO, ALFIERE),
    lungo_corto("lungo_corto_torre_donna", TORRE, DONNA),
};

class Semi : public testing::TestWithParam<Seme> {};

TEST_P(Semi, GiocanoLaPartitaDelLoroNome) {
  const Seme& seme = GetParam();
  std::ifstream file(std::string(SEMI_GENDEBUG) + "/" + seme.nome, std::ios::binary);
  ASSERT_TRUE(file) << "no seed " << seme.nome;
  const std::string dati((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const int stato = controllo::Esegui(prova_fuzz::Blocchi(reinterpret_cast<const std::uint8_t*>(dati.data()), dati.size()));
  EXPECT_EQ(stato, 0) << "the game did not end with ESC at a pause";

  EXPECT_EQ(posizione[0], seme.re_bianco);
  EXPECT_EQ(tipo[scacchiera[seme.torre_bianca]], TORRE);
  EXPECT_LT(scacchiera[seme.torre_bianca], NERO);
  EXPECT_EQ(posizione[16], seme.re_nero);
  EXPECT_EQ(tipo[scacchiera[seme.torre_nera]], TORRE);
  EXPECT_GE(scacchiera[seme.torre_nera], NERO);

  EXPECT_EQ(posizione[seme.pedone_bianco], seme.casa_bianca);
  EXPECT_EQ(tipo[seme.pedone_bianco], seme.tipo_bianco);
  EXPECT_EQ(posizione[seme.pedone_nero], seme.casa_nera);
  EXPECT_EQ(tipo[seme.pedone_nero], seme.tipo_nero);

  EXPECT_EQ(posizione[seme.preso_bianco], PRESO);
  EXPECT_EQ(posizione[seme.preso_nero], PRESO);
}

INSTANTIATE_TEST_SUITE_P(Fuzz, Semi, testing::ValuesIn(semi),
                         [](const testing::TestParamInfo<Seme>& info) { return std::string(info.param.nome); });

}  // namespace
