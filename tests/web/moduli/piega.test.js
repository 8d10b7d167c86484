// Where the programs draw the board's squares and the panel's fields, over
// the expected screens of tests/web/schermate; and folding into the address
// what the programs tell of the moves they play and where they wait.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {BIANCO, CONFERMA, GIOCATA, INSERIMENTO, NERO, PAUSA, TURNO} from './costanti.js';
import * as L from './lettura.js';
import {Piegatura} from './piega.js';
import {Schermata} from './schermi.js';

test('every square is found again from its cell, on both programs\' boards', () => {
  for (const programma of ['gendebug', 'stepper']) {
    for (let casa = 0; casa < 0x78; ++casa) {
      if (!L.SullaScacchiera(casa)) continue;
      const cella = L.CellaDellaCasa(programma, casa);
      assert.equal(L.CasaDellaCella(programma, cella.riga, cella.colonna), casa, programma + ' ' + L.NomeCasa(casa));
    }
    assert.equal(L.CasaDellaCella(programma, 0, 60), -1);
  }
  assert.equal(L.NomeCasa(0x34), 'e4');
  assert.equal(L.SullaScacchiera(0x88), false);
});

test('the panel\'s fields that name a square, where the screen shows them', () => {
  const celle = Schermata('gendebug_e2e4');
  const campi = L.Pannello('gendebug', celle);
  const valori = Object.fromEntries(campi.map((c) => [c.nome, c.valore]));
  assert.deepEqual(valori, {posizioneiniziale: 0x14, posizioneattuale: 0x34, nuovaposizione: 0x34,
    enpassant_in: 0x88, enpassant_out: 0x24});
  for (const campo of campi) {
    const testo = String.fromCharCode(...Array.from(celle.subarray(campo.inizio, campo.fine), (c) => c & 0xffff));
    assert.ok(testo.endsWith(campo.testo), campo.nome + ': ' + testo);
  }
});

// What the programs tell (console::Annuncia), as console/web.js hands it.
function Ingresso(lato, battuti = '') {
  return {fase: INSERIMENTO, lato: lato, mossa: '', battuti: battuti, fen: ''};
}
function Conferma(lato, mossa) {
  return {fase: CONFERMA, lato: lato, mossa: mossa, battuti: '', fen: ''};
}
function Giocata(lato, mossa) {
  return {fase: GIOCATA, lato: lato, mossa: mossa, battuti: '', fen: ''};
}
function Turno(lato, mossa) {
  return {fase: TURNO, lato: lato, mossa: mossa, battuti: '', fen: ''};
}
const LA_PAUSA = {fase: PAUSA, lato: BIANCO, mossa: '', battuti: '', fen: ''};

// Folds what was told, wait by wait, as the page's run hands it over at each
// wait for keys: the first wait before any block is read, then one block
// read before each of the others.
function Piega(programma, mosse, attese) {
  const piegatura = new Piegatura(programma, mosse);
  let piegate = 0;
  piegatura.cambiata = () => ++piegate;
  attese.forEach((annunci, letti) => piegatura.Osserva(annunci, letti));
  return {mosse: piegatura.mosse, inizio: piegatura.inizio, piegate: piegate};
}

// White's entry and its four keys, e2e4 found and shown.
const E2E4 = [[Ingresso(BIANCO)], [Ingresso(BIANCO, 'e')], [Ingresso(BIANCO, 'e2')], [Ingresso(BIANCO, 'e2e')],
  [Conferma(BIANCO, 'e2e4')]];

test('ENTER on White\'s move folds the move played, not the keys typed', () => {
  // SPACE stepped on to the generator's next move.
  assert.deepEqual(Piega('gendebug', '', [...E2E4, [Conferma(BIANCO, 'd2d3')],
    [Giocata(BIANCO, 'd2d3'), Ingresso(NERO)]]), {mosse: 'd2d3', inizio: 6, piegate: 1});
  // After the moves the run started with.
  assert.deepEqual(Piega('gendebug-b', 'g1f3 g8f6', [...E2E4, [Giocata(BIANCO, 'e2e4'), Ingresso(NERO)]]),
    {mosse: 'g1f3 g8f6 e2e4', inizio: 5, piegate: 1});
  // A key Black's entry ignores, in the same block or the next: no trace.
  assert.deepEqual(Piega('gendebug', '', [...E2E4, [Giocata(BIANCO, 'e2e4'), Ingresso(NERO)], []]),
    {mosse: 'e2e4', inizio: 5, piegate: 1});
});

