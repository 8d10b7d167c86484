// The attack test on the 0x88 board and the pins of the king, by walking the
// rays out from the attacked square.
#include "perft/legalita.h"

namespace perft {

using gendebug::ALFIERE;
using gendebug::CAVALLO;
using gendebug::DONNA;
using gendebug::NERO;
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
constexpr int RETTE = Bit(TORRE) | Bit(DONNA);      // attack along ranks and files
constexpr int DIAGONALI = Bit(ALFIERE) | Bit(DONNA);  // attack along diagonals

struct Direzione {
  std::int16_t delta;
  int tipi;  // the sliding types that attack along it
};
constexpr Direzione direzioni[8] = {
    {16, RETTE},     {-16, RETTE},    {1, RETTE},       {-1, RETTE},
    {15, DIAGONALI}, {17, DIAGONALI}, {-15, DIAGONALI}, {-17, DIAGONALI},
};
constexpr std::int16_t deltacavallo[8] = {31, 33, 14, 18, -31, -33, -14, -18};
constexpr std::int16_t deltare[8] = {16, -16, 1, -1, 15, 17, -15, -17};

constexpr bool Fuori(int casa) { return (casa & 0x88) != 0; }

// The piece number p belongs to side lato (VUOTO belongs to neither).
constexpr bool DelLato(std::int16_t p, std::int16_t lato) { return (p & 0x30) == lato; }

// A piece of nemico of a type in tipi on the square reached from casa
// one step of delta away.
bool Salto(std::int16_t casa, std::int16_t delta, std::int16_t nemico, std::int16_t t) {
  const int bersaglio = casa + delta;
  if (Fuori(bersaglio)) return false;
  const std::int16_t p = scacchiera[bersaglio];
  return DelLato(p, nemico) && tipo[p] == t;
}

// The first piece along the ray from casa, or VUOTO at the edge; its square in dove.
std::int16_t Primo(int casa, std::int16_t delta, int& dove) {
  for (int t = casa + delta; !Fuori(t); t += delta) {
    const std::int16_t p = scacchiera[t];
    if (p != VUOTO) {
      dove = t;
      return p;
    }
  }
  return VUOTO;
}

bool Cavalcatore(std::int16_t p, std::int16_t nemico, int tipi) {
  return DelLato(p, nemico) && (Bit(tipo[p]) & tipi) != 0;
}

}  // namespace

bool Attaccata(std::int16_t casa, std::int16_t nemico) {
  // A pawn attacks diagonally forwards: a Black one from above, a White one from below.
  if (nemico == NERO) {
    if (Salto(casa, 15, nemico, PEDONE_NERO) || Salto(casa, 17, nemico, PEDONE_NERO)) return true;
  } else {
    if (Salto(casa, -15, nemico, PEDONE_BIANCO) || Salto(casa, -17, nemico, PEDONE_BIANCO)) return true;
  }
  for (const std::int16_t d : deltacavallo)
    if (Salto(casa, d, nemico, CAVALLO)) return true;
  for (const std::int16_t d : deltare)
    if (Salto(casa, d, nemico, RE)) return true;
  for (const Direzione& d : direzioni) {
    int dove = 0;
    if (Cavalcatore(Primo(casa, d.delta, dove), nemico, d.tipi)) return true;
  }
  return false;
}

void PreparaNodo(Nodo& nodo, std::int16_t lato, std::int16_t enpassant) {
  nodo.re = lato;
  nodo.casa_re = gendebug::posizione[lato];
  nodo.nemico = static_cast<std::int16_t>(lato ^ NERO);
  nodo.scacco = Attaccata(nodo.casa_re, nodo.nemico);
  nodo.enpassant = enpassant == NESSUNA_CASA ? CASA_SEMPRE_VUOTA : enpassant;
  nodo.inchiodati = 0;
  // A piece of the own side is pinned when the next piece behind it, seen
  // from the king, is an enemy slider that attacks along that line.
  for (const Direzione& d : direzioni) {
    int dove = 0;
    const std::int16_t primo = Primo(nodo.casa_re, d.delta, dove);
    if (!DelLato(primo, lato)) continue;
    int oltre = 0;
    if (Cavalcatore(Primo(dove, d.delta, oltre), nodo.nemico, d.tipi)) {
      nodo.inchiodato[nodo.inchiodati] = primo;
      nodo.casa_inchiodato[nodo.inchiodati] = static_cast<std::int16_t>(dove);
      ++nodo.inchiodati;
    }
  }
}

bool LegaleConVerifica(const Nodo& nodo) {
  const std::int16_t casa = gendebug::posizione[nodo.re];
  const int passo = casa - nodo.casa_re;
  // Only a castling moves the king two files along its rank.
  if (passo == 2 || passo == -2) {
    if (nodo.scacco) return false;
    if (Attaccata(static_cast<std::int16_t>(nodo.casa_re + passo / 2), nodo.nemico)) return false;
  }
  return !Attaccata(casa, nodo.nemico);
}

}  // namespace perft
