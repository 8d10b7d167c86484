// The perft view's depth from its address, and the comparison with another
// engine's divide: which move to go down.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {PROFONDITA_MASSIMA} from './costanti.js';
import {Confronto, DaScendere, Lavoratori, MEMORIA_LAVORATORE_MB, MEMORIA_MASSIMA_MB, Mosse, PROFONDITA_PER_DIFETTO, Profondita,
  ProfonditaScritta}
  from './perft_confronto.js';

test('the depth the address asks for, or the default for none or one out of range', () => {
  const casi = [['', PROFONDITA_PER_DIFETTO], ['?profondita=', PROFONDITA_PER_DIFETTO], ['?profondita=0', 0],
    ['?profondita=' + PROFONDITA_MASSIMA, PROFONDITA_MASSIMA], ['?profondita=' + (PROFONDITA_MASSIMA + 1), PROFONDITA_PER_DIFETTO],
    ['?profondita=-1', PROFONDITA_PER_DIFETTO], ['?profondita=2.5', PROFONDITA_PER_DIFETTO],
    ['?profondita=x', PROFONDITA_PER_DIFETTO], ['?programma=perft&profondita=6', 6]];
  for (const [ricerca, profondita] of casi) assert.equal(Profondita(ricerca), profondita, ricerca);
  // As written, where the view says beside its field what it refuses.
  for (const [testo, profondita] of [[null, PROFONDITA_PER_DIFETTO], [' ', PROFONDITA_PER_DIFETTO], ['7', 7],
    ['99', null], ['-1', null], ['x', null], ['1e1', 10]]) assert.equal(ProfonditaScritta(testo), profondita, testo);
  assert.deepEqual(Mosse('  e2e4   e7e5 '), ['e2e4', 'e7e5']);
  assert.deepEqual(Mosse(null), []);
});

const Nostri = (voci) => voci.map(([mossa, conteggio]) => ({mossa: mossa, conteggio: BigInt(conteggio)}));
const Altro = (voci, soloQui = [], soloAltro = []) => ({
  voci: voci.map(([m, c]) => [m, String(c)]), solo_qui: soloQui, solo_altro: soloAltro});

test('the move to go down is the one with the least of the smaller counts, ties in our order', () => {
  const nostri = Nostri([['a2a3', 380], ['e2e4', 600], ['g1f3', 440], ['b1c3', 440]]);
  // e2e4 differs with 599 the smaller; g1f3 and b1c3 differ with 430 each.
  const altro = Altro([['b1c3', 430], ['g1f3', 430], ['e2e4', 599], ['a2a3', 380]]);
  assert.equal(DaScendere(nostri, altro), 'g1f3');
  assert.deepEqual(Confronto(nostri, altro), {esito: 'scendi', mossa: 'g1f3'});
  // Our count the smaller one counts too.
  assert.equal(DaScendere(nostri, Altro([['a2a3', 380], ['e2e4', 9000], ['g1f3', 440], ['b1c3', 440]])), 'e2e4');
});

test('equal counts, and lists that differ, give no move to go down', () => {
  const nostri = Nostri([['e2e4', 20], ['d2d4', 20]]);
  assert.deepEqual(Confronto(nostri, Altro([['d2d4', 20], ['e2e4', 20]])), {esito: 'uguali', mossa: null});
  const diverse = Altro([['e2e4', 20]], [['d2d4', 'pedone']]);
  assert.equal(DaScendere(nostri, diverse), null);
  assert.deepEqual(Confronto(nostri, diverse), {esito: 'liste', mossa: null});
  assert.deepEqual(Confronto(nostri, Altro([['e2e4', 20], ['d2d4', 20], ['e1g1', 1]], [], [['e1g1', 'arrocco']])),
    {esito: 'liste', mossa: null});
  assert.equal(DaScendere(nostri, null), null);
});

test('the workers: one a core, within a sixteenth of the device memory and at most the page\'s bound', () => {
  const casi = [
    // cores, GB (undefined: not told), workers
    [15, 16, Math.floor(MEMORIA_MASSIMA_MB / MEMORIA_LAVORATORE_MB)], [15, undefined, Math.floor(MEMORIA_MASSIMA_MB / MEMORIA_LAVORATORE_MB)],
    [4, 8, 4], [8, 2, Math.floor(128 / MEMORIA_LAVORATORE_MB)], [8, 0.5, 1], [undefined, 4, 1], [0, 4, 1]];
  for (const [nuclei, gigabyte, lavoratori] of casi) {
    const n = Lavoratori(nuclei, gigabyte);
    assert.equal(n, lavoratori, `${nuclei} cores, ${gigabyte} GB`);
    assert.ok(n === 1 || n * MEMORIA_LAVORATORE_MB <= Math.min(MEMORIA_MASSIMA_MB, (gigabyte || 16) * 64));
  }
});
