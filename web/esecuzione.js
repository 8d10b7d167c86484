// One run of a program: its module created from the JavaScript and the
// WebAssembly loaded once for the page, fed block by block from the
// session's keys.  While the keys are there the program reads them at once,
// and every FETTA_MS it lets the browser run; only the screen at the wait
// for a key that is not there yet is drawn, so a long replay draws once.
import {COLONNE, GIOCATA, RIGHE} from './costanti.js';
import {T} from './testi.js';

const FETTA_MS = 20;

// The browser's turn, then `poi`: a message to the page itself comes back
// at once, where a timer may wait for the browser's next frame.
const canale = new MessageChannel();
const dopo = [];
canale.port1.onmessage = () => dopo.shift()();
function Cedi(poi) {
  dopo.push(poi);
  canale.port2.postMessage(null);
}

// ===================================================================
// The programs' files
// ===================================================================

const fabbriche = new Map();
const compilati = new Map();

// Each program's JavaScript is a module whose default export creates the
// program (emscripten's MODULARIZE), imported once for the page.
function Fabbrica(programma) {
  if (!fabbriche.has(programma)) {
    const file = new URL(programma + '.js', import.meta.url).href;
    fabbriche.set(programma, import(file).then((modulo) => modulo.default, () => {
      throw new Error(T('nonCaricato', {file: file}));
    }));
  }
  return fabbriche.get(programma);
}

// The WebAssembly, compiled once: every run instantiates the same module.
// A server that sends it with a type other than application/wasm only
// costs the compilation while it downloads; the page says so in one line.
function Compilato(programma, avviso) {
  if (!compilati.has(programma)) {
    const file = programma + '.wasm';
    compilati.set(programma, fetch(file).then((risposta) => {
      if (!risposta.ok) throw new Error(T('nonCaricato', {file: file}));
      const tipo = (risposta.headers.get('Content-Type') || '').split(';')[0].trim();
      if (tipo === 'application/wasm' && WebAssembly.compileStreaming) return WebAssembly.compileStreaming(risposta);
      avviso(T('tipoWasm', {file: file, tipo: tipo || '?'}));
      return risposta.arrayBuffer().then((byte) => WebAssembly.compile(byte));
    }, () => {
      throw new Error(T('nonCaricato', {file: file}));
    }));
  }
  return compilati.get(programma);
}

// ===================================================================
// A run
// ===================================================================

// o: programma, argomenti, blocchi (Blocchi), limite() (how many blocks
// may be read now), piegatura, and what the run tells: pronto() (waiting
// for a key not there yet, its screen in celle), fine(stato),
// messaggio(testo), progresso(letti, totale), letto(quando) (a typed
// block read, told at the program's next wait with the time of its key),
// osserva(annunci, letti) (what the program told since its last wait, at
// each wait, as the piegatura gets it).
//
// What the program tells of its game (console::Annuncia: {fase, lato,
// mossa, battuti, fen}) is gathered from one wait for keys to the next and
// handed to the piegatura at the next; `fase` is the last wait told, where
// the program stands now.
export class Esecuzione {
  constructor(o) {
    this.o = o;
    this.vivo = true;
    this.letti = 0;
    this.attesa = null;
    this.celle = new Uint32Array(COLONNE * RIGHE);
    this.colonna = 1;
    this.riga = 1;
    this.schermo = false;
    this.finito = false;
    this.fetta = performance.now();
    this.annunci = [];
    this.fase = null;
  }

  Avvia() {
    const o = this.o;
    const messaggio = (testo) => {
      if (this.vivo) o.messaggio(testo);
    };
    Promise.all([Fabbrica(o.programma), Compilato(o.programma, messaggio)]).then(([crea, compilato]) => crea({
      tastiIniziali: new Uint8Array(0),
      instantiateWasm: (importazioni, ricevi) => {
        WebAssembly.instantiate(compilato, importazioni).then((istanza) => ricevi(istanza, compilato),
          (errore) => messaggio(T('errore', {errore: errore})));
        return {};
      },
      disegna: (celle, colonna, riga) => {
        if (!this.vivo) return;
        this.celle.set(celle);
        this.colonna = colonna;
        this.riga = riga;
        this.schermo = true;
      },
      prossimoBlocco: (consegna) => this.Attendi(consegna),
      annuncia: (annuncio) => this.Annunciato(annuncio),
      fine: (stato) => this.Fine(stato),
      onExit: (stato) => this.Fine(stato),
      print: messaggio,
      printErr: messaggio,
    })).then((istanza) => {
      if (!this.vivo) return undefined;
      return istanza.avvia(o.programma, o.argomenti).then((stato) => this.Fine(stato));
    }).catch((errore) => {
      // Termina has told its status already and left through 'unwind';
      // exit() from the program arrives as an ExitStatus; anything else
      // is a fault worth showing.
      if (errore === 'unwind') return;
      if (errore && errore.name === 'ExitStatus') {
        this.Fine(errore.status);
      } else {
        messaggio(errore instanceof Error && errore.message ? errore.message : T('errore', {errore: errore}));
        if (this.vivo) o.fine(null);
      }
    });
  }

  // An abandoned run sleeps for good, and nothing it does reaches the page.
  Abbandona() {
    this.vivo = false;
    this.attesa = null;
  }

  Annunciato(annuncio) {
    if (!this.vivo) return;
    this.annunci.push(annuncio);
    if (annuncio.fase !== GIOCATA) this.fase = annuncio;
  }

  // The program waits for a block.
  Attendi(consegna) {
    if (!this.vivo) return;
    const o = this.o;
    const letto = this.letti > 0 ? o.blocchi.Blocco(this.letti - 1) : null;
    o.piegatura.Osserva(this.annunci, this.letti);
    o.osserva(this.annunci, this.letti);
    this.annunci = [];
    if (letto !== null && !Number.isNaN(o.blocchi.quando[this.letti - 1])) {
      o.letto(o.blocchi.quando[this.letti - 1]);
      o.blocchi.quando[this.letti - 1] = NaN;
    }
    if (this.letti >= o.limite()) {
      this.attesa = consegna;
      o.pronto();
      return;
    }
    if (performance.now() - this.fetta < FETTA_MS) {
      consegna(o.blocchi.Blocco(this.letti++));
      return;
    }
    o.progresso(this.letti, o.limite());
    Cedi(() => {
      if (!this.vivo) return;
      this.fetta = performance.now();
      if (this.letti < o.limite()) {
        consegna(o.blocchi.Blocco(this.letti++));
      } else {
        this.attesa = consegna;
        o.pronto();
      }
    });
  }

  // New keys are there: read at once when the program waits.
  Sveglia() {
    if (!this.vivo || this.attesa === null || this.letti >= this.o.limite()) return;
    const consegna = this.attesa;
    this.attesa = null;
    this.fetta = performance.now();
    consegna(this.o.blocchi.Blocco(this.letti++));
  }

  Fine(stato) {
    if (!this.vivo || this.finito) return;
    this.finito = true;
    this.o.fine(stato);
  }
}
