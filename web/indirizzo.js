// The page's address: the program, its position and moves, the keys typed
// since the last point where the moves could be folded, and the page's
// language, in the fragment (index.html#programma=…), which no server sees,
// so that no server's limit on a request applies.  An address of the old
// form, with the same fields in the query (index.html?programma=…), opens
// as before and is written anew in the fragment.  The keys are kept already encoded, so that a key costs the same
// however many came before it; the address itself is written a few times a
// second at most, and again whenever the page is hidden or left, and a write
// the browser refuses is tried again later.
// Longer addresses are not written: Chromium keeps none longer (2 MB), and
// a link that long is no use to anyone.
export const LUNGHEZZA_MASSIMA = 2 * 1024 * 1024;
// Chromium takes 200 history writes per 10 s; a few a second stay far
// below that.
const INTERVALLO_MS = 250;
const RIPROVA_MS = 1000;

// Every byte but letters, digits and - . _ ~ as %XX.
const CODICI = Array.from({length: 256}, (_, b) => {
  const carattere = String.fromCharCode(b);
  return /[A-Za-z0-9\-._~]/.test(carattere) ? carattere : '%' + b.toString(16).toUpperCase().padStart(2, '0');
});

export function CodificaByte(byte) {
  let testo = '';
  for (let i = 0; i < byte.length; ++i) testo += CODICI[byte[i]];
  return testo;
}

function Esadecimale(codice) {
  if (codice >= 0x30 && codice <= 0x39) return codice - 0x30;
  if (codice >= 0x41 && codice <= 0x46) return codice - 0x37;
  if (codice >= 0x61 && codice <= 0x66) return codice - 0x57;
  return -1;
}

// The inverse, on the raw text of a query value: %XX is a byte, '+' a
// blank (as forms write it), anything else its UTF-8 bytes.
export function DecodificaByte(testo) {
  const byte = new Uint8Array(testo.length * 3);
  let n = 0;
  for (let i = 0; i < testo.length; ++i) {
    const codice = testo.charCodeAt(i);
    const alto = i + 2 < testo.length ? Esadecimale(testo.charCodeAt(i + 1)) : -1;
    const basso = alto >= 0 ? Esadecimale(testo.charCodeAt(i + 2)) : -1;
    if (codice === 0x25 && basso >= 0) {
      byte[n++] = alto * 16 + basso;
      i += 2;
    } else if (codice === 0x2b) {
      byte[n++] = 0x20;
    } else if (codice < 0x80) {
      byte[n++] = codice;
    } else {
      const utf8 = new TextEncoder().encode(String.fromCodePoint(testo.codePointAt(i)));
      if (codice >= 0xd800 && codice <= 0xdbff) ++i;
      byte.set(utf8, n);
      n += utf8.length;
    }
  }
  return byte.slice(0, n);
}

// A text field of the query: blanks as '+', slashes as they are.
function CodificaTesto(testo) {
  return encodeURIComponent(testo).replace(/%20/g, '+').replace(/%2F/g, '/');
}

// The state the browser's address holds: its fragment, or for an address
// of the old form its query; with its '#' or '?'.
export function StatoDellIndirizzo() {
  return location.hash.length > 1 ? location.hash : location.search;
}

