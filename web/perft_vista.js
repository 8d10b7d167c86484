// The page's perft view (index.html#programma=perft&fen=…&mosse=…&profondita=N):
// the divide of a position counted by the WebAssembly perft in a Web Worker,
// each move a link one level down (the address follows with pushState, so
// Back goes up), a breadcrumb of the moves, a link that opens the position in
// gendebug, and a box for another engine's divide, compared move by move with
// the same reasons perft --confronta gives.  One of the page's views
// (pagina.js), registered as the program perft.
import {Apri, RegistraProgramma} from './pagina.js';
import {Campi, Noto, StatoDellIndirizzo} from './indirizzo.js';
import {Confronto, DaScendere, Lavoratori, Mosse, PROFONDITA_PER_DIFETTO, ProfonditaScritta}
  from './perft_confronto.js';
import {PERFT, PROFONDITA_MASSIMA} from './costanti.js';
import {Lingua} from './testi.js';

const RIPROVA_MS = 1000;

// The performance measure of a divide, from its start to its last count.
export const DIVISIONE = 'perft-divisione';

// The view's own texts; the reasons come from perft, in Italian.
const TESTI = {
  it: {
    profondita: 'Profondità', ferma: 'Ferma', apri: 'Apri questa posizione in gendebug', radice: 'radice',
    briciole: 'Mosse fino a questa posizione', conto: 'Conto…', contate: '{n} mosse contate su {totale}: {nodi} nodi finora',
    totale: 'Totale {n} a profondità {profondita}, in {ms} ms (lavoratori: {lavoratori}, memoria: {mb} MB)', fermato: 'Fermato: {n} mosse contate su {totale}',
    incolla: 'Divisione dell’altro motore', segnaposto: 'righe MOSSA CONTEGGIO o MOSSA: CONTEGGIO',
    saltate: 'Righe tralasciate prima della prima mossa: {n}.',
    fuoriLimiti: 'La profondità va da 0 a {massima}: «{testo}» non lo è.', aDifetto: 'Si conta a {profondita}.',
    confronta: 'Confronta', mossa: 'mossa', qui: 'qui', altro: 'nell’altro', soloQui: 'solo qui: ',
    soloAltro: "solo nell'altro: ", aspetta: 'Il confronto si fa a conteggio finito.',
    liste: 'Le liste di mosse differiscono: è questa la posizione da guardare.',
    uguali: 'Uguali: ogni mossa ha lo stesso conteggio.', scendi: 'Conteggi diversi: scendi in {mossa}.',
  },
  en: {
    profondita: 'Depth', ferma: 'Stop', apri: 'Open this position in gendebug', radice: 'root',
    briciole: 'Moves up to this position', conto: 'Counting…', contate: '{n} of {totale} moves counted: {nodi} nodes so far',
    totale: 'Total {n} at depth {profondita}, in {ms} ms (workers: {lavoratori}, memory: {mb} MB)', fermato: 'Stopped: {n} of {totale} moves counted',
    incolla: 'Another engine’s divide', segnaposto: 'lines MOVE COUNT or MOVE: COUNT',
    saltate: 'Lines passed over before the first move: {n}.',
    fuoriLimiti: 'The depth goes from 0 to {massima}: “{testo}” is not.', aDifetto: 'Counting at {profondita}.',
    confronta: 'Compare', mossa: 'move', qui: 'here', altro: 'there', soloQui: 'solo qui (only here): ',
    soloAltro: "solo nell'altro (only there): ", aspetta: 'The comparison waits for the count to end.',
    liste: 'The lists of moves differ: this is the position to look at.',
    uguali: 'Equal: every move has the same count.', scendi: 'Different counts: go down {mossa}.',
  },
};

function T(chiave, valori) {
  const testi = TESTI[Lingua()] || TESTI.it;
  return testi[chiave].replace(/\{(\w+)\}/g, (_, nome) => (valori && nome in valori ? String(valori[nome]) : ''));
}

function Codifica(testo) {
  return encodeURIComponent(testo).replace(/%20/g, '+').replace(/%2F/g, '/');
}

// The language the address names, or the one chosen since; null for the
// browser's.
let lingua = null;

// The address of a node of the walk, in the page's language when the
// address names one.
function Indirizzo(nodo) {
  let ricerca = '#programma=' + PERFT;
  if (nodo.fen !== '') ricerca += '&fen=' + Codifica(nodo.fen);
  if (nodo.mosse.length > 0) ricerca += '&mosse=' + Codifica(nodo.mosse.join(' '));
  ricerca += '&profondita=' + nodo.profondita;
  return lingua ? ricerca + '&lingua=' + Codifica(lingua) : ricerca;
}

