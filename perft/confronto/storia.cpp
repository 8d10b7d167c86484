// Replaying the walk's moves one at a time, with the castling rights read
// off the move counters before and after each.
#include "perft/confronto/storia.h"

#include "casa/arrocchi.h"
#include "casa/casa.h"
#include "fen/mosse.h"
#include "gendebug/posizione_fen.h"
#include "gendebug/scmain_dati.h"
#include "gendebug/scmove.h"
#include "perft/conteggio/conta.h"

namespace perft {

namespace {

using gendebug::VUOTO;
using gendebug::scacchiera;

// A counter of 0 is only ever held by a king or rook that has never moved,
// on its home square; an empty square reads VUOTO's, 1.
bool ConDiritto(std::size_t i) {
  const casa::Arrocco& c = casa::ARROCCHI[i];
  return gendebug::mosse[scacchiera[c.re]] == 0 && gendebug::mosse[scacchiera[c.torre]] == 0;
}

// The double step whose en passant square is casa, the pawn now beside it.
std::string PassoDi(std::int16_t casa) {
  return casa::NomeCasa(static_cast<std::int16_t>(casa ^ 0x30)) + casa::NomeCasa(static_cast<std::int16_t>(casa ^ 0x10));
}

}  // namespace

Storia Ricostruisci(std::string_view fen, const std::vector<std::string>& mosse) {
  Storia s;
  s.nota = true;
  std::int16_t lato = gendebug::CaricaFen(fen);
  for (std::size_t i = 0; i < casa::ARROCCHI.size(); ++i)
    if (!ConDiritto(i)) s.diritti[i].quando = DirittoPerso::Quando::dalla_fen;
  if (const std::int16_t casa = gendebug::EnPassantInArrivo(); casa != gendebug::NESSUNA_CASA)
    s.passi_doppi.push_back({PassoDi(casa), casa, true, mosse.size()});
  for (std::size_t n = 0; n < mosse.size(); ++n) {
    const std::string& testo = mosse[n];
    const fen::MossaScritta m = fen::LeggiMossa(testo);
    const bool presa = scacchiera[m.a] != VUOTO;
    std::array<bool, casa::ARROCCHI.size()> prima{};
    for (std::size_t i = 0; i < casa::ARROCCHI.size(); ++i) prima[i] = ConDiritto(i);
    lato = GiocaMosse(testo, lato, Regole::legali);
    for (std::size_t i = 0; i < casa::ARROCCHI.size(); ++i) {
      if (!prima[i] || ConDiritto(i)) continue;
      DirittoPerso& d = s.diritti[i];
      d.quando = DirittoPerso::Quando::con_mossa;
      d.mossa = testo;
      const casa::Arrocco& c = casa::ARROCCHI[i];
      if (m.da == c.re)
        d.come = "che ha mosso il re";
      else if (m.da == c.torre)
        d.come = "che ha mosso la torre";
      else if (presa && m.a == c.torre)
        d.come = "che ha preso la torre in " + casa::NomeCasa(c.torre);
    }
    if (const std::int16_t casa = gendebug::EnPassantInArrivo(); casa != gendebug::NESSUNA_CASA)
      s.passi_doppi.push_back({testo, casa, false, mosse.size() - n - 1});
  }
  return s;
}

}  // namespace perft
