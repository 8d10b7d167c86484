// Folding: the moves played go into the address's `mosse`, and its `tasti`
// keep only the keys since the last point where a start from the position
// with those moves gives the same screen as the keys themselves.  The
// programs tell where they wait for a key and each move they play
// (console::Annuncia); at every wait for keys the page hands over what was
// told since the wait before, the last of it being where the program waits
// now.  The points are:
//
// - gendebug and gendebug-b: Black's entry, nothing typed, told right after
//   White's move (a start with the moves stands there), and White's entry,
//   nothing typed, told alone after the pause (the key that left it and no
//   other); not at the pause itself, where a start with the moves goes
//   straight on to White's entry, and not after an aborted entry or a move
//   not found, whose panel shows a generation run to its end.
// - stepper: White's turn, told alone after the pause.  A turn that `m`
//   ended with no move cannot be written as a move: from there on nothing is
//   folded and the keys stay in the address.
import {BIANCO, GIOCATA, INSERIMENTO, NERO, PAUSA, TURNO} from './costanti.js';

function Ingresso(annuncio, lato) {
  return annuncio.fase === INSERIMENTO && annuncio.lato === lato && annuncio.battuti === '';
}

export class Piegatura {
  // `mosse`: the moves the run started with.
  constructor(programma, mosse) {
    this.stepper = programma === 'stepper';
    this.mosse = mosse;
    // The first block after the last fold, the moves played since, and
    // whether one of them cannot be written.
    this.inizio = 0;
    this.pendenti = [];
    this.bloccata = false;
    // Where the program waited the last time.
    this.fase = null;
    this.cambiata = () => {};
  }

  // The program waits for keys: `annunci` is what it told since its last
  // wait, in order, and `letti` how many blocks it has read.
  Osserva(annunci, letti) {
    for (const annuncio of annunci) if (annuncio.fase === GIOCATA) this.Gioca(annuncio.mossa);
    const n = annunci.length;
    const ora = n > 0 ? annunci[n - 1] : this.fase;
    const dopoLaPausa = n === 1 && this.fase !== null && this.fase.fase === PAUSA;
    if (this.stepper) {
      if (dopoLaPausa && ora.fase === TURNO && ora.lato === BIANCO) this.Piega(letti);
    } else if (n >= 2 && Ingresso(ora, NERO) && annunci[n - 2].fase === GIOCATA && annunci[n - 2].lato === BIANCO) {
      this.Piega(letti);
    } else if (dopoLaPausa && Ingresso(ora, BIANCO)) {
      this.Piega(letti);
    }
    this.fase = ora;
  }

  Gioca(mossa) {
    if (mossa === '') this.bloccata = true;
    this.pendenti.push(mossa);
  }

  Piega(letti) {
    if (this.bloccata) return;
    this.mosse = [this.mosse, ...this.pendenti].filter((m) => m !== '').join(' ');
    this.pendenti = [];
    this.inizio = letti;
    this.cambiata();
  }
}
