// The debugger started from the command line, through the scripted console:
// the first screen from a FEN, moves typed after it, --mosse against the same
// moves typed at the keyboard, Black to move first, and no arguments giving
// the program as it always was.
#include <string>
#include <vector>

#include "console/script.h"
#include "gendebug/opzioni.h"
#include "gendebug/scmain.h"
#include "gendebug/scmain_dati.h"
#include "tests/gendebug/schermo_atteso.h"
#include "tests/opzioni/partenze.h"

namespace gendebug::prova {
namespace {

using console::Schermata;
using console::script::Schermate;
using prova_partenze::Mosse;
using prova_partenze::Partenza;
using prova_partenze::Riga;

// Both sides may castle either way, and White may take d5 en passant.
constexpr const char* ARROCCHI_EN_PASSANT = "r3k2r/ppp2ppp/8/3pP3/8/8/PPP2PPP/R3K2R w KQkq d6 0 1";
// The same with Black to move, who may take e4 en passant.
constexpr const char* NERO_AL_TRATTO = "r3k2r/ppp2ppp/8/8/3pP3/8/PPP2PPP/R3K2R b KQkq e3 0 1";

// Program start, the command line, then the main loop on `tasti` (one key
// per block) from the side the command line gives, until the keys run out.
void Avvia(const std::vector<std::string>& argomenti, const std::string& tasti) {
  Inizio();
  const opzioni::Avvio avvio = prova_partenze::Prepara(programma, argomenti);
  // A command line the program does not go on from has failed above; no keys
  // are played after it.
  if (avvio.stato != opzioni::PROSEGUI) return;
  console::script::AvviaTasti(tasti);
  EXPECT_THROW(Gioca(avvio.lato), console::script::FineInput);
}

// Two screens cell by cell, each differing row shown as text.
void StessoSchermo(const Schermata& attesa, const Schermata& vera) {
  for (int r = 1; r <= console::RIGHE; ++r) {
    EXPECT_EQ(vera.Riga(r), attesa.Riga(r))
        << "row " << r << "\n  expected: " << attesa.RigaUtf8(r) << "\n  found:    " << vera.RigaUtf8(r);
    EXPECT_EQ(vera.Intensita(r), attesa.Intensita(r)) << "intensity of row " << r;
  }
}

// ===================================================================
// The first screen from a FEN
// ===================================================================

// The board and the piece table as the FEN numbers them (kings 0 and 16, the
// d5 pawn that has just made its double step 27, pieces on their starting
// squares their usual numbers, the e5 pawn its file's number 12, every
// other number captured), the cursor as at program start, the en passant
// square d6 (53) waiting in enpassant_out, White's entry.
TEST(DaFen, PrimaSchermata) {
  Avvia({"--fen", ARROCCHI_EN_PASSANT}, "");
  ASSERT_EQ(Schermate().size(), 1u);
  const std::vector<std::string> testo = {
      INTESTAZIONE,
      SOPRA,
      "8 │ T │ · │ · │ · │ R │ · │ · │ T │ 7 ",
      std::string(TRA) + "    O_1c__ff  O_1d__65  O_1e__66  O_1f__67 ",
      "7 │ O │ O │ O │ · │ · │ O │ O │ O │ 6 ",
      std::string(TRA) + "    O_18__60  O_19__61  O_1a__62  O_1b__43 ",
      "6 │ · │ · │ · │ · │ · │ · │ · │ · │ 5 ",
      std::string(TRA) + "    A_14__ff  A_15__ff  C_16__ff  C_17__ff ",
      "5 │ · │ · │ · │ O │ o │ · │ · │ · │ 4 ",
      std::string(TRA) + "    R_10__74  D_11__ff  T_12__70  T_13__77 ",
      "4 │ · │ · │ · │ · │ · │ · │ · │ · │ 3 ",
      std::string(TRA) + "    o_ c__44  o_ d__15  o_ e__16  o_ f__17 ",
      "3 │ · │ · │ · │ · │ · │ · │ · │ · │ 2 ",
      std::string(TRA) + "    o_ 8__10  o_ 9__11  o_ a__12  o_ b__ff ",
      "2 │ o │ o │ o │ · │ · │ o │ o │ o │ 1 ",
      std::string(TRA) + "    a_ 4__ff  a_ 5__ff  c_ 6__ff  c_ 7__ff ",
      "1 │ t │ · │ · │ · │ r │ · │ · │ t │ 0 ",
      std::string(SOTTO) + "    r_ 0__04  d_ 1__ff  t_ 2__00  t_ 3__07 ",
      "    a   b   c   d   e   f   g   h",
      "",
      RigaMessaggio(SUGGERIMENTO),
      "pezzo =  0   mossa =  0   posizioneiniziale =  0 val_materiale b: 0 n: 0   ",
      "posizioneattuale =  0   deltaattuale =  0 enpassant: in: 88  out: 53  ",
      "nuovaposizione =  0   catturato =  0   pezzopreso =  0   mosso =  0   ",
      "Mossa Bianco : ",
  };
  for (int r = 1; r <= console::RIGHE; ++r) ConfrontaTesto(Schermate()[0], r, testo[r - 1]);
  EXPECT_EQ(Schermate()[0].Intensita(25), std::string(15, 'H') + std::string(65, '.'));
}

// The starting position's FEN gives the very screen the program starts with.
TEST(DaFen, LaFenInizialeComeSenzaArgomenti) {
  Avvia({}, "");
  ASSERT_EQ(Schermate().size(), 1u);
  const Schermata senza = Schermate()[0];
  Avvia({"--fen", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"}, "");
  ASSERT_EQ(Schermate().size(), 1u);
  StessoSchermo(senza, Schermate()[0]);
}

// No arguments: every screen of a game is the one gendebug::main draws.
TEST(DaFen, SenzaArgomentiComePrima) {
  const std::string tasti = "e2e4\re7e5\r g1f3 \rb8c6\r";
  EseguiTasti(tasti);
  // A copy: the next run starts the list of screens again, which clang-tidy
  // cannot see from a const reference.
  // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
  const std::vector<Schermata> da_main = Schermate();
  Avvia({}, tasti);
  prova_partenze::StesseSchermate(da_main, StessoSchermo);
}

// ===================================================================
// Games from a position: what the screens show after the first one
// ===================================================================

class Partenze : public testing::TestWithParam<Partenza> {};

TEST_P(Partenze, SchermiDopoLaPrimaMossa) {
  const Partenza& p = GetParam();
  Avvia(p.argomenti, p.tasti);
  prova_partenze::ConfrontaRigheAttese(
      p.righe, [](const Schermata& schermata, const Riga& r) { ConfrontaTesto(schermata, r.numero, r.testo); });
  EXPECT_EQ(Incoerenza(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Posizioni, Partenze,
    testing::Values(
        // White takes en passant, Black castles long (e8 a8), White castles
        // short (e1 h1), each found by the generator from the FEN's rights.
        Partenza{"ArrocchiEdEnPassant",
                 {"--fen", ARROCCHI_EN_PASSANT},
                 "e5d6\re8a8\r e1h1",
                 {{11, 7, "6 │ · │ · │ · │ o │ · │ · │ · │ · │ 5 "},
                  {11, 9, "5 │ · │ · │ · │ · │ · │ · │ · │ · │ 4 "},
                  {11, 22, "pezzo =  c   mossa =  3   posizioneiniziale = 44 val_materiale b: 2 n: 0   "},
                  {11, 23, "posizioneattuale = 53   deltaattuale =  f enpassant: in: 53  out: 88  "},
                  {5, 3, "8 │ · │ · │ R │ T │ · │ · │ · │ T │ 7 "},
                  {5, 21, RigaMessaggio(PAUSA)},
                  {0, 17, "1 │ t │ · │ · │ · │ · │ t │ r │ · │ 0 "},
                  {0, 18, std::string(SOTTO) + "    r_ 0__06  d_ 1__ff  t_ 2__00  t_ 3__05 "},
                  {0, 21, RigaMessaggio(CONFERMA)},
                  {0, 25, "Mossa Bianco : e1 h1"}}},
        // Black moves first: Black's entry, the pause, then White's entry.
        Partenza{"NeroPrimaPoiLaPausa",
                 {"--fen", NERO_AL_TRATTO},
                 "d4e3\r ",
                 {{6, 23, "posizioneattuale =  0   deltaattuale =  0 enpassant: in: 88  out: 24  "},
                  {6, 25, "Mossa Nero : "},
                  {1, 11, "4 │ · │ · │ · │ · │ · │ · │ · │ · │ 3 "},
                  {1, 13, "3 │ · │ · │ · │ · │ O │ · │ · │ · │ 2 "},
                  {1, 21, RigaMessaggio(PAUSA)},
                  {1, 22, "pezzo = 1b   mossa =  4   posizioneiniziale = 33 val_materiale b: 0 n: 2   "},
                  {0, 21, RigaMessaggio(SUGGERIMENTO)},
                  {0, 25, "Mossa Bianco : "}}},
        // --mosse after --fen: en passant, castling as the king's move, a
        // promotion with its letter; then Black's entry, where the king takes
        // the new knight.
        Partenza{"MosseDopoLaFen",
                 {"--fen", ARROCCHI_EN_PASSANT, "--mosse", "e5d6 e8c8 d6c7 h8g8 c7d8n"},
                 "c8d8\r",
                 {{5, 3, "8 │ · │ · │ R │ c │ · │ · │ T │ · │ 7 "},
                  {5, 4, std::string(TRA) + "    O_1c__ff  O_1d__65  O_1e__66  O_1f__67 "},
                  {5, 5, "7 │ O │ O │ · │ · │ · │ O │ O │ O │ 6 "},
                  {5, 22, "pezzo =  c   mossa =  4   posizioneiniziale = 62 val_materiale b:12 n: 0   "},
                  {5, 25, "Mossa Nero : "},
                  {0, 3, "8 │ · │ · │ · │ R │ · │ · │ T │ · │ 7 "},
                  {0, 22, "pezzo = 10   mossa =  5   posizioneiniziale = 72 val_materiale b:12 n: 6   "},
                  {0, 25, "Mossa Nero : c8 d8"}}},
        // A king taken by --mosse: the walk stops at the king's number, and
        // the side plays on with its other pieces (the a1 queen).
        Partenza{"ReCatturatoLaParteProsegue",
                 {"--fen", "4k3/8/8/8/8/8/p7/4RK2 w - - 0 1", "--mosse", "e1e8 a2a1q"},
                 "e8d8\ra1a8\r",
                 {{10, 3, "8 │ · │ · │ · │ · │ t │ · │ · │ · │ 7 "},
                  {10, 17, "1 │ D │ · │ · │ · │ · │ r │ · │ · │ 0 "},
                  {10, 22, "pezzo = 18   mossa =  2   posizioneiniziale = 10 val_materiale b:8000 n:15   "},
                  {10, 25, "Mossa Bianco : "},
                  {0, 3, "8 │ D │ · │ · │ t │ · │ · │ · │ · │ 7 "},
                  {0, 21, RigaMessaggio(PAUSA)}}},
        // A side left with no move at all stays in its entry: every move
        // typed is not found and the entry starts again.
        Partenza{"SenzaMosseRestaNellIngresso",
                 {"--fen", "4k3/8/8/8/8/8/8/4RK2 w - - 0 1", "--mosse", "e1e8"},
                 "e8e7e8d8",
                 {{8, 25, "Mossa Nero : "},
                  {4, 25, "Mossa Nero : "},
                  {1, 25, "Mossa Nero : e8 d"},
                  {0, 22, "pezzo = 10   mossa =  4   posizioneiniziale = ff val_materiale b:8000 n: 0   "},
                  {0, 25, "Mossa Nero : "}}}),
    [](const testing::TestParamInfo<Partenza>& info) { return std::string(info.param.nome); });

// ===================================================================
// --mosse plays what the same moves typed at the keyboard play
// ===================================================================

class MosseComeTastiera : public testing::TestWithParam<Mosse> {};

// The first screen after --mosse is the entry screen the typed game reaches:
// the same position, the same generator state on the panel, the same side.
TEST_P(MosseComeTastiera, StessoSchermo) { prova_partenze::MosseComeTasti(GetParam(), Avvia, StessoSchermo); }

INSTANTIATE_TEST_SUITE_P(
    Partite, MosseComeTastiera,
    testing::Values(
        // Short castling: e1g1 for --mosse, e1 h1 at the keyboard.
        Mosse{"Arrocco", "", "e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 e1g1",
              "e2e4\re7e5\r g1f3\rb8c6\r f1c4\rg8f6\r e1h1\r"},
        // En passant, then a promotion to a knight: typed c7 b8 shows the
        // queen first, SPACE the knight.
        Mosse{"EnPassantEPromozione", "", "e2e4 a7a6 e4e5 d7d5 e5d6 a6a5 d6c7 a5a4 c7b8n",
              "e2e4\ra7a6\r e4e5\rd7d5\r e5d6\ra6a5\r d6c7\ra5a4\r c7b8 \r"},
        // From Black to move: the pause comes after Black's first move.
        Mosse{"DalNero", NERO_AL_TRATTO, "d4e3 f2e3 e8c8", "d4e3\r f2e3\re8a8\r "}),
    [](const testing::TestParamInfo<Mosse>& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace gendebug::prova
