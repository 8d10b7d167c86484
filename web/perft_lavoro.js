// One of perft's Web Workers: the WebAssembly perft (perft.js) counts here,
// away from the page, which stays responsive and can stop it by ending the
// worker.  One module, with its table, for the worker's whole life; a
// module worker, as perft.js is an ES module.  The view (perft_vista.js)
// runs several, one a core, and hands each a root move at a time.
import {PERFT} from './costanti.js';

// The depth of the estimates: some ten thousand nodes a move.
const PROFONDITA_STIMA = 3;

let modulo = null;
let Compilato = null;
const compilato = new Promise((risolvi) => { Compilato = risolvi; });

// An instantiation that fails never calls the module's `ricevi`, so the
// module would wait for ever: its failure ends `pronto` instead.
let Fallita = null;
const fallita = new Promise((_, rifiuta) => { Fallita = rifiuta; });

// The WebAssembly compiled once by the page, for every worker: each
// compiling its own ran it unoptimised for most of a short count.  Without
// it (null) the module fetches and compiles its own.
function Istanzia(compilato, importazioni, ricevi) {
  WebAssembly.instantiate(compilato, importazioni).then((istanza) => ricevi(istanza, compilato), Fallita);
  return {};
}
const pronto = Promise.race([fallita, Promise.all([import('./' + PERFT + '.js'), compilato])
  .then(([perft, wasm]) => perft.default(wasm === null ? {} : {
    instantiateWasm: (importazioni, ricevi) => Istanzia(wasm, importazioni, ricevi) }))
  .then((m) => { modulo = m; })]);

function Chiama(nome, tipi, argomenti) {
  return JSON.parse(modulo.ccall(nome, 'string', tipi, argomenti));
}

// Every answer carries the worker's memory as it is now, for the view's
// total, and the number of the count it answers.
function Rispondi(giro, risposta) {
  risposta.memoria = modulo.HEAPU8.length;
  risposta.giro = giro;
  postMessage(risposta);
}

// { tipo: 'modulo', modulo }: the compiled WebAssembly, or null; first.
// { tipo: 'radici', fen, mosse, profondita }: the position's legal moves
// and its FEN, and for a deep count each move's count at a small depth, by
// which the view hands out the largest first.
// { tipo: 'ramo', fen, mosse, profondita, indice }: the count of the
// position after mosse (a root move at its end) at profondita.
// { tipo: 'incollato', fen, mosse, testo, nostre }: another engine's divide
// read and compared with ours, with the reasons.
onmessage = (evento) => {
  if (evento.data.tipo === 'modulo') {
    Compilato(evento.data.modulo);
    return;
  }
  pronto.then(() => {
    const d = evento.data;
    if (d.tipo === 'incollato') {
      Rispondi(d.giro, { tipo: 'incollato', risposta: Chiama('perft_incollato',
        ['string', 'string', 'string', 'string'], [d.fen, d.mosse, d.testo, d.nostre]) });
    } else if (d.tipo === 'radici') {
      const radici = Chiama('perft_radici', ['string', 'string'], [d.fen, d.mosse]);
      if (radici.errore) {
        Rispondi(d.giro, { tipo: 'errore', testo: radici.errore });
        return;
      }
      const stime = d.profondita - 1 > PROFONDITA_STIMA ? radici.mosse.map((mossa) => Number(Chiama('perft_conta',
        ['string', 'string', 'number'], [d.fen, (d.mosse + ' ' + mossa).trim(), PROFONDITA_STIMA]).conteggio)) : null;
      Rispondi(d.giro, { tipo: 'radici', fen: radici.fen, mosse: radici.mosse, stime: stime });
    } else if (d.tipo === 'ramo') {
      const r = Chiama('perft_conta', ['string', 'string', 'number'], [d.fen, d.mosse, d.profondita]);
      Rispondi(d.giro, r.errore ? { tipo: 'errore', testo: r.errore }
        : { tipo: 'ramo', indice: d.indice, conteggio: r.conteggio });
    }
  }).catch((errore) => {
    // perft that could not be loaded (or a count that failed in it) is
    // said, instead of a view left counting for ever.
    postMessage({ tipo: 'errore', testo: 'impossibile contare con perft: ' + (errore && errore.message || errore),
      giro: evento.data.giro, memoria: modulo ? modulo.HEAPU8.length : 0 });
  });
};
