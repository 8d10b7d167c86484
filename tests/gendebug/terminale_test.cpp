// gendebug and gendebug-b in a real terminal: a short game with both
// castlings, an en passant capture and a promotion, the screen read back from
// tmux at the last pause, then ESC; and a game from a FEN given on the
// command line, with the castling rights and the en passant square it gives.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "stati/stati.h"
#include "tests/tmux/tmux.h"

namespace {

using prova_tmux::Sessione;

// Moves as White / Black, a pause key after each pair:
//   e2e4 d7d5 | e4e5 f7f5 | e5f6 (en passant) b8c6 | f6g7 c8e6 |
//   g7h8 (takes the rook, promotes to a queen) d8d6 | g1f3 e8a8 (long castling) |
//   f1e2 a7a6 | e1h1 (short castling) h7h6
constexpr const char* PARTITA =
    "e2e4\rd7d5\r e4e5\rf7f5\r e5f6\rb8c6\r f6g7\rc8e6\r g7h8\rd8d6\r "
    "g1f3\re8a8\r f1e2\ra7a6\r e1h1\rh7h6\r";

// Rows 2 to 25 at the pause after h7 h6 (trailing blanks dropped, as tmux
// gives them).
const std::vector<std::string> righe_finali = {
    "  ┌───┬───┬───┬───┬───┬───┬───┬───┐",
    "8 │ · │ · │ R │ T │ · │ A │ C │ d │ 7",
    "  ├───┼───┼───┼───┼───┼───┼───┼───┤    O_1c__64  O_1d__ff  O_1e__ff  O_1f__57",
    "7 │ · │ O │ O │ · │ O │ · │ · │ · │ 6",
    "  ├───┼───┼───┼───┼───┼───┼───┼───┤    O_18__50  O_19__61  O_1a__62  O_1b__43",
    "6 │ O │ · │ C │ D │ A │ · │ · │ O │ 5",
    "  ├───┼───┼───┼───┼───┼───┼───┼───┤    A_14__54  A_15__75  C_16__52  C_17__76",
    "5 │ · │ · │ · │ O │ · │ · │ · │ · │ 4",
    "  ├───┼───┼───┼───┼───┼───┼───┼───┤    R_10__72  D_11__53  T_12__73  T_13__ff",
    "4 │ · │ · │ · │ · │ · │ · │ · │ · │ 3",
    "  ├───┼───┼───┼───┼───┼───┼───┼───┤    d_ c__77  o_ d__15  o_ e__16  o_ f__17",
    "3 │ · │ · │ · │ · │ · │ c │ · │ · │ 2",
    "  ├───┼───┼───┼───┼───┼───┼───┼───┤    o_ 8__10  o_ 9__11  o_ a__12  o_ b__13",
    "2 │ o │ o │ o │ o │ a │ o │ o │ o │ 1",
    "  ├───┼───┼───┼───┼───┼───┼───┼───┤    a_ 4__02  a_ 5__14  c_ 6__01  c_ 7__25",
    "1 │ t │ c │ a │ d │ · │ t │ r │ · │ 0",
    "  └───┴───┴───┴───┴───┴───┴───┴───┘    r_ 0__06  d_ 1__03  t_ 2__00  t_ 3__05",
    "    a   b   c   d   e   f   g   h",
    "",
    "__                                                         ESCAPE PER FINIRE __",
    "pezzo = 1f   mossa =  2   posizioneiniziale = 67 val_materiale b:23 n: 0",
    "posizioneattuale = 57   deltaattuale = fff0 enpassant: in: 88  out: 88",
    "nuovaposizione = 57   catturato = 20   pezzopreso = 20   mosso = ffff",
    "Mossa Nero : h7 h6",
};

// Bold cells of the same rows: the White pieces on the board and in the table,
// the message line and the prompt.
const std::string basso(80, '.');
const std::string bianchi_tabella =
    "......................................HH........HH........HH........HH..........";
const std::vector<std::string> grassetto_finale = {
    basso,
    "................................HH..............................................",
    basso,
    basso,
    basso,
    basso,
    basso,
    basso,
    basso,
    basso,
    bianchi_tabella,
    "........................HH......................................................",
    bianchi_tabella,
    "....HH..HH..HH..HH..HH..HH..HH..HH..............................................",
    bianchi_tabella,
    "....HH..HH..HH..HH......HH..HH..................................................",
    bianchi_tabella,
    basso,
    basso,
    std::string(79, 'H') + ".",
    basso,
    basso,
    basso,
    "HHHHHHHHHHHHHHHHHH..............................................................",
};

// The terminal shows no bold on a blank (tmux drops it), so a blank cell of
// `riga` counts as normal whatever intensity the program wrote it in.
std::string SenzaBianchi(std::string grassetto, const std::string& riga) {
  std::size_t colonna = 0;
  for (std::size_t i = 0; i < riga.size() && colonna < grassetto.size(); ++colonna) {
    if (riga[i] == ' ') grassetto[colonna] = '.';
    const unsigned char byte = static_cast<unsigned char>(riga[i]);
    i += byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
  }
  for (; colonna < grassetto.size(); ++colonna) grassetto[colonna] = '.';  // trailing blanks
  return grassetto;
}

// Waits for the pause ("ESCAPE PER FINIRE" on the message line) with
// `ingresso` on row 25; `schermo` is then the window as the terminal shows it.
testing::AssertionResult InPausa(Sessione& sessione, const std::string& ingresso, std::vector<std::string>& schermo) {
  const bool in_pausa = sessione.Attendi([&](const std::vector<std::string>& righe) {
    return righe[24] == ingresso && righe[20].find("ESCAPE PER FINIRE") != std::string::npos;
  });
  schermo = sessione.Visibile();
  if (in_pausa) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "the game did not reach its last pause:\n" << testing::PrintToString(schermo);
}

// ESC at the pause: the program ends with status 0 and gives the terminal
// back as it found it.
void FineConEsc(Sessione& sessione) {
  sessione.Tasti("\x1b");
  EXPECT_EQ(sessione.Stato(), stati::OK);
  EXPECT_TRUE(sessione.TerminaleRipristinato());
}

struct Programma {
  const char* percorso;
  const char* intestazione;
};

void PrintTo(const Programma& programma, std::ostream* out) { *out << programma.percorso; }

class Partita : public testing::TestWithParam<Programma> {};

TEST_P(Partita, ArrocchiEnPassantPromozioneEPoiEsc) {
  Sessione sessione(GetParam().percorso);
  ASSERT_TRUE(sessione.AttendiTesto("Mossa Bianco :")) << "no first entry";
  sessione.Tasti(PARTITA);
  std::vector<std::string> schermo;
  ASSERT_TRUE(InPausa(sessione, "Mossa Nero : h7 h6", schermo));

  ASSERT_EQ(schermo.size(), 25u);
  EXPECT_EQ(schermo[0], GetParam().intestazione);
  for (std::size_t i = 0; i < righe_finali.size(); ++i)
    EXPECT_EQ(schermo[i + 1], righe_finali[i]) << "row " << i + 2;
  const std::vector<std::string> grassetto = sessione.Grassetto();
  ASSERT_EQ(grassetto.size(), 25u);
  EXPECT_EQ(grassetto[0], basso);
  for (std::size_t i = 0; i < grassetto_finale.size(); ++i)
    EXPECT_EQ(grassetto[i + 1], SenzaBianchi(grassetto_finale[i], schermo[i + 1])) << "bold of row " << i + 2;

  FineConEsc(sessione);
}

INSTANTIATE_TEST_SUITE_P(
    Programmi, Partita,
    testing::Values(Programma{GENDEBUG_BIN, "  { 0   1   2   3   4   5   6   7 }  Debug del generatore mosse"},
                    Programma{GENDEBUG_B_BIN, "  { 0   1   2   3   4   5   6   7 }"}),
    [](const testing::TestParamInfo<Programma>& info) { return info.index == 0 ? "gendebug" : "gendebug_b"; });

// ===================================================================
// From a FEN
// ===================================================================

struct DaFen {
  const char* nome;
  const char* comando;
  const char* tasti;
  const char* prompt;  // row 25 at the last pause
  std::vector<std::string> traverse;  // the board rows, rank 8 first
};

void PrintTo(const DaFen& d, std::ostream* out) { *out << d.nome; }

class PartitaDaFen : public testing::TestWithParam<DaFen> {};

TEST_P(PartitaDaFen, FinisceSullaScacchieraAttesa) {
  const DaFen& d = GetParam();
  Sessione sessione(d.comando);
  ASSERT_TRUE(sessione.AttendiTesto("Mossa ")) << "no first entry";
  sessione.Tasti(d.tasti);
  std::vector<std::string> schermo;
  ASSERT_TRUE(InPausa(sessione, d.prompt, schermo));
  for (std::size_t i = 0; i < d.traverse.size(); ++i) {
    const std::string& riga = schermo[2 + 2 * i];
    EXPECT_EQ(riga.substr(0, d.traverse[i].size()), d.traverse[i]) << "rank " << 8 - i;
  }
  FineConEsc(sessione);
}

INSTANTIATE_TEST_SUITE_P(
    Programmi, PartitaDaFen,
    testing::Values(
        // White takes d5 en passant, Black castles long, White short.
        DaFen{"gendebug",
              GENDEBUG_BIN " --fen 'r3k2r/ppp2ppp/8/3pP3/8/8/PPP2PPP/R3K2R w KQkq d6 0 1'",
              "e5d6\re8a8\r e1h1\rh7h6\r",
              "Mossa Nero : h7 h6",
              {"8 │ · │ · │ R │ T │ · │ · │ · │ T │",
               "7 │ O │ O │ O │ · │ · │ O │ O │ · │",
               "6 │ · │ · │ · │ o │ · │ · │ · │ O │",
               "5 │ · │ · │ · │ · │ · │ · │ · │ · │",
               "4 │ · │ · │ · │ · │ · │ · │ · │ · │",
               "3 │ · │ · │ · │ · │ · │ · │ · │ · │",
               "2 │ o │ o │ o │ · │ · │ o │ o │ o │",
               "1 │ t │ · │ · │ · │ · │ t │ r │ · │"}},
        // Black to move first takes e4 en passant, then the pause; White
        // takes back, Black castles long, White short.
        DaFen{"gendebug_b",
              GENDEBUG_B_BIN " --fen 'r3k2r/ppp2ppp/8/8/3pP3/8/PPP2PPP/R3K2R b KQkq e3 0 1'",
              "d4e3\r f2e3\re8a8\r e1h1\rh7h6\r",
              "Mossa Nero : h7 h6",
              {"8 │ · │ · │ R │ T │ · │ · │ · │ T │",
               "7 │ O │ O │ O │ · │ · │ O │ O │ · │",
               "6 │ · │ · │ · │ · │ · │ · │ · │ O │",
               "5 │ · │ · │ · │ · │ · │ · │ · │ · │",
               "4 │ · │ · │ · │ · │ · │ · │ · │ · │",
               "3 │ · │ · │ · │ · │ o │ · │ · │ · │",
               "2 │ o │ o │ o │ · │ · │ · │ o │ o │",
               "1 │ t │ · │ · │ · │ · │ t │ r │ · │"}}),
    [](const testing::TestParamInfo<DaFen>& info) { return std::string(info.param.nome); });

}  // namespace
