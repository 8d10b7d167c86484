// The page around the programs: the list of programs with a view for each,
// the form, the language; and the view the three terminal programs share,
// which draws the console's screen model, turns keyboard events, taps and the
// key pad into the bytes a terminal would send, keeps every key typed since
// the page opened (for the steps back and forward) and keeps the state in the
// address, folded, so that a reload or a copied link gives the same screen.
//
// What the page does is told on the document: EVENTO_SCHERMO when a program
// waits for a key not typed yet, with every key in effect read and its
// screen drawn, or has ended (detail: letti, the keys it has read; finito;
// stato, its exit status or null), and indirizzo.js's EVENTO_INDIRIZZO at
// each write of the address.  The times are the page's performance marks
// and measures: PRIMO_SCHERMO when the first screen is drawn, TASTO from a
// typed key to the program's next wait, PASSO from a step back or forward
// to its screen.
import {ApplicaLingua, Elenco, Legenda, Lingua, ScegliLingua, T} from './testi.js';
import {Blocchi} from './blocchi.js';
import {Esecuzione} from './esecuzione.js';
import {CodificaByte, EVENTO_INDIRIZZO, Frammento, LeggiIndirizzo, Noto, Nuovo, SCRITTO, Scrittore, StatoDellIndirizzo}
  from './indirizzo.js';
import {COLONNE, GIOCATA, INSERIMENTO, PAUSA, PROGRAMMI} from './costanti.js';
import {ByteDelTasto, FiniDeiTasti} from './tasti.js';
import * as Lettura from './lettura.js';
import {Piegatura} from './piega.js';
import {Passi} from './passi.js';
import {Regioni, RigheDette} from './regioni.js';
import {Schermo} from './schermo.js';

export const EVENTO_SCHERMO = 'pagina-schermo';
export const PRIMO_SCHERMO = 'primo-schermo';
export const TASTO = 'tasto';
export const PASSO = 'passo';

const $ = (id) => document.getElementById(id);

// ===================================================================
// Programs and views
// ===================================================================

// Each program has a view: {elemento, Avvia(partenza), Ferma(), and
// optionally Lingua() to redraw its texts in the language just chosen and
// Naviga() to follow, without starting anew, an address of its own program
// reached by Back or Forward},
// where partenza is {programma, fen, mosse, tasti} as the address gives them.
// The view of the program in the address is shown, the others hidden.
// Another program's view is a <section class="vista" hidden> of
// index.html and a module (imported by avvio.js, copied by
// web/CMakeLists.txt) that calls RegistraProgramma.
const programmi = new Map();
let vistaAttiva = null;
// The program the page has opened, whichever its view.
let programmaAperto = 'gendebug';

export function RegistraProgramma(nome, vista) {
  programmi.set(nome, vista);
  const scelta = $('programma');
  if (!Array.from(scelta.options).some((o) => o.value === nome)) scelta.add(new Option(nome, nome));
}

// The language the address names (null: the browser's).
let linguaScelta = null;

function Titolo(programma) {
  document.title = T('titolo', {programma: programma});
  $('titolo').textContent = document.title;
}

function Messaggio(testo) {
  const messaggi = $('messaggi');
  messaggi.hidden = false;
  messaggi.textContent += testo + '\n';
}

function Avviso(testo) {
  $('avviso').hidden = testo === '';
  $('avviso').textContent = testo;
}

// The form, folded behind its button on a phone when the page opens at a
// state (the style decides where it folds).
function ScegliDaPiegare(piegata) {
  document.body.classList.toggle('con-stato', piegata);
  document.body.classList.remove('scelta-aperta');
  $('mostra-scelta').setAttribute('aria-expanded', 'false');
}

