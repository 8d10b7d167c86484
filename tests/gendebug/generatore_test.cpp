// The generator, call by call: move orders, captures and material, castling,
// en passant, promotion, the move counters, and full restoration at the end
// of every generation.
#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "console/console.h"
#include "gendebug/cursore.h"
#include "gendebug/scinit.h"
#include "gendebug/scmain_dati.h"
#include "gendebug/scmove.h"
#include "tests/gendebug/fixture.h"
#include "tests/gendebug/schermo_atteso.h"

namespace gendebug::prova {
namespace {

// One generated move with what the test wants to see of it.
struct Passo {
  std::string mossa;         // "d4d6"
  std::int16_t catturato;    // the cursor's catturato
  std::uint16_t materiale;   // valore_materiale[pezzobase]
  std::int16_t tipo_pezzo;   // tipo of the moving piece
};

// Runs a whole generation of the side below primopezzo and lists its moves;
// checks the invariants after every call and the en passant restore at the end.
std::vector<Passo> Genera(std::int16_t primopezzo) {
  pezzobase = static_cast<std::int16_t>(primopezzo - 16);
  std::vector<Passo> passi;
  for (std::int16_t r = PrimaMossa(primopezzo); r != 0; r = ProssimaMossa()) {
    EXPECT_EQ(r, -1);
    EXPECT_EQ(Incoerenza(), "") << "after " << TestoMossa();
    const CopiaCursore c = SalvaCursore();
    passi.push_back({TestoMossa(), c.catturato, valore_materiale[pezzobase], tipo[c.pezzoattuale]});
    if (passi.size() > 400) {
      ADD_FAILURE() << "generation does not end";
      break;
    }
  }
  EXPECT_EQ(Incoerenza(), "") << "after the end";
  RipristinaEnPassant();
  return passi;
}

std::vector<std::string> Mosse(const std::vector<Passo>& passi) {
  std::vector<std::string> m;
  for (const Passo& p : passi) m.push_back(p.mossa);
  return m;
}

// The moves of one piece, in order.
std::vector<std::string> MosseDa(const std::vector<Passo>& passi, const char* casa) {
  std::vector<std::string> m;
  for (const Passo& p : passi)
    if (p.mossa.compare(0, 2, casa) == 0) m.push_back(p.mossa);
  return m;
}

// Plays the generated move `mossa` of the side below primopezzo: stops
// calling the generator while it is made.  A promotion is the move whose
// piece has the type `promossa` (TIPO_VUOTO: any move with these squares).
void Gioca(std::int16_t primopezzo, const std::string& mossa, std::int16_t promossa = TIPO_VUOTO) {
  pezzobase = static_cast<std::int16_t>(primopezzo - 16);
  const auto trovata = [&] {
    return TestoMossa() == mossa && (promossa == TIPO_VUOTO || tipo[SalvaCursore().pezzoattuale] == promossa);
  };
  std::int16_t r = PrimaMossa(primopezzo);
  while (r != 0 && !trovata()) r = ProssimaMossa();
  ASSERT_NE(r, 0) << mossa << " not generated";
}

// ---------------------------------------------------------------------------

TEST(Generatore, OrdineDelleMosseDallInizioPerEntrambiILati) {
  const std::vector<std::string> bianco = {
      "h2h3", "h2h4", "g2g3", "g2g4", "f2f3", "f2f4", "e2e3", "e2e4", "d2d3", "d2d4",
      "c2c3", "c2c4", "b2b3", "b2b4", "a2a3", "a2a4", "g1h3", "g1f3", "b1c3", "b1a3"};
  const std::vector<std::string> nero = {
      "h7h6", "h7h5", "g7g6", "g7g5", "f7f6", "f7f5", "e7e6", "e7e5", "d7d6", "d7d5",
      "c7c6", "c7c5", "b7b6", "b7b5", "a7a6", "a7a5", "g8h6", "g8f6", "b8c6", "b8a6"};
  for (const auto& [primopezzo, attese] : {std::pair{16, bianco}, std::pair{32, nero}}) {
    Inizio();
    const Istantanea prima = Fotografa();
    EXPECT_EQ(Mosse(Genera(static_cast<std::int16_t>(primopezzo))), attese);
    EXPECT_TRUE(Uguali(prima, Fotografa(), PEZZI));
    const CopiaCursore c = SalvaCursore();
    EXPECT_EQ(c.pezzoattuale, primopezzo - 16);  // ends on the king
    EXPECT_EQ(c.mosso, 0);
    EXPECT_EQ(c.posizioneattuale, primopezzo == 16 ? CasaDaNome("e1") : CasaDaNome("e8"));
    EXPECT_EQ(mosse[primopezzo - 16], 0);
  }
}

// A generation left in the middle (a promotion that captures, after a
// double step that announced its square) leaves the cursor set.  The reset a
// new run starts from (a test, a fuzz input, the trace, a FEN loaded) puts it
// back as the program starts with it: the state panel shows the first
// screen's zeros, and the first generation is the program's first.
TEST(Generatore, IlResetDopoUnaGenerazioneLasciataAMetaRiparteComeAllAvvio) {
  Posizione({{12, "e2"}, {9, "b7"}, {22, "c8"}});
  Gioca(16, "e2e4");
  Genera(32);
  Gioca(16, "b7c8", CAVALLO);
  ASSERT_NE(SalvaCursore().catturato, VUOTO);

  AzzeraPosizione();
  AzzeraGeneratore();
  CopiaCursore c = SalvaCursore();
  EXPECT_EQ(c.pezzoattuale, 0);
  EXPECT_EQ(c.enpassant_in, 0);
  EXPECT_EQ(c.prossima, nullptr);
  RiponiScacchiera();
  c = SalvaCursore();
  EXPECT_EQ(c.enpassant_in, NESSUNA_CASA);
  EXPECT_EQ(c.enpassant_out, NESSUNA_CASA);
  EXPECT_EQ(c.mossaattuale, 0);

  console::PulisciSchermo();
  Show(SUGGERIMENTO);
  const console::Schermata& s = console::Schermo();
  ConfrontaTesto(s, 22, "pezzo =  0   mossa =  0   posizioneiniziale =  0 val_materiale b: 0 n: 0   ");
  ConfrontaTesto(s, 23, "posizioneattuale =  0   deltaattuale =  0 enpassant: in: 88  out: 88  ");
  ConfrontaTesto(s, 24, "nuovaposizione =  0   catturato =  0   pezzopreso =  0   mosso =  0   ");
  const std::vector<std::string> prima_generazione = Mosse(Genera(16));
  ASSERT_EQ(prima_generazione.size(), 20u);
  EXPECT_EQ(prima_generazione.front(), "h2h3");
}

// A sliding piece's rays in its table's order, each up to the board's edge,
// the own piece that blocks it or the enemy piece it captures.  The side's
// pieces are walked from the highest number down (the pawn first), the king
// last; only the capture changes the material; the generation puts back
// everything, the piece's move counter included.
struct CasoScorrevole {
  const char* nome;
  std::int16_t primopezzo;
  std::vector<Pezzo> pezzi;
  const char* da;
  const char* prima;                   // the side's first move
  std::vector<std::string> attese;     // the piece's moves, in order
  const char* presa;                   // the one capture
  std::int16_t catturato;
  std::uint16_t materiale;             // after it
};

void PrintTo(const CasoScorrevole& caso, std::ostream* uscita) { *uscita << caso.nome; }

class Scorrevoli : public testing::TestWithParam<CasoScorrevole> {};

TEST_P(Scorrevoli, RaggiInOrdinePresaEMateriale) {
  const CasoScorrevole& caso = GetParam();
  Posizione(caso.pezzi);
  const Istantanea prima = Fotografa();
  const auto passi = Genera(caso.primopezzo);
  ASSERT_FALSE(passi.empty());
  EXPECT_EQ(passi.front().mossa, caso.prima);
  EXPECT_EQ(MosseDa(passi, caso.da), caso.attese);
  for (const Passo& p : passi) {
    if (p.mossa == caso.presa) {
      EXPECT_EQ(p.catturato, caso.catturato);
      EXPECT_EQ(p.materiale, caso.materiale);
    } else {
      EXPECT_EQ(p.catturato, VUOTO) << p.mossa;
      EXPECT_EQ(p.materiale, 0) << p.mossa;
    }
  }
  EXPECT_EQ(passi.back().mossa.substr(0, 2), NomeCasa(prima.posizione[caso.primopezzo - 16]));  // the king last
  EXPECT_TRUE(Uguali(prima, Fotografa(), PEZZI));
}

INSTANTIATE_TEST_SUITE_P(
    Casi, Scorrevoli,
    testing::Values(
        CasoScorrevole{"TorreBianca", 16, {{2, "d4"}, {13, "f4"}, {22, "d6"}}, "d4", "f4f5",
                       {"d4d5", "d4d6", "d4d3", "d4d2", "d4d1", "d4c4", "d4b4", "d4a4", "d4e4"}, "d4d6", 22, 6},
        CasoScorrevole{"DonnaBianca", 16, {{1, "d4"}, {13, "f4"}, {22, "d6"}}, "d4", "f4f5",
                       {"d4d5", "d4d6", "d4d3", "d4d2", "d4d1", "d4c4", "d4b4", "d4a4", "d4e4", "d4e3", "d4f2",
                        "d4g1", "d4c3", "d4b2", "d4a1", "d4e5", "d4f6", "d4g7", "d4h8", "d4c5", "d4b6", "d4a7"},
                       "d4d6", 22, 6},
        // The first ray stops at once on the own pawn.
        CasoScorrevole{"AlfiereBianco", 16, {{4, "d4"}, {13, "e3"}, {22, "f6"}}, "d4", "e3e4",
                       {"d4c3", "d4b2", "d4a1", "d4e5", "d4f6", "d4c5", "d4b6", "d4a7"}, "d4f6", 22, 6},
        CasoScorrevole{"DonnaNeraPrendeTorreBianca", 32, {{17, "d5"}, {2, "d2"}}, "d5", "d5d6",
                       {"d5d6", "d5d7", "d5d8", "d5d4", "d5d3", "d5d2", "d5c5", "d5b5", "d5a5", "d5e5", "d5f5",
                        "d5g5", "d5h5", "d5e4", "d5f3", "d5g2", "d5h1", "d5c4", "d5b3", "d5a2", "d5e6", "d5f7",
                        "d5g8", "d5c6", "d5b7", "d5a8"},
                       "d5d2", 2, 10}),
    [](const testing::TestParamInfo<CasoScorrevole>& info) { return std::string(info.param.nome); });

// The rook's counter is raised while its move is made and stays raised when
// the move is played, through the other side's turn: a rook that has left
// its corner and come back has lost its castling.
TEST(Generatore, ContatoreDellaTorreAlzatoDuranteLaMossaETenutoSeGiocata) {
  Posizione({{3, "h4"}});
  pezzobase = BIANCO;
  ASSERT_EQ(PrimaMossa(16), -1);
  EXPECT_EQ(TestoMossa(), "h4h5");
  EXPECT_EQ(mosse[3], 2);
  EXPECT_EQ(posizione[3], CasaDaNome("h5"));
  // Played: no more calls.  Black's whole turn leaves the counter raised.
  Genera(32);
  EXPECT_EQ(mosse[3], 2);

  Posizione({{3, "h1"}});
  mosse[0] = mosse[3] = 0;
  Gioca(16, "h1h2");
  EXPECT_EQ(mosse[3], 1);
  Genera(32);
  Gioca(16, "h2h1");
  EXPECT_EQ(mosse[3], 2);
  Genera(32);
  for (const Passo& p : Genera(16)) EXPECT_NE(p.mossa, "e1h1");
}

TEST(Generatore, PresaSullUltimoRaggioRitirataEIlGiroProsegue) {
  Posizione({{2, "a4"}, {20, "b4"}, {8, "a2"}, {9, "b2"}});
  pezzobase = BIANCO;
  std::vector<std::string> torre;
  std::int16_t r = PrimaMossa(16);
  while (r != 0 && SalvaCursore().pezzoattuale != 2) r = ProssimaMossa();
  while (r != 0 && SalvaCursore().pezzoattuale == 2) {
    torre.push_back(TestoMossa());
    EXPECT_EQ(mosse[2], 2);
    r = ProssimaMossa();
  }
  EXPECT_EQ(torre, (std::vector<std::string>{"a4a5", "a4a6", "a4a7", "a4a8", "a4a3", "a4b4"}));
  // The call after the capture has put the bishop and the rook back.
  EXPECT_EQ(scacchiera[CasaDaNome("b4")], 20);
  EXPECT_EQ(scacchiera[CasaDaNome("a4")], 2);
  EXPECT_EQ(posizione[20], CasaDaNome("b4"));
  EXPECT_EQ(mosse[2], 1);
  EXPECT_EQ(valore_materiale[BIANCO], 0);
}

TEST(Generatore, TorreChiusaNonLasciaMaiLaSuaCasa) {
  Posizione({{2, "a1"}, {6, "b1"}, {8, "a2"}});
  mosse[2] = 0;
  const auto passi = Genera(16);
  EXPECT_TRUE(MosseDa(passi, "a1").empty());
  EXPECT_EQ(mosse[2], 0);
  EXPECT_EQ(scacchiera[CasaDaNome("a1")], 2);
}

TEST(Generatore, SaltiDelCavalloEPresaRimessaAllaChiamataSeguente) {
  Posizione({{6, "a1"}, {22, "b3"}});
  pezzobase = BIANCO;
  ASSERT_EQ(PrimaMossa(16), -1);
  EXPECT_EQ(TestoMossa(), "a1c2");
  ASSERT_EQ(ProssimaMossa(), -1);
  EXPECT_EQ(TestoMossa(), "a1b3");
  EXPECT_EQ(SalvaCursore().catturato, 22);
  EXPECT_EQ(valore_materiale[BIANCO], 6);
  EXPECT_EQ(posizione[22], PRESO);
  ASSERT_EQ(ProssimaMossa(), -1);
  EXPECT_EQ(SalvaCursore().pezzoattuale, 0);  // on to the king
  EXPECT_EQ(scacchiera[CasaDaNome("b3")], 22);
  EXPECT_EQ(scacchiera[CasaDaNome("a1")], 6);
  EXPECT_EQ(valore_materiale[BIANCO], 0);
}

// ---------------------------------------------------------------------------
// King and castling

struct CasoArrocco {
  const char* nome;
  std::int16_t primopezzo;
  std::vector<Pezzo> pezzi;
  std::int16_t mosse_re;
  std::int16_t mosse_torre_lunga;
  std::int16_t mosse_torre_corta;
  std::vector<std::string> attese;  // the king's moves in order
};

TEST(Generatore, PassiDelReEArrocchi) {
  const std::vector<CasoArrocco> casi = {
      {"white, both castlings", 16, {{2, "a1"}, {3, "h1"}}, 0, 0, 0,
       {"e1e2", "e1d1", "e1f1", "e1f2", "e1d2", "e1h1", "e1a1"}},
      {"black, both castlings", 32, {{18, "a8"}, {19, "h8"}}, 0, 0, 0,
       {"e8e7", "e8d8", "e8f8", "e8f7", "e8d7", "e8h8", "e8a8"}},
      {"h1 rook has moved", 16, {{2, "a1"}, {3, "h1"}}, 0, 0, 1,
       {"e1e2", "e1d1", "e1f1", "e1f2", "e1d2", "e1a1"}},
      {"piece on f1", 16, {{2, "a1"}, {3, "h1"}, {5, "f1"}}, 0, 0, 0,
       {"e1e2", "e1d1", "e1f2", "e1d2", "e1a1"}},
      {"piece on g1", 16, {{2, "a1"}, {3, "h1"}, {7, "g1"}}, 0, 0, 0,
       {"e1e2", "e1d1", "e1f1", "e1f2", "e1d2", "e1a1"}},
      {"piece on b1, h1 empty", 16, {{2, "a1"}, {6, "b1"}}, 0, 0, 0,
       {"e1e2", "e1d1", "e1f1", "e1f2", "e1d2"}},
      {"king has moved", 16, {{2, "a1"}, {3, "h1"}}, 1, 0, 0,
       {"e1e2", "e1d1", "e1f1", "e1f2", "e1d2"}},
      {"black piece on the corner", 16, {{19, "h1"}, {2, "a1"}}, 0, 0, 1,
       {"e1e2", "e1d1", "e1f1", "e1f2", "e1d2", "e1a1"}},
      {"king in a corner", 16, {{0, "a1"}}, 1, 1, 1, {"a1a2", "a1b1", "a1b2"}},
  };
  for (const CasoArrocco& caso : casi) {
    SCOPED_TRACE(caso.nome);
    Posizione(caso.pezzi);
    const std::int16_t re = static_cast<std::int16_t>(caso.primopezzo - 16);
    mosse[re] = caso.mosse_re;
    mosse[re + 2] = caso.mosse_torre_lunga;
    mosse[re + 3] = caso.mosse_torre_corta;
    const Istantanea prima = Fotografa();
    const auto passi = Genera(caso.primopezzo);
    std::vector<std::string> del_re;
    for (const Passo& p : passi)
      if (p.mossa.compare(0, 2, NomeCasa(prima.posizione[re])) == 0 && p.tipo_pezzo == RE)
        del_re.push_back(p.mossa);
    EXPECT_EQ(del_re, caso.attese);
    EXPECT_TRUE(Uguali(prima, Fotografa(), PEZZI));
  }
}

TEST(Generatore, ScacchiereDegliArrocchiEContatoreDelReDuranteLaGenerazione) {
  Posizione({{2, "a1"}, {3, "h1"}});
  mosse[0] = mosse[2] = mosse[3] = 0;
  pezzobase = BIANCO;
  std::int16_t r = PrimaMossa(16);
  while (r != 0 && SalvaCursore().pezzoattuale != 0) r = ProssimaMossa();
  ASSERT_NE(r, 0);
  while (r != 0 && TestoMossa() != "e1h1") {
    EXPECT_EQ(mosse[0], 1) << TestoMossa();  // n + 1 while the steps are made
    r = ProssimaMossa();
  }
  ASSERT_NE(r, 0);
  EXPECT_EQ(scacchiera[CasaDaNome("g1")], 0);
  EXPECT_EQ(scacchiera[CasaDaNome("f1")], 3);
  EXPECT_EQ(scacchiera[CasaDaNome("e1")], VUOTO);
  EXPECT_EQ(scacchiera[CasaDaNome("h1")], VUOTO);
  EXPECT_EQ(posizione[0], CasaDaNome("g1"));
  EXPECT_EQ(posizione[3], CasaDaNome("f1"));
  EXPECT_EQ(mosse[0], 1);
  EXPECT_EQ(mosse[3], 0);
  EXPECT_EQ(SalvaCursore().catturato, 3);
  EXPECT_EQ(Incoerenza(), "");
  ASSERT_EQ(ProssimaMossa(), -1);
  EXPECT_EQ(TestoMossa(), "e1a1");
  EXPECT_EQ(scacchiera[CasaDaNome("c1")], 0);
  EXPECT_EQ(scacchiera[CasaDaNome("d1")], 2);
  for (const char* vuota : {"a1", "b1", "e1", "f1", "g1"}) EXPECT_EQ(scacchiera[CasaDaNome(vuota)], VUOTO) << vuota;
  EXPECT_EQ(scacchiera[CasaDaNome("h1")], 3);
  EXPECT_EQ(mosse[0], 1);
  EXPECT_EQ(Incoerenza(), "");
  EXPECT_EQ(ProssimaMossa(), 0);
  EXPECT_EQ(mosse[0], 0);
  EXPECT_EQ(LeggiPosAttuale(), CasaDaNome("a1"));  // the last castling's corner stays shown
  EXPECT_EQ(SalvaCursore().catturato, 2);
  EXPECT_EQ(Incoerenza(), "");
}

TEST(Generatore, ArroccoCortoGiocatoToglieIlDiritto) {
  Posizione({{2, "a1"}, {3, "h1"}});
  mosse[0] = mosse[2] = mosse[3] = 0;
  Gioca(16, "e1h1");
  EXPECT_EQ(mosse[0], 1);
  EXPECT_EQ(mosse[3], 0);
  EXPECT_EQ(mosse[2], 0);
  // Black's turn, then White again: only king steps.
  Genera(32);
  const auto passi = Genera(16);
  for (const Passo& p : passi) {
    if (p.tipo_pezzo == RE) {
      EXPECT_NE(p.mossa.substr(2), "a1") << p.mossa;
    }
  }
}

// ---------------------------------------------------------------------------
// Pawns

struct CasoPedone {
  const char* nome;
  std::int16_t primopezzo;
  std::vector<Pezzo> pezzi;
  const char* da;
  std::vector<std::string> attese;
};

TEST(Generatore, ProveDelPedone) {
  const std::vector<CasoPedone> casi = {
      {"free pawn", 16, {{12, "e2"}}, "e2", {"e2e3", "e2e4"}},
      {"blocked in front", 16, {{12, "e2"}, {27, "e3"}}, "e2", {}},
      {"blocked by own piece", 16, {{12, "e2"}, {6, "e3"}}, "e2", {}},
      {"double step blocked", 16, {{12, "e2"}, {27, "e4"}}, "e2", {"e2e3"}},
      {"off the start rank", 16, {{12, "e3"}}, "e3", {"e3e4"}},
      {"black free pawn", 32, {{28, "e7"}}, "e7", {"e7e6", "e7e5"}},
      {"h-file capture to the a side", 16, {{15, "h2"}, {22, "g3"}}, "h2", {"h2g3", "h2h3", "h2h4"}},
      {"no capture onto own piece", 16, {{15, "h2"}, {6, "g3"}}, "h2", {"h2h3", "h2h4"}},
      {"both captures", 32, {{28, "e5"}, {1, "d4"}, {2, "f4"}}, "e5", {"e5f4", "e5d4", "e5e4"}},
  };
  for (const CasoPedone& caso : casi) {
    SCOPED_TRACE(caso.nome);
    Posizione(caso.pezzi);
    const Istantanea prima = Fotografa();
    EXPECT_EQ(MosseDa(Genera(caso.primopezzo), caso.da), caso.attese);
    EXPECT_TRUE(Uguali(prima, Fotografa(), PEZZI));
  }
}

TEST(Generatore, DoppioPassoAnnunciaLaSuaCasaFinoAllaFineDelPedone) {
  Posizione({{12, "e2"}});
  pezzobase = BIANCO;
  ASSERT_EQ(PrimaMossa(16), -1);
  CopiaCursore c = SalvaCursore();
  EXPECT_EQ(TestoMossa(), "e2e3");
  EXPECT_EQ(c.mossaattuale, 2);
  EXPECT_EQ(c.deltaattuale, 16);
  EXPECT_EQ(c.enpassant_out, NESSUNA_CASA);
  ASSERT_EQ(ProssimaMossa(), -1);
  c = SalvaCursore();
  EXPECT_EQ(TestoMossa(), "e2e4");
  EXPECT_EQ(c.mossaattuale, 1);
  EXPECT_EQ(c.deltaattuale, 32);
  EXPECT_EQ(c.enpassant_out, CasaDaNome("e3"));
  ASSERT_EQ(ProssimaMossa(), -1);  // on to the king
  c = SalvaCursore();
  EXPECT_EQ(c.pezzoattuale, 0);
  EXPECT_EQ(c.enpassant_out, NESSUNA_CASA);
  EXPECT_EQ(scacchiera[CasaDaNome("e2")], 12);
}

TEST(Generatore, EnPassantConsegnatoERipristinato) {
  Inizio();
  Gioca(16, "d2d4");
  pezzobase = NERO;
  ASSERT_EQ(PrimaMossa(32), -1);
  CopiaCursore c = SalvaCursore();
  EXPECT_EQ(c.enpassant_in, CasaDaNome("d3"));
  EXPECT_EQ(c.enpassant_out, NESSUNA_CASA);
  while (ProssimaMossa() != 0) {
  }
  c = SalvaCursore();
  EXPECT_EQ(c.enpassant_in, CasaDaNome("d3"));
  EXPECT_EQ(c.enpassant_out, NESSUNA_CASA);
  RipristinaEnPassant();
  c = SalvaCursore();
  EXPECT_EQ(c.enpassant_in, NESSUNA_CASA);
  EXPECT_EQ(c.enpassant_out, CasaDaNome("d3"));
}

TEST(Generatore, BiancoPrendeEnPassant) {
  Posizione({{12, "e5"}, {27, "d7"}});
  Gioca(32, "d7d5");
  pezzobase = BIANCO;
  std::int16_t r = PrimaMossa(16);
  while (r != 0 && SalvaCursore().pezzoattuale != 12) r = ProssimaMossa();
  ASSERT_NE(r, 0);
  CopiaCursore c = SalvaCursore();
  EXPECT_EQ(c.enpassant_in, CasaDaNome("d6"));
  EXPECT_EQ(TestoMossa(), "e5d6");
  EXPECT_EQ(c.mossaattuale, 3);
  EXPECT_EQ(c.deltaattuale, 15);
  EXPECT_EQ(c.catturato, 27);
  EXPECT_EQ(posizione[27], PRESO);
  EXPECT_EQ(scacchiera[CasaDaNome("d5")], VUOTO);
  EXPECT_EQ(valore_materiale[BIANCO], 2);
  EXPECT_EQ(Incoerenza(), "");
  ASSERT_EQ(ProssimaMossa(), -1);
  EXPECT_EQ(TestoMossa(), "e5e6");
  EXPECT_EQ(scacchiera[CasaDaNome("d5")], 27);
  EXPECT_EQ(posizione[27], CasaDaNome("d5"));
  EXPECT_EQ(scacchiera[CasaDaNome("d6")], VUOTO);
  EXPECT_EQ(valore_materiale[BIANCO], 0);
  EXPECT_EQ(Incoerenza(), "");
}

TEST(Generatore, NeroPrendeEnPassantConEntrambiIPedoni) {
  Posizione({{12, "e2"}, {27, "d4"}, {29, "f4"}});
  Gioca(16, "e2e4");
  const auto passi = Genera(32);
  std::vector<Passo> pedoni;
  for (const Passo& p : passi)
    if (p.tipo_pezzo == PEDONE_NERO) pedoni.push_back(p);
  ASSERT_EQ(Mosse(pedoni), (std::vector<std::string>{"f4e3", "f4f3", "d4e3", "d4d3"}));
  EXPECT_EQ(pedoni[0].catturato, 12);
  EXPECT_EQ(pedoni[0].materiale, 2);
  EXPECT_EQ(pedoni[1].materiale, 0);
  EXPECT_EQ(pedoni[2].catturato, 12);
  EXPECT_EQ(pedoni[2].materiale, 2);
  EXPECT_EQ(scacchiera[CasaDaNome("e4")], 12);
}

// A pawn on its seventh rank: each of its moves (the captures first, then
// the step) is made as a queen, a knight, a bishop and a rook in turn, the
// material showing the captured piece's value plus the promotion's gain; the
// generation ends with the pawn back on its square as a pawn.
struct CasoPromozione {
  const char* nome;
  std::int16_t primopezzo;
  std::vector<Pezzo> pezzi;
  std::int16_t pedone;
  const char* da;
  std::vector<std::string> attese;
  std::vector<std::uint16_t> materiale;  // after each move
};

void PrintTo(const CasoPromozione& caso, std::ostream* uscita) { *uscita << caso.nome; }

class Promozioni : public testing::TestWithParam<CasoPromozione> {};

TEST_P(Promozioni, QuattroPezziPerMossaConIlMateriale) {
  const CasoPromozione& caso = GetParam();
  Posizione(caso.pezzi);
  const std::int16_t tipo_pedone = tipo[caso.pedone];
  const auto passi = Genera(caso.primopezzo);
  std::vector<Passo> pedone;
  for (const Passo& p : passi)
    if (p.mossa.compare(0, 2, caso.da) == 0) pedone.push_back(p);
  ASSERT_EQ(Mosse(pedone), caso.attese);
  ASSERT_EQ(pedone.size(), caso.materiale.size());
  const std::int16_t tipi[] = {DONNA, CAVALLO, ALFIERE, TORRE};
  for (std::size_t i = 0; i < pedone.size(); ++i) {
    EXPECT_EQ(pedone[i].materiale, caso.materiale[i]) << i;
    EXPECT_EQ(pedone[i].tipo_pezzo, tipi[i % 4]) << i;
  }
  EXPECT_EQ(scacchiera[CasaDaNome(caso.da)], caso.pedone);
  EXPECT_EQ(tipo[caso.pedone], tipo_pedone);
  EXPECT_EQ(valore[caso.pedone], 2);
  EXPECT_EQ(valoreprecedente[caso.pedone], 2);
  EXPECT_EQ(valore_materiale[caso.primopezzo - 16], 0);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, Promozioni,
    testing::Values(
        CasoPromozione{"BiancoPrendeCavalloETorre", 16, {{9, "b7"}, {18, "a8"}, {22, "c8"}}, 9, "b7",
                       {"b7c8", "b7c8", "b7c8", "b7c8", "b7a8", "b7a8", "b7a8", "b7a8", "b7b8", "b7b8", "b7b8",
                        "b7b8"},
                       {27, 10, 11, 14, 31, 14, 15, 18, 21, 4, 5, 8}},
        // From the a-file: the capture towards the a side does not exist.
        CasoPromozione{"NeroDallaColonnaA", 32, {{24, "a2"}, {6, "b1"}}, 24, "a2",
                       {"a2b1", "a2b1", "a2b1", "a2b1", "a2a1", "a2a1", "a2a1", "a2a1"},
                       {27, 10, 11, 14, 21, 4, 5, 8}}),
    [](const testing::TestParamInfo<CasoPromozione>& info) { return std::string(info.param.nome); });

TEST(Generatore, PromozioneACavalloGiocataMuoveDaCavallo) {
  Posizione({{9, "b7"}});
  Gioca(16, "b7b8", CAVALLO);
  EXPECT_EQ(valore[9], 6);
  EXPECT_EQ(valore_materiale[BIANCO], 4);
  Genera(32);
  EXPECT_EQ(MosseDa(Genera(16), "b8"), (std::vector<std::string>{"b8d7", "b8c6", "b8a6"}));
}

// ---------------------------------------------------------------------------
// Kings can be taken

TEST(Generatore, PresaDelReAggiungeIlSuoValoreEVieneRitirata) {
  Posizione({{12, "d7"}});  // the pawn attacks the black king on e8
  const auto passi = Genera(16);
  bool presa = false;
  for (const Passo& p : passi) {
    if (p.mossa == "d7e8" && p.tipo_pezzo == DONNA) {
      presa = true;
      EXPECT_EQ(p.catturato, 16);
      EXPECT_EQ(p.materiale, static_cast<std::uint16_t>(0x8000 + 21));
    }
  }
  EXPECT_TRUE(presa);
  EXPECT_EQ(valore_materiale[BIANCO], 0);
  EXPECT_EQ(posizione[16], CasaDaNome("e8"));
}

TEST(Generatore, LatoSenzaReFinisceAlNumeroDelRe) {
  for (const std::int16_t primopezzo : {std::int16_t{16}, std::int16_t{32}}) {
    const std::int16_t re = static_cast<std::int16_t>(primopezzo - 16);
    SCOPED_TRACE(primopezzo);
    Posizione({{static_cast<std::int16_t>(re + 7), "d4"}, {static_cast<std::int16_t>(16 - re), "a8"}});
    posizione[16 - re] = CasaDaNome("a8");
    scacchiera[posizione[re]] = VUOTO;
    posizione[re] = PRESO;
    const Istantanea prima = Fotografa();
    const auto passi = Genera(primopezzo);
    EXPECT_EQ(passi.size(), 8u);  // the knight's jumps, nothing of the other side
    for (const Passo& p : passi) EXPECT_EQ(p.mossa.substr(0, 2), "d4");
    const CopiaCursore c = SalvaCursore();
    EXPECT_EQ(c.pezzoattuale, re);
    EXPECT_EQ(c.posizioneiniziale, PRESO);
    EXPECT_TRUE(Uguali(prima, Fotografa(), PEZZI));
  }
}

TEST(Generatore, LatoSenzaPezziViviDaSubitoZero) {
  Posizione({});
  scacchiera[posizione[16]] = VUOTO;
  posizione[16] = PRESO;
  const Istantanea prima = Fotografa();
  pezzobase = NERO;
  EXPECT_EQ(PrimaMossa(32), 0);
  EXPECT_EQ(SalvaCursore().pezzoattuale, 16);
  EXPECT_EQ(SalvaCursore().posizioneiniziale, PRESO);
  EXPECT_TRUE(Uguali(prima, Fotografa(), PEZZI));
}

// ---------------------------------------------------------------------------
// Random games: every generation puts everything back.

TEST(Generatore, PartiteACasoOgniGenerazioneRimetteTutto) {
  std::mt19937 caso(20261222);
  for (int partita = 0; partita < 40; ++partita) {
    Inizio();
    for (int semimossa = 0; semimossa < 300; ++semimossa) {
      const std::int16_t primopezzo = (semimossa % 2 == 0) ? 16 : 32;
      pezzobase = static_cast<std::int16_t>(primopezzo - 16);
      const CopiaCursore ep = SalvaCursore();
      const Istantanea prima = Fotografa();
      // Count the moves, checking the position after every call.
      int quante = 0;
      for (std::int16_t r = PrimaMossa(primopezzo); r != 0; r = ProssimaMossa()) {
        ++quante;
        ASSERT_EQ(Incoerenza(), "") << "game " << partita << " ply " << semimossa;
        ASSERT_LT(quante, 500);
      }
      ASSERT_TRUE(Uguali(prima, Fotografa(), PEZZI)) << "game " << partita << " ply " << semimossa;
      ASSERT_EQ(SalvaCursore().enpassant_out, NESSUNA_CASA);
      ASSERT_EQ(SalvaCursore().enpassant_in, ep.enpassant_out);
      RipristinaEnPassant();
      ASSERT_EQ(SalvaCursore().enpassant_in, NESSUNA_CASA);
      ASSERT_EQ(SalvaCursore().enpassant_out, ep.enpassant_out);
      if (quante == 0) break;
      // Play a random one of them.
      const int scelta = std::uniform_int_distribution<int>(0, quante - 1)(caso);
      std::int16_t r = PrimaMossa(primopezzo);
      for (int i = 0; i < scelta; ++i) r = ProssimaMossa();
      ASSERT_NE(r, 0);
      ASSERT_EQ(Incoerenza(), "");
    }
  }
}

}  // namespace
}  // namespace gendebug::prova
