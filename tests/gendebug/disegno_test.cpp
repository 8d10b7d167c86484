// The board drawing: the layout of rows 1 to 21 cell by cell, the letters and
// intensities, and what it leaves untouched.
#include <string>
#include <vector>

#include "gendebug/scinit.h"
#include "tests/gendebug/schermo_atteso.h"

namespace gendebug::prova {
namespace {

using console::Schermo;

// Rows 1 to 24 full of 'X' in low intensity, so that every cell the drawing
// does not write shows through.
void SchermoPieno() {
  const std::string x(console::COLONNE, 'X');
  for (int r = 1; r <= 24; ++r) {
    console::Cursore(1, r);
    console::Scrivi("%s", x.c_str());
  }
}

TEST(Disegno, PosizioneInizialeRighe1a21) {
  Inizio();
  SchermoPieno();
  DisegnaScacchiera("ESCAPE PER FINIRE");

  std::vector<std::string> testo = {INTESTAZIONE};
  std::vector<std::string> intensita = {BASSA};
  for (const std::string& r : RigheIniziali()) testo.push_back(r);
  for (const std::string& r : IntensitaIniziali()) intensita.push_back(r);
  testo.push_back("");  // row 20 is passed over
  intensita.push_back(BASSA);
  testo.push_back("__                                                         ESCAPE PER FINIRE __");
  intensita.push_back(MESSAGGIO_ALTO);
  ConfrontaRighe(Schermo(), 1, testo, intensita, 'X');

  // Rows below the message line are not touched; the cursor waits in
  // column 80 of row 21, in low intensity.
  ConfrontaRighe(Schermo(), 22, {"", "", ""}, {BASSA, BASSA, BASSA}, 'X');
  EXPECT_EQ(Schermo().colonna, 80);
  EXPECT_EQ(Schermo().riga, 21);
  EXPECT_FALSE(Schermo().alta);
}

// A captured piece leaves the board but keeps its table entry, with square ff
// and its letter in its side's intensity.
TEST(Disegno, PezzoPresoNellaTabella) {
  Inizio();
  posizione[17] = PRESO;  // Black queen
  scacchiera[0x73] = VUOTO;
  posizione[1] = PRESO;  // White queen
  scacchiera[0x03] = VUOTO;
  DisegnaScacchiera("");

  ConfrontaRighe(Schermo(), 3, {"8 │ T │ C │ A │ · │ R │ A │ C │ T │ 7 "}, {BASSA});
  ConfrontaRighe(Schermo(), 10, {std::string(TRA) + "    R_10__74  D_11__ff  T_12__70  T_13__77 "}, {BASSA});
  ConfrontaRighe(Schermo(), 17, {"1 │ t │ c │ a │ · │ r │ a │ c │ t │ 0 "},
                 {"....HH..HH..HH......HH..HH..HH..HH...."});
  ConfrontaRighe(Schermo(), 18, {std::string(SOTTO) + "    r_ 0__04  d_ 1__ff  t_ 2__00  t_ 3__07 "},
                 {QUATTRO_BIANCHI});
}

// The letter follows the piece's current type: promoted pawns show the letter
// of the piece they became, on the board and in the table.
TEST(Disegno, PedonePromossoMostraLaNuovaLettera) {
  Inizio();
  tipo[12] = DONNA;    // White pawn of e2
  tipo[13] = CAVALLO;  // White pawn of f2
  tipo[27] = DONNA;    // Black pawn of d7
  tipo[28] = TORRE;    // Black pawn of e7
  DisegnaScacchiera("");

  ConfrontaRighe(Schermo(), 5, {"7 │ O │ O │ O │ D │ T │ O │ O │ O │ 6 "}, {BASSA});
  ConfrontaRighe(Schermo(), 4, {std::string(TRA) + "    T_1c__64  O_1d__65  O_1e__66  O_1f__67 "}, {BASSA});
  ConfrontaRighe(Schermo(), 6, {std::string(TRA) + "    O_18__60  O_19__61  O_1a__62  D_1b__63 "}, {BASSA});
  ConfrontaRighe(Schermo(), 15, {"2 │ o │ o │ o │ o │ d │ c │ o │ o │ 1 "}, {TRAVERSA_BIANCA});
  ConfrontaRighe(Schermo(), 12, {std::string(TRA) + "    d_ c__14  c_ d__15  o_ e__16  o_ f__17 "},
                 {QUATTRO_BIANCHI});
}

// Whatever its length up to 73, the message is right-aligned and the line
// spans columns 1 to 79 in high intensity; column 80 keeps what it held.
TEST(Disegno, RigaMessaggioSempreDi79Colonne) {
  struct Caso {
    const char* messaggio;
    const char* riga;
  };
  const Caso casi[] = {
      {"", "__                                                                           __"},
      {"x", "__                                                                         x __"},
      {"ERRORE INTERNO: PEZZO INESISTENTE",
       "__                                         ERRORE INTERNO: PEZZO INESISTENTE __"},
      {"ENTER per confermare | SPAZIO per prossima mossa | ALTRO ripete",
       "__           ENTER per confermare | SPAZIO per prossima mossa | ALTRO ripete __"},
      {"1234567890123456789012345678901234567890123456789012345678901234567890123",
       "__ 1234567890123456789012345678901234567890123456789012345678901234567890123 __"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.messaggio);
    Inizio();
    SchermoPieno();
    DisegnaScacchiera(c.messaggio);
    ConfrontaRighe(Schermo(), 21, {c.riga}, {MESSAGGIO_ALTO}, 'X');
    EXPECT_EQ(Schermo().colonna, 80);
    EXPECT_EQ(Schermo().riga, 21);
  }
}

}  // namespace
}  // namespace gendebug::prova
