// A subtree split a ply further, as the processes' pool does towards the end
// of a count: its parts count what it counts, with the moves it makes, and
// the model is as before; and the pool splitting a subtree that waited in a
// process's pipe while another process was idle.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "gendebug/posizione_fen.h"
#include "perft/conteggio/posizioni_note.h"
#include "perft/processi/avanzamento.h"
#include "perft/processi/operai.h"
#include "perft/processi/sottoalberi.h"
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

// Two processes and four subtrees of a count of depth 6 from the start: the
// whole trees of the first and third root moves, and two small ones three
// plies down the second and the fourth.  The first process takes the first
// tree and, sent ahead into its pipe, the third; the second takes the small
// ones and is idle long before the first tree is counted.  The third tree,
// waiting in the pipe, then comes back uncounted and is split among the two,
// and every root move still gets its own count.  That the second process is
// idle in time depends on the scheduler: on a loaded machine it may not have
// run at all while the first counts, so the count is tried a few times, each
// one checked, and the split must be seen in one of them.
TEST(Operai, UnSottoalberoInAttesaMentreUnProcessoNonHaLavoroVieneDiviso) {
  constexpr int PROFONDITA = 6;
  constexpr int TENTATIVI = 5;
  const std::int16_t lato = gendebug::CaricaFen(INIZIALE);
  const std::vector<Compito> compiti{{0, {0}}, {1, {1, 0, 0, 0}}, {2, {2}}, {3, {3, 0, 0, 0}}};
  std::vector<std::uint64_t> attese;
  {
    Lavori lavori{compiti, PROFONDITA, lato, Regole::legali, true, false};
    for (std::size_t i = 0; i < lavori.compiti.size(); ++i)
      attese.push_back(EseguiCompito(lavori, lavori.compiti[i], i).sequenze);
  }
  constexpr std::size_t RADICI = 20;
  bool diviso = false;
  for (int tentativo = 0; tentativo < TENTATIVI && !diviso; ++tentativo) {
    SCOPED_TRACE(tentativo);
    Lavori lavori{compiti, PROFONDITA, lato, Regole::legali, true, false};
    Somma somma{std::vector<std::uint64_t>(RADICI, 0), std::vector<std::size_t>(RADICI, 0), 0, 0, {}};
    for (const Compito& c : lavori.compiti) ++somma.mancanti[c.radice];
    somma.radici_finite = RADICI - lavori.compiti.size();
    RigaDiAvanzamento nessuna(nullptr, std::chrono::milliseconds(0));
    InPiuProcessi(lavori, 2, somma, nessuna, [] {});
    for (std::size_t radice = 0; radice < attese.size(); ++radice)
      EXPECT_EQ(somma.per_radice[radice], attese[radice]) << "root move " << radice;
    EXPECT_EQ(somma.radici_finite, RADICI);
    for (const Compito& c : lavori.compiti)
      if (c.percorso.size() >= 2 && c.percorso[0] == 2) diviso = true;
  }
  EXPECT_TRUE(diviso) << "the third tree was counted whole in every try";
}

}  // namespace
}  // namespace perft::prova
