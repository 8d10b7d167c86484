// The screen on a narrow window: the 80 x 25 cells laid out as regions
// stacked one under another, each a rectangle of whole cells that a program
// draws as one thing (the board with its coordinates, the piece table, a
// piece of a message or panel row cut where no word or field spans the cut).
// The cells stay where they are in the page, 25 rows of 80 in screen order;
// only their place on the screen changes.  Cells in no region are never
// written by the program (the tails of the rows, the empty row), and are not
// shown there.
//
// Rows and columns are counted from 1, as the README gives them: each region
// is the rows `righe` (a list: the piece table's entries stand on every
// other row) from column `da` to column `a`.
import {COLONNE, RIGHE} from './costanti.js';

const ENTRATE_GENDEBUG = [4, 6, 8, 10, 12, 14, 16, 18];

function Righe(da, a) {
  return Array.from({length: a - da + 1}, (_, i) => da + i);
}

// The debuggers: the board, the title beside its header (gendebug only),
// the piece table's eight rows, the message row cut between the confirmation
// text's "confermare |" and "SPAZIO", each panel row cut between two fields,
// and the entry's row up to the cursor behind the typed move.
const DEBUGGER = [
  {nome: 'scacchiera', righe: Righe(1, 19), da: 1, a: 37},
  {nome: 'pezzi', righe: ENTRATE_GENDEBUG, da: 39, a: 78},
  {nome: 'messaggio', righe: [21], da: 1, a: 36},
  {nome: 'messaggio', righe: [21], da: 37, a: 79},
  {nome: 'pannello', righe: [22], da: 1, a: 48},
  {nome: 'pannello', righe: [22], da: 49, a: 79},
  {nome: 'pannello', righe: [23], da: 1, a: 24},
  {nome: 'pannello', righe: [23], da: 25, a: 72},
  {nome: 'pannello', righe: [24], da: 1, a: 39},
  {nome: 'pannello', righe: [24], da: 40, a: 75},
  {nome: 'ingresso', righe: [25], da: 1, a: 21},
];

const TITOLO = {nome: 'titolo', righe: [1], da: 38, a: 63};

// The stepper: the board with its 0-7 coordinates, the piece table (its
// bars from the second on: the first is the board's right edge), the
// message, and the panel's first line, which the console wraps onto the next
// row, cut like the rest.
const STEPPER = [
  {nome: 'scacchiera', righe: Righe(1, 18), da: 1, a: 35},
  {nome: 'pezzi', righe: Righe(2, 17), da: 36, a: 71},
  {nome: 'messaggio', righe: [19], da: 1, a: 25},
  {nome: 'pannello', righe: [20], da: 1, a: 37},
  {nome: 'pannello', righe: [20], da: 38, a: 80},
  {nome: 'pannello', righe: [21], da: 1, a: 23},
  {nome: 'pannello', righe: [21], da: 24, a: 45},
  {nome: 'pannello', righe: [22], da: 1, a: 21},
  {nome: 'pannello', righe: [22], da: 22, a: 75},
];

export const REGIONI = {
  'gendebug': [DEBUGGER[0], TITOLO, ...DEBUGGER.slice(1)],
  'gendebug-b': DEBUGGER,
  'stepper': STEPPER,
};

export function Regioni(programma) {
  return REGIONI[programma] || REGIONI.gendebug;
}

// The rows a screen reader is told when they change: the message and the
// entry.
export function RigheDette(programma) {
  const righe = [];
  for (const regione of Regioni(programma)) {
    if ((regione.nome === 'messaggio' || regione.nome === 'ingresso') && !righe.includes(regione.righe[0])) {
      righe.push(regione.righe[0]);
    }
  }
  return righe;
}

// For each cell (row * COLONNE + column, from 0) its region's index and the
// cell's row and column within it (from 0), or null.
export function Posti(regioni) {
  const posti = new Array(COLONNE * RIGHE).fill(null);
  regioni.forEach((regione, indice) => {
    regione.righe.forEach((riga, r) => {
      for (let colonna = regione.da; colonna <= regione.a; ++colonna) {
        posti[(riga - 1) * COLONNE + colonna - 1] = {regione: indice, riga: r, colonna: colonna - regione.da};
      }
    });
  });
  return posti;
}

// The width of a region, in cells.
export function Larghezza(regione) {
  return regione.a - regione.da + 1;
}
