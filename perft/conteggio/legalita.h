// Legality of the generator's pseudo-legal moves, read off the board while
// the move is made.  Before a generation, PreparaNodo looks at the king of the
// side to move once: is it in check, which of its pieces are pinned.  A move
// then needs the attack test only when it could expose the king: a king move
// or castling, an en passant capture, a move of a pinned piece, or any move
// while in check.  Every other move is legal without looking further.
#pragma once

#include <cstdint>

#include "gendebug/scmain_dati.h"

namespace perft {

// Whether a piece of side nemico (gendebug::BIANCO or NERO) attacks casa on the
// board as it stands.  Pieces are told by tipo, so a promoted pawn attacks as
// what it has become.
bool Attaccata(std::int16_t casa, std::int16_t nemico);

// The same test's attackers, by piece number in the side's order, at most
// MAX_ATTACCANTI of them (a side has 16 pieces); returns how many.
inline constexpr int MAX_ATTACCANTI = 16;
int Attaccanti(std::int16_t casa, std::int16_t nemico, std::int16_t (&pezzi)[MAX_ATTACCANTI]);

// A position for a legal count, with side lato to move: the side that has
// just moved cannot be in check.  Throws Errore naming its king when it is.
void ControllaReFermo(std::int16_t lato);

// An off-board square that always holds VUOTO; it stands for "no en passant
// square" in Nodo, so the fast test reads the board without a branch.
inline constexpr std::int16_t CASA_SEMPRE_VUOTA = 0x08;
inline constexpr int MAX_INCHIODATI = 8;  // one per direction from the king

// What the legality test knows about the position before a generation.
struct Nodo {
  std::int16_t re;          // the king's number, 0 or 16
  std::int16_t casa_re;     // its square
  std::int16_t nemico;      // the other side, 16 or 0
  bool scacco;              // the king is attacked
  std::int16_t enpassant;   // the square an en passant capture lands on, or CASA_SEMPRE_VUOTA
  int inchiodati;           // how many pieces are pinned to the king
  std::int16_t inchiodato[MAX_INCHIODATI];       // their numbers
  std::int16_t casa_inchiodato[MAX_INCHIODATI];  // and their squares
};

// Fills nodo for side lato (0 or 16) to move, with enpassant the square the
// generation will hand over (gendebug::NESSUNA_CASA for none).  The side's
// king must be on the board.
void PreparaNodo(Nodo& nodo, std::int16_t lato, std::int16_t enpassant);

// Why the move now made is illegal, when it is.
enum class Illegalita : std::uint8_t {
  nessuna,               // legal
  re_sotto_scacco,       // the mover's king is attacked where it stands
  arrocco_dallo_scacco,  // a castling with the king in check
  arrocco_attraverso,    // a castling over an attacked square
  arrocco_verso,         // a castling onto an attacked square
  enpassant_traversa,    // an en passant capture that opens the king's rank
};

// The full test for the move now made: the king not attacked where it stands;
// for a castling also not in check before and not attacked on the square it
// passed over.
Illegalita Verifica(const Nodo& nodo);
bool LegaleConVerifica(const Nodo& nodo);

// Verifica, with the en passant capture whose two pawns leave the king's rank
// open to a rook or queen told apart from any other that leaves the king in
// check.  Not for the counting walk: it looks further than legality needs.
Illegalita PercheIllegale(const Nodo& nodo);

// The move now made (by the generation that nodo was prepared for) leaves the
// mover's king unattacked and, if it is a castling, did not castle out of or
// through check.
inline bool Legale(const Nodo& nodo) {
  using gendebug::posizione;
  using gendebug::scacchiera;
  if (nodo.scacco || posizione[nodo.re] != nodo.casa_re || scacchiera[nodo.enpassant] != gendebug::VUOTO)
    return LegaleConVerifica(nodo);
  for (int i = 0; i < nodo.inchiodati; ++i)
    if (posizione[nodo.inchiodato[i]] != nodo.casa_inchiodato[i]) return LegaleConVerifica(nodo);
  return true;
}

}  // namespace perft
