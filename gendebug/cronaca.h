// The game as the debugger tells it to its console's driver: where it waits
// for a key, each move it plays in coordinate notation, and the position as
// a FEN, with the two counters that the position model does not hold carried
// from the start through every move played.
#pragma once

#include <cstdint>
#include <string>

#include "gendebug/notazione.h"

namespace gendebug {

// The game starts from the position in place, with these counters: the
// FEN's, or 0 and 1 at the starting position.
void PartitaDa(std::uint32_t semimosse, std::uint32_t mossa);

// A side's position before its generation, which a move it plays is read
// against: the types (a pawn whose type has changed is promoting), the pieces
// in play (one fewer after a capture), and the position as a FEN.
struct Prima {
  Tipi tipi;
  int in_gioco;
  std::string fen;
};
Prima PrimaDellaMossa(std::int16_t lato);

// lato's move now made on the board is played: the halfmove counter starts
// again after a pawn's move or a capture, the fullmove number goes on after
// Black's.  Returns the move in coordinate notation.
std::string Giocata(std::int16_t lato, const Prima& prima);

// The announcements (console::Annuncia).  At the entry, before each key, with
// the keys taken so far; at the confirmation, with the move now made; at the
// pause after Black's move.
void AnnunciaIngresso(std::int16_t lato, const Prima& prima, const std::string& battuti);
void AnnunciaConferma(std::int16_t lato, const Prima& prima);
void AnnunciaPausa();
// Giocata, then the move and the position after it told.
void AnnunciaGiocata(std::int16_t lato, const Prima& prima);

}  // namespace gendebug
