// The stepper's generator: the moves of a side in order, each made on the
// board and taken back by the next call, and the board restored at the end.
#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "stepper/generatore.h"
#include "stepper/posizione.h"
#include "stepper/turno.h"
#include "tests/stepper/fixture.h"

namespace {

using namespace prova_stepper;
using stepper::BIANCO;
using stepper::NERO;
using stepper::PRESO;
using stepper::VUOTO;

constexpr std::int16_t FINE_BIANCO = 16;  // PrimaMossa's argument for White
constexpr std::int16_t FINE_NERO = 32;

void PosizioneIniziale() {
  stepper::RiportaAllAvvio();
  stepper::RiponiScacchiera();
}

std::vector<std::string> Nomi(const std::vector<Mossa>& mosse) {
  std::vector<std::string> nomi;
  for (const auto& mossa : mosse) nomi.push_back(Nome(mossa));
  return nomi;
}

// Only the moves of one piece, by target square.
std::vector<std::string> Arrivi(const std::vector<Mossa>& mosse, std::int16_t pezzo) {
  std::vector<std::string> arrivi;
  for (const auto& mossa : mosse) {
    if (mossa.pezzo == pezzo) arrivi.push_back(Nome(mossa.a));
  }
  return arrivi;
}

// ===================================================================
// The initial position
// ===================================================================

struct Sequenza {
  const char* lato;
  std::int16_t primopezzo;
  std::int16_t tipopedone;
  std::vector<std::string> mosse;
};

void PrintTo(const Sequenza& caso, std::ostream* uscita) { *uscita << caso.lato; }

class SequenzaIniziale : public testing::TestWithParam<Sequenza> {};

TEST_P(SequenzaIniziale, VentiMosseInOrdineEPoiLaScacchieraIniziale) {
  const Sequenza& attesa = GetParam();
  PosizioneIniziale();
  const Foto iniziale = Fotografa();

  const std::int16_t primopezzo = attesa.primopezzo;
  ASSERT_EQ(stepper::PrimaMossa(primopezzo), stepper::MOSSA_FATTA);
  std::vector<std::string> viste;
  std::vector<std::int16_t> tipi;
  std::int16_t esito = stepper::MOSSA_FATTA;
  while (esito == stepper::MOSSA_FATTA && viste.size() < 30) {
    viste.push_back(Nome(MossaFatta()));
    tipi.push_back(stepper::tipoattuale);
    esito = stepper::ProssimaMossa();
  }
  EXPECT_EQ(esito, stepper::ESAURITO);
  EXPECT_EQ(viste, attesa.mosse);
  EXPECT_TRUE(StessaPosizione(iniziale, Fotografa()));
  EXPECT_EQ(stepper::scacchiera, iniziale.scacchiera);
  // The type of the first piece stays through the knights and the king.
  EXPECT_EQ(tipi, std::vector<std::int16_t>(attesa.mosse.size(), attesa.tipopedone));
  EXPECT_EQ(stepper::tipoattuale, attesa.tipopedone);
  EXPECT_EQ(stepper::pezzoattuale, primopezzo - 16);  // ended by the king

  // Started again, the side shows its first move again.
  ASSERT_EQ(stepper::PrimaMossa(primopezzo), stepper::MOSSA_FATTA);
  EXPECT_EQ(Nome(MossaFatta()), attesa.mosse.front());
}

INSTANTIATE_TEST_SUITE_P(
    Lati, SequenzaIniziale,
    testing::Values(
        Sequenza{"Bianco", FINE_BIANCO, stepper::PEDONE_BIANCO,
                 {"h2h3", "h2h4", "g2g3", "g2g4", "f2f3", "f2f4", "e2e3", "e2e4", "d2d3", "d2d4",
                  "c2c3", "c2c4", "b2b3", "b2b4", "a2a3", "a2a4", "g1h3", "g1f3", "b1c3", "b1a3"}},
        Sequenza{"Nero", FINE_NERO, stepper::PEDONE_NERO,
                 {"h7h6", "h7h5", "g7g6", "g7g5", "f7f6", "f7f5", "e7e6", "e7e5", "d7d6", "d7d5",
                  "c7c6", "c7c5", "b7b6", "b7b5", "a7a6", "a7a5", "g8h6", "g8f6", "b8c6", "b8a6"}}),
    [](const auto& info) { return std::string(info.param.lato); });

TEST(Generatore, PrimaMossaDaH2H3MostraLoStatoDelPannello) {
  PosizioneIniziale();
  ASSERT_EQ(stepper::PrimaMossa(FINE_BIANCO), stepper::MOSSA_FATTA);
  EXPECT_EQ(stepper::pezzoattuale, 15);
  EXPECT_EQ(stepper::tipoattuale, stepper::PEDONE_BIANCO);
  EXPECT_EQ(stepper::mossaattuale, 4);
  EXPECT_EQ(stepper::posizioneiniziale, 0x17);
  EXPECT_EQ(stepper::posizioneattuale, 0x27);
  EXPECT_EQ(stepper::deltaattuale, 16);
  EXPECT_EQ(stepper::nuovaposizione, 0x27);
  EXPECT_EQ(stepper::catturato, VUOTO);
  EXPECT_EQ(stepper::pezzopreso, VUOTO);
  EXPECT_EQ(stepper::mosso, -1);
  EXPECT_EQ(stepper::scacchiera[0x27], 15);
  EXPECT_EQ(stepper::scacchiera[0x17], VUOTO);
}

// ===================================================================
// Pawns
// ===================================================================

struct CasoPedone {
  const char* nome;
  std::int16_t pedone;
  const char* casa;
  std::vector<std::pair<std::int16_t, const char*>> altri;  // besides the two kings
  std::vector<std::string> arrivi;
};

void PrintTo(const CasoPedone& caso, std::ostream* uscita) { *uscita << caso.nome; }

class Pedoni : public testing::TestWithParam<CasoPedone> {};

TEST_P(Pedoni, MosseDelPedone) {
  const CasoPedone& caso = GetParam();
  PosizioneVuota();
  Metti(0, "a1");
  Metti(16, "h8");
  Metti(caso.pedone, caso.casa);
  for (const auto& [pezzo, casa] : caso.altri) Metti(pezzo, casa);
  const std::int16_t primopezzo = caso.pedone < 16 ? FINE_BIANCO : FINE_NERO;
  EXPECT_EQ(Arrivi(Parte(primopezzo), caso.pedone), caso.arrivi);
  EXPECT_EQ(stepper::tipo[caso.pedone], stepper::tipoiniziale[caso.pedone]);
}

// Pawn 12 is White's e-pawn, 28 Black's; 6 and 7 are White's knights, 22 and
// 23 Black's.
INSTANTIATE_TEST_SUITE_P(
    Casi, Pedoni,
    testing::Values(
        CasoPedone{"bianco_dalla_partenza", 12, "e2", {}, {"e3", "e4"}},
        CasoPedone{"nero_dalla_partenza", 28, "e7", {}, {"e6", "e5"}},
        CasoPedone{"bianco_bloccato_da_un_pezzo_proprio", 12, "e2", {{6, "e3"}}, {}},
        CasoPedone{"bianco_bloccato_da_un_nemico", 12, "e2", {{22, "e3"}}, {}},
        CasoPedone{"nero_bloccato_da_un_nemico", 28, "e7", {{6, "e6"}}, {}},
        CasoPedone{"nero_bloccato_da_un_pezzo_proprio", 28, "e7", {{22, "e6"}}, {}},
        CasoPedone{"bianco_doppio_passo_occupato", 12, "e2", {{22, "e4"}}, {"e3"}},
        CasoPedone{"nero_doppio_passo_occupato", 28, "e7", {{6, "e5"}}, {"e6"}},
        CasoPedone{"bianco_in_e3_nessun_doppio_passo", 12, "e3", {}, {"e4"}},
        CasoPedone{"nero_in_e6_nessun_doppio_passo", 28, "e6", {}, {"e5"}},
        CasoPedone{"bianco_diagonali_vuote", 12, "e4", {}, {"e5"}},
        CasoPedone{"bianco_diagonale_su_un_pezzo_proprio", 12, "e4", {{6, "d5"}, {7, "f5"}}, {"e5"}},
        CasoPedone{"bianco_due_catture", 12, "e4", {{22, "d5"}, {23, "f5"}}, {"e5", "f5", "d5"}},
        CasoPedone{"bianco_bloccato_cattura_lo_stesso", 12, "e4", {{23, "e5"}, {22, "d5"}}, {"d5"}},
        CasoPedone{"nero_due_catture", 28, "e5", {{6, "d4"}, {7, "f4"}}, {"e4", "f4", "d4"}},
        CasoPedone{"nero_diagonale_su_un_pezzo_proprio", 28, "e5", {{22, "d4"}}, {"e4"}},
        CasoPedone{"bianco_sull_ottava", 12, "e8", {{22, "d7"}}, {}},
        CasoPedone{"nero_sulla_prima", 28, "e1", {{6, "d2"}}, {}},
        CasoPedone{"bianco_sulla_colonna_h", 15, "h2", {{23, "g3"}}, {"h3", "h4", "g3"}},
        CasoPedone{"nero_sulla_colonna_a", 24, "a7", {{6, "b6"}}, {"a6", "a5", "b6"}}),
    [](const auto& info) { return std::string(info.param.nome); });

// ===================================================================
// Sliders
// ===================================================================

// The white rook on a1 climbs to a7, where a black knight stands; the next
// call puts the knight back and the rook goes on from a1.
TEST(Torre, RaggioFinoAllaCatturaEPoiLeAltreDirezioni) {
  PosizioneVuota();
  Metti(0, "e1");
  Metti(2, "a1");
  Metti(16, "h8");
  Metti(22, "a7");
  const Foto prima = Fotografa();

  ASSERT_EQ(stepper::PrimaMossa(FINE_BIANCO), stepper::MOSSA_FATTA);
  std::vector<std::string> raggio;
  for (;;) {
    ASSERT_TRUE(UnaMossaFatta(prima));
    raggio.push_back(Nome(MossaFatta()));
    if (MossaFatta().preso != VUOTO) break;
    ASSERT_EQ(stepper::ProssimaMossa(), stepper::MOSSA_FATTA);
  }
  EXPECT_EQ(raggio, (std::vector<std::string>{"a1a2", "a1a3", "a1a4", "a1a5", "a1a6", "a1a7"}));
  EXPECT_EQ(stepper::scacchiera[Casa("a7")], 2);
  EXPECT_EQ(stepper::posizione[22], PRESO);
  EXPECT_EQ(stepper::scacchiera[Casa("a1")], VUOTO);

  ASSERT_EQ(stepper::ProssimaMossa(), stepper::MOSSA_FATTA);
  EXPECT_EQ(stepper::scacchiera[Casa("a7")], 22);
  EXPECT_EQ(stepper::posizione[22], Casa("a7"));
  EXPECT_EQ(stepper::catturato, VUOTO);
  EXPECT_EQ(Nome(MossaFatta()), "a1b1");
  EXPECT_TRUE(UnaMossaFatta(prima));
}

// With b1 taken by an own knight the capture is the rook's last move: the
// next call puts both pieces back and passes on to the king.
TEST(Torre, CatturaComeUltimaMossaRimetteLaTorreEPassaOltre) {
  PosizioneVuota();
  Metti(0, "e1");
  Metti(2, "a1");
  Metti(6, "b1");
  Metti(16, "h8");
  Metti(22, "a7");
  const Foto prima = Fotografa();

  std::int16_t esito = stepper::PrimaMossa(FINE_BIANCO);
  while (esito == stepper::MOSSA_FATTA && stepper::pezzoattuale != 2) esito = stepper::ProssimaMossa();
  while (esito == stepper::MOSSA_FATTA && stepper::catturato == VUOTO) esito = stepper::ProssimaMossa();
  ASSERT_EQ(esito, stepper::MOSSA_FATTA);
  ASSERT_EQ(Nome(MossaFatta()), "a1a7");

  ASSERT_EQ(stepper::ProssimaMossa(), stepper::MOSSA_FATTA);
  EXPECT_EQ(stepper::pezzoattuale, 0);
  EXPECT_EQ(stepper::scacchiera[Casa("a1")], 2);
  EXPECT_EQ(stepper::posizione[2], Casa("a1"));
  EXPECT_EQ(stepper::scacchiera[Casa("a7")], 22);
  EXPECT_EQ(stepper::posizione[22], Casa("a7"));
  EXPECT_TRUE(UnaMossaFatta(prima));
}

TEST(Pezzi, OrdineDiReCavalloDonnaTorreEAlfiere) {
  PosizioneVuota();
  Metti(0, "e4");   // king, its west taken by the queen
  Metti(1, "d4");   // queen, its east taken by the king
  Metti(3, "h1");   // rook in the corner, its west ray ended by the knight
  Metti(4, "a8");   // bishop in the corner
  Metti(6, "b1");   // knight
  Metti(16, "c8");
  Metti(22, "b7");  // ends the bishop's only ray with a capture
  const auto mosse = Parte(FINE_BIANCO);
  EXPECT_EQ(Arrivi(mosse, 6), (std::vector<std::string>{"d2", "c3", "a3"}));
  EXPECT_EQ(Arrivi(mosse, 4), (std::vector<std::string>{"b7"}));
  EXPECT_EQ(Arrivi(mosse, 3), (std::vector<std::string>{"h2", "h3", "h4", "h5", "h6", "h7", "h8",
                                                           "g1", "f1", "e1", "d1", "c1"}));
  EXPECT_EQ(Arrivi(mosse, 1),
            (std::vector<std::string>{"d5", "d6", "d7", "d8", "d3", "d2", "d1", "c4", "b4", "a4",
                                      "e3", "f2", "g1", "c3", "b2", "a1", "e5", "f6", "g7", "h8",
                                      "c5", "b6", "a7"}));
  EXPECT_EQ(Arrivi(mosse, 0), (std::vector<std::string>{"e5", "e3", "f4", "f3", "d3", "f5", "d5"}));
  // The pieces from the highest number down, the king last.
  std::vector<std::int16_t> ordine;
  for (const auto& mossa : mosse) {
    if (ordine.empty() || ordine.back() != mossa.pezzo) ordine.push_back(mossa.pezzo);
  }
  EXPECT_EQ(ordine, (std::vector<std::int16_t>{6, 4, 3, 1, 0}));
}

// ===================================================================
// Captured pieces and the type of the first piece
// ===================================================================

struct CasoPresi {
  const char* nome;
  std::int16_t primopezzo;
  std::vector<std::int16_t> presi;
  std::int16_t primo;        // the first piece that moves
  std::int16_t tipoattuale;  // kept through the whole side
};

void PrintTo(const CasoPresi& caso, std::ostream* uscita) { *uscita << caso.nome; }

class PezziPresi : public testing::TestWithParam<CasoPresi> {};

TEST_P(PezziPresi, SaltatiDaEntrambiIPercorsi) {
  const CasoPresi& caso = GetParam();
  PosizioneIniziale();
  for (const auto pezzo : caso.presi) Togli(pezzo);
  const Foto prima = Fotografa();

  ASSERT_EQ(stepper::PrimaMossa(caso.primopezzo), stepper::MOSSA_FATTA);
  EXPECT_EQ(stepper::pezzoattuale, caso.primo);
  std::vector<std::int16_t> visti;
  std::int16_t esito = stepper::MOSSA_FATTA;
  while (esito == stepper::MOSSA_FATTA && visti.size() < 200) {
    ASSERT_TRUE(UnaMossaFatta(prima));
    EXPECT_EQ(stepper::tipoattuale, caso.tipoattuale);
    visti.push_back(stepper::pezzoattuale);
    esito = stepper::ProssimaMossa();
  }
  EXPECT_EQ(esito, stepper::ESAURITO);
  EXPECT_EQ(stepper::tipoattuale, caso.tipoattuale);
  EXPECT_TRUE(StessaPosizione(prima, Fotografa()));
  for (const auto pezzo : caso.presi) {
    EXPECT_EQ(std::count(visti.begin(), visti.end(), pezzo), 0) << "pezzo preso " << pezzo;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Casi, PezziPresi,
    testing::Values(
        CasoPresi{"bianco", FINE_BIANCO, {15, 11, 7}, 14, stepper::PEDONE_BIANCO},
        CasoPresi{"nero", FINE_NERO, {31, 30, 27, 22}, 29, stepper::PEDONE_NERO},
        // Without pawns the knight goes first, and its type stays while the
        // rooks, the queen and the king are generated.
        CasoPresi{"bianco_senza_pedoni", FINE_BIANCO, {8, 9, 10, 11, 12, 13, 14, 15}, 7, stepper::CAVALLO},
        CasoPresi{"nero_senza_pedoni_ne_cavalli", FINE_NERO, {22, 23, 24, 25, 26, 27, 28, 29, 30, 31},
                  21, stepper::ALFIERE}),
    [](const auto& info) { return std::string(info.param.nome); });

// ===================================================================
// A side whose king has been captured
// ===================================================================

// The side walks its pieces down to its king's number and stops there, never
// entering the other side's numbers, and leaves the board as it found it.
struct CasoReCatturato {
  const char* nome;
  std::int16_t primopezzo;
  std::vector<std::pair<std::int16_t, const char*>> pezzi;
  std::vector<std::string> attese;
  std::int16_t re;
};

void PrintTo(const CasoReCatturato& caso, std::ostream* uscita) { *uscita << caso.nome; }

class ReCatturato : public testing::TestWithParam<CasoReCatturato> {};

TEST_P(ReCatturato, LaParteFinisceAlSuoReSenzaEntrareNellAltra) {
  const CasoReCatturato& caso = GetParam();
  PosizioneVuota();
  for (const auto& [pezzo, casa] : caso.pezzi) Metti(pezzo, casa);
  const Foto prima = Fotografa();
  const auto mosse = Parte(caso.primopezzo);
  EXPECT_EQ(Nomi(mosse), caso.attese);
  EXPECT_EQ(stepper::pezzoattuale, caso.re);
  EXPECT_EQ(stepper::posizioneiniziale, PRESO);
  EXPECT_TRUE(StessaPosizione(prima, Fotografa()));
}

INSTANTIATE_TEST_SUITE_P(
    Casi, ReCatturato,
    testing::Values(
        CasoReCatturato{"Bianco", FINE_BIANCO, {{12, "e2"}, {7, "g1"}, {16, "e8"}, {28, "e7"}},
                        {"e2e3", "e2e4", "g1h3", "g1f3"}, BIANCO},
        CasoReCatturato{"Nero", FINE_NERO, {{0, "e1"}, {12, "e2"}, {28, "e7"}}, {"e7e6", "e7e5"}, NERO}),
    [](const auto& info) { return std::string(info.param.nome); });

struct CasoSenzaMosse {
  const char* nome;
  std::int16_t primopezzo;
  std::vector<std::pair<std::int16_t, const char*>> pezzi;
  std::int16_t re;
};

void PrintTo(const CasoSenzaMosse& caso, std::ostream* uscita) { *uscita << caso.nome; }

class NessunaMossa : public testing::TestWithParam<CasoSenzaMosse> {};

TEST_P(NessunaMossa, PrimaMossaRestituisceZeroConLaScacchieraIntatta) {
  const CasoSenzaMosse& caso = GetParam();
  PosizioneVuota();
  for (const auto& [pezzo, casa] : caso.pezzi) Metti(pezzo, casa);
  const Foto prima = Fotografa();
  EXPECT_EQ(stepper::PrimaMossa(caso.primopezzo), stepper::ESAURITO);
  EXPECT_TRUE(StessaPosizione(prima, Fotografa()));
  EXPECT_EQ(stepper::pezzoattuale, caso.re);
  EXPECT_EQ(stepper::posizioneiniziale, PRESO);
  // Started again, the same.
  EXPECT_EQ(stepper::PrimaMossa(caso.primopezzo), stepper::ESAURITO);
  EXPECT_TRUE(StessaPosizione(prima, Fotografa()));
}

INSTANTIATE_TEST_SUITE_P(
    Casi, NessunaMossa,
    testing::Values(
        CasoSenzaMosse{"bianco_senza_pezzi", FINE_BIANCO, {{16, "e8"}, {28, "e7"}}, BIANCO},
        CasoSenzaMosse{"nero_senza_pezzi", FINE_NERO, {{0, "e1"}, {12, "e2"}}, NERO},
        CasoSenzaMosse{"bianco_solo_un_pedone_bloccato", FINE_BIANCO, {{12, "e4"}, {28, "e5"}, {16, "h8"}}, BIANCO},
        CasoSenzaMosse{"nero_solo_un_pedone_bloccato", FINE_NERO, {{28, "e5"}, {12, "e4"}, {0, "a1"}}, NERO}),
    [](const auto& info) { return std::string(info.param.nome); });

// A king boxed in by its own pieces has no move: its generator ends the side
// without a take-back, the king still on its square.
TEST(Re, ReSenzaMosseChiudeLaParte) {
  PosizioneVuota();
  Metti(0, "a1");
  Metti(8, "a2");
  Metti(9, "b2");
  Metti(6, "b1");
  Metti(16, "h8");
  const auto mosse = Parte(FINE_BIANCO);
  EXPECT_EQ(Nomi(mosse), (std::vector<std::string>{"b2b3", "b2b4", "a2a3", "a2a4", "b1d2", "b1c3", "b1a3"}));
  EXPECT_EQ(stepper::pezzoattuale, 0);
  EXPECT_EQ(stepper::posizioneiniziale, Casa("a1"));
  EXPECT_EQ(stepper::mosso, 0);
  EXPECT_EQ(stepper::scacchiera[Casa("a1")], 0);
}

// ===================================================================
// Random games
// ===================================================================

// Each ply runs the side to its 0 (every move and the restored board checked
// by Parte), then starts it again and stops at a randomly chosen move, which
// stays on the board as "m" leaves it.  Kings get captured on the way, so
// sides without a king are run too.
TEST(PartiteACaso, RipristinoCompletoDopoOgniParte) {
  int partiSenzaRe = 0;
  for (const unsigned seme : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u}) {
    SCOPED_TRACE("seme " + std::to_string(seme));
    std::mt19937 caso(seme);
    PosizioneIniziale();
    for (int semimossa = 0; semimossa < 300; ++semimossa) {
      SCOPED_TRACE("semimossa " + std::to_string(semimossa));
      const std::int16_t primopezzo = semimossa % 2 == 0 ? FINE_BIANCO : FINE_NERO;
      if (stepper::posizione[primopezzo - 16] == PRESO) ++partiSenzaRe;
      const Foto prima = Fotografa();
      const auto mosse = Parte(primopezzo);
      if (testing::Test::HasFailure()) return;
      if (mosse.empty()) {
        EXPECT_EQ(stepper::PrimaMossa(primopezzo), stepper::ESAURITO);
        continue;
      }
      const std::size_t scelta = caso() % mosse.size();
      ASSERT_EQ(stepper::PrimaMossa(primopezzo), stepper::MOSSA_FATTA);
      for (std::size_t passo = 0; passo < scelta; ++passo) {
        ASSERT_EQ(stepper::ProssimaMossa(), stepper::MOSSA_FATTA);
      }
      ASSERT_EQ(MossaFatta(), mosse[scelta]);
      ASSERT_TRUE(UnaMossaFatta(prima));
      ASSERT_EQ(stepper::tipo, stepper::tipoiniziale);
    }
  }
  EXPECT_GT(partiSenzaRe, 0) << "nessuna partita ha perso un re: il caso non e' stato provato";
}

}  // namespace
