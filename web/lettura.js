// Where the programs draw what: the board's squares on the screen, for a tap
// and a lit square, and the panel's fields that name a square, for the
// legend.  Where a program stands and the moves it plays are not read here:
// the programs tell them (console::Annuncia).  The screen is the 80 x 25
// cells console/web.cpp hands over, each a glyph with the intensity bit above.
import {COLONNE, GLIFO} from './costanti.js';

const FILE = 'abcdefgh';

// Where each program draws what: the row of the 8th rank (0-based; the
// ranks follow every other row) and the panel's rows.
const DISPOSIZIONI = {
  gendebug: {ottava: 2, pannello: [21, 24]},
  stepper: {ottava: 1, pannello: [19, 22]},
};
const COLONNA_FILA_A = 4;
const LARGHEZZA_CASA = 4;

function Disposizione(programma) {
  return programma === 'stepper' ? DISPOSIZIONI.stepper : DISPOSIZIONI.gendebug;
}

export function Riga(celle, riga) {
  let testo = '';
  for (let i = riga * COLONNE; i < (riga + 1) * COLONNE; ++i) testo += String.fromCharCode(celle[i] & GLIFO);
  return testo;
}

// Rows da..a (excluded) as one text: a line longer than a row goes on in
// the next one.
function Righe(celle, da, a) {
  let testo = '';
  for (let riga = da; riga < a; ++riga) testo += Riga(celle, riga);
  return testo;
}

export function SullaScacchiera(casa) {
  return casa >= 0 && casa <= 0x77 && (casa & 0x88) === 0;
}

export function NomeCasa(casa) {
  return FILE[casa & 7] + String((casa >> 4) + 1);
}

// ===================================================================
// The board
// ===================================================================

export function CellaDellaCasa(programma, casa) {
  const d = Disposizione(programma);
  return {riga: d.ottava + 2 * (7 - (casa >> 4)), colonna: COLONNA_FILA_A + LARGHEZZA_CASA * (casa & 7)};
}

// The square under a point of the screen, in cells (fractions allowed), or
// -1 off the board.
export function CasaDellaCella(programma, riga, colonna) {
  const d = Disposizione(programma);
  const traversa = 7 - Math.round((riga - d.ottava) / 2);
  const fila = Math.round((colonna - COLONNA_FILA_A) / LARGHEZZA_CASA);
  if (riga < d.ottava - 1 || riga > d.ottava + 16 || colonna < COLONNA_FILA_A - 2 || colonna > 35) return -1;
  if (traversa < 0 || traversa > 7 || fila < 0 || fila > 7) return -1;
  return traversa * 16 + fila;
}

// ===================================================================
// The panel
// ===================================================================

// The panel's fields that name a square, with where they are on the
// screen: nome, valore, and the cells from `inizio` to `fine` (excluded),
// counted over the whole screen.
const CAMPI_CASA = [
  {nome: 'posizioneiniziale', espressione: /posizioneiniziale = *([0-9a-f]+)/},
  {nome: 'posizioneattuale', espressione: /posizioneattuale = *([0-9a-f]+)/},
  {nome: 'nuovaposizione', espressione: /nuovaposizione = *([0-9a-f]+)/},
  {nome: 'enpassant_in', espressione: /enpassant: in: *([0-9a-f]+)/},
  {nome: 'enpassant_out', espressione: /out: *([0-9a-f]+)/},
];

export function Pannello(programma, celle) {
  const d = Disposizione(programma);
  const testo = Righe(celle, d.pannello[0], d.pannello[1]);
  const base = d.pannello[0] * COLONNE;
  const campi = [];
  for (const campo of CAMPI_CASA) {
    const m = campo.espressione.exec(testo);
    if (m === null) continue;
    campi.push({nome: campo.nome, valore: parseInt(m[1], 16), testo: m[1], inizio: base + m.index, fine: base + m.index + m[0].length});
  }
  return campi;
}
