// The move entry and the main loop, driven through the scripted console: key
// filtering, the search, the confirmation keys, the pause, whole screens at
// the key moments, and the internal error report.
#include <string>
#include <vector>

#include "console/script.h"
#include "gendebug/cursore.h"
#include "gendebug/scmain.h"
#include "gendebug/scmain_dati.h"
#include "gendebug/scmove.h"
#include "stati/stati.h"
#include "tests/gendebug/schermo_atteso.h"

namespace gendebug::prova {
namespace {

using console::Schermata;
using console::script::Schermate;

// Lone ESC, and extended keys as an xterm sends them.
const std::string ESC = "\x1b";
const std::string SU = "\x1b[A";     // Up: 0, 72 ('H')
const std::string GIU = "\x1b[B";    // Down: 0, 80 ('P')
const std::string F1 = "\x1bOP";     // 0, 59 (';')
const std::string F7 = "\x1b[18~";   // 0, 65 ('A')
const std::string ALT_M = "\x1bm";   // 0, 50 ('2')

// Each string of `tasti` is one key; plain strings are split into keys of one
// byte each unless they start with ESC.
std::vector<std::string> Tasti(std::initializer_list<std::string> tasti) {
  std::vector<std::string> blocchi;
  for (const std::string& t : tasti) {
    if (!t.empty() && t[0] == '\x1b') {
      blocchi.push_back(t);
    } else {
      for (char c : t) blocchi.emplace_back(1, c);
    }
  }
  return blocchi;
}

// An intensity row: 'H' for each high cell from column 1, then '.'.
std::string Alte(int quante) {
  std::string livelli(console::COLONNE, '.');
  livelli.replace(0, quante, quante, 'H');
  return livelli;
}

// ===================================================================
// The key filters
// ===================================================================

TEST(Filtri, AccettanoSoloLettereAHeCifre1a8InOgniCaso) {
  for (int codice = -128; codice <= 127; ++codice) {
    const signed char c = static_cast<signed char>(codice);
    const bool lettera = (codice >= 'a' && codice <= 'h') || (codice >= 'A' && codice <= 'H');
    const bool cifra = codice >= '1' && codice <= '8';
    EXPECT_EQ(not_ah(c), lettera ? 0 : 1) << "code " << codice;
    EXPECT_EQ(not_18(c), cifra ? 0 : 1) << "code " << codice;
  }
}

// ===================================================================
// Typing a move
// ===================================================================

// Capitals are taken and echoed in lower case: E2E4 echoes as e2 e4 and finds
// the move.
TEST(Ingresso, MaiuscoleEcoInMinuscolo) {
  const Esito esito = EseguiTasti("E2E4");
  ASSERT_EQ(esito.fine, Fine::FINE_INPUT);
  ASSERT_EQ(Schermate().size(), 5u);
  const Schermata& conferma = Schermate()[4];
  ConfrontaTesto(conferma, 25, "Mossa Bianco : e2 e4");
  EXPECT_EQ(conferma.Intensita(25), Alte(20));
  ConfrontaTesto(conferma, 21, RigaMessaggio(CONFERMA));
  EXPECT_EQ(posizione[12], CasaDaNome("e4"));
}

// Keys that are no file letter (at a letter) or no rank digit (at a digit)
// leave no trace: no echo, and the four accepted keys still make e2 e4.
TEST(Ingresso, TastiIgnoratiSenzaEco) {
  const std::string non_lettere = "iIzZ09\r \x03" "12345678";
  const std::string non_cifre = "iIzZ09\r \x03" "abcdefghABCDEFGH";
  std::vector<std::string> blocchi;
  auto ignorati = [&](const std::string& quali) {
    for (char c : quali) blocchi.emplace_back(1, c);
    blocchi.push_back(ESC);
  };
  ignorati(non_lettere);
  blocchi.push_back("e");
  ignorati(non_cifre);
  blocchi.push_back("2");
  ignorati(non_lettere);
  blocchi.push_back("e");
  ignorati(non_cifre);
  blocchi.push_back("4");
  const Esito esito = Esegui(blocchi);
  ASSERT_EQ(esito.fine, Fine::FINE_INPUT);
  // The prompt never changed while the ignored keys came.
  for (std::size_t i = 1; i <= non_lettere.size() + 1; ++i)
    ASSERT_EQ(Schermate()[i].Riga(25), Riga("Mossa Bianco : ")) << "key " << i;
  ConfrontaTesto(Schermate().back(), 25, "Mossa Bianco : e2 e4");
  ConfrontaTesto(Schermate().back(), 21, RigaMessaggio(CONFERMA));
  EXPECT_EQ(posizione[12], CasaDaNome("e4"));
}

// An extended key arrives as 0 and its scan code: the 0 is ignored and the
// scan code counts as a key of its own (F7 is 65, 'A'; Alt-M is 50, '2';
// Up is 72, 'H'; Down is 80, 'P', no file letter).
TEST(Ingresso, TastiEstesiDueCodici) {
  const Esito esito = Esegui(Tasti({GIU, F7, ALT_M, F1, "a", "4"}));
  ASSERT_EQ(esito.fine, Fine::FINE_INPUT);
  ConfrontaTesto(Schermate().back(), 25, "Mossa Bianco : a2 a4");
  EXPECT_EQ(posizione[8], CasaDaNome("a4"));
}

// Start and target squares that no generated move has: the entry starts again
// on a cleared screen, with the position and the en passant state untouched.
TEST(Ingresso, MossaNonTrovataRicominciaSuSchermoPulito) {
  for (const char* mossa : {"e2e5", "a1a1", "e7e5", "e3e4", "g1g3"}) {
    SCOPED_TRACE(mossa);
    Inizio();
    const Istantanea prima = Fotografa();
    const Esito esito = EseguiTasti(mossa);
    ASSERT_EQ(esito.fine, Fine::FINE_INPUT);
    ASSERT_EQ(Schermate().size(), 5u);
    const Schermata& di_nuovo = Schermate()[4];
    ConfrontaTesto(di_nuovo, 25, "Mossa Bianco : ");
    ConfrontaTesto(di_nuovo, 21, RigaMessaggio(SUGGERIMENTO));
    for (int r = 1; r <= 19; ++r) EXPECT_EQ(di_nuovo.Riga(r), Schermate()[0].Riga(r)) << "row " << r;
    EXPECT_TRUE(Uguali(prima, Fotografa(), PEZZI));
    EXPECT_EQ(SalvaCursore().enpassant_in, NESSUNA_CASA);
    EXPECT_EQ(SalvaCursore().enpassant_out, NESSUNA_CASA);
  }
}

// ===================================================================
// Castling: typed as king square then rook square
// ===================================================================

TEST(Ingresso, ArroccoCasaReCasaTorre) {
  struct Caso {
    std::int16_t colore;
    const char* re_torre;    // what finds the castling
    const char* re_re;       // the king's own target: not found
    std::int16_t torre;
    const char* re_va;
    const char* torre_va;
    const char* angolo;
  };
  const Caso casi[] = {
      {BIANCO, "e1h1", "e1g1", 3, "g1", "f1", "h1"},
      {BIANCO, "e1a1", "e1c1", 2, "c1", "d1", "a1"},
      {NERO, "e8h8", "e8g8", 19, "g8", "f8", "h8"},
      {NERO, "e8a8", "e8c8", 18, "c8", "d8", "a8"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.re_torre);
    Posizione({{2, "a1"}, {3, "h1"}, {18, "a8"}, {19, "h8"}});
    for (std::int16_t p : {0, 2, 3, 16, 18, 19}) mosse[p] = 0;
    const std::int16_t re = c.colore;
    console::script::AvviaTasti(std::string(c.re_re) + c.re_torre + "\r");
    pezzobase = c.colore;
    ASSERT_NO_THROW(MossaGiocatore(c.colore));
    // The king's own target square found nothing: a new entry began.
    ASSERT_EQ(Schermate().size(), 9u);
    ConfrontaTesto(Schermate()[4], 21, RigaMessaggio(SUGGERIMENTO));
    ConfrontaTesto(Schermate()[8], 21, RigaMessaggio(CONFERMA));
    EXPECT_EQ(posizione[re], CasaDaNome(c.re_va));
    EXPECT_EQ(posizione[c.torre], CasaDaNome(c.torre_va));
    EXPECT_EQ(scacchiera[CasaDaNome(c.angolo)], VUOTO);
    EXPECT_EQ(scacchiera[CasaDaNome(c.colore == BIANCO ? "e1" : "e8")], VUOTO);
    EXPECT_EQ(mosse[re], 1);
    EXPECT_EQ(Incoerenza(), "");
  }
}

// ===================================================================
// The confirmation
// ===================================================================

// SPACE after the side's last move (b1 a3 is White's 20th) brings back the
// first one, h2 h3, which ENTER then plays; the prompt keeps the typed move.
TEST(Conferma, SpazioDopoLUltimaMossaTornaAllaPrima) {
  Inizio();
  console::script::AvviaTasti("b1a3 \r");
  pezzobase = BIANCO;
  ASSERT_NO_THROW(MossaGiocatore(BIANCO));
  ASSERT_EQ(Schermate().size(), 6u);
  const Schermata& dopo_spazio = Schermate()[5];
  ConfrontaTesto(dopo_spazio, 13, "3 │ · │ · │ · │ · │ · │ · │ · │ o │ 2 ");
  ConfrontaTesto(dopo_spazio, 17, "1 │ t │ c │ a │ d │ r │ a │ c │ t │ 0 ");
  ConfrontaTesto(dopo_spazio, 25, "Mossa Bianco : b1 a3");
  EXPECT_EQ(posizione[15], CasaDaNome("h3"));
  EXPECT_EQ(posizione[6], CasaDaNome("b1"));
  EXPECT_EQ(scacchiera[CasaDaNome("a3")], VUOTO);
  EXPECT_EQ(Incoerenza(), "");
}

// SPACE steps through the generator's moves one by one; the one on the board
// when ENTER comes is the one played.
TEST(Conferma, SpazioMostraLaMossaSeguente) {
  Inizio();
  console::script::AvviaTasti("e2e3  \r");  // e2 e3, e2 e4, then d2 d3
  pezzobase = BIANCO;
  ASSERT_NO_THROW(MossaGiocatore(BIANCO));
  EXPECT_EQ(posizione[11], CasaDaNome("d3"));
  EXPECT_EQ(posizione[12], CasaDaNome("e2"));
  EXPECT_EQ(SalvaCursore().enpassant_out, NESSUNA_CASA);
}

// After White's double step Black's en passant square is e3; wrapping past
// Black's last move (b8 a6) must hand it over again, and the panel shows it.
TEST(Conferma, SpazioOltreLUltimaRipristinaEnPassant) {
  const Esito esito = EseguiTasti("e2e4\rb8a6 ");
  ASSERT_EQ(esito.fine, Fine::FINE_INPUT);
  const Schermata& prima_di_nuovo = Schermate().back();  // h7 h6 on the board
  ConfrontaTesto(prima_di_nuovo, 23, "posizioneattuale = 57   deltaattuale = fff0 enpassant: in: 24  out: 88  ");
  EXPECT_EQ(posizione[31], CasaDaNome("h6"));
}

// Any key but ENTER and SPACE takes the shown move back and starts the entry
// again; an extended key's 0 does so and its scan code then counts as the
// first key of the new entry (F1's 59 is no letter and is ignored).
TEST(Conferma, AltroTastoRipeteLIngresso) {
  for (const std::string& altro : {ESC, std::string("x"), std::string("e"), std::string("\x03"), F1}) {
    SCOPED_TRACE(testing::PrintToString(altro));
    const Esito esito = Esegui(Tasti({"e2e4", altro, "d2d4\r"}));
    ASSERT_EQ(esito.fine, Fine::FINE_INPUT);
    ConfrontaTesto(Schermate()[5], 25, "Mossa Bianco : ");
    ConfrontaTesto(Schermate()[5], 21, RigaMessaggio(SUGGERIMENTO));
    ConfrontaTesto(Schermate()[5], 15, "2 │ o │ o │ o │ o │ o │ o │ o │ o │ 1 ");
    EXPECT_EQ(posizione[12], CasaDaNome("e2"));
    EXPECT_EQ(posizione[11], CasaDaNome("d4"));
    ConfrontaTesto(Schermate().back(), 25, "Mossa Nero : ");  // Black's turn
  }
}

// Up at the confirmation: its 0 restarts the entry, its 72 ('H') is then the
// typed file letter h.
TEST(Conferma, TastoEstesoSecondoCodiceNellaNuovaMossa) {
  const Esito esito = Esegui(Tasti({"e2e4", SU, "2h4\r"}));
  ASSERT_EQ(esito.fine, Fine::FINE_INPUT);
  EXPECT_EQ(posizione[12], CasaDaNome("e2"));
  EXPECT_EQ(posizione[15], CasaDaNome("h4"));
  EXPECT_EQ(SalvaCursore().enpassant_out, CasaDaNome("h3"));
}

// The en passant capture stays on offer after a move not found and after a
// confirmation left with another key: both restore the handed-over square.
TEST(Conferma, EnPassantSopravviveAiRipensamenti) {
  const Esito esito = EseguiTasti("e2e4\ra7a6\r e4e5\rd7d5\r a1a1e5d6\x1b" "e5d6\r");
  ASSERT_EQ(esito.fine, Fine::FINE_INPUT);
  EXPECT_EQ(posizione[12], CasaDaNome("d6"));
  EXPECT_EQ(posizione[27], PRESO);
  EXPECT_EQ(scacchiera[CasaDaNome("d5")], VUOTO);
  EXPECT_EQ(valore_materiale[BIANCO], 2);
  ConfrontaTesto(Schermate().back(), 25, "Mossa Nero : ");
  EXPECT_EQ(Incoerenza(), "");
}

// ===================================================================
// The pause after each pair of moves
// ===================================================================

TEST(Pausa, EscTerminaConZero) {
  const Esito esito = EseguiTasti("e2e4\re7e5\r\x1b");
  EXPECT_EQ(esito.fine, Fine::RITORNO);
  EXPECT_EQ(esito.stato, stati::OK);
  EXPECT_EQ(Schermate().size(), 11u);
}

// Any other key, the first code of an extended key and Ctrl-C included,
// starts White's next move.
TEST(Pausa, AltroTastoContinua) {
  for (const std::string& altro : {std::string(" "), std::string("x"), std::string("\r"), std::string("\x03"), F1}) {
    SCOPED_TRACE(testing::PrintToString(altro));
    const Esito esito = Esegui(Tasti({"e2e4\re7e5\r", altro}));
    ASSERT_EQ(esito.fine, Fine::FINE_INPUT);
    const Schermata& dopo = Schermate().back();
    ConfrontaTesto(dopo, 25, "Mossa Bianco : ");
    ConfrontaTesto(dopo, 21, RigaMessaggio(SUGGERIMENTO));
    ConfrontaTesto(dopo, 9, "5 │ · │ · │ · │ · │ O │ · │ · │ · │ 4 ");
  }
}

// F7 at the pause: 0 continues the game, 65 ('A') is White's file letter a.
TEST(Pausa, TastoEstesoSecondoCodiceNellaMossaDelBianco) {
  const Esito esito = Esegui(Tasti({"e2e4\re7e5\r", F7, "2a3\r"}));
  ASSERT_EQ(esito.fine, Fine::FINE_INPUT);
  EXPECT_EQ(posizione[8], CasaDaNome("a3"));
  ConfrontaTesto(Schermate().back(), 25, "Mossa Nero : ");
}

// ===================================================================
// Whole screens: the first entry, the confirmation, the pause
// ===================================================================

class Schermi : public testing::Test {
 protected:
  void SetUp() override {
    const Esito esito = EseguiTasti("e2e4\re7e5\r\x1b");
    ASSERT_EQ(esito.fine, Fine::RITORNO);
    ASSERT_EQ(Schermate().size(), 11u);
  }