function IndirizzoGendebug(nodo) {
  let ricerca = '#programma=gendebug';
  if (nodo.fen !== '') ricerca += '&fen=' + Codifica(nodo.fen);
  if (nodo.mosse.length > 0) ricerca += '&mosse=' + Codifica(nodo.mosse.join(' '));
  return ricerca;
}

function Elemento(tipo, attributi, figli) {
  const e = document.createElement(tipo);
  for (const [nome, valore] of Object.entries(attributi || {})) {
    if (nome === 'testo') e.textContent = valore;
    else e.setAttribute(nome, valore);
  }
  for (const figlio of figli || []) e.appendChild(figlio);
  return e;
}

// ===================================================================
// The view's parts, inside #vista-perft
// ===================================================================

const vista = document.getElementById('vista-perft');
const briciole = Elemento('nav', { id: 'perft-briciole' });
const posizione = Elemento('p', { id: 'perft-posizione' });
const avanzamento = Elemento('p', { id: 'perft-avanzamento', role: 'status' });
const ferma = Elemento('button', { type: 'button', id: 'perft-ferma' });
const apri = Elemento('a', { id: 'perft-gendebug' });
const tabella = Elemento('table', { id: 'perft-divisione' });
const etichetta_incolla = Elemento('span');
const incolla = Elemento('textarea', { id: 'perft-incolla', rows: '8', cols: '32', spellcheck: 'false' });
const confronta = Elemento('button', { type: 'button', id: 'perft-confronta' });
const saltate = Elemento('p', { id: 'perft-saltate', hidden: '' });
const esito = Elemento('p', { id: 'perft-esito', role: 'status' });
vista.append(briciole, posizione, Elemento('p', { class: 'pulsanti' }, [ferma, apri]), avanzamento, tabella,
  Elemento('p', {}, [Elemento('label', {}, [etichetta_incolla, Elemento('br'), incolla])]),
  saltate, Elemento('p', {}, [confronta]), esito);

// The form's fields serve this view too, with a depth shown only here: a
// text field, so that what was typed is what the view reads, and says
// beside the field when it is out of range.
const scelta = document.getElementById('scelta');
const campo_profondita = Elemento('input', {
  id: 'profondita', type: 'text', inputmode: 'numeric', size: '3', autocomplete: 'off', spellcheck: 'false',
});
const etichetta_profondita = Elemento('span');
const errore_profondita = Elemento('span', { class: 'errore', id: 'errore-profondita', hidden: '' });
campo_profondita.setAttribute('aria-describedby', 'errore-profondita');
const campo = Elemento('div', { class: 'campo', hidden: '' }, [Elemento('label', {}, [etichetta_profondita,
  document.createTextNode(' '), campo_profondita]), document.createTextNode(' '), errore_profondita]);
scelta.insertBefore(campo, document.getElementById('avvia'));

function Testi() {
  etichetta_profondita.textContent = T('profondita');
  ferma.textContent = T('ferma');
  apri.textContent = T('apri');
  briciole.setAttribute('aria-label', T('briciole'));
  etichetta_incolla.textContent = T('incolla');
  incolla.placeholder = T('segnaposto');
  confronta.textContent = T('confronta');
  DiciProfondita();
}

// A depth out of range, said beside its field: {testo, conta} (conta: the
// depth counted instead, or null when nothing is counted), or null.
let profondita_errata = null;

function DiciProfondita() {
  errore_profondita.hidden = profondita_errata === null;
  if (profondita_errata === null) return;
  const { testo, conta } = profondita_errata;
  errore_profondita.textContent = T('fuoriLimiti', { massima: PROFONDITA_MASSIMA, testo: testo }) +
    (conta === null ? '' : ' ' + T('aDifetto', { profondita: conta }));
}

function ProfonditaErrata(errata) {
  profondita_errata = errata;
  DiciProfondita();
}
campo_profondita.addEventListener('input', () => ProfonditaErrata(null));

// ===================================================================
// The count, in the workers
// ===================================================================

