// Reading the programs' screens and folding the moves played into the
// address, over the expected screens of tests/web/schermate.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import * as L from './lettura.js';
import {Piegatura} from './piega.js';
import {ConTesto, Schermata} from './schermi.js';

const INVIO = [0x0d];
const SPAZIO = [0x20];

test('where each program stands', () => {
  const casi = [
    ['gendebug_b_inizio', 'gendebug-b', {tipo: 'inserimento', lato: 'Bianco', battuti: ''}],
    ['gendebug_freccia', 'gendebug', {tipo: 'inserimento', lato: 'Bianco', battuti: 'h'}],
    ['gendebug_e2e4', 'gendebug', {tipo: 'conferma', lato: 'Bianco', battuti: 'e2e4'}],
    ['gendebug_e2e4_spazio_invio', 'gendebug', {tipo: 'inserimento', lato: 'Nero', battuti: ''}],
    ['stepper_inizio', 'stepper', {tipo: 'turno', lato: '', battuti: ''}],
  ];
  for (const [nome, programma, fase] of casi) assert.deepEqual(L.Fase(programma, Schermata(nome)), fase, nome);
});

test('the move the generator made, as the confirmation shows it', () => {
  const inizio = Schermata('gendebug_b_inizio');
  const casi = [
    ['gendebug_e2e4', 'Bianco', 'e2e4'],
    // SPACE stepped on to the generator's next move.
    ['gendebug_e2e4_spazio', 'Bianco', 'd2d3'],
    ['gendebug_b_mosse_presa', 'Bianco', 'e4d5'],
    // A castling shows the rook's corner, empty: the king's square it is.
    ['gendebug_fen_arrocco', 'Bianco', 'e1g1'],
  ];
  for (const [nome, lato, mossa] of casi) assert.equal(L.MossaMostrata(Schermata(nome), inizio, lato), mossa, nome);
  assert.equal(L.MossaMostrata(inizio, inizio, 'Bianco'), null);
  assert.equal(L.MossaDelloStepper(Schermata('stepper_inizio')), 'h2h3');
  assert.equal(L.MossaDelloStepper(Schermata('stepper_spazi')), 'g2g4');
});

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

// Folds the screens one by one, each after its block, as the page's run
// hands them over at each wait: [[screen's name or cells, block]].
function Piega(programma, mosse, passi) {
  const piegatura = new Piegatura(programma, mosse);
  let piegate = 0;
  piegatura.cambiata = () => ++piegate;
  let letti = 0;
  passi.forEach(([nome, blocco]) => {
    if (blocco !== null) ++letti;
    piegatura.Osserva(typeof nome === 'string' ? Schermata(nome) : nome, blocco === null ? null : Uint8Array.from(blocco), letti);
  });
  return {mosse: piegatura.mosse, inizio: piegatura.inizio, piegate: piegate};
}

test('ENTER on White\'s move folds the move the generator made, not the keys typed', () => {
  assert.deepEqual(Piega('gendebug', '', [['gendebug_b_inizio', null], ['gendebug_e2e4', [0x34]],
    ['gendebug_e2e4_spazio', SPAZIO], ['gendebug_e2e4_spazio_invio', INVIO]]),
  {mosse: 'd2d3', inizio: 3, piegate: 1});
  // After the moves the run started with.
  assert.deepEqual(Piega('gendebug-b', 'g1f3 g8f6', [['gendebug_b_inizio', null], ['gendebug_e2e4', [0x34]],
    ['gendebug_e2e4_spazio_invio', INVIO]]), {mosse: 'g1f3 g8f6 e2e4', inizio: 2, piegate: 1});
});

test('no fold without White\'s move played and Black\'s entry empty', () => {
  const nessuna = {mosse: '', inizio: 0, piegate: 0};
  // Another key at the confirmation: the entry again.
  assert.deepEqual(Piega('gendebug', '', [['gendebug_b_inizio', null], ['gendebug_e2e4', [0x34]],
    ['gendebug_b_inizio', [0x78]]]), nessuna);
  // ENTER but the screen still asks for confirmation.
  assert.deepEqual(Piega('gendebug', '', [['gendebug_b_inizio', null], ['gendebug_e2e4', [0x34]],
    ['gendebug_e2e4_spazio', INVIO]]), nessuna);
  // ENTER and Black's entry, but with keys already typed there (as after a
  // block that was more than ENTER).
  const conTasti = ConTesto(Schermata('gendebug_e2e4_spazio_invio'), 24, 13, 'e7');
  assert.equal(L.Fase('gendebug', conTasti).battuti, 'e7');
  assert.deepEqual(Piega('gendebug', '', [['gendebug_b_inizio', null], ['gendebug_e2e4', [0x34]], [conTasti, INVIO]]),
    nessuna);
});