  // Rows 1 to 20 of the starting position.
  static std::vector<std::string> Scacchiera() {
    std::vector<std::string> righe = {INTESTAZIONE};
    for (const std::string& r : RigheIniziali()) righe.push_back(r);
    righe.push_back("");
    return righe;
  }
  static std::vector<std::string> Intensita() {
    std::vector<std::string> righe = {BASSA};
    for (const std::string& r : IntensitaIniziali()) righe.push_back(r);
    righe.push_back(BASSA);
    return righe;
  }

  // The same rows with White's e2 e4 made.
  static std::vector<std::string> ScacchieraDopoE2E4() {
    std::vector<std::string> righe = Scacchiera();
    righe[10] = "4 │ · │ · │ · │ · │ o │ · │ · │ · │ 3 ";
    righe[11] = std::string(TRA) + "    o_ c__34  o_ d__15  o_ e__16  o_ f__17 ";
    righe[14] = "2 │ o │ o │ o │ o │ · │ o │ o │ o │ 1 ";
    return righe;
  }
  static std::vector<std::string> IntensitaDopoE2E4() {
    std::vector<std::string> righe = Intensita();
    righe[10] = "....................HH";
    righe[14] = "....HH..HH..HH..HH......HH..HH..HH....";
    return righe;
  }
};

TEST_F(Schermi, PrimoIngresso) {
  std::vector<std::string> testo = Scacchiera();
  testo.push_back(RigaMessaggio(SUGGERIMENTO));
  testo.push_back("pezzo =  0   mossa =  0   posizioneiniziale =  0 val_materiale b: 0 n: 0   ");
  testo.push_back("posizioneattuale =  0   deltaattuale =  0 enpassant: in: 88  out: 88  ");
  testo.push_back("nuovaposizione =  0   catturato =  0   pezzopreso =  0   mosso =  0   ");
  testo.push_back("Mossa Bianco : ");
  std::vector<std::string> intensita = Intensita();
  for (const char* r : {MESSAGGIO_ALTO, BASSA, BASSA, BASSA, "HHHHHHHHHHHHHHH"}) intensita.push_back(r);
  ConfrontaSchermo(Schermate()[0], testo, intensita);
}

TEST_F(Schermi, ConfermaDiE2E4) {
  std::vector<std::string> testo = ScacchieraDopoE2E4();
  testo.push_back(RigaMessaggio(CONFERMA));
  testo.push_back("pezzo =  c   mossa =  1   posizioneiniziale = 14 val_materiale b: 0 n: 0   ");
  testo.push_back("posizioneattuale = 34   deltaattuale = 20 enpassant: in: 88  out: 24  ");
  testo.push_back("nuovaposizione = 34   catturato = 20   pezzopreso = 20   mosso = ffff   ");
  testo.push_back("Mossa Bianco : e2 e4");
  std::vector<std::string> intensita = IntensitaDopoE2E4();
  for (const char* r : {MESSAGGIO_ALTO, BASSA, BASSA, BASSA, "HHHHHHHHHHHHHHHHHHHH"}) intensita.push_back(r);
  ConfrontaSchermo(Schermate()[4], testo, intensita);
}

TEST_F(Schermi, PausaDopoE2E4E7E5) {
  std::vector<std::string> testo = ScacchieraDopoE2E4();
  testo[3] = std::string(TRA) + "    O_1c__44  O_1d__65  O_1e__66  O_1f__67 ";
  testo[4] = "7 │ O │ O │ O │ O │ · │ O │ O │ O │ 6 ";
  testo[8] = "5 │ · │ · │ · │ · │ O │ · │ · │ · │ 4 ";
  testo.push_back(RigaMessaggio(PAUSA));
  testo.push_back("pezzo = 1c   mossa =  1   posizioneiniziale = 64 val_materiale b: 0 n: 0   ");
  testo.push_back("posizioneattuale = 44   deltaattuale = ffe0 enpassant: in: 24  out: 54  ");
  testo.push_back("nuovaposizione = 44   catturato = 20   pezzopreso = 20   mosso = ffff   ");
  testo.push_back("Mossa Nero : e7 e5");
  std::vector<std::string> intensita = IntensitaDopoE2E4();
  for (const char* r : {MESSAGGIO_ALTO, BASSA, BASSA, BASSA, "HHHHHHHHHHHHHHHHHH"}) intensita.push_back(r);
  ConfrontaSchermo(Schermate()[10], testo, intensita);
}

// ===================================================================
// The internal error
// ===================================================================

// A type 7 where the walk dispatches ends the program with status 1 and the
// report on the message line; the screen stays as drawn.
void CorrompiPedoneH2() { tipo[15] = TIPO_VUOTO; }

TEST(ErroreInterno, PezzoInesistenteTerminaConUno) {
  console::script::Osserva(CorrompiPedoneH2);
  const Esito esito = EseguiTasti("e2e4");
  console::script::Osserva(nullptr);
  ASSERT_EQ(esito.fine, Fine::TERMINA);
  EXPECT_EQ(esito.stato, stati::ERRORE_INTERNO);
  const Schermata& s = console::Schermo();
  ConfrontaTesto(s, 21, RigaMessaggio("ERRORE INTERNO: PEZZO INESISTENTE"));
  // The corrupted pawn shows the empty-square dot, bright as a White piece.
  ConfrontaRighe(s, 15, {"2 │ o │ o │ o │ o │ o │ o │ o │ · │ 1 "}, {TRAVERSA_BIANCA});
  ConfrontaTesto(s, 25, "Mossa Bianco : e2 e4");
}

}  // namespace
}  // namespace gendebug::prova