// The page as an address opens it; also a new session in the same page.
export function Apri(ricerca) {
  Noto();
  const letto = LeggiIndirizzo(ricerca);
  linguaScelta = letto.lingua === 'it' || letto.lingua === 'en' ? letto.lingua : null;
  ApplicaLingua(ScegliLingua(linguaScelta));
  $('lingua').value = Lingua();
  const programma = letto.programma || 'gendebug';
  ScegliDaPiegare(letto.programma !== null || letto.fen !== '' || letto.mosse !== '' || letto.tasti.length > 0);
  programmaAperto = programma;
  $('fen').value = letto.fen;
  $('mosse').value = letto.mosse;
  $('messaggi').hidden = true;
  $('messaggi').textContent = '';
  Avviso('');
  if (vistaAttiva !== null) vistaAttiva.Ferma();
  vistaAttiva = null;
  for (const vista of document.querySelectorAll('.vista')) vista.hidden = true;
  Titolo(programma);
  if (!programmi.has(programma)) {
    $('vista-schermo').hidden = false;
    $('caricamento').hidden = true;
    Messaggio(T('programmaIgnoto', {programma: programma, programmi: Elenco(Array.from(programmi.keys()))}));
    AggiornaPassi();
    return;
  }
  $('programma').value = programma;
  vistaAttiva = programmi.get(programma);
  vistaAttiva.elemento.hidden = false;
  vistaAttiva.Avvia({programma: programma, fen: letto.fen, mosse: letto.mosse, tasti: letto.tasti});
}

// ===================================================================
// The terminal programs' view
// ===================================================================

const schermo = new Schermo($('schermo'));
// Whether the page has drawn a screen yet: the first one fits the font.
let disegnato = false;
const elementoSchermo = $('schermo');
let sessione = null;

// The session: where it started (program, FEN, moves), the address's keys
// and every key since, one block each, and what is in effect: how many of
// the moves it started with (`usate`) and of the keys (`posizione`, none
// while some of those moves are not), the rest kept for the steps forward.
// `giocate`: after how many keys each move was played, with the move and
// the position after it, as the program told them.
function NuovaSessione(partenza) {
  const blocchi = new Blocchi();
  blocchi.AggiungiTutti(partenza.tasti, FiniDeiTasti(partenza.tasti));
  const mosse = partenza.mosse === '' ? [] : partenza.mosse.split(/\s+/);
  sessione = {
    partenza: partenza,
    mosse: mosse,
    usate: mosse.length,
    blocchi: blocchi,
    posizione: blocchi.quanti,
    giocate: new Map(),
    esecuzione: null,
    piegatura: null,
    codifica: {inizio: 0, fine: 0, testo: ''},
    finito: false,
    errore: false,
    messaggi: [],
    passoDa: null,
    // Where the program waits on the screen drawn, as it told it.
    fase: null,
  };
  Esegui();
  AggiornaPassi();
  scrittore.Segna();
}

function Argomenti(partenza) {
  const argomenti = [];
  if (partenza.fen !== '') argomenti.push('--fen', partenza.fen);
  if (partenza.mosse !== '') argomenti.push('--mosse', partenza.mosse);
  return argomenti;
}

// The moves the session started with that are in effect.
function MosseUsate() {
  return sessione.mosse.slice(0, sessione.usate).join(' ');
}

// A run from the session's start over the keys in effect; the one before
// is dropped where it stands.
function Esegui() {
  const s = sessione;
  if (s.esecuzione !== null) s.esecuzione.Abbandona();
  s.finito = false;
  s.messaggi = [];
  const piegatura = new Piegatura(s.partenza.programma, MosseUsate());
  piegatura.cambiata = () => scrittore.Segna();
  const esecuzione = new Esecuzione({
    programma: s.partenza.programma,
    argomenti: Argomenti(Object.assign({}, s.partenza, {mosse: MosseUsate()})),
    blocchi: s.blocchi,
    limite: () => s.posizione,
    piegatura: piegatura,
    pronto: () => Pronto(esecuzione),
    fine: (stato) => Finito(esecuzione, stato),
    messaggio: (testo) => s.messaggi.push(testo),
    progresso: (letti, totale) => {
      $('caricamento').textContent = T('riproduzione', {letti: letti, totale: totale});
      $('caricamento').hidden = false;
    },
    letto: (quando) => performance.measure(TASTO, {start: quando}),
    osserva: (annunci, letti) => {
      for (const annuncio of annunci) {
        if (annuncio.fase === GIOCATA) s.giocate.set(letti, {mossa: annuncio.mossa, fen: annuncio.fen});
      }
    },
  });
  s.esecuzione = esecuzione;
  s.piegatura = piegatura;
  StatoDeiTasti(true);
  $('fine').hidden = true;
  elementoSchermo.classList.remove('finito');
  esecuzione.Avvia();
}

