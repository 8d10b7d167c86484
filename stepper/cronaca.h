// The game as the stepper tells it to its console's driver: where it waits
// for a key, each move it plays in coordinate notation, and the position as
// a FEN, with the two counters that the position model does not hold carried
// from the start through every move played.
#pragma once

#include <cstdint>
#include <string>

namespace stepper {

// The game starts from the position in place, with these counters: the
// FEN's, or 0 and 1 at the starting position.
void PartitaDa(std::uint32_t semimosse, std::uint32_t mossa);

// A side's position before its generation, as a FEN.
std::string PrimaDellaMossa(std::int16_t lato);

// lato's turn ends: with the move now made when fatta, with none when the
// side has none.  The halfmove counter starts again after a pawn's move or a
// capture, the fullmove number goes on after Black's.  Returns the move in
// coordinate notation, "" when there is none.
std::string Giocata(std::int16_t lato, bool fatta);

// The announcements (console::Annuncia).  At the turn, before each key, with
// the move now made when fatta, and `prima`, the position the side moves
// from; at the pause after Black's turn.
void AnnunciaTurno(std::int16_t lato, bool fatta, const std::string& prima);
void AnnunciaPausa();
// Giocata, then the move and the position after it told.
void AnnunciaGiocata(std::int16_t lato, bool fatta);

}  // namespace stepper
