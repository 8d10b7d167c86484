// The window made too small during a game and then large enough again: the
// notice and nothing else while it is small, then exactly the screen it had
// before, and the game goes on from where it was.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "gendebug/scmain_dati.h"
#include "tests/robustezza/corsa.h"

namespace robustezza {
namespace {

struct Caso {
  const char* nome;
  const Programma* programma;
  std::vector<std::string> prima;  // blocks up to the prompt where the window shrinks
  int colonne;                     // the small window
  int righe;
  std::vector<std::string> dopo;  // blocks once the window is back to 80 x 25
  // Where the scripted run of all blocks stands: the keys after the resize
  // did what they do in a window never resized.
  void (*controlla)(const Esito& esito);
};

void PrintTo(const Caso& caso, std::ostream* uscita) { *uscita << caso.nome; }

void PausaConE5(const Esito& esito) {
  EXPECT_FALSE(esito.finito);
  EXPECT_NE(esito.schermo.RigaUtf8(21).find("ESCAPE PER FINIRE"), std::string::npos);
  EXPECT_EQ(gendebug::posizione[28], 0x44);  // Black's e-pawn on e5
}

void PausaConD5(const Esito& esito) {
  EXPECT_FALSE(esito.finito);
  EXPECT_NE(esito.schermo.RigaUtf8(21).find("ESCAPE PER FINIRE"), std::string::npos);
  EXPECT_EQ(gendebug::posizione[27], 0x43);  // Black's d-pawn on d5
}

void PausaDelloStepper(const Esito& esito) {
  EXPECT_FALSE(esito.finito);
  EXPECT_EQ(esito.schermo.RigaUtf8(19).rfind("*** ESCAPE PER FINIRE ***", 0), 0u);
}

class Finestra : public testing::TestWithParam<Caso> {};

TEST_P(Finestra, AvvisoPoiLaStessaSchermataELaPartitaRiprende) {
  const Caso& caso = GetParam();
  Corsa corsa(*caso.programma);
  ASSERT_TRUE(corsa.Idle()) << "at the start";
  for (const std::string& blocco : caso.prima) {
    corsa.Invia(blocco);
    ASSERT_TRUE(corsa.Idle()) << "before the resize";
  }
  const Vista prima = DalTerminale(corsa.Terminale());

  corsa.Ridimensiona(caso.colonne, caso.righe);
  std::vector<std::string> avviso(static_cast<std::size_t>(caso.righe));
  avviso[0] = "Finestra troppo piccola:";
  avviso[1] = "servono almeno 80 colonne e 25 righe.";
  EXPECT_TRUE(corsa.Terminale().Attendi([&avviso](const auto& schermo) { return schermo == avviso; }))
      << testing::PrintToString(corsa.Terminale().Schermo());

  corsa.Ridimensiona(console::COLONNE, console::RIGHE);
  ASSERT_TRUE(corsa.Idle()) << "after the window came back";
  const Vista dopo = DalTerminale(corsa.Terminale());
  EXPECT_EQ(dopo, prima) << Differenze(prima, dopo);

  for (const std::string& blocco : caso.dopo) {
    corsa.Invia(blocco);
    ASSERT_TRUE(corsa.Idle()) << "after the resize, block " << testing::PrintToString(blocco);
  }
  caso.controlla(corsa.Copione());
}

const Caso casi[] = {
    // Black's entry, after White's e2e4; then e7e5 is typed and played.
    {"IngressoDopoUnaMossa", &GENDEBUG, {"e2e4", "\r"}, 70, 20, {"e7e5", "\r"}, PausaConE5},
    // Black's confirmation of d7d5, one column short; then ENTER plays it.
    {"Conferma", &GENDEBUG, {"e2e4", "\r", "d7d5"}, 79, 25, {"\r"}, PausaConD5},
    // The stepper's Black turn, one row short: its screen is never cleared
    // between turns, and what is left of older drawings must come back too.
    {"TurnoDelloStepper", &STEPPER, {"  ", "m"}, 80, 24, {"  ", "m"}, PausaDelloStepper},
};

INSTANTIATE_TEST_SUITE_P(Robustezza, Finestra, testing::ValuesIn(casi),
                         [](const testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace robustezza
