// The debugger's command line.
#include "gendebug/opzioni.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include "fen/fen.h"
#include "fen/mosse.h"
#include "gendebug/cronaca.h"
#include "gendebug/notazione.h"
#include "gendebug/posizione_fen.h"
#include "gendebug/scinit.h"
#include "gendebug/scmain_dati.h"
#include "gendebug/testi.h"
#include "opzioni/opzioni.h"

namespace gendebug {

namespace {

// The usage, in three pieces around the program's name.
constexpr std::string_view AIUTO[] = {
    "uso: ", " [--fen FEN] [--mosse MOSSE]\n"
    "     ", " --help | --version\n"
    "\n"
    "Debugger passo per passo di un generatore di mosse di scacchi: Bianco e Nero\n"
    "muovono a turno; il programma fa girare il generatore del lato che muove\n"
    "finché il suo cursore non mostra la mossa scritta, e chiede conferma.\n"
    "\n"
    "  --fen FEN      parte dalla posizione FEN (sei campi, o i primi quattro)\n"
    "                 invece che da quella iniziale; con il Nero al tratto il\n"
    "                 primo turno è del Nero. Il re del lato che non ha il tratto\n"
    "                 può stare sotto scacco: qui un re si può catturare.\n"
    "  --mosse MOSSE  gioca le MOSSE, separate da spazi, prima della prima\n"
    "                 schermata: e2e4; l'arrocco come mossa del re, e1g1; la\n"
    "                 promozione con la lettera del pezzo, a7a8n. Vale ogni mossa\n"
    "                 che il generatore produce, anche la cattura di un re.\n"
    "  --help         mostra questo aiuto\n"
    "  --version      mostra la versione\n"
    "\n"
    "Tasti:\n"
    "  a-h, 1-8       all'inserimento: colonna e traversa di partenza e di arrivo\n"
    "                 (E2 E4; l'arrocco con la casa del re e poi quella della\n"
    "                 torre, E1 H1); un tasto funzione o freccia arriva come 0 e\n"
    "                 un secondo codice, preso come un tasto scritto\n"
    "  INVIO          alla conferma: gioca la mossa mostrata\n"
    "  SPAZIO         alla conferma: mostra la mossa seguente del generatore\n"
    "  altri tasti    alla conferma: ricomincia l'inserimento\n"
    "  ESC            alla pausa \"ESCAPE PER FINIRE\": termina; gli altri tasti\n"
    "                 proseguono\n"
    "  Ctrl-\\         termina subito, con stato 131: anche dal turno di un lato\n"
    "                 che non ha alcuna mossa\n"};

void Aiuto(std::ostream& uscita) {
  // The name goes in twice, once for each of the two usage lines, because AIUTO is cut exactly
  // where it belongs.
  uscita << AIUTO[0] << nomeprogramma << AIUTO[1] << nomeprogramma << AIUTO[2];
}

// Sets up the standard start: the board first, then the counters a FEN would give as "0 1".
// Returns the side to move, as Carica and GiocaMossa do.
std::int16_t Riponi() {
  RiponiScacchiera();
  PartitaDa(0, 1);
  return BIANCO;
}

// The FEN's position, and its counters for the game that starts there.
std::int16_t Carica(std::string_view testo) {
  // Parsing comes first, so a FEN that is not valid throws before the position or the counters
  // change.
  const fen::Descrizione descrizione = fen::Leggi(testo);
  // ScriviPosizione returns the side to move, BIANCO or NERO, which becomes this function's
  // result.
  const std::int16_t lato = ScriviPosizione(descrizione);
  PartitaDa(descrizione.semimosse, descrizione.mossa);
  return lato;
}

// One move of --mosse: the generator's cursor must show it.
std::int16_t GiocaMossa(std::string_view testo, std::int16_t lato) {
  // Taken before the search, because a successful CercaMossa leaves the board already changed.
  const Prima prima = PrimaDellaMossa(lato);
  // Finding the move is also what plays it. For "e2e4" with lato 0, the generation runs until the
  // cursor shows pawn 12 gone from e2 to e4, and stops there.
  const Ricerca esito = CercaMossa(fen::LeggiMossa(testo), lato);
  // On failure the generation has run out, so no move of it stays on the board, and the exception
  // skips Giocata.
  if (esito != Ricerca::trovata) throw std::runtime_error(MossaNonTrovata(testo, esito, lato));
  Giocata(lato, prima);
  // The result is the lato for the next written move: 0 gives 16, and 16 gives 0.
  return Avversario(lato);
}

}  // namespace

// The three position functions share one convention, returning the side to move, so a result from
// Riponi or Carica can serve as the lato of the first GiocaMossa.
const opzioni::Programma programma = {nomeprogramma, Aiuto, Riponi, Carica, GiocaMossa};

}  // namespace gendebug
