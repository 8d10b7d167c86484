// gendebug-b: the same board under a shorter header, and its own entry hint.
#include <string>
#include <vector>

#include "console/script.h"
#include "gendebug/scinit.h"
#include "tests/gendebug/schermo_atteso.h"

namespace gendebug::prova {
namespace {

using console::Schermo;

// The header stops at the closing brace and writes nothing behind it; the
// board below is the same as gendebug's.
TEST(DisegnoB, IntestazioneSenzaParole) {
  Inizio();
  const std::string x(console::COLONNE, 'X');
  for (int r = 1; r <= 3; ++r) {
    console::Cursore(1, r);
    console::Scrivi("%s", x.c_str());
  }
  DisegnaScacchiera("ESCAPE PER FINIRE");
  ConfrontaRighe(Schermo(), 1, {"  { 0   1   2   3   4   5   6   7 }"}, {BASSA}, 'X');
  ConfrontaRighe(Schermo(), 2, {SOPRA, "8 │ T │ C │ A │ D │ R │ A │ C │ T │ 7 "}, {BASSA, BASSA}, 'X');
}

// The first entry of the program shows the 60-character hint on the message
// line, so only 13 blanks stand in front of it.
TEST(DisegnoB, SuggerimentoDellaMossa) {
  const Esito esito = EseguiTasti("");
  ASSERT_EQ(esito.fine, Fine::FINE_INPUT);
  ASSERT_EQ(console::script::Schermate().size(), 1u);
  const console::Schermata& prima = console::script::Schermate()[0];
  ConfrontaRighe(prima, 1, {"  { 0   1   2   3   4   5   6   7 }"}, {BASSA});
  ConfrontaRighe(prima, 21,
                 {"__ " + std::string(13, ' ') + "( esempio: E2 E4 // 00  000 : casa Re casa Torre, es. E1 H1) __"},
                 {MESSAGGIO_ALTO});
  ConfrontaRighe(prima, 25, {"Mossa Bianco : "}, {"HHHHHHHHHHHHHHH"});
}

}  // namespace
}  // namespace gendebug::prova