let attiva = false;
// [{ worker, memoria }]; each message carries the count's number, so that
// an answer to an earlier count is passed over.
let squadra = [];
let giro = 0;
let nodo = { fen: '', mosse: [], profondita: PROFONDITA_PER_DIFETTO };
let nostri = [];      // [{ mossa, conteggio }] in the generator's order
let ordine = [];      // the root moves' indices in the order they are handed out
let prossima = 0;     // the next of them
let contate = 0;
let finito = false;
let altro = null;     // the pasted divide's comparison, once made
let inizio = 0;
// The progress line's text, kept by key so that a new language redraws it.
let stato = { chiave: '', valori: null };

function Stato(chiave, valori) {
  stato = { chiave: chiave, valori: valori };
  avanzamento.textContent = chiave === 'errore' ? valori.testo : T(chiave, valori);
}

// perft's WebAssembly, compiled once for the page's life and handed to
// every worker; a server that sends it with another type than
// application/wasm has it compiled from its bytes.
let compilato = null;

function Compilato() {
  if (compilato === null) {
    const indirizzo = new URL(PERFT + '.wasm', import.meta.url);
    compilato = WebAssembly.compileStreaming(fetch(indirizzo))
      .catch(() => fetch(indirizzo).then((r) => r.arrayBuffer()).then((byte) => WebAssembly.compile(byte)))
      .catch(() => null);
  }
  return compilato;
}

function NuovoLavoratore() {
  const membro = { worker: new Worker(new URL('perft_lavoro.js', import.meta.url), {type: 'module'}),
    memoria: 0 };
  membro.worker.onmessage = (evento) => {
    membro.memoria = evento.data.memoria;
    if (evento.data.giro === giro) Ricevi(membro, evento.data);
  };
  Compilato().then((modulo) => membro.worker.postMessage({ tipo: 'modulo', modulo: modulo }));
  return membro;
}

function Congeda() {
  for (const membro of squadra) membro.worker.terminate();
  squadra = [];
}

// Workers that have finished keep their tables for the next position (the
// positions below this one are in them); while a count runs they are
// ended, and made anew.
function Conta() {
  if (!finito) Congeda();
  if (squadra.length === 0) {
    const n = Lavoratori(navigator.hardwareConcurrency, navigator.deviceMemory);
    for (let i = 0; i < n; ++i) squadra.push(NuovoLavoratore());
  }
  ++giro;
  nostri = [];
  prossima = 0;
  contate = 0;
  finito = false;
  altro = null;
  errore_incollato = null;
  esito.textContent = '';
  saltate.hidden = true;
  inizio = performance.now();
  Stato('conto');
  ferma.disabled = false;
  squadra[0].worker.postMessage({ tipo: 'radici', giro: giro, fen: nodo.fen, mosse: nodo.mosse.join(' '),
    profondita: nodo.profondita });
  Disegna();
}

// The next root move to the worker, if one is left.
function Assegna(membro) {
  if (prossima >= ordine.length) return;
  const indice = ordine[prossima++];
  membro.worker.postMessage({ tipo: 'ramo', giro: giro, fen: nodo.fen, indice: indice,
    mosse: nodo.mosse.concat([nostri[indice].mossa]).join(' '), profondita: nodo.profondita - 1 });
}

function Memoria() {
  return Math.round(squadra.reduce((s, m) => s + m.memoria, 0) / (1024 * 1024));
}

function Fine() {
  finito = true;
  ferma.disabled = true;
  const totale = nodo.profondita === 0 ? 1n : nostri.reduce((s, n) => s + n.conteggio, 0n);
  const ms = Math.round(performance.measure(DIVISIONE, {start: inizio}).duration);
  Stato('totale', { n: totale, profondita: nodo.profondita, ms: ms, lavoratori: squadra.length, mb: Memoria() });
  if (incolla.value.trim() !== '') Confronta();
}

function Ricevi(membro, d) {
  if (d.tipo === 'errore') {
    Congeda();
    Stato('errore', { testo: d.testo });
    ferma.disabled = true;
    finito = true;
  } else if (d.tipo === 'radici') {
    posizione.textContent = 'FEN: ' + d.fen;
    nostri = d.mosse.map((mossa) => ({ mossa: mossa, conteggio: null }));
    // The largest first, as estimated, so that no worker is left with a
    // large one at the end while the others wait.
    ordine = nostri.map((_, i) => i);
    if (d.stime) ordine.sort((a, b) => d.stime[b] - d.stime[a]);
    if (nodo.profondita === 0 || nostri.length === 0) {
      Fine();
    } else {
      for (const m of squadra) Assegna(m);
    }
  } else if (d.tipo === 'ramo') {
    nostri[d.indice].conteggio = BigInt(d.conteggio);
    ++contate;
    if (contate === nostri.length) {
      Fine();
    } else {
      Stato('contate', { n: contate, totale: nostri.length,
        nodi: nostri.reduce((s, n) => s + (n.conteggio === null ? 0n : n.conteggio), 0n) });
      Assegna(membro);
    }
  } else if (d.tipo === 'incollato') {
    altro = d.risposta.errore ? null : d.risposta;
    errore_incollato = d.risposta.errore || null;
    DiciEsito();
  }
  Disegna();
}

