// The expected screens of tests/web/schermate (SCACCHI_SCHERMATE names the
// folder) as the cells the console's web driver hands to the page.
import {readFileSync} from 'node:fs';
import {join} from 'node:path';

import {ALTA, COLONNE, RIGHE} from './costanti.js';

export function Schermata(nome) {
  const testo = readFileSync(join(process.env.SCACCHI_SCHERMATE, nome + '.txt'), 'utf8');
  const righe = [];
  const intensita = [];
  let parte = null;
  for (const linea of testo.split('\n')) {
    if (linea === 'schermo:' || linea === 'intensita:') {
      parte = linea === 'schermo:' ? righe : intensita;
    } else if (parte !== null && linea.length >= 2 && linea.startsWith('|') && linea.endsWith('|')) {
      parte.push(Array.from(linea.slice(1, -1)));
    }
  }
  if (righe.length !== RIGHE) throw new Error(nome + ': ' + righe.length + ' rows');
  const celle = new Uint32Array(COLONNE * RIGHE);
  righe.forEach((riga, r) => riga.forEach((carattere, c) => {
    const alta = intensita[r] && intensita[r][c] === 'H';
    celle[r * COLONNE + c] = carattere.codePointAt(0) | (alta ? ALTA : 0);
  }));
  return celle;
}
