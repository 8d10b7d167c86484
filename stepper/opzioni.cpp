// The stepper's command line.
#include "stepper/opzioni.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include "fen/citato.h"
#include "fen/fen.h"
#include "fen/mosse.h"
#include "stepper/cronaca.h"
#include "stepper/generatore.h"
#include "stepper/posizione.h"
#include "stepper/posizione_fen.h"

namespace stepper {

namespace {

// Turns command-line text into a position from which the stepper can go on. Riponi or Carica first
// puts a position in place, starts its counters and returns the side to move; GiocaMossa then
// plays one written move for that side and returns the side for the next. They share the global
// board and generator state, so each move is searched for on the board its predecessor left.
constexpr char NOME[] = "stepper";

constexpr std::string_view AIUTO =
    "uso: stepper [--fen FEN] [--mosse MOSSE]\n"
    "     stepper --help | --version\n"
    "\n"
    "Prototipo del generatore di mosse: per il lato che muove mostra la prima\n"
    "mossa generata, già eseguita sulla scacchiera, con la tabella dei pezzi e\n"
    "lo stato del generatore. Mosse normali e catture soltanto: niente arrocco,\n"
    "presa en passant, promozione o materiale.\n"
    "\n"
    "  --fen FEN      parte dalla posizione FEN (sei campi, o i primi quattro)\n"
    "                 invece che da quella iniziale; con il Nero al tratto il\n"
    "                 primo turno è del Nero. Arrocchi e casa en passant sono\n"
    "                 accettati e non cambiano nulla; il re del lato che non ha\n"
    "                 il tratto può stare sotto scacco: qui un re si può catturare.\n"
    "  --mosse MOSSE  gioca le MOSSE, separate da spazi, prima della prima\n"
    "                 schermata, come e2e4; vale ogni mossa che il generatore\n"
    "                 produce, anche la cattura di un re. Un pedone che arriva\n"
    "                 in fondo resta pedone: la mossa è a7a8, senza lettera.\n"
    "  --help         mostra questo aiuto\n"
    "  --version      mostra la versione\n"
    "\n"
    "Tasti:\n"
    "  SPAZIO         ritira la mossa mostrata e mostra la seguente; dopo\n"
    "                 l'ultima torna alla prima\n"
    "  m              (minuscola) gioca la mossa mostrata\n"
    "  ESC            alla pausa \"ESCAPE PER FINIRE\": termina; gli altri tasti\n"
    "                 proseguono\n"
    "  Ctrl-\\         termina subito, con stato 131\n"
    "  altri tasti    ridisegnano lo schermo\n";

void Aiuto(std::ostream& uscita) { uscita << AIUTO; }

std::int16_t Riponi() {
  RiponiScacchiera();
  PartitaDa(0, 1);
  return BIANCO;
}

// The FEN's position, and its counters for the game that starts there.
std::int16_t Carica(std::string_view testo) {
  const fen::Descrizione descrizione = fen::Leggi(testo);
  const std::int16_t lato = ScriviPosizione(descrizione);
  // Comes after ScriviPosizione because the game is counted from the position already in place.
  PartitaDa(descrizione.semimosse, descrizione.mossa);
  return lato;
}

// One move of --mosse: the generator must make it.
std::int16_t GiocaMossa(std::string_view testo, std::int16_t lato) {
  const fen::MossaScritta mossa = fen::LeggiMossa(testo);
  const std::string nome = "mossa " + fen::Citato(testo) + " ";
  // The hint keeps the first four characters, so a7a8q is answered with a7a8.
  if (mossa.promozione != 0)
    throw std::runtime_error(nome + "non valida: lo stepper non ha promozioni, la mossa si scrive " +
                             fen::Citato(testo.substr(0, 4)));
  // The walk starts one above the side's highest piece number: 0 + 16 = 16 for White, 16 + 16 = 32
  // for Black. Each ProssimaMossa takes back the move before it, so one candidate at a time stands
  // on the board.
  for (std::int16_t r = PrimaMossa(static_cast<std::int16_t>(lato + PEZZI_PER_PARTE)); r != ESAURITO;
       r = ProssimaMossa()) {
    if (posizioneiniziale == mossa.da && posizioneattuale == mossa.a) {
      // Returning without another ProssimaMossa is what leaves the move made.
      Giocata(lato, true);
      // Flips the side: 0 ^ 16 = 16, 16 ^ 16 = 0.
      return static_cast<std::int16_t>(lato ^ NERO);
    }
  }
  // Reached only after ESAURITO, so the board is back as it was before the search.
  throw std::runtime_error(nome + "impossibile: il generatore non la produce per " +
                           (lato == BIANCO ? "il Bianco" : "il Nero"));
}

}  // namespace

const opzioni::Programma programma = {NOME, Aiuto, Riponi, Carica, GiocaMossa};

}  // namespace stepper