ferma.addEventListener('click', () => {
  Congeda();
  ferma.disabled = true;
  Stato('fermato', { n: contate, totale: nostri.length });
});

// ===================================================================
// The other engine's divide
// ===================================================================

function Confronta() {
  if (!finito || squadra.length === 0) {
    errore_incollato = T('aspetta');
    DiciEsito();
    return;
  }
  // The last outcome goes until this one comes.
  esito.textContent = '';
  saltate.hidden = true;
  squadra[0].worker.postMessage({ tipo: 'incollato', giro: giro, fen: nodo.fen, mosse: nodo.mosse.join(' '),
    testo: incolla.value, nostre: nostri.map((n) => n.mossa).join(' ') });
}
confronta.addEventListener('click', Confronta);

// perft's own line for a divide it cannot read (in Italian, as perft's), or
// null.
let errore_incollato = null;

function DiciEsito() {
  saltate.hidden = !altro || altro.saltate === 0;
  if (altro) saltate.textContent = T('saltate', { n: altro.saltate });
  if (errore_incollato !== null) {
    esito.textContent = errore_incollato;
  } else if (altro) {
    const {esito: e, mossa} = Confronto(nostri, altro);
    esito.textContent = T(e, {mossa: mossa});
  }
}

// ===================================================================
// Drawing, and the links that move in the tree
// ===================================================================

// The address follows a step in the tree (`sostituisci`: in place of the
// address, which it corrects); a write the browser refuses is tried again
// later, and the step is made all the same.  The path alone before it: an
// address of the old form loses its query.
function Scrivi(indirizzo, sostituisci) {
  const completo = location.pathname + indirizzo;
  try {
    if (sostituisci) history.replaceState(history.state, '', completo);
    else history.pushState(null, '', completo);
    Noto();
  } catch {
    setTimeout(() => {
      try {
        history.replaceState(null, '', completo);
        Noto();
      } catch {
        // The address stays behind; the view does not.
      }
    }, RIPROVA_MS);
  }
}

// The divide pasted at each position of the walk, at its depth: going down
// a move leaves it with its position, going back up shows it again.
const incollati = new Map();

function Chiave(n) {
  return n.fen + '|' + n.mosse.join(' ') + '|' + n.profondita;
}

// The walk moves to `nuovo`, with the divide pasted there if any.
function Nodo(nuovo) {
  if (incolla.value.trim() === '') incollati.delete(Chiave(nodo));
  else incollati.set(Chiave(nodo), incolla.value);
  nodo = nuovo;
  incolla.value = incollati.get(Chiave(nodo)) || '';
}

function Vai(nuovo) {
  Nodo(nuovo);
  ProfonditaErrata(null);
  Scrivi(Indirizzo(nodo));
  Inizia();
}

// The node of the address; a depth out of range is said beside its field.
// The address is written again in the fragment, with the depth counted.
function DallIndirizzo() {
  const campi = Campi(StatoDellIndirizzo());
  const testo = campi.get('profondita');
  const profondita = ProfonditaScritta(testo);
  Nodo({ fen: (campi.get('fen') || '').trim(), mosse: Mosse(campi.get('mosse')),
    profondita: profondita === null ? PROFONDITA_PER_DIFETTO : profondita });
  ProfonditaErrata(profondita === null ? { testo: testo, conta: PROFONDITA_PER_DIFETTO } : null);
  Scrivi(Indirizzo(nodo), true);
}

function Collegamento(testo, nuovo) {
  const a = Elemento('a', { href: Indirizzo(nuovo), testo: testo });
  a.addEventListener('click', (evento) => {
    evento.preventDefault();
    Vai(nuovo);
  });
  return a;
}

function DisegnaBriciole() {
  briciole.replaceChildren();
  const sopra = nodo.profondita + nodo.mosse.length;
  briciole.appendChild(Collegamento(T('radice'), { fen: nodo.fen, mosse: [], profondita: sopra }));
  nodo.mosse.forEach((mossa, i) => {
    briciole.appendChild(document.createTextNode(' › '));
    briciole.appendChild(Collegamento(mossa, { fen: nodo.fen, mosse: nodo.mosse.slice(0, i + 1), profondita: sopra - i - 1 }));
  });
}

