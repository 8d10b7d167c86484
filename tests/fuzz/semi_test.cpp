// The committed seeds start where their names say: the gendebug seeds that are
// whole games end with ESC at their last pause, both sides castled, both en
// passant captures made and each side's pawn promoted to the piece named; the
// starts of the key-stream harnesses hold their rules, and each start's seed
// chooses it.  A seed that drifts (a key rule changed, a move no longer found,
// a FEN refused, a start moved in the table) would leave the fuzzer starting
// from somewhere else without a word.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "casa/casa.h"
#include "gendebug/scmain_dati.h"
#include "gendebug/scmove.h"
#include "opzioni/opzioni.h"
#include "stepper/generatore.h"
#include "stepper/posizione.h"
#include "tests/fuzz/controlli_gendebug.h"
#include "tests/fuzz/controlli_stepper.h"
#include "tests/fuzz/partenze.h"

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

// A committed seed as its harness reads it.
prova_fuzz::Ingresso LeggiSeme(const std::string& cartella, const std::string& nome) {
  std::ifstream file(cartella + "/" + nome, std::ios::binary);
  EXPECT_TRUE(file) << "no seed " << cartella << "/" << nome;
  const std::string dati((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return prova_fuzz::Leggi(reinterpret_cast<const std::uint8_t*>(dati.data()), dati.size());
}

class Semi : public testing::TestWithParam<Seme> {};

TEST_P(Semi, GiocanoLaPartitaDelLoroNome) {
  const Seme& seme = GetParam();
  prova_fuzz::Ingresso ingresso = LeggiSeme(SEMI_GENDEBUG, seme.nome);
  EXPECT_TRUE(ingresso.argomenti.empty()) << "the game does not start from the starting position";
  const int stato = controllo::Esegui(ingresso.argomenti, std::move(ingresso.blocchi));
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

// Each start's seed, for the debuggers and for the stepper, chooses that start.
TEST(Partenze, IlSemeDiOgniPartenzaLaSceglie) {
  for (const prova_fuzz::Partenza& partenza : prova_fuzz::PARTENZE) {
    for (const char* cartella : {SEMI_GENDEBUG, SEMI_STEPPER}) {
      const prova_fuzz::Ingresso ingresso = LeggiSeme(cartella, std::string("partenza_") + partenza.nome);
      EXPECT_EQ(ingresso.argomenti, prova_fuzz::Argomenti(partenza)) << cartella << " " << partenza.nome;
      EXPECT_FALSE(ingresso.blocchi.empty()) << cartella << " " << partenza.nome;
    }
  }
}

// The seeds named fen_ give before their keys a FEN that both programs take.
TEST(Partenze, ISemiConUnaFenLaDanno) {
  int semi_fen = 0;
  for (const char* cartella : {SEMI_GENDEBUG, SEMI_STEPPER}) {
    for (const auto& voce : std::filesystem::directory_iterator(cartella)) {
      const std::string nome = voce.path().filename().string();
      if (nome.rfind("fen_", 0) != 0) continue;
      ++semi_fen;
      const prova_fuzz::Ingresso ingresso = LeggiSeme(cartella, nome);
      ASSERT_EQ(ingresso.argomenti.size(), 2U) << cartella << " " << nome;
      EXPECT_EQ(ingresso.argomenti[0], "--fen") << cartella << " " << nome;
      EXPECT_FALSE(ingresso.blocchi.empty()) << cartella << " " << nome;
      EXPECT_EQ(controllo::Prepara(ingresso.argomenti).stato, opzioni::PROSEGUI) << cartella << " " << nome;
      EXPECT_EQ(stepper::controllo::Prepara(ingresso.argomenti).stato, opzioni::PROSEGUI) << cartella << " " << nome;
    }
  }
  EXPECT_GT(semi_fen, 0) << "no seed gives a FEN";
}

// A start with moves after it: whether the debugger and the stepper take
// them.  Each start's rule is one of the moves its side can play there.
struct Regola {
  const char* partenza;
  const char* mosse;
  bool gendebug, stepper;  // the moves taken
};

void PrintTo(const Regola& regola, std::ostream* uscita) { *uscita << regola.partenza << " " << regola.mosse; }

const Regola regole[] = {
    {"iniziale", "e2e4", true, true},
    {"arrocchi", "e8g8 e1g1", true, false},  // the stepper has no castling
    {"arrocchi", "e8c8 e1c1", true, false},
    {"en_passant_bianco", "e5f6", true, false},  // and no en passant
    {"en_passant_nero", "c4d3", true, false},
    {"promozioni", "b7a8n b2c1q g7g8r g2g1b", true, false},  // and no promotion
    {"promozioni", "b7a8 b2c1 g7g8 g2g1", false, true},
    {"senza_re", "b8c6", true, true},
    {"senza_re", "e8e7", false, false},  // no king to move
    {"senza_mosse", "a3a4", false, false},
    {"affollata", "e1g1 e8g8", true, false},
    {"affollata", "c4f7 e8f7 f3e5 f7e8", true, true},
    {"nuda", "e1d2 e8d7", true, true},
};

const prova_fuzz::Partenza& Partenza(const char* nome) {
  for (const prova_fuzz::Partenza& partenza : prova_fuzz::PARTENZE)
    if (std::string(partenza.nome) == nome) return partenza;
  ADD_FAILURE() << "no start " << nome;
  return prova_fuzz::PARTENZE[0];
}

class Regole : public testing::TestWithParam<Regola> {};

TEST_P(Regole, LeMosseDellaPartenza) {
  const Regola& regola = GetParam();
  const prova_fuzz::Partenza& partenza = Partenza(regola.partenza);
  std::string mosse = partenza.mosse == nullptr ? "" : std::string(partenza.mosse) + " ";
  mosse += regola.mosse;
  std::vector<std::string> argomenti;
  if (partenza.fen != nullptr) argomenti = {"--fen", partenza.fen};
  argomenti.insert(argomenti.end(), {"--mosse", mosse});
  EXPECT_EQ(controllo::Prepara(argomenti).stato == opzioni::PROSEGUI, regola.gendebug);
  EXPECT_EQ(stepper::controllo::Prepara(argomenti).stato == opzioni::PROSEGUI, regola.stepper);
}

INSTANTIATE_TEST_SUITE_P(Partenze, Regole, testing::ValuesIn(regole));

// Every start is taken by both programs, with the same side to move, and the
// ones named for it hold the pieces and the moves they say.
TEST(Partenze, OgniPartenzaValePerEntrambi) {
  for (const prova_fuzz::Partenza& partenza : prova_fuzz::PARTENZE) {
    const std::string nome = partenza.nome;
    const opzioni::Avvio avvio = controllo::Prepara(prova_fuzz::Argomenti(partenza));
    ASSERT_EQ(avvio.stato, opzioni::PROSEGUI) << nome;
    int pezzi = 0;
    for (int s = 0; s < CASE_SCACCHIERA; ++s)
      if (!casa::FuoriScacchiera(static_cast<std::int16_t>(s)) && scacchiera[s] != VUOTO) ++pezzi;
    const bool ha_mosse = PrimaMossa(Primopezzo(avvio.lato)) != ESAURITO;
    if (nome == "affollata") {
      EXPECT_EQ(pezzi, 32);
    } else if (nome == "nuda") {
      EXPECT_EQ(pezzi, 2);
    } else if (nome == "senza_re") {
      EXPECT_EQ(posizione[16], PRESO);
    } else if (nome == "senza_mosse") {
      EXPECT_EQ(posizione[0], PRESO);
    }
    EXPECT_EQ(ha_mosse, nome != "senza_mosse") << nome;

    const opzioni::Avvio passo = stepper::controllo::Prepara(prova_fuzz::Argomenti(partenza));
    ASSERT_EQ(passo.stato, opzioni::PROSEGUI) << nome;
    EXPECT_EQ(passo.lato, avvio.lato) << nome;
    EXPECT_EQ(stepper::PrimaMossa(static_cast<std::int16_t>(passo.lato + stepper::PEZZI_PER_PARTE)) != stepper::ESAURITO,
              nome != "senza_mosse")
        << nome;
  }
}

}  // namespace
