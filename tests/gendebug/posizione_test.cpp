// The position model: what the reset puts in place, the board entries off the
// board, and the two colour tests as the generator applies them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "fen/fen.h"
#include "gendebug/cursore.h"
#include "gendebug/posizione_fen.h"
#include "gendebug/scinit.h"
#include "gendebug/scmain_dati.h"
#include "gendebug/scmove.h"
#include "tests/gendebug/fixture.h"

namespace gendebug::prova {
namespace {

// Every table the reset writes holds garbage before it runs, so that each
// value checked afterwards was written by the reset itself.
void Sporca() {
  for (int i = 0; i < NUMERO_PEZZI; ++i) {
    tipo[i] = 99;
    valore[i] = 99;
    posizione[i] = 99;
    mosse[i] = 99;
  }
  valore_materiale[BIANCO] = 99;
  valore_materiale[NERO] = 99;
  for (int s = 0; s < 128; ++s)
    if (!casa::FuoriScacchiera(static_cast<std::int16_t>(s))) scacchiera[s] = 7;
  SetEnPassantIn(0x25);
  SetEnPassantOut(0x52);
}

TEST(Riposizionamento, PezziTipiValoriEContatori) {
  struct Atteso {
    std::int16_t pezzo;
    const char* casa;
    std::int16_t tipo;
    std::uint16_t valore;
    std::int16_t mosse;
  };
  const Atteso attesi[] = {
      {0, "e1", RE, 32768, 0},         {1, "d1", DONNA, 23, 1},         {2, "a1", TORRE, 10, 0},
      {3, "h1", TORRE, 10, 0},         {4, "c1", ALFIERE, 7, 1},        {5, "f1", ALFIERE, 7, 1},
      {6, "b1", CAVALLO, 6, 1},        {7, "g1", CAVALLO, 6, 1},        {8, "a2", PEDONE_BIANCO, 2, 1},
      {9, "b2", PEDONE_BIANCO, 2, 1},  {10, "c2", PEDONE_BIANCO, 2, 1}, {11, "d2", PEDONE_BIANCO, 2, 1},
      {12, "e2", PEDONE_BIANCO, 2, 1}, {13, "f2", PEDONE_BIANCO, 2, 1}, {14, "g2", PEDONE_BIANCO, 2, 1},
      {15, "h2", PEDONE_BIANCO, 2, 1}, {16, "e8", RE, 32768, 0},        {17, "d8", DONNA, 23, 1},
      {18, "a8", TORRE, 10, 0},        {19, "h8", TORRE, 10, 0},        {20, "c8", ALFIERE, 7, 1},
      {21, "f8", ALFIERE, 7, 1},       {22, "b8", CAVALLO, 6, 1},       {23, "g8", CAVALLO, 6, 1},
      {24, "a7", PEDONE_NERO, 2, 1},   {25, "b7", PEDONE_NERO, 2, 1},   {26, "c7", PEDONE_NERO, 2, 1},
      {27, "d7", PEDONE_NERO, 2, 1},   {28, "e7", PEDONE_NERO, 2, 1},   {29, "f7", PEDONE_NERO, 2, 1},
      {30, "g7", PEDONE_NERO, 2, 1},   {31, "h7", PEDONE_NERO, 2, 1},   {VUOTO, nullptr, TIPO_VUOTO, 0, 1},
  };
  Inizio();
  Sporca();
  RiponiScacchiera();
  for (const Atteso& a : attesi) {
    SCOPED_TRACE("piece " + std::to_string(a.pezzo));
    if (a.casa != nullptr) {
      EXPECT_EQ(posizione[a.pezzo], CasaDaNome(a.casa));
      EXPECT_EQ(scacchiera[CasaDaNome(a.casa)], a.pezzo);
    }
    EXPECT_EQ(tipo[a.pezzo], a.tipo);
    EXPECT_EQ(valore[a.pezzo], a.valore);
    EXPECT_EQ(mosse[a.pezzo], a.mosse);
  }
  for (int traversa = 2; traversa <= 5; ++traversa)
    for (int colonna = 0; colonna < 8; ++colonna) EXPECT_EQ(scacchiera[casa::Casa(traversa, colonna)], VUOTO);
  EXPECT_EQ(valore_materiale[BIANCO], 0);
  EXPECT_EQ(valore_materiale[NERO], 0);
  EXPECT_EQ(SalvaCursore().enpassant_in, NESSUNA_CASA);
  EXPECT_EQ(SalvaCursore().enpassant_out, NESSUNA_CASA);
  EXPECT_EQ(Incoerenza(), "");
}

// The reset leaves alone what it does not own: pezzobase, a pawn's value
// before promotion and the generator's cursor.
TEST(Riposizionamento, NonToccaIlResto) {
  Inizio();
  PrimaMossa(16);  // h2 h3 on the board
  const CopiaCursore cursore = SalvaCursore();
  pezzobase = NERO;
  valoreprecedente[9] = 5;
  RiponiScacchiera();
  EXPECT_EQ(pezzobase, NERO);
  EXPECT_EQ(valoreprecedente[9], 5);
  EXPECT_EQ(LeggiPosIniziale(), cursore.posizioneiniziale);
  EXPECT_EQ(LeggiPosAttuale(), cursore.posizioneattuale);
  EXPECT_EQ(ProssimaMossa, cursore.prossima);
}

// Every code a pawn may read without the 0x88 test, -1 up to 0x78, reads
// VUOTO unless it is a square; so do entries 128-135.  At program start the
// whole board is VUOTO.
TEST(Scacchiera, FuoriDallaScacchieraSempreVuoto) {
  AzzeraPosizione();
  for (int s = -1; s < CASE_SCACCHIERA; ++s) EXPECT_EQ(scacchiera[s], VUOTO) << "code " << s;
  Inizio();
  EXPECT_EQ(scacchiera[-1], VUOTO);
  for (int s = 0; s <= 0x78; ++s) {
    if ((s & 0x08) != 0) {
      EXPECT_EQ(scacchiera[s], VUOTO) << "code " << s;
    }
  }
  for (int s = 128; s < CASE_SCACCHIERA; ++s) EXPECT_EQ(scacchiera[s], VUOTO) << "code " << s;
}

// ===================================================================
// The colour tests, seen through the moves they allow
// ===================================================================

// Every move of the side, as "e2e4", until the generation ends; the en
// passant state is then restored as the front end does.
std::vector<std::string> TutteLeMosse(std::int16_t primopezzo) {
  std::vector<std::string> mosse_generate;
  for (std::int16_t r = PrimaMossa(primopezzo); r != 0; r = ProssimaMossa()) mosse_generate.push_back(TestoMossa());
  RipristinaEnPassant();
  return mosse_generate;
}

bool Genera(std::int16_t primopezzo, const std::string& mossa) {
  for (const std::string& m : TutteLeMosse(primopezzo))
    if (m == mossa) return true;
  return false;
}

// Puts `mosso` on `da` and the piece `bersaglio` (VUOTO: nothing) on `a`.
void DuePezzi(std::int16_t mosso, const char* da, std::int16_t bersaglio, const char* a) {
  if (bersaglio == VUOTO) {
    Posizione({{mosso, da}});
  } else {
    Posizione({{mosso, da}, {bersaglio, a}});
  }
}

// Which targets a colour test lets the mover onto: the free-or-enemy test
// for a bishop (VUOTO and the other side's pieces), the enemy test for a
// pawn's capture (the other side's pieces only, never an empty square).
struct CasoColore {
  const char* nome;
  std::int16_t mosso;
  const char* da;
  const char* a;
  std::int16_t lato;  // pezzobase
  bool (*permesso)(std::int16_t bersaglio);
};

void PrintTo(const CasoColore& caso, std::ostream* uscita) { *uscita << caso.nome; }

class TestDiColore : public testing::TestWithParam<CasoColore> {};

// Every target from piece 0 to VUOTO but the mover itself, on the square the
// mover's move reaches.
TEST_P(TestDiColore, IBersagliCheLaMossaRaggiunge) {
  const CasoColore& caso = GetParam();
  const std::string mossa = std::string(caso.da) + caso.a;
  for (std::int16_t bersaglio = 0; bersaglio <= VUOTO; ++bersaglio) {
    if (bersaglio == caso.mosso) continue;
    SCOPED_TRACE("target " + std::to_string(bersaglio));
    DuePezzi(caso.mosso, caso.da, bersaglio, caso.a);
    pezzobase = caso.lato;
    EXPECT_EQ(Genera(Primopezzo(caso.lato), mossa), caso.permesso(bersaglio));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Casi, TestDiColore,
    testing::Values(
        // White bishop 5: onto VUOTO and Black pieces 16-31, never onto White 0-15.
        CasoColore{"LiberoONemicoAlfiereBianco", 5, "a1", "b2", BIANCO,
                   [](std::int16_t b) { return b >= 16; }},
        // White pawn 12: Black pieces 16-31 only.
        CasoColore{"NemicoPedoneBianco", 12, "e4", "d5", BIANCO,
                   [](std::int16_t b) { return b >= 16 && b <= 31; }},
        // Black pawn 27: White pieces 0-15 only.
        CasoColore{"NemicoPedoneNero", 27, "d5", "e4", NERO, [](std::int16_t b) { return b <= 15; }}),
    [](const testing::TestParamInfo<CasoColore>& info) { return std::string(info.param.nome); });

// The model written back as the FEN it was loaded from: the board with
// promoted pieces, each castling right alone, and the en passant square.
TEST(ScriviFen, LaFenDaCuiIlModelloEStatoCaricato) {
  const char* const fens[] = {
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
      "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
      "rnbqkbnr/pppp1ppp/8/8/3Pp3/8/PPP1PPPP/RNBQKBNR b KQkq d3 0 2",
      "r3k2r/8/8/8/8/8/8/R3K2R b K - 5 40",
      "r3k2r/8/8/8/8/8/8/R3K2R w Q - 0 1",
      "r3k2r/8/8/8/8/8/8/R3K2R w k - 0 1",
      "r3k2r/8/8/8/8/8/8/R3K2R w q - 0 1",
      "QQQQ4/k7/8/8/8/8/7q/K6n b - - 12 60",
  };
  for (const char* fen : fens) {
    const fen::Descrizione d = fen::Leggi(fen);
    const std::int16_t lato = CaricaFen(fen);
    EXPECT_EQ(ScriviFen(lato, d.semimosse, d.mossa), fen);
  }
}

}  // namespace
}  // namespace gendebug::prova
