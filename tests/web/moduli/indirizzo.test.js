// The address's encoding: key bytes to and from the query, and the fields
// written and read back.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {Campi, CodificaByte, DecodificaByte, Frammento, LeggiIndirizzo} from './indirizzo.js';

test('every byte survives encoding and decoding, and only unreserved characters stay as they are', () => {
  const tutti = Uint8Array.from({length: 256}, (_, b) => b);
  const testo = CodificaByte(tutti);
  assert.deepEqual(DecodificaByte(testo), tutti);
  assert.match(testo, /^[A-Za-z0-9\-._~%]*$/);
  assert.equal(testo.replace(/%[0-9A-F]{2}/g, ''), '-.0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz~');
});

test('decoding reads the raw text of a query value as a browser or a hand may write it', () => {
  const casi = [
    ['e2e4%0D%20', [0x65, 0x32, 0x65, 0x34, 0x0d, 0x20]],
    ['a+b', [0x61, 0x20, 0x62]],
    ['%2B', [0x2b]],
    ['%1b%5bA', [0x1b, 0x5b, 0x41]],
    // Not an escape: the percent sign as it stands.
    ['%zz', [0x25, 0x7a, 0x7a]],
    ['%4', [0x25, 0x34]],
    ['è', [0xc3, 0xa8]],
    ['😀', [0xf0, 0x9f, 0x98, 0x80]],
  ];
  for (const [testo, byte] of casi) assert.deepEqual(Array.from(DecodificaByte(testo)), byte, testo);
});

test('a state written as a fragment reads back the same, and so does the old form in the query', () => {
  const stato = {programma: 'gendebug-b', fen: 'r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1', mosse: 'e1g1 e8c8',
    tasti: CodificaByte(Uint8Array.of(0x1b, 0x5b, 0x41, 0x2b, 0x26, 0x3d, 0x20)), lingua: 'en'};
  const frammento = Frammento(stato);
  assert.match(frammento, /^#programma=gendebug-b&fen=r3k2r\/8\//);
  for (const indirizzo of [frammento, '?' + frammento.slice(1)]) {
    const letto = LeggiIndirizzo(indirizzo);
    assert.deepEqual({...letto, tasti: Array.from(letto.tasti)}, {
      programma: 'gendebug-b', fen: stato.fen, mosse: stato.mosse, tasti: [0x1b, 0x5b, 0x41, 0x2b, 0x26, 0x3d, 0x20],
      lingua: 'en'}, indirizzo);
    assert.equal(Campi(indirizzo).get('mosse'), 'e1g1 e8c8');
  }
});

test('an address without fields, and one with blanks around them', () => {
  assert.deepEqual(LeggiIndirizzo(''), {programma: null, fen: '', mosse: '', tasti: new Uint8Array(0), lingua: null});
  const letto = LeggiIndirizzo('?programma=stepper&mosse=+e2e4+&fen=%208/8/8/8/8/8/8/k1K5%20w%20-%20-%200%201+');
  assert.equal(letto.mosse, 'e2e4');
  assert.equal(letto.fen, '8/8/8/8/8/8/8/k1K5 w - - 0 1');
  assert.equal(Frammento({programma: 'stepper'}), '#programma=stepper');
});
