// The stepper started from the command line, through the scripted console:
// the first screen from a FEN with its own numbering, turns after it,
// --mosse against the same moves stepped to with SPACE and "m", Black to
// move first, and no arguments giving the program as it always was.
#include <string>
#include <vector>

#include "console/console.h"
#include "fen/fen.h"
#include "console/script.h"
#include "stepper/opzioni.h"
#include "stepper/turno.h"
#include "tests/opzioni/partenze.h"
#include "tests/stepper/fixture.h"

namespace {

using console::Schermata;
using console::script::Schermate;
using namespace prova_stepper;
using prova_partenze::Mosse;
using prova_partenze::Partenza;
using prova_partenze::Riga;

// Black and White may castle (rights the stepper accepts and ignores), an en
// passant square the stepper ignores, and three White queens: two of them
// promoted pieces on the free numbers 2 and 4.
constexpr const char* TRE_DONNE = "r3k2r/ppp2ppp/8/3pP3/8/8/PPP2PPP/QQQ1K2R w Kkq d6 0 1";
constexpr const char* NERO_AL_TRATTO = "r3k2r/ppp2ppp/8/8/3pP3/8/PPP2PPP/R3K2R b KQkq e3 0 1";

// Program start and the command line; the side to move first.
std::int16_t Prepara(const std::vector<std::string>& argomenti) {
  stepper::RiportaAllAvvio();
  return prova_partenze::Prepara(stepper::programma, argomenti).lato;
}

// Then the turn loop on `tasti` (one key per block), until the keys run out.
void Avvia(const std::vector<std::string>& argomenti, const std::string& tasti) {
  const std::int16_t lato = Prepara(argomenti);
  console::script::AvviaTasti(tasti);
  EXPECT_THROW(stepper::Gioca(lato), console::script::FineInput);
}

void StessoSchermo(const Schermata& attesa, const Schermata& vera) { ControllaRighe(Righe(attesa), vera); }

// ===================================================================
// The first screen from a FEN
// ===================================================================

// The kings 0 and 16, pieces on their starting squares their own numbers,
// the pawns their file's, the first queen 1 and the promoted ones the free
// numbers 2 and 4 with the queen's letter; White's first move, h2-h3, made.
// The rows not listed, the panel's among them, are the starting screen's.
TEST(DaFen, PrimaSchermata) {
  Avvia({"--fen", TRE_DONNE}, "");
  ASSERT_EQ(Schermate().size(), 1u);
  ControllaRighe(PrimaCon({
                     {2, "7 │ T │ · │ · │ · │ R │ · │ · │ T │     1c │     1d │     1e │     1f │"},
                     {3, "  ├───┼───┼───┼───┼───┼───┼───┼───┤ O = ff │ O = 65 │ O = 66 │ O = 67 │"},
                     {4, "6 │ O │ O │ O │ · │ · │ O │ O │ O │     18 │     19 │     1a │     1b │"},
                     {5, "  ├───┼───┼───┼───┼───┼───┼───┼───┤ O = 60 │ O = 61 │ O = 62 │ O = 43 │"},
                     {7, "  ├───┼───┼───┼───┼───┼───┼───┼───┤ A = ff │ A = ff │ C = ff │ C = ff │"},
                     {8, "4 │ · │ · │ · │ O │ o │ · │ · │ · │     10 │     11 │     12 │     13 │"},
                     {9, "  ├───┼───┼───┼───┼───┼───┼───┼───┤ R = 74 │ D = ff │ T = 70 │ T = 77 │"},
                     {11, "  ├───┼───┼───┼───┼───┼───┼───┼───┤ o = 44 │ o = 15 │ o = 16 │ o = 27 │"},
                     {13, "  ├───┼───┼───┼───┼───┼───┼───┼───┤ o = 10 │ o = 11 │ o = 12 │ o = ff │"},
                     {14, "1 │ o │ o │ o │ · │ · │ o │ o │ · │      4 │      5 │      6 │      7 │"},
                     {15, "  ├───┼───┼───┼───┼───┼───┼───┼───┤ d = 02 │ a = ff │ c = ff │ c = ff │"},
                     {16, "0 │ d │ d │ d │ · │ r │ · │ · │ t │      0 │      1 │      2 │      3 │"},
                     {17, "  └───┴───┴───┴───┴───┴───┴───┴───┘ r = 04 │ d = 00 │ d = 01 │ t = 07 │"},
                 }),
                 Schermate()[0]);
}

TEST(DaFen, LaFenInizialeComeSenzaArgomenti) {
  Avvia({"--fen", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"}, "");
  ASSERT_EQ(Schermate().size(), 1u);
  ControllaRighe(PrimaSchermata(), Schermate()[0]);
}

// No arguments: every screen of two pairs of turns is the one stepper::main
// draws.
TEST(DaFen, SenzaArgomentiComePrima) {
  const std::string tasti = "  m   m x m m ";
  stepper::RiportaAllAvvio();
  console::script::AvviaTasti(tasti);
  EXPECT_THROW(stepper::main(), console::script::FineInput);
  // A copy: the next run starts the list of screens again, which clang-tidy
  // cannot see from a const reference.
  // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
  const std::vector<Schermata> da_main = Schermate();
  Avvia({}, tasti);
  prova_partenze::StesseSchermate(da_main, StessoSchermo);
}

// The model written from a FEN holds what the FEN says, in a form the
// generator can walk: the kings 0 and 16, every other piece on a number of its
// own side with the type of its letter, board and posizione in agreement, and
// each side's generation running to its end with the position put back.
class Modelli : public testing::TestWithParam<const char*> {};

TEST_P(Modelli, ComeLaFenEGenerabile) {
  Prepara({"--fen", GetParam()});
  const fen::Descrizione d = fen::Leggi(GetParam());
  const Foto foto = Fotografa();
  int pezzi = 0;
  for (std::int16_t casa = 0; casa < stepper::CASE_INIZIALI; ++casa) {
    if (casa::FuoriScacchiera(casa)) continue;
    const fen::Pezzo* p = fen::PezzoIn(d, casa);
    const std::int16_t n = foto.scacchiera[static_cast<std::size_t>(casa)];
    if (p == nullptr) {
      EXPECT_EQ(n, stepper::VUOTO) << Nome(casa);
      continue;
    }
    ++pezzi;
    const bool bianco = p->colore == fen::Colore::bianco;
    ASSERT_TRUE(n >= 0 && n < 32) << Nome(casa);
    EXPECT_EQ(n < stepper::NERO, bianco) << Nome(casa) << " holds " << n;
    EXPECT_EQ(foto.posizione[static_cast<std::size_t>(n)], casa) << "piece " << n;
    constexpr std::int16_t tipi[] = {stepper::RE, stepper::DONNA, stepper::TORRE, stepper::ALFIERE, stepper::CAVALLO};
    const std::int16_t atteso = p->figura == fen::Figura::pedone
                                    ? (bianco ? stepper::PEDONE_BIANCO : stepper::PEDONE_NERO)
                                    : tipi[static_cast<int>(p->figura)];
    EXPECT_EQ(stepper::tipo[static_cast<std::size_t>(n)], atteso) << Nome(casa);
    if (p->figura == fen::Figura::re) {
      EXPECT_EQ(n, bianco ? stepper::BIANCO : stepper::NERO);
    }
  }
  int sul_tavolo = 0;
  for (int n = 0; n < 32; ++n) sul_tavolo += foto.posizione[static_cast<std::size_t>(n)] != stepper::PRESO;
  EXPECT_EQ(sul_tavolo, pezzi);
  for (const std::int16_t primopezzo : {std::int16_t{16}, std::int16_t{32}}) {
    SCOPED_TRACE(primopezzo);
    EXPECT_FALSE(Parte(primopezzo).empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fen, Modelli,
    testing::Values(TRE_DONNE, NERO_AL_TRATTO,
                    // Sixteen pieces a side, pawns doubled and off their
                    // files, promoted pieces of every kind.
                    "qqrrbbnn/pp1ppppk/2p5/8/8/2P5/PP1PPPPK/QRRBBNNN w - - 0 1",
                    "1k6/pppppppp/8/8/8/8/PPPPPPPP/QQQQQQQK b - - 0 1",
                    // Each rook on a starting square of the other side's.
                    "R3k3/8/8/8/8/8/8/4K2r w - - 0 1",
                    "7k/8/8/8/8/8/8/K7 w - - 0 1"));

// ===================================================================
// Turns from a position
// ===================================================================

class Partenze : public testing::TestWithParam<Partenza> {};

TEST_P(Partenze, SchermiDopoLaPrimaMossa) {
  const Partenza& p = GetParam();
  Avvia(p.argomenti, p.tasti);
  prova_partenze::ConfrontaRigheAttese(p.righe, [](const Schermata& schermata, const Riga& r) {
    EXPECT_EQ(schermata.RigaUtf8(r.numero), Riga80(r.testo)) << "riga " << r.numero;
  });
}

INSTANTIATE_TEST_SUITE_P(
    Posizioni, Partenze,
    testing::Values(
        // Black moves first: Black's turn (h7-h6 shown), the pause, then
        // the screen cleared for White's turn.
        Partenza{"NeroPrimaPoiLaPausa",
                 {"--fen", NERO_AL_TRATTO},
                 "m ",
                 {{2, 4, "6 │ O │ O │ O │ · │ · │ O │ O │ · │     18 │     19 │     1a │     1b │"},
                  {2, 6, "5 │ · │ · │ · │ · │ · │ · │ · │ O │     14 │     15 │     16 │     17 │"},
                  {2, 19, "*** MOSSA ***"},
                  {2, 20, "pezzoattuale = 1f   tipoattuale = 6   mossaattuale = 4   posizioneiniziale = 67 "},
                  {1, 19, "*** ESCAPE PER FINIRE ***"},
                  {0, 12, "2 │ · │ · │ · │ · │ · │ · │ · │ o │      8 │      9 │      a │      b │"},
                  {0, 19, "*** MOSSA ***"},
                  {0, 22, "nuovaposizione = 27   catturato = 20   pezzopreso = 20   mosso = ffff"}}},
        // A promoted queen moves as a queen: c1-d1 along the rank (piece 4,
        // which starts the game as a bishop), then along the diagonal.
        Partenza{"PezzoPromossoMuoveDaDonna",
                 {"--fen", TRE_DONNE, "--mosse", "c1d1 a8b8 d1h5"},
                 "",
                 {{0, 2, "7 │ · │ T │ · │ · │ R │ · │ · │ T │     1c │     1d │     1e │     1f │"},
                  {0, 8, "4 │ · │ · │ · │ O │ o │ · │ · │ d │     10 │     11 │     12 │     13 │"},
                  {0, 15, "  ├───┼───┼───┼───┼───┼───┼───┼───┤ d = 47 │ a = ff │ c = ff │ c = ff │"},
                  {0, 16, "0 │ d │ d │ · │ · │ r │ · │ · │ t │      0 │      1 │      2 │      3 │"},
                  {0, 19, "*** MOSSA ***"}}},
        // A pawn that reaches the last rank stays a pawn and has no move there.
        Partenza{"PedoneInFondoRestaPedone",
                 {"--fen", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "--mosse", "a7a8 e8d8"},
                 "",
                 {{0, 2, "7 │ o │ · │ · │ R │ · │ · │ · │ · │     1c │     1d │     1e │     1f │"},
                  {0, 20, "pezzoattuale = 0   tipoattuale = 5   mossaattuale = 8   posizioneiniziale = 4   "}}},
        // A king taken by --mosse: the side's walk ends at its king, so
        // Black has no move; SPACE shows the same board, "m" ends the turn.
        // The walk stopped before a piece was dispatched: tipoattuale is
        // still the type White's generation started with, the rook's.
        Partenza{"ReCatturatoNessunaMossa",
                 {"--fen", "4k3/8/8/8/8/8/8/4RK2 w - - 0 1", "--mosse", "e1e8"},
                 " m",
                 {{2, 2, "7 │ · │ · │ · │ · │ t │ · │ · │ · │     1c │     1d │     1e │     1f │"},
                  {2, 17, "  └───┴───┴───┴───┴───┴───┴───┴───┘ r = 05 │ d = ff │ t = 74 │ t = ff │"},
                  {2, 19, "*** MOSSA ***"},
                  {1, 19, "*** MOSSA ***"},
                  {1, 20, "pezzoattuale = 10   tipoattuale = 3   mossaattuale = 4   posizioneiniziale = ff "},
                  {0, 19, "*** ESCAPE PER FINIRE ***"}}}),
    [](const testing::TestParamInfo<Partenza>& info) { return std::string(info.param.nome); });

// ===================================================================
// --mosse plays what stepping with SPACE and "m" plays
// ===================================================================

class MosseComeTasti : public testing::TestWithParam<Mosse> {};

TEST_P(MosseComeTasti, StessoSchermo) { prova_partenze::MosseComeTasti(GetParam(), Avvia, StessoSchermo); }

INSTANTIATE_TEST_SUITE_P(
    Partite, MosseComeTasti,
    testing::Values(
        // e2-e4 and e7-e5 are each side's eighth move.
        Mosse{"DallInizio", "", "e2e4 e7e5", "       m       m "},
        // d4-d3 is Black's seventh move: after h7, g7 and f7 come piece 27,
        // the d-pawn, and its push; then White's turn after the pause.
        Mosse{"DalNero", NERO_AL_TRATTO, "d4d3", "      m "}),
    [](const testing::TestParamInfo<Mosse>& info) { return std::string(info.param.nome); });

}  // namespace