// The fields of a state, in the fragment's form or the query's.
export function Campi(stato) {
  return new URLSearchParams(stato.replace(/^[?#]/, ''));
}

// The raw (still encoded) value of one field of the state.
function ValoreGrezzo(ricerca, nome) {
  for (const parte of ricerca.replace(/^[?#]/, '').split('&')) {
    const uguale = parte.indexOf('=');
    if (uguale >= 0 && parte.slice(0, uguale) === nome) return parte.slice(uguale + 1);
  }
  return null;
}

// The fields of an address's state; `programma` and `lingua` as written,
// null when absent.
export function LeggiIndirizzo(ricerca) {
  const campi = Campi(ricerca);
  const tasti = ValoreGrezzo(ricerca, 'tasti');
  return {
    programma: campi.get('programma'),
    fen: (campi.get('fen') || '').trim(),
    mosse: (campi.get('mosse') || '').trim(),
    tasti: tasti === null ? new Uint8Array(0) : DecodificaByte(tasti),
    lingua: campi.get('lingua'),
  };
}

// The state as the address's fragment.
export function Frammento(stato) {
  let ricerca = '#programma=' + CodificaTesto(stato.programma);
  if (stato.fen) ricerca += '&fen=' + CodificaTesto(stato.fen);
  if (stato.mosse) ricerca += '&mosse=' + CodificaTesto(stato.mosse);
  if (stato.tasti) ricerca += '&tasti=' + stato.tasti;
  if (stato.lingua) ricerca += '&lingua=' + stato.lingua;
  return ricerca;
}

// What each write came to, told with EVENTO_INDIRIZZO: written, already the
// browser's, refused by the browser, or too long to write.
export const EVENTO_INDIRIZZO = 'pagina-indirizzo';
export const SCRITTO = 'scritto';
export const INVARIATO = 'invariato';
export const RIFIUTATO = 'rifiutato';
export const TROPPO_LUNGO = 'troppo-lungo';

function Annuncia(esito, ricerca) {
  document.dispatchEvent(new CustomEvent(EVENTO_INDIRIZZO, {detail: {esito: esito, ricerca: ricerca}}));
}

// The address as the page last read or wrote it.  A step Back or Forward
// between two of the page's addresses is told twice, by popstate and by
// hashchange: the second finds the address already known.
let noto = null;

export function Noto() {
  noto = location.href;
}

export function Nuovo() {
  return location.href !== noto;
}

// Writes the address that `componi` gives (a fragment) into the
// browser's, at most every INTERVALLO_MS, and tells each write on the
// document.  `troppoLungo(vero)` is told when the address passes
// LUNGHEZZA_MASSIMA and when it is back under it.
export class Scrittore {
  constructor(componi, troppoLungo) {
    this.componi = componi;
    this.troppoLungo = troppoLungo;
    this.timer = null;
    this.ultima = -Infinity;
    this.lungo = false;
  }

  // The address has changed: it is written soon.
  Segna() {
    if (this.timer !== null) return;
    const attesa = Math.max(0, this.ultima + INTERVALLO_MS - performance.now());
    this.timer = setTimeout(() => {
      this.timer = null;
      this.Scrivi();
    }, attesa);
  }

  // The whole address, as it is now.
  Completo() {
    return location.origin + location.pathname + this.componi();
  }

  // Written now; false when it is too long or the browser refused it, and
  // then it is tried again later.
  Scrivi() {
    if (this.timer !== null) {
      clearTimeout(this.timer);
      this.timer = null;
    }
    const ricerca = this.componi();
    const lungo = location.origin.length + location.pathname.length + ricerca.length > LUNGHEZZA_MASSIMA;
    if (lungo !== this.lungo) {
      this.lungo = lungo;
      this.troppoLungo(lungo);
    }
    if (lungo) {
      Annuncia(TROPPO_LUNGO, ricerca);
      return false;
    }
    if (location.hash === ricerca && location.search === '') {
      Annuncia(INVARIATO, ricerca);
      return true;
    }
    this.ultima = performance.now();
    try {
      // The path alone before it: an address of the old form loses its query.
      history.replaceState(history.state, '', location.pathname + ricerca);
      Noto();
    } catch {
      // Firefox and Safari throw past their limit.
    }
    // Chromium ignores a write past its limit, with only a warning.
    if (location.hash === ricerca && location.search === '') {
      Annuncia(SCRITTO, ricerca);
      return true;
    }
    Annuncia(RIFIUTATO, ricerca);
    this.timer = setTimeout(() => {
      this.timer = null;
      this.Scrivi();
    }, RIPROVA_MS);
    return false;
  }
}
