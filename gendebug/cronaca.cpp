// The game told to the console's driver: the counters carried through the
// moves played, the position written with them.
#include "gendebug/cronaca.h"

#include "console/console.h"
#include "fen/contatori.h"
#include "gendebug/posizione_fen.h"
#include "gendebug/scmain_dati.h"

namespace gendebug {

namespace {

fen::Contatori contatori;

// The position on the board with lato to move.
std::string Fen(std::int16_t lato) { return ScriviFen(lato, contatori.semimosse, contatori.mossa); }

int InGioco() {
  int quanti = 0;
  for (std::int16_t n = 0; n < VUOTO; ++n)
    if (posizione[n] != PRESO) ++quanti;
  return quanti;
}

void Annuncia(console::Fase fase, std::int16_t lato, const std::string& mossa, const std::string& battuti,
              const std::string& fen) {
  console::Annuncia({fase, lato == NERO, mossa.c_str(), battuti.c_str(), fen.c_str()});
}

}  // namespace

void PartitaDa(std::uint32_t semimosse, std::uint32_t mossa) { contatori = {semimosse, mossa}; }

Prima PrimaDellaMossa(std::int16_t lato) { return {CopiaTipi(), InGioco(), Fen(lato)}; }

std::string Giocata(std::int16_t lato, const Prima& prima) {
  const fen::MossaScritta fatta = MossaFatta(lato, prima.tipi);
  // For a castling MossaFatta names the king's squares.
  const std::int16_t mosso = prima.tipi[static_cast<std::size_t>(scacchiera[fatta.a])];
  const bool azzera = Pedone(mosso) || InGioco() < prima.in_gioco;
  contatori.Dopo(azzera, lato == NERO);
  return Notazione(fatta);
}

void AnnunciaIngresso(std::int16_t lato, const Prima& prima, const std::string& battuti) {
  Annuncia(console::Fase::INSERIMENTO, lato, "", battuti, prima.fen);
}

void AnnunciaConferma(std::int16_t lato, const Prima& prima) {
  Annuncia(console::Fase::CONFERMA, lato, Notazione(MossaFatta(lato, prima.tipi)), "", prima.fen);
}

void AnnunciaPausa() { Annuncia(console::Fase::PAUSA, BIANCO, "", "", Fen(BIANCO)); }

void AnnunciaGiocata(std::int16_t lato, const Prima& prima) {
  const std::string giocata = Giocata(lato, prima);
  Annuncia(console::Fase::GIOCATA, lato, giocata, "", Fen(Avversario(lato)));
}

}  // namespace gendebug
