// The random positions of a comparison: the numbers, their reduction to a
// range, and the games drawn with them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fen/fen.h"
#include "fen/parole.h"
#include "gendebug/posizione_fen.h"
#include "gendebug/scmain_dati.h"
#include "perft/confronto/casuali.h"
#include "perft/confronto/confronta_posizione.h"
#include "perft/conteggio/conta.h"
#include "perft/conteggio/posizioni_note.h"
#include "stati/stati.h"
#include "tests/perft/fixture.h"

namespace perft::prova {
namespace {

// SplitMix64 as its authors define it, for the seed their example uses: a
// seed gives these numbers with any compiler and library.
TEST(Casuale, DaIlNumeriDiSplitMix64) {
  Casuale c(1234567);
  const std::uint64_t attesi[] = {6457827717110365317ULL, 3203168211198807973ULL, 9817491932198370423ULL,
                                  4593380528125082431ULL, 16408922859458223821ULL};
  for (const std::uint64_t a : attesi) EXPECT_EQ(c.Prossimo(), a);
}

// The reduction is part of what a seed means: the same draws on every build.
TEST(Casuale, RiduceSempreAllaStessaManiera) {
  Casuale c(42);
  const std::uint64_t attesi[] = {3, 1, 8, 4, 0, 2, 5, 8};
  for (const std::uint64_t a : attesi) EXPECT_EQ(c.Sotto(10), a);
}

TEST(Casuale, StaSottoNAncheAiLimiti) {
  for (const std::uint64_t n : {std::uint64_t{1}, std::uint64_t{2}, std::uint64_t{3}, std::uint64_t{218},
                                (std::uint64_t{1} << 63) + 1, ~std::uint64_t{0}}) {
    Casuale c(n);
    for (int i = 0; i < 1000; ++i) ASSERT_LT(c.Sotto(n), n) << n;
  }
}

// With n = 3 * 2^62, 2^64 mod n = 2^62: a bare remainder would give the
// numbers below 2^62 half the time, an even reduction a third of the time.
TEST(Casuale, NonFavorisceINumeriPiccoli) {
  constexpr std::uint64_t n = std::uint64_t{3} << 62;
  Casuale c(7);
  constexpr int prove = 30000;
  int piccoli = 0;
  for (int i = 0; i < prove; ++i) piccoli += c.Sotto(n) < (std::uint64_t{1} << 62);
  EXPECT_NEAR(static_cast<double>(piccoli) / prove, 1.0 / 3, 0.02);
}

// Each of n values about as often as the others (3000 draws each: within
// six standard deviations).
TEST(Casuale, DaOgniValoreCircaLeStesseVolte) {
  constexpr std::uint64_t n = 7;
  constexpr int per_valore = 3000;
  Casuale c(99);
  std::vector<int> volte(n, 0);
  for (std::uint64_t i = 0; i < n * per_valore; ++i) ++volte[c.Sotto(n)];
  for (const int v : volte) EXPECT_NEAR(v, per_valore, 6 * 51);
}

std::vector<std::vector<std::string>> Partite(std::uint64_t seme, int quante) {
  Casuale c(seme);
  std::vector<std::vector<std::string>> partite;
  for (int i = 0; i < quante; ++i) partite.push_back(PartitaCasuale(c));
  return partite;
}

// The first game of seed 1, as our generator's order and the draws make it.
TEST(PartitaCasuale, IlSemeDaSempreLaStessaPartita) {
  const std::vector<std::vector<std::string>> partite = Partite(1, 2);
  ASSERT_EQ(partite[0].size(), 107U);
  EXPECT_EQ(std::vector<std::string>(partite[0].begin(), partite[0].begin() + 4),
            (std::vector<std::string>{"b1a3", "c7c6", "g1f3", "b7b5"}));
  EXPECT_EQ(partite[0].back(), "d2e1");
  EXPECT_EQ(partite[1].size(), 111U);
  EXPECT_EQ(Partite(1, 2), partite);
  EXPECT_NE(Partite(2, 2), partite);
}

// The model holds the game's last position, the one its moves reach when
// played again from the start.
TEST(PartitaCasuale, LasciaNelModelloLaPosizioneRaggiunta) {
  Casuale c(5);
  for (int i = 0; i < 20; ++i) {
    const std::vector<std::string> mosse = PartitaCasuale(c);
    const Istantanea dopo_la_partita = Fotografa();
    Raggiungi(fen::INIZIALE, mosse);
    ASSERT_TRUE(Uguali(Fotografa(), dopo_la_partita, gendebug::prova::PEZZI | gendebug::prova::EN_PASSANT)) << i;
  }
}

// Over many games: openings and long games, castlings, promotions,
// endgames, and games that end at a mate or a stalemate.
TEST(PartitaCasuale, ArrivaAgliArrocchiAllePromozioniEAiFinali) {
  Casuale c(3);
  int brevi = 0, lunghe = 0, arrocchi = 0, promozioni = 0, finali = 0, finite = 0;
  for (int i = 0; i < 300; ++i) {
    const std::vector<std::string> mosse = PartitaCasuale(c);
    ASSERT_LE(mosse.size(), static_cast<std::size_t>(PARTITA_MASSIMA));
    brevi += mosse.size() < 20;
    lunghe += mosse.size() > 200;
    bool arrocco = false, promozione = false;
    for (const std::string& m : mosse) {
      arrocco = arrocco || m == "e1g1" || m == "e1c1" || m == "e8g8" || m == "e8c8";
      promozione = promozione || m.size() == 5;
    }
    arrocchi += arrocco;
    promozioni += promozione;
    int pezzi = 0;
    for (int p = 0; p < gendebug::VUOTO; ++p) pezzi += gendebug::posizione[p] != gendebug::PRESO;
    finali += pezzi <= 6;
    const std::int16_t lato = mosse.size() % 2 == 0 ? gendebug::BIANCO : gendebug::NERO;
    finite += Dividi(1, lato, Regole::legali).empty();
  }
  EXPECT_GT(brevi, 5);
  EXPECT_GT(lunghe, 5);
  EXPECT_GT(arrocchi, 30);
  EXPECT_GT(promozioni, 30);
  EXPECT_GT(finali, 30);
  EXPECT_GT(finite, 5);
}

// ---------------------------------------------------------------------------
// perft --casuali through the real executable, against the fixture engine
// ---------------------------------------------------------------------------

const std::string DIFETTOSO = MOTORE_DIFETTOSO;

Esito Casuali(const std::string& motore, const std::string& quante, const std::string& seme,
              const std::string& profondita = "3", const std::string& opzione = "--confronta-uci") {
  return Lancia({"-j", "2", opzione, DIFETTOSO + " " + motore, "--casuali", quante, "--seme", seme, profondita});
}

TEST(ConfrontoCasuale, DiceUgualiQuandoOgniPosizioneConcorda) {
  const Esito e = Casuali("--uci", "300", "1");
  EXPECT_EQ(e.stato, stati::OK) << e.errori;
  EXPECT_EQ(e.errori, "");
  const std::vector<std::string> righe = Righe(SenzaTempo(e.uscita));
  ASSERT_EQ(righe.size(), 2U) << e.uscita;
  EXPECT_NE(SenzaTempo(e.uscita), e.uscita) << "no time on the last line";
  EXPECT_EQ(righe[0], "seme 1: 300 posizioni casuali a profondità 3");
  EXPECT_EQ(righe[1].rfind("uguali: 300 posizioni casuali a profondità 3, ", 0), 0U) << righe[1];
  // The script protocol, started once for each position.
  const Esito script = Casuali("", "20", "1", "2", "--confronta");
  EXPECT_EQ(script.stato, stati::OK) << script.errori;
  EXPECT_EQ(Riga(script.uscita, "uguali: "), Riga(Casuali("--uci", "20", "1", "2").uscita, "uguali: "));
}

// A fault found in a random position: its number, the game that reaches it,
// then the walk down from it as for a position given.
struct Trovato {
  const char* regola;
  const char* posizione;  // "posizione casuale …" of seed 1
  const char* ultima;     // where the walk stops
  const char* solo_qui;
  const char* solo_altro;
};

void PrintTo(const Trovato& t, std::ostream* os) { *os << t.regola; }

class DifettoTrovato : public ::testing::TestWithParam<Trovato> {};

TEST_P(DifettoTrovato, NominaLaPosizioneCasualeEScendeFinoAlMotivo) {
  const Trovato& t = GetParam();
  const Esito e = Casuali(std::string("--uci --regola ") + t.regola, "1000", "1");
  EXPECT_EQ(e.stato, stati::CONTEGGI_DIVERSI) << e.errori;
  EXPECT_EQ(e.errori, "");
  const std::vector<std::string> righe = Righe(e.uscita);
  ASSERT_GT(righe.size(), 4U) << e.uscita;
  EXPECT_EQ(righe[0], "seme 1: 1000 posizioni casuali a profondità 3");
  EXPECT_EQ(righe[1], std::string("posizione casuale ") + t.posizione);
  EXPECT_EQ(righe[2].rfind("partita: ", 0), 0U);
  EXPECT_EQ(righe[3].rfind("diversi a profondità 3: qui ", 0), 0U) << righe[3];
  EXPECT_EQ(Riga(e.uscita, "posizione: "), std::string("posizione: ") + t.ultima);
  EXPECT_EQ(Riga(e.uscita, "solo qui: "), std::string("solo qui: ") + t.solo_qui);
  EXPECT_EQ(Riga(e.uscita, "solo nell'altro: "), std::string("solo nell'altro: ") + t.solo_altro);

  // The game's moves reach the position named, and the same seed finds it
  // again with a larger count.
  const std::string partita = righe[2].substr(std::string("partita: ").size());
  const std::string dopo = righe[1].substr(righe[1].find(": ") + 2);
  std::vector<std::string> mosse;
  for (const std::string_view m : fen::Parole(partita)) mosse.emplace_back(m);
  const Raggiunta r = Raggiungi(fen::INIZIALE, mosse);
  EXPECT_EQ(gendebug::ScriviFen(r.lato, r.semimosse, r.mossa), dopo);
  EXPECT_EQ(SenzaTempo(Casuali(std::string("--uci --regola ") + t.regola, "5000", "1").uscita).substr(righe[0].size()),
            SenzaTempo(e.uscita).substr(righe[0].size()));
}

INSTANTIATE_TEST_SUITE_P(
    Difettoso, DifettoTrovato,
    ::testing::Values(
        Trovato{"senza-promozione-n",
                "2, dopo 111 mosse dalla posizione iniziale: 1r3r1k/4n3/5N1n/p3PR1P/P1b1p1R1/2p5/8/3K4 b - - 4 56",
                "1r3r1k/4n3/5N1n/p3PR1P/P1b1p1R1/8/2pK4/8 b - - 1 57", "c2c1n (promozione a cavallo)", "nessuna"},
        Trovato{"arrocco-verso",
                "38, dopo 78 mosse dalla posizione iniziale: 8/krb2p2/1p3PQ1/p2P1Pr1/2pP4/PbP4N/2B2B1P/R3K2R w KQ - 6 40",
                "8/krb2p2/1p3PQ1/p2P1Pr1/2pP4/PbP4N/2B2B1P/R3K2R w KQ - 6 40", "nessuna",
                "e1g1 (generata ma illegale: arrocco verso una casa attaccata)"},
        // The fault needs the game's moves: the other engine is given them,
        // and the reason names the game's double step.
        Trovato{"en-passant-tardi",
                "3, dopo 55 mosse dalla posizione iniziale: 4r1nr/2p1k1p1/pp1b1p1Q/P1p1P2p/2Pp1PP1/B2B4/2b3q1/RN2K1NR b "
                "K f3 0 28",
                "4r1nr/2p1k1pQ/pp1b1p2/P1p1P3/2Pp1Pp1/B2B4/2b3q1/RN2K1NR b K - 1 29", "nessuna",
                "g4f3 (non generata: presa en passant senza la casa en passant: il passo doppio f2f4 non è l'ultima "
                "mossa)"}));

// Without --seme a new seed is drawn and printed: given back, it gives the
// same run.
TEST(ConfrontoCasuale, IlSemeStampatoRifaLoStessoConfronto) {
  const Esito e = Lancia({"-j", "2", "--confronta-uci", DIFETTOSO + " --uci --regola senza-passo-doppio", "--casuali",
                          "50", "2"});
  EXPECT_EQ(e.stato, stati::CONTEGGI_DIVERSI) << e.errori;
  const std::string prima = Righe(e.uscita).at(0);
  ASSERT_EQ(prima.rfind("seme ", 0), 0U);
  const std::string seme = prima.substr(5, prima.find(':') - 5);
  EXPECT_EQ(SenzaTempo(Casuali("--uci --regola senza-passo-doppio", "50", seme, "2").uscita), SenzaTempo(e.uscita));
}

TEST(ConfrontoCasuale, GliArgomentiSbagliatiSonoErrori) {
  const std::string uci = DIFETTOSO + " --uci";
  const std::vector<std::pair<std::vector<std::string>, std::string>> casi = {
      {{"--confronta-uci", uci, "--casuali", "10", "3", INIZIALE},
       "perft: con --casuali le posizioni sono casuali: si dà soltanto la PROFONDITÀ, senza FEN e MOSSE\n"},
      {{"--confronta-uci", uci, "--casuali", "10"}, "perft: manca la profondità (perft --help per l'uso)\n"},
      {{"--confronta-uci", uci, "--casuali", "10", "0"},
       "perft: un confronto va da profondità 1 in su: a profondità 0 non c'è nessuna mossa\n"},
      {{"--confronta-uci", uci, "--casuali", "0", "3"},
       "perft: numero di posizioni casuali '0' non valido: atteso un intero da 1 a 1000000000\n"},
      {{"--confronta-uci", uci, "--casuali", "10", "--seme", "x", "3"},
       "perft: seme 'x' non valido: atteso un intero da 0 a 4294967295\n"},
      {{"--casuali", "10", "3"}, "perft: --casuali va con --confronta o --confronta-uci\n"},
      {{"--confronta-uci", uci, "--seme", "1", "3"}, "perft: --seme va con --casuali\n"},
  };
  for (const auto& [argomenti, messaggio] : casi) {
    const Esito e = Esegui(argomenti);
    EXPECT_EQ(e.stato, stati::ARGOMENTI_ERRATI) << messaggio;
    EXPECT_EQ(e.errori, messaggio);
    EXPECT_EQ(e.uscita, "");
  }
}

}  // namespace
}  // namespace perft::prova
