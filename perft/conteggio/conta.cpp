// The perft walk over the generator, the split by first move, and playing a
// list of moves.
#include "perft/conteggio/conta.h"

#include <algorithm>

#include "fen/citato.h"
#include "fen/mosse.h"
#include "fen/parole.h"
#include "gendebug/cursore.h"
#include "gendebug/generazione.h"
#include "gendebug/notazione.h"
#include "gendebug/scmain_dati.h"
#include "gendebug/scmove.h"
#include "perft/conteggio/cammino.h"
#include "perft/conteggio/errore.h"
#include "perft/conteggio/legalita.h"

namespace perft {

using gendebug::Avversario;
using gendebug::CopiaCursore;
using gendebug::ESAURITO;
using gendebug::EnPassantInArrivo;
using gendebug::Primopezzo;
using gendebug::VUOTO;

namespace {

// Counts move sequences while the generator makes each move on the board and takes it back at its
// next call. Cammina goes down until one ply is left, which UltimoPly counts without descending.
// Conta and ContaLavoro save the cursor before the walk and restore it after, so Dividi can count
// below a first move while its own generation stays open. GiocaMosse instead leaves each move
// made, and the next is searched for from there.
template <bool legali, bool contamosse>
inline Lavoro UltimoPly(std::int16_t lato) {
  Nodo nodo;
  // Read before PrimaMossa, which takes over the en passant square.
  if constexpr (legali) PreparaNodo(nodo, lato, EnPassantInArrivo());
  gendebug::pezzobase = lato;
  Lavoro lavoro{0, 0};
  if (legali && !nodo.scacco && nodo.inchiodati == 0) {
    // The common last ply: only a king move or an en passant capture needs
    // the attack test.  What the test reads stays in registers.
    const std::int16_t re = nodo.re;
    const std::int16_t casa_re = nodo.casa_re;
    const std::int16_t enpassant = nodo.enpassant;
    for (std::int16_t r = gendebug::PrimaMossa(Primopezzo(lato)); r != ESAURITO; r = gendebug::ProssimaMossa()) {
      // Counted ahead of the legality test, so moves then rejected are included.
      if constexpr (contamosse) ++lavoro.mosse_fatte;
      // King still on casa_re and en passant square still empty: the move is neither special case
      // and counts untested. Another piece landing on that square merely takes the slower test.
      if ((gendebug::posizione[re] == casa_re && gendebug::scacchiera[enpassant] == VUOTO) ||
          LegaleConVerifica(nodo))
        ++lavoro.sequenze;
    }
    return lavoro;
  }
  // With legali, the side is in check or has a pinned piece here, so every move is tested.
  for (std::int16_t r = gendebug::PrimaMossa(Primopezzo(lato)); r != ESAURITO; r = gendebug::ProssimaMossa()) {
    if constexpr (contamosse) ++lavoro.mosse_fatte;
    if (!legali || Legale(nodo)) ++lavoro.sequenze;
  }
  return lavoro;
}

template <bool legali, bool contamosse>
Lavoro Cammina(int profondita, std::int16_t lato) {
  // The recursion stops only here, so profondita must be 1 or more on entry.
  if (profondita == 1) return UltimoPly<legali, contamosse>(lato);
  Nodo nodo;
  if constexpr (legali)
    PreparaNodo(nodo, lato, EnPassantInArrivo());
  else
    nodo = Nodo{};  // not read without legali
  gendebug::pezzobase = lato;
  Lavoro lavoro{0, 0};
  PerOgniMossaSotto<legali, contamosse>(nodo, lato, lavoro, [&](const CopiaCursore&) {
    return Cammina<legali, contamosse>(profondita - 1, Avversario(lato));
  });
  return lavoro;
}

}  // namespace

template <bool legali, bool contamosse>
Lavoro ContaUltimoPly(std::int16_t lato) {
  return UltimoPly<legali, contamosse>(lato);
}
// The header declares these four extern, so other files link to the instantiations made here.
template Lavoro ContaUltimoPly<true, true>(std::int16_t lato);
template Lavoro ContaUltimoPly<true, false>(std::int16_t lato);
template Lavoro ContaUltimoPly<false, true>(std::int16_t lato);
template Lavoro ContaUltimoPly<false, false>(std::int16_t lato);

namespace {

std::uint64_t ContaSotto(int profondita, std::int16_t lato, Regole regole) {
  // The empty sequence counts as one: Dividi at depth 1 gets 1 for each move.
  if (profondita == 0) return 1;
  const CopiaCursore cursore = gendebug::SalvaCursore();
  const std::uint64_t n = regole == Regole::legali ? Cammina<true, false>(profondita, lato).sequenze
                                                   : Cammina<false, false>(profondita, lato).sequenze;
  gendebug::RipristinaCursore(cursore);
  return n;
}

// Runs the generation to its end so that nothing of it stays on the board.
void Abbandona() {
  gendebug::FinisciGenerazione();
  gendebug::RipristinaEnPassant();
}

// The node is prepared before the search, while the board still shows the position that the move
// starts from. Text that cannot be read throws before that.
void GiocaMossa(std::string_view testo, std::int16_t lato, Regole regole) {
  const fen::MossaScritta mossa = fen::LeggiMossa(testo);
  Nodo nodo{};
  if (regole == Regole::legali) PreparaNodo(nodo, lato, EnPassantInArrivo());
  const gendebug::Ricerca esito = gendebug::CercaMossa(mossa, lato);
  if (esito != gendebug::Ricerca::trovata) throw Errore(gendebug::MossaNonTrovata(testo, esito, lato));
  // Legale judges the move already made, so a rejected one must be taken back before the throw.
  if (regole == Regole::legali && !Legale(nodo)) {
    Abbandona();
    throw Errore("mossa " + fen::Citato(testo) +
                 " illegale: lascia il re sotto scacco o arrocca dallo scacco o attraverso una casa attaccata");
  }
  // Left on the board: played.
}

}  // namespace

std::uint64_t Conta(int profondita, std::int16_t lato, Regole regole) {
  return ContaSotto(profondita, lato, regole);
}

std::uint64_t StimaFoglie(int profondita, std::int16_t lato) {
  if (profondita <= 2) return Conta(profondita, lato, Regole::legali);
  const std::uint64_t primo = Conta(1, lato, Regole::legali);
  const std::uint64_t secondo = Conta(2, lato, Regole::legali);
  // No legal first move means no sequences, and the division below would have a zero divisor.
  if (primo == 0) return 0;
  const double crescita = static_cast<double>(secondo) / static_cast<double>(primo);
  double stima = static_cast<double>(secondo);
  // With 20 first moves and 400 sequences of two, growth is 20; depth 4 multiplies twice, giving
  // 400 * 20 * 20 = 160000.
  for (int d = 2; d < profondita; ++d) stima *= crescita;
  constexpr double MASSIMA = 1e18;  // far above any count that ends, and within 64 bits
  // Capped before the cast, since converting a double beyond the range of 64 bits is undefined.
  return static_cast<std::uint64_t>(std::min(stima, MASSIMA));
}

Lavoro ContaLavoro(int profondita, std::int16_t lato) {
  const CopiaCursore cursore = gendebug::SalvaCursore();
  const Lavoro lavoro = Cammina<true, true>(profondita, lato);
  gendebug::RipristinaCursore(cursore);
  return lavoro;
}

Lavoro ContaLavoro(int profondita, std::int16_t lato, Regole regole, bool contamosse) {
  if (profondita == 0) return {1, 0};
  const CopiaCursore cursore = gendebug::SalvaCursore();
  Lavoro lavoro{0, 0};
  if (regole == Regole::legali)
    lavoro = contamosse ? Cammina<true, true>(profondita, lato) : Cammina<true, false>(profondita, lato);
  else
    lavoro = contamosse ? Cammina<false, true>(profondita, lato) : Cammina<false, false>(profondita, lato);
  gendebug::RipristinaCursore(cursore);
  return lavoro;
}

std::vector<Ramo> Dividi(int profondita, std::int16_t lato, Regole regole, const RamoPronto& pronto) {
  std::vector<Ramo> rami;
  Nodo nodo{};
  const bool legali = regole == Regole::legali;
  if (legali) PreparaNodo(nodo, lato, EnPassantInArrivo());
  // Copied before any move is made, so the notation can compare a piece's type with its earlier
  // one.
  const gendebug::Tipi tipo_prima = gendebug::CopiaTipi();
  gendebug::pezzobase = lato;
  for (std::int16_t r = gendebug::PrimaMossa(Primopezzo(lato)); r != ESAURITO; r = gendebug::ProssimaMossa()) {
    if (legali && !Legale(nodo)) continue;
    rami.push_back({gendebug::Notazione(gendebug::MossaFatta(lato, tipo_prima)),
                    ContaSotto(profondita - 1, Avversario(lato), regole)});
    if (!pronto) continue;
    try {
      // The reference points into rami, where a later push_back may move the elements: a callback
      // that keeps the line must copy it.
      pronto(rami.back());
    } catch (...) {
      // The first move is still on the board here, so the generation is run out before the
      // exception goes on.
      Abbandona();
      throw;
    }
  }
  gendebug::RipristinaEnPassant();
  return rami;
}

std::int16_t GiocaMosse(std::string_view mosse, std::int16_t lato, Regole regole) {
  // Sides alternate from one move to the next. If a move throws, those before it stay played.
  for (const std::string_view mossa : fen::Parole(mosse)) {
    GiocaMossa(mossa, lato, regole);
    lato = Avversario(lato);
  }
  return lato;
}

}  // namespace perft