test('no fold without White\'s move played and Black\'s entry empty', () => {
  const nessuna = {mosse: '', inizio: 0, piegate: 0};
  // Another key at the confirmation: the entry again.
  assert.deepEqual(Piega('gendebug', '', [...E2E4, [Ingresso(BIANCO)]]), nessuna);
  // The confirmation again.
  assert.deepEqual(Piega('gendebug', '', [...E2E4, [Conferma(BIANCO, 'd2d3')]]), nessuna);
  // ENTER and Black's entry, but with keys already typed there (a block
  // that was more than ENTER): the move waits for the next fold.
  assert.deepEqual(Piega('gendebug', '', [...E2E4, [Giocata(BIANCO, 'e2e4'), Ingresso(NERO), Ingresso(NERO, 'e')]]),
    nessuna);
  // Black's move played: the pause, where a start with the moves would not
  // stand.
  assert.deepEqual(Piega('gendebug', 'e2e4', [[Ingresso(NERO)], [Conferma(NERO, 'e7e5')],
    [Giocata(NERO, 'e7e5'), LA_PAUSA]]), {mosse: 'e2e4', inizio: 0, piegate: 0});
});

test('the key that leaves the pause folds both moves, when it alone was read', () => {
  const partita = [...E2E4, [Giocata(BIANCO, 'e2e4'), Ingresso(NERO), Ingresso(NERO, 'e')],
    [Ingresso(NERO, 'e7')], [Ingresso(NERO, 'e7e')], [Conferma(NERO, 'e7e5')], [Giocata(NERO, 'e7e5'), LA_PAUSA]];
  assert.deepEqual(Piega('gendebug', '', [...partita, [Ingresso(BIANCO)]]),
    {mosse: 'e2e4 e7e5', inizio: 10, piegate: 1});
  // An arrow's two codes: the second one taken at White's entry.
  assert.deepEqual(Piega('gendebug', '', [...partita, [Ingresso(BIANCO), Ingresso(BIANCO, 'h')]]),
    {mosse: '', inizio: 0, piegate: 0});
});

test('the stepper folds at White\'s turn after the pause, and never after a turn with no move', () => {
  const coppia = [[Turno(BIANCO, 'h2h3')], [Turno(BIANCO, 'h2h4')], [Giocata(BIANCO, 'h2h4'), Turno(NERO, 'h7h6')],
    [Giocata(NERO, 'h7h6'), LA_PAUSA]];
  assert.deepEqual(Piega('stepper', '', [...coppia, [Turno(BIANCO, 'h4h5')]]),
    {mosse: 'h2h4 h7h6', inizio: 4, piegate: 1});
  // Alt-F6 at the pause: its 0 goes on, its m plays White's first move at
  // once; that move is told, and folded at the next pause.
  const altF6 = [[Turno(BIANCO, 'h4h5'), Giocata(BIANCO, 'h4h5'), Turno(NERO, 'g7g6')],
    [Giocata(NERO, 'g7g6'), LA_PAUSA], [Turno(BIANCO, 'h5h6')]];
  assert.deepEqual(Piega('stepper', '', [...coppia, ...altF6]), {mosse: 'h2h4 h7h6 h4h5 g7g6', inizio: 6, piegate: 1});
  // A side with no move: "m" ends its turn with none, which no address can
  // hold.
  assert.deepEqual(Piega('stepper', '', [[Turno(BIANCO, '')], [Giocata(BIANCO, ''), Turno(NERO, 'h7h6')],
    [Giocata(NERO, 'h7h6'), LA_PAUSA], [Turno(BIANCO, '')]]), {mosse: '', inizio: 0, piegate: 0});
});
