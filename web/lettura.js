// Reading the programs' screens: where each program stands (its entry, its
// confirmation, its pause), the move it has made, the board and the piece
// table, and the panel's fields that name a square.  The screen is the 80 x 25
// cells console/web.cpp hands over, each a glyph with the intensity bit above.
import {COLONNE, GLIFO} from './costanti.js';

const VUOTA = '\u00b7';
const FILE = 'abcdefgh';

// Where each program draws what: the row of the 8th rank (0-based; the
// ranks follow every other row), the message row, the panel's rows and
// the entry's row (none in the stepper).
const DISPOSIZIONI = {
  gendebug: {ottava: 2, messaggio: 20, pannello: [21, 24], ingresso: 24},
  stepper: {ottava: 1, messaggio: 18, pannello: [19, 22], ingresso: -1},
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
// Board and pieces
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

function Lettera(programma, celle, casa) {
  const cella = CellaDellaCasa(programma, casa);
  return String.fromCharCode(celle[cella.riga * COLONNE + cella.colonna] & GLIFO);
}

// The piece table: number -> {lettera, casa}.
export function Pezzi(programma, celle) {
  const pezzi = new Map();
  if (programma === 'stepper') {
    // The numbers on a rank's row, their letters and squares on the
    // grid row under it.
    for (let riga = 1; riga < 17; riga += 2) {
      const numeri = Array.from(Riga(celle, riga).slice(34).matchAll(/\u2502 +([0-9a-f]{1,2}) /g), (m) => parseInt(m[1], 16));
      const voci = Array.from(Riga(celle, riga + 1).slice(35).matchAll(/ (\S) = ([0-9a-f]{2}) \u2502/g));
      numeri.forEach((numero, i) => {
        if (voci[i]) pezzi.set(numero, {lettera: voci[i][1], casa: parseInt(voci[i][2], 16)});
      });
    }
  } else {
    for (let riga = 3; riga < 19; riga += 2) {
      for (const m of Riga(celle, riga).slice(36).matchAll(/(\S)_([ 0-9a-f]{2})__([0-9a-f]{2})/g)) {
        pezzi.set(parseInt(m[2].trim(), 16), {lettera: m[1], casa: parseInt(m[3], 16)});
      }
    }
  }
  return pezzi;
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

function Campo(campi, nome) {
  const campo = campi.find((c) => c.nome === nome);
  return campo === undefined ? -1 : campo.valore;
}

function PezzoAttuale(programma, celle) {
  const d = Disposizione(programma);
  const m = /pezzo(?:attuale)? = *([0-9a-f]+)/.exec(Righe(celle, d.pannello[0], d.pannello[1]));
  return m === null ? -1 : parseInt(m[1], 16);
}

// ===================================================================
// Where the program stands
// ===================================================================

// The rows Fase reads.
export function RigheDellaFase(programma) {
  const d = Disposizione(programma);
  return d.ingresso >= 0 ? [d.messaggio, d.ingresso] : [d.messaggio];
}

// tipo: 'inserimento' (the move entry), 'conferma', 'pausa', 'turno' (the
// stepper's MOSSA) or 'altro'; lato: 'Bianco', 'Nero' or ''; battuti: the
// characters typed so far at the entry.
export function Fase(programma, celle) {
  const d = Disposizione(programma);
  const messaggio = Riga(celle, d.messaggio);
  if (programma === 'stepper') {
    if (messaggio.startsWith('*** MOSSA ***')) return {tipo: 'turno', lato: '', battuti: ''};
    if (messaggio.startsWith('*** ESCAPE PER FINIRE ***')) return {tipo: 'pausa', lato: '', battuti: ''};
    return {tipo: 'altro', lato: '', battuti: ''};
  }
  const ingresso = /^Mossa (Bianco|Nero) :(.*)$/.exec(Riga(celle, d.ingresso));
  const lato = ingresso === null ? '' : ingresso[1];
  const battuti = ingresso === null ? '' : ingresso[2].replace(/ /g, '');
  let tipo = 'altro';
  if (messaggio.includes('ENTER per confermare')) tipo = 'conferma';
  else if (messaggio.includes('ESCAPE PER FINIRE')) tipo = 'pausa';
  else if (messaggio.includes('( esempio:') && ingresso !== null) tipo = 'inserimento';
  return {tipo: tipo, lato: lato, battuti: battuti};
}

// ===================================================================
// The move made
// ===================================================================

// The letters of the promotion pieces, Italian initial to notation.
const PROMOZIONI = {d: 'q', t: 'r', a: 'b', c: 'n'};
const PEDONI = 'oO';

// The debugger's move shown at its confirmation, in coordinate notation,
// as --mosse takes it; `prima` is a screen of the same turn's entry, with
// the board before the move.  A castling is shown with the rook's corner,
// now empty: its target is the king's square.  Null when the screen does
// not show a move.
export function MossaMostrata(celle, prima, lato) {
  const campi = Pannello('gendebug', celle);
  const da = Campo(campi, 'posizioneiniziale');
  let a = Campo(campi, 'posizioneattuale');
  if (!SullaScacchiera(da) || !SullaScacchiera(a) || da === a) return null;
  const lettera = Lettera('gendebug', celle, a);
  let promozione = '';
  if (lettera === VUOTA) {
    const re = Pezzi('gendebug', celle).get(lato === 'Bianco' ? 0 : 16);
    if (re === undefined || !SullaScacchiera(re.casa)) return null;
    a = re.casa;
  } else if (prima !== null && PEDONI.includes(Lettera('gendebug', prima, da)) && !PEDONI.includes(lettera)) {
    promozione = PROMOZIONI[lettera.toLowerCase()] || '';
    if (promozione === '') return null;
  }
  return NomeCasa(da) + NomeCasa(a) + promozione;
}

// The stepper's move shown, or null when its side has none: then the
// board is unchanged and the cursor does not describe a move made.
export function MossaDelloStepper(celle) {
  const campi = Pannello('stepper', celle);
  const da = Campo(campi, 'posizioneiniziale');
  const a = Campo(campi, 'posizioneattuale');
  if (!SullaScacchiera(da) || !SullaScacchiera(a) || da === a) return null;
  if (Lettera('stepper', celle, da) !== VUOTA) return null;
  const pezzo = Pezzi('stepper', celle).get(PezzoAttuale('stepper', celle));
  if (pezzo === undefined || pezzo.casa !== a || Lettera('stepper', celle, a) !== pezzo.lettera) return null;
  return NomeCasa(da) + NomeCasa(a);
}
