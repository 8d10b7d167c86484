// The steps back and forward over a session, by move and by key.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {Passi} from './passi.js';

// Opened with two moves, then keys: a move played after the 5th and the
// 10th, and three keys after that (points 0-2 the starts, 3-15 the keys).
const PASSI = new Passi(2, 13, [10, 5]);

test('by move: the starts and the points after each move, then every key after the last', () => {
  assert.deepEqual(PASSI.Punti(false), [0, 1, 2, 7, 12, 13, 14, 15]);
  assert.equal(PASSI.Punti(true).length, 16);
  const indietro = [];
  for (let punto = 15; punto > 0; punto = PASSI.Indietro(punto, false)) indietro.push(punto);
  assert.deepEqual(indietro, [15, 14, 13, 12, 7, 2, 1]);
  const avanti = [];
  for (let punto = 0; punto < 15; punto = PASSI.Avanti(punto, false)) avanti.push(punto);
  assert.deepEqual(avanti, [0, 1, 2, 7, 12, 13, 14]);
  // Stepped by key into a move's keys: back one key until the move before
  // is reached, forward to the move's end.
  assert.equal(PASSI.Indietro(9, false), 8);
  assert.equal(PASSI.Avanti(9, false), 12);
  assert.equal(PASSI.Indice(9, false), 3);
  assert.equal(PASSI.Indice(15, false), 7);
});

test('by key, and at the ends', () => {
  assert.equal(PASSI.Indietro(12, true), 11);
  assert.equal(PASSI.Avanti(2, true), 3);
  assert.equal(PASSI.Indice(9, true), 9);
  assert.equal(PASSI.Indietro(0, false), 0);
  assert.equal(PASSI.Avanti(15, false), 15);
  const vuoti = new Passi(0, 0, []);
  assert.deepEqual(vuoti.Punti(false), [0]);
  assert.equal(vuoti.Avanti(0, false), 0);
  // A move told past the keys in effect is not a step.
  assert.deepEqual(new Passi(0, 3, [4]).Punti(false), [0, 1, 2, 3]);
});
