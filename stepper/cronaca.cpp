// The game told to the console's driver: the counters carried through the
// moves played, the position written with them.
#include "stepper/cronaca.h"

#include "casa/casa.h"
#include "console/console.h"
#include "fen/contatori.h"
#include "stepper/generatore.h"
#include "stepper/posizione.h"
#include "stepper/posizione_fen.h"

namespace stepper {

namespace {

fen::Contatori contatori;

std::string Fen(std::int16_t lato) { return ScriviFen(lato, contatori.semimosse, contatori.mossa); }

// The move the generator has now made: its piece from posizioneiniziale to
// posizioneattuale.
std::string MossaFatta() { return casa::NomeCasa(posizioneiniziale) + casa::NomeCasa(posizioneattuale); }

void Annuncia(console::Fase fase, std::int16_t lato, const std::string& mossa, const std::string& fen) {
  console::Annuncia({fase, lato == NERO, mossa.c_str(), "", fen.c_str()});
}

}  // namespace

void PartitaDa(std::uint32_t semimosse, std::uint32_t mossa) { contatori = {semimosse, mossa}; }

std::string PrimaDellaMossa(std::int16_t lato) { return Fen(lato); }

std::string Giocata(std::int16_t lato, bool fatta) {
  const std::int16_t mosso = fatta ? tipo[static_cast<std::size_t>(pezzoattuale)] : TIPO_VUOTO;
  const bool azzera = mosso == PEDONE_BIANCO || mosso == PEDONE_NERO || (fatta && catturato != VUOTO);
  contatori.Dopo(azzera, lato == NERO);
  return fatta ? MossaFatta() : std::string();
}

void AnnunciaTurno(std::int16_t lato, bool fatta, const std::string& prima) {
  Annuncia(console::Fase::TURNO, lato, fatta ? MossaFatta() : std::string(), prima);
}

void AnnunciaPausa() { Annuncia(console::Fase::PAUSA, BIANCO, "", Fen(BIANCO)); }

void AnnunciaGiocata(std::int16_t lato, bool fatta) {
  const std::string giocata = Giocata(lato, fatta);
  Annuncia(console::Fase::GIOCATA, lato, giocata, Fen(static_cast<std::int16_t>(lato ^ NERO)));
}

}  // namespace stepper
