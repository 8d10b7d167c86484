// Listing the subtrees, and replaying one: a subtree's moves found again by
// their places in the generator's order, counted below, taken back.
#include "perft/processi/sottoalberi.h"

#include "gendebug/cursore.h"
#include "gendebug/generazione.h"
#include "gendebug/scmain_dati.h"
#include "gendebug/scmove.h"
#include "perft/conteggio/cammino_tabella.h"
#include "perft/conteggio/errore.h"
#include "perft/conteggio/legalita.h"
#include "perft/conteggio/tabella.h"

namespace perft {

namespace {

using gendebug::CopiaCursore;

// Runs the generation of lato and calls visita(place) with each move the count
// takes made on the board and the generation paused; returns the moves the
// generator made, illegal ones included.
template <typename Visita>
std::uint64_t PerOgniMossa(std::int16_t lato, Regole regole, Visita&& visita) {
  Nodo nodo{};
  const bool legali = regole == Regole::legali;
  if (legali) PreparaNodo(nodo, lato, gendebug::EnPassantInArrivo());
  gendebug::pezzobase = lato;
  std::uint64_t fatte = 0;
  std::uint16_t posto = 0;
  for (std::int16_t r = gendebug::PrimaMossa(gendebug::Primopezzo(lato)); r != gendebug::ESAURITO;
       r = gendebug::ProssimaMossa()) {
    ++fatte;
    if (legali && !Legale(nodo)) continue;
    const CopiaCursore cursore = gendebug::SalvaCursore();
    visita(posto++);
    gendebug::RipristinaCursore(cursore);
  }
  return fatte;
}

void Elenca(int ply, int fino, std::int16_t lato, Regole regole, std::vector<std::uint16_t>& percorso,
            std::vector<Compito>& compiti, std::uint64_t& fatte) {
  if (ply == fino) {
    compiti.push_back({percorso[0], percorso});
    return;
  }
  fatte += PerOgniMossa(lato, regole, [&](std::uint16_t posto) {
    percorso.push_back(posto);
    Elenca(ply + 1, fino, gendebug::Avversario(lato), regole, percorso, compiti, fatte);
    percorso.pop_back();
  });
}

// Plays the moves of percorso from the root; returns the cursor as it was
// before each ply's generation, for Disfa.
std::vector<CopiaCursore> Gioca(const std::vector<std::uint16_t>& percorso, std::int16_t& lato, Regole regole) {
  std::vector<CopiaCursore> prima;
  for (const std::uint16_t cercato : percorso) {
    prima.push_back(gendebug::SalvaCursore());
    Nodo nodo{};
    const bool legali = regole == Regole::legali;
    if (legali) PreparaNodo(nodo, lato, gendebug::EnPassantInArrivo());
    gendebug::pezzobase = lato;
    std::uint16_t posto = 0;
    std::int16_t r = gendebug::PrimaMossa(gendebug::Primopezzo(lato));
    for (; r != gendebug::ESAURITO; r = gendebug::ProssimaMossa()) {
      if (legali && !Legale(nodo)) continue;
      if (posto++ == cercato) break;
    }
    if (r == gendebug::ESAURITO) throw Errore("errore interno: il percorso di un sottoalbero non si ritrova");
    lato = gendebug::Avversario(lato);
  }
  return prima;
}

// Takes back what Gioca played: each generation run to its end, then the
// cursor of the ply above as it was.
void Disfa(const std::vector<CopiaCursore>& prima) {
  for (std::size_t i = prima.size(); i-- > 0;) {
    gendebug::FinisciGenerazione();
    gendebug::RipristinaCursore(prima[i]);
  }
}

}  // namespace

std::vector<Compito> ElencaCompiti(int fino, std::int16_t lato, Regole regole, std::uint64_t& fatte) {
  std::vector<Compito> compiti;
  std::vector<std::uint16_t> percorso;
  fatte = 0;
  const CopiaCursore cursore = gendebug::SalvaCursore();
  Elenca(0, fino, lato, regole, percorso, compiti, fatte);
  gendebug::RipristinaCursore(cursore);
  return compiti;
}

Risultato EseguiCompito(const Lavori& lavori, const Compito& compito, std::uint64_t indice) {
  const UsoTabella prima = LeggiUsoTabella();
  std::int16_t lato = lavori.lato;
  const std::vector<CopiaCursore> cursori = Gioca(compito.percorso, lato, lavori.regole);
  const Lavoro lavoro =
      ContaConTabella(Rimanenti(lavori, compito), lato, lavori.regole, lavori.contamosse, lavori.tabella);
  Disfa(cursori);
  const UsoTabella dopo = LeggiUsoTabella();
  return {indice, lavoro.sequenze, lavoro.mosse_fatte, dopo - prima};
}

std::vector<Compito> DividiCompito(const Lavori& lavori, const Compito& compito, std::uint64_t& fatte) {
  std::vector<Compito> figli;
  std::int16_t lato = lavori.lato;
  const std::vector<CopiaCursore> cursori = Gioca(compito.percorso, lato, lavori.regole);
  // The generation of the path's last ply, paused at its move, is the one
  // Disfa runs to its end, not the one below that lists the moves.
  const CopiaCursore in_fondo = gendebug::SalvaCursore();
  fatte += PerOgniMossa(lato, lavori.regole, [&](std::uint16_t posto) {
    figli.push_back(compito);
    figli.back().percorso.push_back(posto);
  });
  gendebug::RipristinaCursore(in_fondo);
  Disfa(cursori);
  return figli;
}

void Aggiungi(Somma& s, const Lavori& lavori, const Risultato& r) {
  const std::size_t radice = lavori.compiti[static_cast<std::size_t>(r.compito)].radice;
  s.per_radice[radice] += r.sequenze;
  if (--s.mancanti[radice] == 0) ++s.radici_finite;
  s.mosse_fatte += r.mosse_fatte;
  s.uso += r.uso;
}

}  // namespace perft
