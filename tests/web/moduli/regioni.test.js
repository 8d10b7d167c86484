// The regions of the screen on a narrow window, over the expected screens of
// tests/web/schermate and over panel rows with their widest values: no region
// overlaps another, a cut between two pieces of a row never falls inside a
// word or a field, and every cell in no region is blank.
import assert from 'node:assert/strict';
import {readdirSync, readFileSync} from 'node:fs';
import {join} from 'node:path';
import {test} from 'node:test';

import {COLONNE, GLIFO, RIGHE} from './costanti.js';
import {Posti, REGIONI, RigheDette} from './regioni.js';
import {Schermata} from './schermi.js';

function Glifo(celle, riga, colonna) {
  return String.fromCharCode(celle[(riga - 1) * COLONNE + colonna - 1] & GLIFO);
}

// The cuts of a program's regions: the row, and the last column before it.
function Tagli(regioni) {
  const tagli = [];
  for (const a of regioni) {
    for (const b of regioni) {
      if (a.righe.length === 1 && b.righe.length === 1 && a.righe[0] === b.righe[0] && a.a + 1 === b.da) {
        tagli.push({riga: a.righe[0], colonna: a.a});
      }
    }
  }
  return tagli;
}

// Every cell is in one region at most, and inside the screen.
test('the regions cover each cell once at most', () => {
  for (const [programma, regioni] of Object.entries(REGIONI)) {
    const contate = new Array(COLONNE * RIGHE).fill(0);
    for (const regione of regioni) {
      assert.ok(regione.da >= 1 && regione.a <= COLONNE && regione.da <= regione.a, programma + ' ' + regione.nome);
      for (const riga of regione.righe) {
        assert.ok(riga >= 1 && riga <= RIGHE, programma + ' ' + regione.nome);
        for (let colonna = regione.da; colonna <= regione.a; ++colonna) ++contate[(riga - 1) * COLONNE + colonna - 1];
      }
    }
    assert.ok(contate.every((n) => n <= 1), programma);
    assert.equal(Posti(regioni).filter((p) => p !== null).length, contate.filter((n) => n === 1).length);
    assert.equal(regioni[0].nome, 'scacchiera');
  }
  assert.deepEqual(RigheDette('gendebug'), [21, 25]);
  assert.deepEqual(RigheDette('stepper'), [19]);
});

test('each expected screen: blank outside the regions, no word cut', () => {
  const cartella = process.env.SCACCHI_SCHERMATE;
  const file = readdirSync(cartella).filter((f) => f.endsWith('.txt'));
  assert.ok(file.length > 10);
  for (const nome of file) {
    const programma = /^programma: (.*)$/m.exec(readFileSync(join(cartella, nome), 'utf8'))[1];
    const celle = Schermata(nome.slice(0, -4));
    const posti = Posti(REGIONI[programma]);
    posti.forEach((posto, i) => {
      if (posto === null) assert.equal(String.fromCharCode(celle[i] & GLIFO), ' ', nome + ' cell ' + i);
    });
    for (const taglio of Tagli(REGIONI[programma])) {
      const coppia = Glifo(celle, taglio.riga, taglio.colonna) + Glifo(celle, taglio.riga, taglio.colonna + 1);
      assert.ok(coppia.includes(' '), nome + ': row ' + taglio.riga + ' cut inside «' + coppia + '»');
    }
  }
});

// Panel rows with their values at their widest (four digits where a value
// can have them) and at their narrowest, as the programs write them.
const RIGHE_DEL_PANNELLO = {
  'gendebug': [
    [22, 'pezzo = 1f   mossa =  0   posizioneiniziale = 77 val_materiale b:8000 n:8000   '],
    [22, 'pezzo =  0   mossa =  8   posizioneiniziale = 14 val_materiale b: 0 n: 0   '],
    [23, 'posizioneattuale = 77   deltaattuale = ffef enpassant: in: 25  out: 88  '],
    [23, 'posizioneattuale = 34   deltaattuale = 10 enpassant: in: 88  out: 24  '],
    [24, 'nuovaposizione = fff3   catturato = 20   pezzopreso = 1f   mosso = ffff   '],
    [24, 'nuovaposizione = 34   catturato =  c   pezzopreso = 20   mosso =  0   '],
  ],
  'stepper': [
    [20, 'pezzoattuale = 1f   tipoattuale = 5   mossaattuale = 8   posizioneiniziale = 77  '],
    [20, 'pezzoattuale = 0   tipoattuale = 0   mossaattuale = 1   posizioneiniziale = 4   '],
    [21, '  posizioneattuale = 77   deltaattuale = ffef'],
    [21, 'posizioneattuale = 5   deltaattuale = 1'],
    [22, 'nuovaposizione = fff3   catturato = 1f   pezzopreso = 1f   mosso = ffff   '],
    [22, 'nuovaposizione = 7   catturato = 20   pezzopreso = 20   mosso = 0   '],
  ],
};

test('panel rows at their widest and narrowest: inside their regions, no field cut', () => {
  for (const [programma, righe] of Object.entries(RIGHE_DEL_PANNELLO)) {
    const regioni = REGIONI[programma];
    for (const [riga, testo] of righe) {
      const pezzi = regioni.filter((r) => r.righe.length === 1 && r.righe[0] === riga);
      assert.equal(pezzi.length, 2, programma + ' row ' + riga);
      const fine = testo.trimEnd().length;
      assert.ok(fine <= Math.max(...pezzi.map((r) => r.a)), programma + ': ' + testo);
      for (const taglio of Tagli(regioni).filter((t) => t.riga === riga)) {
        const coppia = (testo.padEnd(COLONNE, ' '))[taglio.colonna - 1] + testo.padEnd(COLONNE, ' ')[taglio.colonna];
        assert.ok(coppia.includes(' '), programma + ': «' + testo + '» cut inside «' + coppia + '»');
      }
    }
  }
});
