// The split by first move: the subtrees listed, counted in this process or
// in the pool of counting processes, and added up root move by root move.
#include "perft/processi/parallelo.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include "perft/processi/avanzamento.h"
#include "perft/processi/operai.h"
#include "perft/processi/sottoalberi.h"
#include "perft/processi/tabella_condivisa.h"

namespace perft {

namespace {

// Subtrees per counting process, at least: with many small pieces of work
// handed out one at a time, the processes finish at about the same moment
// however unequal the subtrees are (e2e4 alone is about a tenth of perft 7).
constexpr std::size_t COMPITI_PER_PROCESSO = 16;

void InQuestoProcesso(const Lavori& lavori, Somma& somma, RigaDiAvanzamento& avanzamento,
                      const std::function<void()>& dopo) {
  for (std::size_t i = 0; i < lavori.compiti.size(); ++i) {
    Aggiungi(somma, lavori, EseguiCompito(lavori, lavori.compiti[i], i));
    dopo();
    avanzamento.Aggiorna(somma.radici_finite, somma.per_radice.size(), somma.mosse_fatte);
  }
}

// The lines of the split handed on in the generator's order, each as soon as
// every subtree of its move and of the moves before it is counted.
class Righe {
 public:
  Righe(const std::vector<Ramo>& rami, const Somma& somma, const RamoPronto& pronto, RigaDiAvanzamento& avanzamento)
      : rami_(rami), somma_(somma), pronto_(pronto), avanzamento_(avanzamento) {}

  void Scrivi() {
    for (; prossima_ < rami_.size() && somma_.mancanti[prossima_] == 0; ++prossima_) {
      if (!pronto_) continue;
      avanzamento_.Cancella();
      pronto_({rami_[prossima_].mossa, somma_.per_radice[prossima_]});
    }
  }

 private:
  const std::vector<Ramo>& rami_;
  const Somma& somma_;
  const RamoPronto& pronto_;
  RigaDiAvanzamento& avanzamento_;
  std::size_t prossima_ = 0;
};

}  // namespace

int ProcessoriDisponibili() {
  cpu_set_t insieme;
  CPU_ZERO(&insieme);
  if (sched_getaffinity(0, sizeof insieme, &insieme) == 0) return std::max(1, CPU_COUNT(&insieme));
  return static_cast<int>(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
}

Resoconto DividiInParallelo(int profondita, std::int16_t lato, Regole regole, const Impostazioni& impostazioni) {
  RigaDiAvanzamento avanzamento(impostazioni.avanzamento, impostazioni.attesa, impostazioni.terminale);
  Resoconto resoconto;
  // The lines of the split, their moves named as Dividi names them.
  resoconto.rami = Dividi(1, lato, regole);
  for (Ramo& r : resoconto.rami) r.conteggio = 0;

  // The shallowest split that gives every process enough subtrees, each
  // with at least one ply to count below it.
  const std::size_t voluti = COMPITI_PER_PROCESSO * static_cast<std::size_t>(std::max(impostazioni.processi, 1));
  Lavori lavori{{}, 0, lato, regole, impostazioni.contamosse, impostazioni.megabyte > 0};
  std::uint64_t fatte_sopra = 0;
  int fino = 1;
  lavori.compiti = ElencaCompiti(fino, lato, regole, fatte_sopra);
  while (lavori.compiti.size() < voluti && fino + 1 < profondita) {
    ++fino;
    lavori.compiti = ElencaCompiti(fino, lato, regole, fatte_sopra);
  }
  lavori.profondita = profondita;

  Somma somma{std::vector<std::uint64_t>(resoconto.rami.size(), 0), std::vector<std::size_t>(resoconto.rami.size(), 0),
              0, impostazioni.contamosse ? fatte_sopra : 0, {}};
  for (const Compito& c : lavori.compiti) ++somma.mancanti[c.radice];
  for (const std::size_t m : somma.mancanti)
    if (m == 0) ++somma.radici_finite;

  const int quanti = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(impostazioni.processi),
                                                            lavori.compiti.size()));
  {
    const TabellaCondivisa tabella(impostazioni.megabyte);
    Righe righe(resoconto.rami, somma, impostazioni.pronto, avanzamento);
    const std::function<void()> dopo = [&] { righe.Scrivi(); };
    righe.Scrivi();  // moves with no subtree below them, counted already
    if (quanti <= 1)
      InQuestoProcesso(lavori, somma, avanzamento, dopo);
    else
      InPiuProcessi(lavori, quanti, somma, avanzamento, dopo);
  }

  for (std::size_t i = 0; i < resoconto.rami.size(); ++i) resoconto.rami[i].conteggio = somma.per_radice[i];
  resoconto.mosse_fatte = somma.mosse_fatte;
  resoconto.uso = somma.uso;
  resoconto.processi = std::max(quanti, 1);
  return resoconto;
}

bool ContoPiccolo(int profondita, std::int16_t lato) {
  return StimaFoglie(profondita, lato) < FOGLIE_IN_QUESTO_PROCESSO;
}

std::vector<Ramo> DividiDoveConviene(int profondita, std::int16_t lato, const Impostazioni& impostazioni) {
  if (ContoPiccolo(profondita, lato)) return Dividi(profondita, lato, Regole::legali, impostazioni.pronto);
  return DividiInParallelo(profondita, lato, Regole::legali, impostazioni).rami;
}

}  // namespace perft
