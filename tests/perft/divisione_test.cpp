// A subtree split a ply further, as the processes' pool does towards the end
// of a count: its parts count what it counts, with the moves it makes, and
// the model is as before.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gendebug/posizione_fen.h"
#include "perft/posizioni_note.h"
#include "perft/sottoalberi.h"
#include "tests/perft/fixture.h"

namespace perft::prova {
namespace {

TEST(DividiCompito, IPezziContanoQuantoIlTuttoELasciaLaPosizione) {
  for (const char* fen : {INIZIALE, KIWIPETE, PROMOZIONI}) {
    SCOPED_TRACE(fen);
    const std::int16_t lato = gendebug::CaricaFen(fen);
    Lavori lavori{{}, 4, lato, Regole::legali, true, false};
    std::uint64_t sopra = 0;
    lavori.compiti = ElencaCompiti(2, lato, Regole::legali, sopra);
    ASSERT_GT(lavori.compiti.size(), 2u);
    const Istantanea prima = Fotografa();
    for (const std::size_t i : {std::size_t{0}, lavori.compiti.size() / 2, lavori.compiti.size() - 1}) {
      const Compito& intero = lavori.compiti[i];
      std::uint64_t fatte = 0;
      const std::vector<Compito> pezzi = DividiCompito(lavori, intero, fatte);
      EXPECT_TRUE(Uguali(prima, Fotografa(), gendebug::prova::PEZZI_E_TRATTO));
      ASSERT_FALSE(pezzi.empty());
      const Risultato tutto = EseguiCompito(lavori, intero, i);
      std::uint64_t sequenze = 0;
      for (const Compito& pezzo : pezzi) {
        EXPECT_EQ(pezzo.radice, intero.radice);
        EXPECT_EQ(pezzo.percorso.size(), intero.percorso.size() + 1);
        const Risultato r = EseguiCompito(lavori, pezzo, i);
        sequenze += r.sequenze;
        fatte += r.mosse_fatte;
      }
      EXPECT_EQ(sequenze, tutto.sequenze) << "subtree " << i;
      EXPECT_EQ(fatte, tutto.mosse_fatte) << "subtree " << i;
      EXPECT_TRUE(Uguali(prima, Fotografa(), gendebug::prova::PEZZI_E_TRATTO));
    }
  }
}

}  // namespace
}  // namespace perft::prova
