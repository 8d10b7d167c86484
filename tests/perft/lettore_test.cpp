// Another engine's divide read line by line in each of its three forms (a
// perft script's, a UCI engine's, one pasted into the page): the lines each
// form takes or passes over, where a UCI divide ends, and the message for
// every line or end that a form does not allow.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "gendebug/posizione_fen.h"
#include "perft/confronto/confronta_elenco.h"
#include "perft/conteggio/errore.h"

namespace perft::prova {
namespace {

constexpr const char* ARROCCHI = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";

struct Caso {
  const char* nome;
  Forma forma;
  std::vector<std::string> righe;
  // The moves read, as "move:count" joined by spaces, then "= total"; or the
  // error's message.
  std::string atteso;
};
void PrintTo(const Caso& caso, std::ostream* os) { *os << caso.nome; }

// What the reader makes of the lines: the divide, or its error.  A UCI
// divide must end at its last line and at no line before.
std::string Leggi(const Caso& caso) {
  const std::int16_t lato = gendebug::CaricaFen(ARROCCHI);
  LettoreDivisione lettore("'m'", lato, caso.forma);
  try {
    for (std::size_t i = 0; i < caso.righe.size(); ++i) {
      const bool finita = lettore.Leggi(caso.righe[i]);
      const bool ultima_uci = caso.forma == Forma::uci && i + 1 == caso.righe.size();
      EXPECT_EQ(finita, ultima_uci) << "line " << i;
    }
    const Divisione& d = lettore.Fine();
    std::string testo;
    for (const Ramo& r : d.rami) testo += r.mossa + ":" + std::to_string(r.conteggio) + " ";
    return testo + "= " + std::to_string(d.totale) + (d.re_prende_torre ? " e1h1" : "");
  } catch (const Errore& e) {
    return e.what();
  }
}

class Lettore : public testing::TestWithParam<Caso> {};

TEST_P(Lettore, LeRigheDiOgniForma) { EXPECT_EQ(Leggi(GetParam()), GetParam().atteso); }

const Caso casi[] = {
    {"Script", Forma::script, {"e2e4 20", "a2a3: 5", "", "", "25", "", ""}, "e2e4:20 a2a3:5 = 25"},
    {"ScriptArroccoComePresaDellaTorre", Forma::script, {"e1h1 3", "e1c1 4", "", "7"}, "e1g1:3 e1c1:4 = 7 e1h1"},
    {"ScriptSoloIlTotale", Forma::script, {"", "0"}, "= 0"},
    {"ScriptMuto", Forma::script, {}, "il motore 'm' non ha scritto niente"},
    {"ScriptSenzaTotale", Forma::script, {"e2e4 20", "", ""}, "il motore 'm' non ha scritto il totale"},
    {"ScriptSenzaRigaVuota", Forma::script, {"e2e4 20", "20"},
     "il motore 'm' ha scritto '20', atteso 'MOSSA CONTEGGIO', o una riga vuota e il totale"},
    {"ScriptTotaleIllegibile", Forma::script, {"e2e4 20", "", "venti"},
     "il motore 'm' ha scritto 'venti', atteso il totale"},
    {"ScriptQualcosaDopoIlTotale", Forma::script, {"e2e4 20", "", "20", "", "e7e5 1"},
     "il motore 'm' ha scritto 'e7e5 1', atteso nient'altro dopo il totale"},
    {"ScriptTotaleSbagliato", Forma::script, {"e2e4 20", "", "21"},
     "il motore 'm' scrive il totale '21' ma le sue mosse sommano 20"},
    {"ScriptMossaDueVolte", Forma::script, {"e2e4 20", "e2e4: 1"},
     "il motore 'm' scrive la mossa e2e4 due volte: 'e2e4: 1'"},
    {"ScriptMossaIllegibile", Forma::script, {"e2e9 20"},
     "il motore 'm' ha scritto 'e2e9 20', atteso una mossa in notazione a coordinate e il suo conteggio"},
    {"Uci", Forma::uci, {"info depth 1", "", "e2e4: 20", "informazioni", "a2a3: 5", "Nodes searched:   25"},
     "e2e4:20 a2a3:5 = 25"},
    {"UciTotaleIllegibile", Forma::uci, {"e2e4: 20", "Nodes searched: venti"},
     "il motore 'm' ha scritto 'Nodes searched: venti', atteso 'Nodes searched: N'"},
    {"UciRigaIllegibile", Forma::uci, {"e2e4: 20", "20"},
     "il motore 'm' ha scritto '20', atteso 'MOSSA: CONTEGGIO' o 'Nodes searched: N'"},
    {"UciTotaleSbagliato", Forma::uci, {"e2e4: 20", "Nodes searched: 2"},
     "il motore 'm' scrive il totale 'Nodes searched: 2' ma le sue mosse sommano 20"},
    {"Incollata", Forma::incollata, {"", "info depth 1", "e2e4: 20", " a2a3 5 ", "25", "Nodes searched: 25"},
     "e2e4:20 a2a3:5 = 0"},
    {"IncollataVuota", Forma::incollata, {}, "= 0"},
    {"IncollataRigaIllegibile", Forma::incollata, {"e2e4: 20", "venti mosse"},
     "il motore 'm' ha scritto 'venti mosse', atteso 'MOSSA CONTEGGIO' o 'MOSSA: CONTEGGIO'"},
};

INSTANTIATE_TEST_SUITE_P(Forme, Lettore, testing::ValuesIn(casi),
                         [](const testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace perft::prova