function Mostra(esecuzione) {
  $('caricamento').hidden = true;
  elementoSchermo.hidden = false;
  const primo = !disegnato;
  if (primo) {
    schermo.Adatta();
    disegnato = true;
  }
  schermo.Disegna(esecuzione.celle, esecuzione.colonna, esecuzione.riga);
  sessione.fase = esecuzione.fase;
  LuceDellIngresso();
  Voce();
  Partita();
  // The moves played in the replay are steps now.
  AggiornaPassi();
  if (primo) performance.mark(PRIMO_SCHERMO);
  if (sessione.passoDa !== null) {
    performance.measure(PASSO, {start: sessione.passoDa});
    sessione.passoDa = null;
  }
}

// Under the screen: the position as a FEN, as the program told it, and the
// moves in effect, the session's first ones and those played since, each a
// link to the point just after it.
function Partita() {
  const s = sessione;
  $('fen-ora').textContent = s.fase === null ? '' : s.fase.fen;
  const voci = s.mosse.slice(0, s.usate).map((mossa, i) => ({mossa: mossa, punto: i + 1}));
  for (const dopo of Array.from(s.giocate.keys()).sort((a, b) => a - b)) {
    if (dopo <= s.posizione) voci.push({mossa: s.giocate.get(dopo).mossa, punto: s.mosse.length + dopo});
  }
  const elenco = $('mosse-giocate');
  const chiave = voci.map((v) => v.mossa + '@' + v.punto).join(' ');
  if (elenco.dataset.voci === chiave) return;
  elenco.dataset.voci = chiave;
  elenco.textContent = '';
  const mosse = [];
  for (const voce of voci) {
    mosse.push(voce.mossa);
    const collegamento = document.createElement('a');
    collegamento.textContent = voce.mossa;
    collegamento.dataset.punto = String(voce.punto);
    collegamento.href = location.pathname + Frammento({
      programma: s.partenza.programma, fen: s.partenza.fen, mosse: mosse.join(' '), lingua: linguaScelta});
    const riga = document.createElement('li');
    riga.appendChild(collegamento);
    elenco.appendChild(riga);
  }
  $('copia-mosse').disabled = voci.length === 0;
}

// A text to the clipboard; without one (plain HTTP but on this machine)
// left selected on the page, for a copy by hand.
function Copia(testo, elemento) {
  const aMano = () => {
    const intervallo = document.createRange();
    intervallo.selectNodeContents(elemento);
    getSelection().removeAllRanges();
    getSelection().addRange(intervallo);
    Avviso(T('selezionato'));
  };
  if (!navigator.clipboard || !isSecureContext) {
    aMano();
    return;
  }
  navigator.clipboard.writeText(testo).then(() => Avviso(T('copiatoTesto')), aMano);
}

// The message and entry rows in the live region, when they change: what a
// screen reader says of the program.  At the pause, the line that says a tap
// goes on.
function Voce() {
  const testo = RigheDette(Programma()).map((riga) => Lettura.Riga(schermo.ultime, riga - 1)
    .replace(/^[_*\s]+|[_*\s]+$/g, '')).filter((riga) => riga !== '').join('. ');
  if ($('voce').textContent !== testo) $('voce').textContent = testo;
  $('nota-pausa').hidden = !InPausa();
}

// The program waits with its screen drawn, or has ended; the address
// follows what the keys read have folded.
function Annuncia(esecuzione, finito, stato) {
  scrittore.Segna();
  document.dispatchEvent(new CustomEvent(EVENTO_SCHERMO, {
    detail: {letti: esecuzione.letti, finito: finito, stato: stato},
  }));
}

// The program waits for a key not typed yet: its screen is drawn.
function Pronto(esecuzione) {
  Mostra(esecuzione);
  for (const testo of sessione.messaggi.splice(0)) Messaggio(testo);
  Annuncia(esecuzione, false, null);
}

// A line about a FEN or moves goes beside its field.
function CampoDelMessaggio(testo) {
  if (/^[^:]*: FEN /.test(testo)) return 'errore-fen';
  if (/^[^:]*: mossa /.test(testo)) return 'errore-mosse';
  return null;
}

function Finito(esecuzione, stato) {
  const s = sessione;
  s.finito = true;
  $('caricamento').hidden = true;
  if (esecuzione.schermo) {
    Mostra(esecuzione);
  } else {
    // Refused before its first screen: a bad FEN or moves.
    elementoSchermo.hidden = true;
  }
  for (const testo of s.messaggi.splice(0)) {
    const campo = esecuzione.schermo ? null : CampoDelMessaggio(testo);
    if (campo === null) {
      Messaggio(testo);
    } else {
      $(campo).textContent = testo;
      $(campo).hidden = false;
    }
  }
  s.errore = !esecuzione.schermo;
  StatoDeiTasti(false);
  elementoSchermo.classList.add('finito');
  schermo.Accendi('scelta', -1);
  if (stato !== null) {
    $('fine-testo').textContent = T('fine', {stato: stato});
    $('fine').dataset.stato = String(stato);
    $('fine').hidden = false;
  }
  Annuncia(esecuzione, true, stato);
}

