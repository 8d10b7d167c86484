// perft's Web Worker: the WebAssembly perft (perft.js) counts here, away
// from the page, which stays responsive and can stop it by ending the
// worker.  One module, with its table, for the worker's whole life; a
// module worker, as perft.js is an ES module.
import {PERFT} from './costanti.js';

let modulo = null;
const pronto = import('./' + PERFT + '.js').then((perft) => perft.default()).then((m) => { modulo = m; });

function Chiama(nome, tipi, argomenti) {
  return JSON.parse(modulo.ccall(nome, 'string', tipi, argomenti));
}

function Unisci(mosse, mossa) {
  return (mosse + ' ' + mossa).trim();
}

// { tipo: 'dividi', fen, mosse, profondita }: the legal moves first, then
// each move's count as soon as it is made, then 'fine'.
// { tipo: 'incollato', fen, mosse, testo, nostre }: another engine's divide
// read and compared with ours, with the reasons.
onmessage = (evento) => {
  pronto.then(() => {
    const d = evento.data;
    if (d.tipo === 'incollato') {
      postMessage({ tipo: 'incollato', risposta: Chiama('perft_incollato',
        ['string', 'string', 'string', 'string'], [d.fen, d.mosse, d.testo, d.nostre]) });
      return;
    }
    const radici = Chiama('perft_radici', ['string', 'string'], [d.fen, d.mosse]);
    if (radici.errore) {
      postMessage({ tipo: 'errore', testo: radici.errore });
      return;
    }
    postMessage({ tipo: 'radici', fen: radici.fen, mosse: radici.mosse });
    if (d.profondita > 0) {
      radici.mosse.forEach((mossa, indice) => {
        const r = Chiama('perft_conta', ['string', 'string', 'number'],
          [d.fen, Unisci(d.mosse, mossa), d.profondita - 1]);
        postMessage({ tipo: 'ramo', indice: indice, mossa: mossa, conteggio: r.conteggio });
      });
    }
    postMessage({ tipo: 'fine' });
  });
};
