// The attack test on the 0x88 board and the pins of the king: the enemy's
// pieces are looked at one by one through a table of square differences.
#include "perft/conteggio/legalita.h"

#include <array>
#include <cstddef>
#include <string>

#include "casa/casa.h"
#include "perft/conteggio/errore.h"

namespace perft {

using gendebug::ALFIERE;
using gendebug::CAVALLO;
using gendebug::DONNA;
using gendebug::NESSUNA_CASA;
using gendebug::PEDONE_BIANCO;
using gendebug::PEDONE_NERO;
using gendebug::RE;
using gendebug::TORRE;
using gendebug::VUOTO;
using gendebug::scacchiera;
using gendebug::tipo;

namespace {

constexpr int Bit(std::int16_t t) { return 1 << t; }
constexpr int RETTE = Bit(TORRE) | Bit(DONNA);        // attack along ranks and files
constexpr int DIAGONALI = Bit(ALFIERE) | Bit(DONNA);  // attack along diagonals
constexpr int SCIVOLANTI = Bit(TORRE) | Bit(ALFIERE) | Bit(DONNA);

struct Direzione {
  std::int16_t delta;
  int tipi;  // the sliding types that attack along it
};
constexpr Direzione direzioni[8] = {
    {16, RETTE},     {-16, RETTE},    {1, RETTE},       {-1, RETTE},
    {15, DIAGONALI}, {17, DIAGONALI}, {-15, DIAGONALI}, {-17, DIAGONALI},
};
constexpr std::int16_t deltacavallo[8] = {31, 33, 14, 18, -31, -33, -14, -18};

// On the 0x88 board the difference of two squares tells whether they share a
// line, in which direction, and how a piece could go from one to the other.
// Indexed by target - origin + ORIGINE.
struct Linea {
  std::int16_t passo;  // the step from origin towards target, 0 if no line
  int tipi;            // the types that attack target from origin, board empty
};
constexpr int ORIGINE = 0x77;
constexpr int DIFFERENZE = 2 * ORIGINE + 1;

// The table entry of the difference target - origin.
constexpr std::size_t Indice(int differenza) {
  const int i = differenza + ORIGINE;
  return static_cast<std::size_t>(i);
}

constexpr std::array<Linea, DIFFERENZE> CostruisciLinee() {
  std::array<Linea, DIFFERENZE> linee{};
  for (const Direzione& d : direzioni) {
    for (int distanza = 1; distanza < 8; ++distanza) {
      Linea& l = linee[Indice(d.delta * distanza)];
      l.passo = d.delta;
      l.tipi |= d.tipi | (distanza == 1 ? Bit(RE) : 0);
    }
  }
  for (const std::int16_t d : deltacavallo) linee[Indice(d)].tipi |= Bit(CAVALLO);
  // A White pawn takes one rank up, a Black one one rank down.
  for (const int d : {15, 17}) {
    linee[Indice(d)].tipi |= Bit(PEDONE_BIANCO);
    linee[Indice(-d)].tipi |= Bit(PEDONE_NERO);
  }
  return linee;
}
constexpr std::array<Linea, DIFFERENZE> linee = CostruisciLinee();

constexpr const Linea& Tra(int origine, int bersaglio) { return linee[Indice(bersaglio - origine)]; }


// The piece number p belongs to side lato (VUOTO belongs to neither).
constexpr bool DelLato(std::int16_t p, std::int16_t lato) { return (p & 0x30) == lato; }

// How many pieces stand strictly between da and a, which share a line with
// step passo; stops counting at 2.  The last one found goes in primo, dove.
int Ostacoli(int da, int a, int passo, std::int16_t& primo, int& dove) {
  int n = 0;
  for (int casa = da + passo; casa != a; casa += passo) {
    const std::int16_t p = scacchiera[casa];
    if (p == VUOTO) continue;
    primo = p;
    dove = casa;
    if (++n == 2) break;
  }
  return n;
}

// Every live piece of nemico whose type could reach casa from where it
// stands; a slider also needs the squares between empty.  Each attacker is
// handed to trovato, which says whether to stop there.
template <typename Trovato>
bool CercaAttaccanti(std::int16_t casa, std::int16_t nemico, Trovato trovato) {
  for (std::int16_t n = nemico; n < gendebug::Primopezzo(nemico); ++n) {
    const std::int16_t da = gendebug::posizione[n];
    if (da == gendebug::PRESO) continue;
    const std::int16_t t = tipo[n];
    const Linea& l = Tra(da, casa);
    if ((l.tipi & Bit(t)) == 0) continue;
    std::int16_t primo = VUOTO;
    int dove = 0;
    if (((Bit(t) & SCIVOLANTI) == 0 || Ostacoli(da, casa, l.passo, primo, dove) == 0) && trovato(n)) return true;
  }
  return false;
}

}  // namespace

bool Attaccata(std::int16_t casa, std::int16_t nemico) {
  return CercaAttaccanti(casa, nemico, [](std::int16_t /*pezzo*/) { return true; });
}

int Attaccanti(std::int16_t casa, std::int16_t nemico, std::int16_t (&pezzi)[MAX_ATTACCANTI]) {
  int n = 0;
  CercaAttaccanti(casa, nemico, [&](std::int16_t pezzo) {
    pezzi[n++] = pezzo;
    return n == MAX_ATTACCANTI;
  });
  return n;
}

void ControllaReFermo(std::int16_t lato) {
  const std::int16_t fermo = gendebug::Avversario(lato);
  if (Attaccata(gendebug::posizione[fermo], lato))
    throw Errore(std::string("posizione impossibile: il re ") + (fermo == gendebug::BIANCO ? "bianco" : "nero") +
                 " è sotto scacco ma non ha il tratto");
}

// The same walk over the enemy's pieces: an attacker with nothing between
// gives check; a slider with one piece of the own side between pins it.
void PreparaNodo(Nodo& nodo, std::int16_t lato, std::int16_t enpassant) {
  const std::int16_t re = gendebug::posizione[lato];
  const std::int16_t nemico = gendebug::Avversario(lato);
  nodo.re = lato;
  nodo.casa_re = re;
  nodo.nemico = nemico;
  nodo.scacco = false;
  nodo.enpassant = enpassant == NESSUNA_CASA ? CASA_SEMPRE_VUOTA : enpassant;
  nodo.inchiodati = 0;
  for (std::int16_t n = nemico; n < gendebug::Primopezzo(nemico); ++n) {
    const std::int16_t da = gendebug::posizione[n];
    if (da == gendebug::PRESO) continue;
    const std::int16_t t = tipo[n];
    const Linea& l = Tra(da, re);
    if ((l.tipi & Bit(t)) == 0) continue;
    if ((Bit(t) & SCIVOLANTI) == 0) {
      nodo.scacco = true;
      continue;
    }
    std::int16_t primo = VUOTO;
    int dove = 0;
    const int ostacoli = Ostacoli(da, re, l.passo, primo, dove);
    if (ostacoli == 0) {
      nodo.scacco = true;
    } else if (ostacoli == 1 && DelLato(primo, lato)) {
      nodo.inchiodato[nodo.inchiodati] = primo;
      nodo.casa_inchiodato[nodo.inchiodati] = static_cast<std::int16_t>(dove);
      ++nodo.inchiodati;
    }
  }
}

Illegalita Verifica(const Nodo& nodo) {
  const std::int16_t casa = gendebug::posizione[nodo.re];
  const int passo = casa - nodo.casa_re;
  // Only a castling moves the king two files along its rank.
  if (passo == 2 || passo == -2) {
    if (nodo.scacco) return Illegalita::arrocco_dallo_scacco;
    if (Attaccata(static_cast<std::int16_t>(nodo.casa_re + passo / 2), nodo.nemico))
      return Illegalita::arrocco_attraverso;
    return Attaccata(casa, nodo.nemico) ? Illegalita::arrocco_verso : Illegalita::nessuna;
  }
  return Attaccata(casa, nodo.nemico) ? Illegalita::re_sotto_scacco : Illegalita::nessuna;
}

bool LegaleConVerifica(const Nodo& nodo) { return Verifica(nodo) == Illegalita::nessuna; }

// A pawn on the en passant square took the pawn beside it: both have left the
// rank they stood on.  If that is the king's rank and the first piece along
// it, on either side of the king, is an enemy rook or queen, the capture
// opened the rank (the king was not in check before it).
Illegalita PercheIllegale(const Nodo& nodo) {
  const Illegalita perche = Verifica(nodo);
  const std::int16_t arrivo = nodo.enpassant;
  const std::int16_t pedone = scacchiera[arrivo];
  if (perche != Illegalita::re_sotto_scacco || nodo.scacco || pedone == VUOTO || !gendebug::Pedone(tipo[pedone]))
    return perche;
  // The taken pawn stood one rank behind the square the taker landed on.
  const int traversa_prese = casa::Traversa(arrivo) + (tipo[pedone] == PEDONE_BIANCO ? -1 : 1);
  const std::int16_t re = gendebug::posizione[nodo.re];
  if (casa::Traversa(re) != traversa_prese) return perche;
  for (const int passo : {1, -1}) {
    for (auto dove = static_cast<std::int16_t>(re + passo); !casa::FuoriScacchiera(dove);
         dove = static_cast<std::int16_t>(dove + passo)) {
      const std::int16_t p = scacchiera[dove];
      if (p == VUOTO) continue;
      if (DelLato(p, nodo.nemico) && (tipo[p] == TORRE || tipo[p] == DONNA)) return Illegalita::enpassant_traversa;
      break;
    }
  }
  return perche;
}

}  // namespace perft