function StatoDeiTasti(attivi) {
  for (const pulsante of document.querySelectorAll('button.tasto')) pulsante.disabled = !attivi;
}

// One block of key bytes typed: to the program first, then to the
// address.  A key typed after steps back drops the keys ahead.
function Batti(byte, quando) {
  const s = sessione;
  if (s === null || s.finito || byte.length === 0) return;
  if (s.usate < s.mosse.length) {
    s.mosse.length = s.usate;
    s.partenza = Object.assign({}, s.partenza, {mosse: MosseUsate()});
  }
  if (s.posizione < s.blocchi.quanti) s.blocchi.Tronca(s.posizione);
  for (const dopo of s.giocate.keys()) if (dopo > s.posizione) s.giocate.delete(dopo);
  if (s.codifica.fine > s.posizione) s.codifica = {inizio: 0, fine: 0, testo: ''};
  s.blocchi.Aggiungi(byte, quando);
  ++s.posizione;
  s.esecuzione.Sveglia();
  scrittore.Segna();
  AggiornaPassi();
}

// The point of the steps in effect (passi.js): the start with `usate` of
// its moves, then each key.
function Punto() {
  const s = sessione;
  return s.usate < s.mosse.length ? s.usate : s.mosse.length + s.posizione;
}

function PassiOra() {
  const s = sessione;
  return new Passi(s.mosse.length, s.blocchi.quanti, Array.from(s.giocate.keys()));
}

function PerTasto() {
  return $('per-tasto').checked;
}

// The point of the steps set to `punto`, replayed from the start.
function Passo(punto) {
  const s = sessione;
  const nuovo = Math.max(0, Math.min(s.mosse.length + s.blocchi.quanti, punto));
  if (nuovo === Punto()) return;
  s.usate = Math.min(nuovo, s.mosse.length);
  s.posizione = nuovo - s.usate;
  const nuova = s.posizione;
  if (s.codifica.fine > nuova || s.usate < s.mosse.length) s.codifica = {inizio: 0, fine: 0, testo: ''};
  s.passoDa = performance.now();
  Esegui();
  AggiornaPassi();
  scrittore.Segna();
}

// No session (an unknown program): no steps either.
function AggiornaPassi() {
  const s = sessione;
  for (const id of ['indietro', 'avanti', 'passi']) $(id).disabled = s === null;
  if (s === null) {
    $('passo').textContent = '';
    return;
  }
  const passi = PassiOra();
  const punto = Punto();
  const totale = passi.Punti(PerTasto()).length - 1;
  const posizione = passi.Indice(punto, PerTasto());
  const cursore = $('passi');
  cursore.max = String(totale);
  cursore.value = String(posizione);
  $('passo').textContent = T('passo', {posizione: posizione, totale: totale});
  $('indietro').disabled = punto <= 0;
  $('avanti').disabled = punto >= passi.totale;
}

// ===================================================================
// The address
// ===================================================================

// The keys since the last fold, encoded as they came.
function TastiCodificati(inizio, fine) {
  const c = sessione.codifica;
  if (c.inizio !== inizio || c.fine > fine) {
    c.inizio = inizio;
    c.fine = inizio;
    c.testo = '';
  }
  if (c.fine < fine) {
    c.testo += CodificaByte(sessione.blocchi.Byte(c.fine, fine));
    c.fine = fine;
  }
  return c.testo;
}

function Componi() {
  if (sessione === null) return StatoDellIndirizzo();
  const s = sessione;
  return Frammento({
    programma: s.partenza.programma,
    fen: s.partenza.fen,
    mosse: s.piegatura.mosse,
    tasti: TastiCodificati(s.piegatura.inizio, s.posizione),
    lingua: linguaScelta,
  });
}

