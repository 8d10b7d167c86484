// A session's keys: blocks in one growing buffer, each with when it was typed.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {Blocchi} from './blocchi.js';

test('blocks added one by one and many at once keep their bytes and times as the buffers grow', () => {
  const blocchi = new Blocchi();
  const attesi = [];
  // Past the first 1024 bytes and 256 blocks.
  for (let i = 0; i < 700; ++i) {
    const byte = Uint8Array.from({length: 1 + (i % 3)}, (_, j) => (i + j) & 0xff);
    blocchi.Aggiungi(byte, i);
    attesi.push([Array.from(byte), i]);
  }
  const tutti = Uint8Array.from({length: 900}, (_, i) => i & 0x7f);
  const fini = Array.from({length: 300}, (_, i) => 3 * (i + 1));
  blocchi.AggiungiTutti(tutti, fini);
  for (let i = 0; i < 300; ++i) attesi.push([Array.from(tutti.subarray(3 * i, 3 * i + 3)), NaN]);
  assert.equal(blocchi.quanti, 1000);
  for (let i = 0; i < attesi.length; ++i) {
    assert.deepEqual([Array.from(blocchi.Blocco(i)), blocchi.quando[i]], attesi[i], 'block ' + i);
  }
  assert.deepEqual(Array.from(blocchi.Byte(698, 701)), [...attesi[698][0], ...attesi[699][0], ...attesi[700][0]]);
});

test('truncated blocks are gone, and the next one takes their place', () => {
  const blocchi = new Blocchi();
  for (const b of [[0x61], [0x1b, 0x5b, 0x41], [0x62]]) blocchi.Aggiungi(Uint8Array.from(b), 1);
  blocchi.Tronca(1);
  blocchi.Tronca(5);
  assert.equal(blocchi.quanti, 1);
  blocchi.Aggiungi(Uint8Array.of(0x78), 2);
  assert.deepEqual(Array.from(blocchi.Byte(0, blocchi.quanti)), [0x61, 0x78]);
});
