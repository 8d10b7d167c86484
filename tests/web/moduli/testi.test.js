// The page's texts: the language chosen, both languages complete, the
// blanks filled.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {COLONNE, RIGHE} from './costanti.js';
import {ApplicaLingua, Elenco, Lingua, ScegliLingua, T} from './testi.js';

// ApplicaLingua writes the page's <html lang> and its marked elements:
// none here.
globalThis.document = {documentElement: {}, querySelectorAll: () => []};

test('the language: the one chosen, else the browser\'s first of the two, else English', () => {
  const casi = [['it', ['en-US'], 'it'], ['en', ['it-IT'], 'en'], [null, ['de-DE', 'it-CH', 'en'], 'it'],
    [null, ['EN-gb'], 'en'], [null, ['de', 'fr'], 'en'], [null, [], 'en'], ['fr', ['it'], 'it'], [null, [''], 'en']];
  for (const [scelta, lingue, attesa] of casi) assert.equal(ScegliLingua(scelta, lingue), attesa, String([scelta, lingue]));
});

test('every text is there in both languages, with the same blanks to fill', () => {
  const chiavi = ['titolo', 'schermo', 'fine', 'passo', 'riproduzione', 'programmaIgnoto', 'nonCaricato', 'tipoWasm',
    'errore', 'indirizzoLungo', 'copiaTu', 'nota', 'e', 'legenda', 'tastierino', 'ricomincia', 'copia', 'troppoLungo'];
  const spazi = ['programma', 'programmi', 'stato', 'posizione', 'totale', 'letti', 'file', 'tipo', 'errore'];
  // Each blank filled with its own name, to be seen in the text.
  const valori = Object.fromEntries(spazi.map((nome) => [nome, '<' + nome + '>']));
  const Spazi = (testo) => (testo.match(/<\w+>/g) || []).sort();
  const testi = {};
  for (const lingua of ['it', 'en']) {
    ApplicaLingua(lingua);
    assert.equal(Lingua(), lingua);
    // A key missing in a language throws.
    testi[lingua] = chiavi.map((chiave) => T(chiave, valori));
  }
  for (let i = 0; i < chiavi.length; ++i) {
    assert.notEqual(testi.it[i], testi.en[i], chiavi[i]);
    assert.deepEqual(Spazi(testi.it[i]), Spazi(testi.en[i]), chiavi[i]);
  }
  assert.deepEqual(Spazi(testi.it[chiavi.indexOf('riproduzione')]), ['<letti>', '<totale>']);
});

test('the blanks are filled, the screen\'s size from the programs\' own constants', () => {
  ApplicaLingua('it');
  assert.equal(T('schermo'), 'Schermo del programma, ' + COLONNE + ' colonne per ' + RIGHE + ' righe');
  assert.equal(T('fine', {stato: 131}), 'Il programma è terminato con stato di uscita 131.');
  assert.equal(T('passo', {posizione: 2}), '2 di ');
  assert.equal(Elenco(['gendebug', 'gendebug-b', 'stepper', 'perft']), 'gendebug, gendebug-b, stepper e perft');
  ApplicaLingua('en');
  assert.equal(T('schermo'), 'The program’s screen, ' + COLONNE + ' columns by ' + RIGHE + ' rows');
  assert.equal(Elenco(['a', 'b']), 'a and b');
  assert.equal(Elenco(['a']), 'a');
  ApplicaLingua('it');
});
