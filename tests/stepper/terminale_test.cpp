// The stepper program itself in a real terminal (tmux, 80 x 25): a few moves
// stepped through and played for each side, the pause, ESC, the exit status
// and the terminal left as it was found.
#include <string>
#include <vector>

#include "stati/stati.h"
#include "tests/stepper/fixture.h"
#include "tests/tmux/tmux.h"

namespace {

using namespace prova_stepper;

std::vector<std::string> SenzaSpazi(const std::vector<std::string>& righe) {
  std::vector<std::string> corte;
  for (const auto& riga : righe) corte.push_back(prova_tmux::SenzaSpaziFinali(riga));
  return corte;
}

// Waits until the window shows `attese`, then compares row by row so that a
// failure names the rows that differ.
void AttendiSchermata(prova_tmux::Sessione& sessione, const std::vector<std::string>& attese) {
  const auto corte = SenzaSpazi(attese);
  sessione.Attendi([&](const std::vector<std::string>& righe) { return righe == corte; }, 5000);
  const auto vere = sessione.Schermo();
  ASSERT_EQ(vere.size(), corte.size());
  for (std::size_t riga = 0; riga < corte.size(); ++riga) {
    EXPECT_EQ(vere[riga], corte[riga]) << "riga " << riga + 1;
  }
}

// White's g2-g4, the fourth move, on the initial position.
const std::vector<std::pair<int, std::string>> G2G4 = {
    {10, "3 │ · │ · │ · │ · │ · │ · │ o │ · │      c │      d │      e │      f │"},
    {11, "  ├───┼───┼───┼───┼───┼───┼───┼───┤ o = 14 │ o = 15 │ o = 36 │ o = 17 │"},
    {12, "2 │ · │ · │ · │ · │ · │ · │ · │ · │      8 │      9 │      a │      b │"},
    {14, "1 │ o │ o │ o │ o │ o │ o │ · │ o │      4 │      5 │      6 │      7 │"},
    {20, "pezzoattuale = e   tipoattuale = 5   mossaattuale = 3   posizioneiniziale = 16  "},
    {21, " posizioneattuale = 36   deltaattuale = 20"},
    {22, "nuovaposizione = 36   catturato = 20   pezzopreso = 20   mosso = ffff"},
};

// Black's g7-g6, its third move, after g2-g4 was played.
const std::vector<std::pair<int, std::string>> G7G6 = {
    {3, "  ├───┼───┼───┼───┼───┼───┼───┼───┤ O = 64 │ O = 65 │ O = 56 │ O = 67 │"},
    {4, "6 │ O │ O │ O │ O │ O │ O │ · │ O │     18 │     19 │     1a │     1b │"},
    {6, "5 │ · │ · │ · │ · │ · │ · │ O │ · │     14 │     15 │     16 │     17 │"},
    {20, "pezzoattuale = 1e   tipoattuale = 6   mossaattuale = 4   posizioneiniziale = 66 "},
    {21, "  posizioneattuale = 56   deltaattuale = fff0"},
    {22, "nuovaposizione = 56   catturato = 20   pezzopreso = 20   mosso = ffff"},
};

std::vector<std::pair<int, std::string>> Insieme(std::vector<std::pair<int, std::string>> primi,
                                                 const std::vector<std::pair<int, std::string>>& altri) {
  primi.insert(primi.end(), altri.begin(), altri.end());
  return primi;
}

TEST(Terminale, DueTurniLaPausaEdEsc) {
  prova_tmux::Sessione sessione(STEPPER_BIN, 80, 25);
  ASSERT_TRUE(sessione.AttendiTesto("*** MOSSA ***"));
  AttendiSchermata(sessione, PrimaSchermata());
  for (const auto& riga : sessione.Grassetto()) EXPECT_EQ(riga, std::string(80, '.'));

  sessione.Tasti("   ");
  AttendiSchermata(sessione, PrimaCon(G2G4));
  sessione.Tasti("m");
  // Black's first move, h7-h6, over g2-g4.
  ASSERT_TRUE(sessione.AttendiTesto("pezzoattuale = 1f"));
  sessione.Tasti("  ");
  AttendiSchermata(sessione, PrimaCon(Insieme(G2G4, G7G6)));
  sessione.Tasti("m");
  auto pausa = Insieme(G2G4, G7G6);
  pausa.emplace_back(19, "*** ESCAPE PER FINIRE ***");
  AttendiSchermata(sessione, PrimaCon(pausa));

  sessione.Tasti("\x1b");
  EXPECT_EQ(sessione.Stato(), stati::OK);
  EXPECT_TRUE(sessione.TerminaleRipristinato());
}

}  // namespace
