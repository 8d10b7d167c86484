// Folding: the moves played go into the address's `mosse`, and its `tasti`
// keep only the keys since the last point where a start from the position
// with those moves gives the same screen as the keys themselves.  Those
// points are read from the screen, at every wait of the program for keys:
//
// - gendebug and gendebug-b: right after ENTER plays White's move (Black's
//   entry then stands as a start with the moves does), and after the key
//   that leaves the "ESCAPE PER FINIRE" pause (White's entry, nothing typed);
//   not at the pause itself, where a start with the moves goes straight on
//   to White's entry, and not after an aborted entry or a move not found,
//   whose panel shows a generation run to its end.  The move folded is the
//   one the generator made, as the panel and the board show it, not the
//   keys typed: SPACE may have stepped on.
// - stepper: after the key that leaves the pause.  A turn that `m` ended
//   with no move cannot be written as a move: from there on nothing is
//   folded and the keys stay in the address.
import {COLONNE, RIGHE} from './costanti.js';
import * as L from './lettura.js';
import {ESC, INVIO} from './tasti.js';

const GIOCA = 0x6d;  // the stepper's m

// A block of one key whose every code the program reads as one: no ESC,
// no NUL, and past its first byte only the rest of a UTF-8 character,
// which no prompt takes.
function Semplice(blocco) {
  if (blocco[0] === ESC || blocco[0] === 0) return false;
  for (let i = 1; i < blocco.length; ++i) if (blocco[i] < 0x80) return false;
  return true;
}

// Alt (or Meta) with F6, whose second code is the stepper's m.
function AltF6(blocco) {
  const m = /^\[17;(\d+)~$/.exec(String.fromCharCode(...blocco.subarray(1)));
  return blocco[0] === ESC && m !== null && ((Number(m[1]) - 1) & (2 | 8)) !== 0;
}

export class Piegatura {
  // `mosse`: the moves the run started with.
  constructor(programma, mosse) {
    this.stepper = programma === 'stepper';
    this.programma = programma;
    this.mosse = mosse;
    // The first block after the last fold, the moves played since, and
    // whether one of them cannot be written.
    this.inizio = 0;
    this.pendenti = [];
    this.bloccata = false;
    this.fase = null;
    this.schermo = new Uint32Array(COLONNE * RIGHE);
    // A screen of the debugger's entry: the board before the move.
    this.prima = null;
    this.cambiata = () => {};
  }

  // The program waits for keys: `celle` is its screen, `blocco` the block
  // it read since its last wait (null at the first) and `letti` how many
  // it has read.
  Osserva(celle, blocco, letti) {
    const fase = this.fase !== null && !this.CambiatoIlMessaggio(celle) ? this.fase : L.Fase(this.programma, celle);
    if (this.fase !== null && blocco !== null) {
      if (this.stepper) {
        this.PassoDelloStepper(this.fase, fase, blocco, letti);
      } else {
        this.PassoDelDebugger(this.fase, fase, blocco, letti);
      }
    }
    if (fase.tipo === 'inserimento') {
      if (this.prima === null) this.prima = new Uint32Array(celle.length);
      this.prima.set(celle);
    }
    this.fase = fase;
    this.schermo.set(celle);
  }

  // Whether the rows that tell the phase (the message's and the entry's)
  // differ from the last screen's; most keys change neither.
  CambiatoIlMessaggio(celle) {
    for (const riga of L.RigheDellaFase(this.programma)) {
      for (let i = riga * COLONNE; i < (riga + 1) * COLONNE; ++i) if (celle[i] !== this.schermo[i]) return true;
    }
    return false;
  }

  PassoDelDebugger(prima, ora, blocco, letti) {
    if (prima.tipo === 'conferma' && blocco.length === 1 && blocco[0] === INVIO) {
      this.Gioca(L.MossaMostrata(this.schermo, this.prima, prima.lato));
      if (prima.lato === 'Bianco' && ora.tipo === 'inserimento' && ora.lato === 'Nero' && ora.battuti === '') {
        this.Piega(letti);
      }
    } else if (prima.tipo === 'pausa' && Semplice(blocco) && ora.tipo === 'inserimento' &&
               ora.lato === 'Bianco' && ora.battuti === '') {
      this.Piega(letti);
    }
  }

  PassoDelloStepper(prima, ora, blocco, letti) {
    const gioca = (blocco.length === 1 && blocco[0] === GIOCA) || AltF6(blocco);
    if (prima.tipo === 'turno' && gioca) {
      this.Gioca(L.MossaDelloStepper(this.schermo));
    } else if (prima.tipo === 'pausa' && gioca) {
      // White's move made at once after the pause, never shown.
      this.bloccata = true;
    } else if (prima.tipo === 'pausa' && Semplice(blocco) && ora.tipo === 'turno') {
      this.Piega(letti);
    }
  }

  Gioca(mossa) {
    if (mossa === null) this.bloccata = true;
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