// Said once for the page's life.
let dettoLungo = false;
const scrittore = new Scrittore(Componi, (lungo) => {
  const copia = $('copia');
  copia.disabled = lungo;
  copia.dataset.testo = lungo ? 'troppoLungo' : 'copia';
  copia.textContent = T(copia.dataset.testo);
  if (lungo && !dettoLungo) {
    dettoLungo = true;
    Avviso(T('indirizzoLungo'));
  }
});

// A reload may come before the browser took the last write (it may also
// refuse writes for a while): the address the page would write is kept for
// the tab as the page goes, and taken instead when the page opens again at
// the address the browser had then.
const RICORDO = 'gendebug.indirizzo';

// The browser's addresses while the page goes (before and after the last
// writes: a reload already under way may have taken either), and the last
// few written before (a busy browser may start a reload from an address a
// write or two behind the page's).
const indirizziAllUscita = new Set();
const SCRITTI_RICORDATI = 4;
const ultimiScritti = [];
document.addEventListener(EVENTO_INDIRIZZO, (evento) => {
  if (evento.detail.esito !== SCRITTO) return;
  ultimiScritti.push(evento.detail.ricerca);
  if (ultimiScritti.length > SCRITTI_RICORDATI) ultimiScritti.shift();
});

function Ricorda() {
  for (const scritto of ultimiScritti) indirizziAllUscita.add(scritto);
  indirizziAllUscita.add(StatoDellIndirizzo());
  scrittore.Scrivi();
  indirizziAllUscita.add(StatoDellIndirizzo());
  if (sessione === null || scrittore.lungo) return;
  try {
    sessionStorage.setItem(RICORDO, JSON.stringify({da: Array.from(indirizziAllUscita), a: Componi()}));
  } catch {
    // No storage for this page: the address alone.
  }
}

function Ricordato() {
  try {
    const ricordo = JSON.parse(sessionStorage.getItem(RICORDO));
    sessionStorage.removeItem(RICORDO);
    if (ricordo && Array.isArray(ricordo.da) && ricordo.da.includes(StatoDellIndirizzo()) &&
        typeof ricordo.a === 'string') {
      return ricordo.a;
    }
  } catch {
    // As above.
  }
  return StatoDellIndirizzo();
}

// ===================================================================
// Taps on the board, lit squares
// ===================================================================

function Programma() {
  return sessione === null ? 'gendebug' : sessione.partenza.programma;
}

function FaseOra() {
  return sessione === null ? null : sessione.fase;
}

// Whether the program waits at its "ESCAPE PER FINIRE" pause.
function InPausa() {
  const fase = FaseOra();
  return fase !== null && fase.fase === PAUSA && !sessione.finito;
}

// The keys taken so far at the debuggers' entry; null elsewhere.
function Battuti() {
  const fase = FaseOra();
  return fase !== null && fase.fase === INSERIMENTO ? fase.battuti : null;
}

function AccendiCasa(nome, casa) {
  if (!Lettura.SullaScacchiera(casa)) {
    schermo.Accendi(nome, -1);
    return;
  }
  const cella = Lettura.CellaDellaCasa(Programma(), casa);
  schermo.Accendi(nome, casa, cella.riga, cella.colonna - 1, 3);
}

// At the entry, the from-square once typed, until the move is complete.
function LuceDellIngresso() {
  const battuti = Battuti();
  if (battuti !== null && battuti.length >= 2 && battuti.length < 4) {
    AccendiCasa('scelta', (battuti.charCodeAt(1) - 0x31) * 16 + (battuti.charCodeAt(0) - 0x61));
  } else {
    schermo.Accendi('scelta', -1);
  }
}

// The panel's field that names a square at a cell, or null.
function CampoNellaCella(riga, colonna) {
  const indice = riga * COLONNE + colonna;
  return Lettura.Pannello(Programma(), schermo.ultime).find((c) => indice >= c.inizio && indice < c.fine) || null;
}

function IlluminaCampo(nome) {
  const campo = Lettura.Pannello(Programma(), schermo.ultime).find((c) => c.nome === nome);
  AccendiCasa('campo', campo === undefined ? -1 : campo.valore);
}

// A tap on a square at the debuggers' entry types its file and rank, as one
// key: a step back takes the whole square back.  After a file typed alone
// (from the keyboard or the pad) the tap types the rank: a half-typed square
// never stops the taps.  At the pause a tap goes on, as any key but ESC does.
const SPAZIO = 0x20;