function Riga(mossa, qui, la, classe, perche) {
  const cella = Elemento('td');
  if (qui !== undefined && nodo.profondita > 1) {
    cella.appendChild(Collegamento(mossa, { fen: nodo.fen, mosse: nodo.mosse.concat([mossa]), profondita: nodo.profondita - 1 }));
  } else {
    cella.textContent = mossa;
  }
  const riga = Elemento('tr', { 'data-mossa': mossa }, [cella,
    Elemento('td', { class: 'qui', testo: qui === undefined ? '' : qui === null ? '…' : String(qui) }),
    Elemento('td', { class: 'altro', testo: la === undefined ? '' : String(la) }),
    Elemento('td', { class: 'perche', testo: perche || '' })]);
  if (classe) riga.className = classe;
  return riga;
}

function Disegna() {
  tabella.replaceChildren(Elemento('tr', {}, [T('mossa'), T('qui'), T('altro'), ''].map((t) => Elemento('th', { testo: t }))));
  const loro = altro ? new Map(altro.voci.map(([m, c]) => [m, BigInt(c)])) : null;
  const solo_qui = altro ? new Map(altro.solo_qui) : new Map();
  const scendi = DaScendere(nostri, altro);
  for (const n of nostri) {
    let classe = '';
    let la;
    let perche = '';
    if (loro) {
      if (solo_qui.has(n.mossa)) {
        classe = 'solo-qui';
        perche = T('soloQui') + solo_qui.get(n.mossa);
      } else {
        la = loro.get(n.mossa);
        if (la !== n.conteggio) classe = 'diverso';
      }
      if (n.mossa === scendi) classe += ' scendi';
    }
    tabella.appendChild(Riga(n.mossa, n.conteggio, la, classe.trim(), perche));
  }
  if (altro) {
    const conteggi = new Map(altro.voci);
    for (const [mossa, perche] of altro.solo_altro)
      tabella.appendChild(Riga(mossa, undefined, conteggi.get(mossa), 'solo-altro', T('soloAltro') + perche));
  }
}

function Inizia() {
  Testi();
  document.getElementById('fen').value = nodo.fen;
  document.getElementById('mosse').value = nodo.mosse.join(' ');
  campo_profondita.value = String(nodo.profondita);
  apri.href = IndirizzoGendebug(nodo);
  posizione.textContent = '';
  DisegnaBriciole();
  Conta();
}

// The form starts a count here when perft is chosen, in this view, opened
// if another program's was shown; a depth out of range is said beside its
// field and counts nothing.  Any other program is the page's.
scelta.addEventListener('submit', (evento) => {
  if (document.getElementById('programma').value !== PERFT) return;
  evento.preventDefault();
  evento.stopImmediatePropagation();
  const profondita = ProfonditaScritta(campo_profondita.value);
  if (profondita === null) {
    ProfonditaErrata({ testo: campo_profondita.value, conta: null });
    campo_profondita.focus();
    return;
  }
  const nuovo = { fen: document.getElementById('fen').value.trim(),
    mosse: Mosse(document.getElementById('mosse').value), profondita: profondita };
  if (attiva) {
    Vai(nuovo);
    return;
  }
  lingua = Campi(StatoDellIndirizzo()).get('lingua');
  Scrivi(Indirizzo(nuovo));
  Apri(StatoDellIndirizzo());
}, true);
document.getElementById('programma').addEventListener('change', () => {
  campo.hidden = document.getElementById('programma').value !== PERFT;
});


RegistraProgramma(PERFT, {
  elemento: vista,
  Avvia: () => {
    attiva = true;
    campo.hidden = false;
    lingua = Campi(StatoDellIndirizzo()).get('lingua');
    DallIndirizzo();
    Inizia();
  },
  // Back and Forward within the walk.
  Naviga: () => {
    DallIndirizzo();
    Inizia();
  },
  // Every text of the view in the language chosen, and the address with it.
  Lingua: () => {
    lingua = Lingua();
    Testi();
    DisegnaBriciole();
    Disegna();
    if (stato.chiave !== '') Stato(stato.chiave, stato.valori);
    DiciEsito();
    Scrivi(Indirizzo(nodo), true);
  },
  Ferma: () => {
    attiva = false;
    campo.hidden = true;
    Congeda();
  },
});