function Tocca(punto, quando) {
  if (InPausa()) {
    Batti([SPAZIO], quando);
    return;
  }
  const battuti = Battuti();
  if (battuti === null) return;
  const casa = Lettura.CasaDellaCella(Programma(), punto.riga - 0.5, punto.colonna - 0.5);
  if (casa < 0) return;
  const fila = 0x61 + (casa & 7);
  const traversa = 0x31 + (casa >> 4);
  Batti(battuti.length % 2 === 0 ? [fila, traversa] : [traversa], quando);
}

// ===================================================================
// The controls
// ===================================================================

function Collega() {
  elementoSchermo.addEventListener('keydown', (evento) => {
    const byte = ByteDelTasto(evento);
    if (byte === null) return;
    evento.preventDefault();
    Batti(byte, evento.timeStamp);
  });

  // A tap arrives as a click however the browser delivered it (touch,
  // pen or mouse).
  elementoSchermo.addEventListener('click', (evento) => {
    const punto = schermo.CellaNelPunto(evento.clientX, evento.clientY);
    if (punto === null) return;
    const campo = CampoNellaCella(Math.floor(punto.riga), Math.floor(punto.colonna));
    if (campo !== null) {
      IlluminaCampo(campo.nome);
    } else {
      Tocca(punto, evento.timeStamp);
    }
  });
  elementoSchermo.addEventListener('pointermove', (evento) => {
    if (evento.pointerType !== 'mouse') return;
    const punto = schermo.CellaNelPunto(evento.clientX, evento.clientY);
    const campo = punto === null ? null : CampoNellaCella(Math.floor(punto.riga), Math.floor(punto.colonna));
    if (campo !== null) {
      IlluminaCampo(campo.nome);
    } else {
      schermo.Accendi('campo', -1);
    }
  });
  elementoSchermo.addEventListener('pointerleave', () => schermo.Accendi('campo', -1));

  const legenda = $('legenda');
  const campoDellaVoce = (evento) => evento.target.closest && evento.target.closest('dt[data-campo]');
  for (const tipo of ['pointerover', 'focusin', 'click']) {
    legenda.addEventListener(tipo, (evento) => {
      const voce = campoDellaVoce(evento);
      if (voce) IlluminaCampo(voce.dataset.campo);
    });
  }
  for (const tipo of ['pointerout', 'focusout']) {
    legenda.addEventListener(tipo, (evento) => {
      if (campoDellaVoce(evento)) schermo.Accendi('campo', -1);
    });
  }

  for (const pulsante of document.querySelectorAll('button.tasto')) {
    pulsante.addEventListener('click', (evento) => {
      Batti([Number(pulsante.dataset.byte)], evento.timeStamp);
      elementoSchermo.focus({preventScroll: true});
    });
  }
  const mostra = $('mostra-tastierino');
  const MostraTastierino = (si) => {
    $('tastierino').hidden = !si;
    mostra.setAttribute('aria-expanded', String(si));
  };
  mostra.addEventListener('click', () => MostraTastierino($('tastierino').hidden));
  MostraTastierino(matchMedia('(pointer: coarse)').matches);

  $('indietro').addEventListener('click', () => {
    if (sessione !== null) Passo(PassiOra().Indietro(Punto(), PerTasto()));
  });
  $('avanti').addEventListener('click', () => {
    if (sessione !== null) Passo(PassiOra().Avanti(Punto(), PerTasto()));
  });
  $('passi').addEventListener('input', () => {
    if (sessione !== null) Passo(PassiOra().Punti(PerTasto())[Number($('passi').value)]);
  });
  $('per-tasto').addEventListener('change', () => {
    if (sessione !== null) AggiornaPassi();
  });

  // A move of the list steps back (or forward) to just after it.
  $('mosse-giocate').addEventListener('click', (evento) => {
    const voce = evento.target.closest && evento.target.closest('a[data-punto]');
    if (!voce || sessione === null) return;
    evento.preventDefault();
    Passo(Number(voce.dataset.punto));
  });
  $('copia-fen').addEventListener('click', () => Copia($('fen-ora').textContent, $('fen-ora')));
  $('copia-mosse').addEventListener('click', () => Copia(
    Array.from($('mosse-giocate').querySelectorAll('a'), (a) => a.textContent).join(' '), $('mosse-giocate')));

  $('mostra-scelta').addEventListener('click', () => {
    const aperta = document.body.classList.toggle('scelta-aperta');
    $('mostra-scelta').setAttribute('aria-expanded', String(aperta));
    if (aperta) $('programma').focus();
  });

  // A new start in the same page, one step further in its history.
  $('scelta').addEventListener('submit', (evento) => {
    evento.preventDefault();
    scrittore.Scrivi();
    history.pushState(null, '', location.pathname + Frammento({
      programma: $('programma').value,
      fen: $('fen').value.trim(),
      mosse: $('mosse').value.trim(),
      lingua: linguaScelta,
    }));
    Apri(StatoDellIndirizzo());
  });
  for (const campo of ['fen', 'mosse']) {
    $(campo).addEventListener('input', () => {
      $('errore-' + campo).hidden = true;
    });
  }

  // After a refused FEN or move, back to the form; else the program from
  // the session's start.
  $('ricomincia').addEventListener('click', () => {
    if (sessione.errore) {
      const campo = $('errore-fen').hidden ? $('mosse') : $('fen');
      campo.focus();
      campo.select();
      return;
    }
    NuovaSessione(Object.assign({}, sessione.partenza, {tasti: new Uint8Array(0)}));
    elementoSchermo.focus();
  });

  $('copia').addEventListener('click', () => {
    const campo = $('collegamento');
    scrittore.Scrivi();
    campo.value = scrittore.Completo();
    campo.hidden = false;
    // Without a clipboard (plain HTTP but on this machine) the link
    // stays selected in its field, with the focus, for a copy by hand.
    const aMano = () => {
      campo.focus();
      campo.select();
      Avviso(T('copiaTu'));
    };
    if (!navigator.clipboard || !isSecureContext) {
      aMano();
      return;
    }
    navigator.clipboard.writeText(campo.value).then(() => {
      Avviso(T('copiato'));
      elementoSchermo.focus();
    }, aMano);
  });

  $('lingua').addEventListener('change', () => {
    linguaScelta = $('lingua').value;
    ApplicaLingua(linguaScelta);
    Titolo(programmaAperto);
    if (vistaAttiva !== null && vistaAttiva.Lingua) vistaAttiva.Lingua();
    Legenda($('legenda'), Programma());
    $('legenda').lang = Lingua();
    if ($('fine').dataset.stato !== undefined) $('fine-testo').textContent = T('fine', {stato: $('fine').dataset.stato});
    if (sessione !== null) AggiornaPassi();
    if (!$('avviso').hidden) Avviso('');
    scrittore.Segna();
  });

  // The address is written at once when the page may go away.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') scrittore.Scrivi();
  });
  for (const evento of ['pagehide', 'beforeunload']) {
    addEventListener(evento, Ricorda);
  }
  addEventListener('resize', () => schermo.Adatta());

  // Back, Forward, a link to another state of the page, an edit of the
  // fragment by hand: the view of the same program follows it where it can
  // (perft's walk), else the page opens it anew.
  const Naviga = () => {
    if (!Nuovo()) return;
    Noto();
    const stato = StatoDellIndirizzo();
    const programma = LeggiIndirizzo(stato).programma || 'gendebug';
    if (vistaAttiva !== null && vistaAttiva.Naviga && programma === programmaAperto) vistaAttiva.Naviga();
    else Apri(stato);
  };
  addEventListener('popstate', Naviga);
  addEventListener('hashchange', Naviga);
}

const vistaSchermo = {
  elemento: $('vista-schermo'),
  Avvia: (partenza) => {
    const legenda = partenza.programma === 'stepper' ? 'stepper' : 'gendebug';
    if ($('legenda').dataset.per !== legenda || $('legenda').lang !== Lingua()) {
      Legenda($('legenda'), partenza.programma);
      $('legenda').dataset.per = legenda;
      $('legenda').lang = Lingua();
    }
    delete $('fine').dataset.stato;
    for (const campo of ['errore-fen', 'errore-mosse']) $(campo).hidden = true;
    schermo.Regioni(Regioni(partenza.programma));
    NuovaSessione(partenza);
    elementoSchermo.focus({preventScroll: true});
  },
  Ferma: () => {
    if (sessione !== null && sessione.esecuzione !== null) sessione.esecuzione.Abbandona();
    sessione = null;
  },
};

for (const programma of PROGRAMMI) RegistraProgramma(programma, vistaSchermo);

Collega();

// The page opens at its address (or at the one kept for a reload) once
// every view has registered: avvio.js calls this after importing them.
export function ApriLaPagina() {
  Apri(Ricordato());
}
