// Keys as a terminal sends them: the bytes of one keyboard event, and the
// address's keys cut into the keys a program reads from a pipe.
export const ESC = 0x1b;
export const INVIO = 0x0d;
const CANCELLA_INDIETRO = 0x7f;

// Cursor and editing keys written CSI letter, and F1-F4 written SS3 letter
// when alone; with modifiers both become CSI 1 ; m letter, as in xterm.
const LETTERE_CSI = {
  ArrowUp: 'A', ArrowDown: 'B', ArrowRight: 'C', ArrowLeft: 'D', Home: 'H', End: 'F',
};
const LETTERE_SS3 = {F1: 'P', F2: 'Q', F3: 'R', F4: 'S'};
// The VT220 forms, CSI n ~ (CSI n ; m ~ with modifiers).
const NUMERI_TILDE = {
  Insert: 2, Delete: 3, PageUp: 5, PageDown: 6,
  F5: 15, F6: 17, F7: 18, F8: 19, F9: 20, F10: 21, F11: 23, F12: 24,
};
// Ctrl with a character that is not a letter.
const CONTROLLI = {'@': 0, ' ': 0, '[': 27, '\\': 28, ']': 29, '^': 30, '_': 31, '?': 127};

function Ascii(testo) {
  return Array.from(testo, (c) => c.charCodeAt(0));
}

// xterm's modifier parameter: 1 plus Shift 1, Alt 2, Ctrl 4, Meta 8.
function Modificatori(evento) {
  return 1 + (evento.shiftKey ? 1 : 0) + (evento.altKey ? 2 : 0) +
    (evento.ctrlKey ? 4 : 0) + (evento.metaKey ? 8 : 0);
}

// The bytes of one keyboard event, or null for a key that sends nothing
// and is left to the browser (Tab and Shift-Tab move the focus).
export function ByteDelTasto(evento) {
  const tasto = evento.key;
  const modificatori = Modificatori(evento);
  if (tasto in LETTERE_CSI) {
    return Ascii(modificatori > 1 ? '\x1b[1;' + modificatori + LETTERE_CSI[tasto] : '\x1b[' + LETTERE_CSI[tasto]);
  }
  if (tasto in LETTERE_SS3) {
    return Ascii(modificatori > 1 ? '\x1b[1;' + modificatori + LETTERE_SS3[tasto] : '\x1bO' + LETTERE_SS3[tasto]);
  }
  if (tasto in NUMERI_TILDE) {
    return Ascii('\x1b[' + NUMERI_TILDE[tasto] + (modificatori > 1 ? ';' + modificatori : '') + '~');
  }
  if (tasto === 'Enter') return [INVIO];
  if (tasto === 'Escape') return [ESC];
  if (tasto === 'Backspace') return [CANCELLA_INDIETRO];
  if (tasto === 'Tab') return null;
  // Anything else that is not one character (Shift, Dead, Unidentified...)
  // sends nothing.
  if (Array.from(tasto).length !== 1) return null;
  // AltGr comes as Ctrl and Alt together on some systems: its character is
  // typed as it is.
  const altgr = evento.getModifierState && evento.getModifierState('AltGraph');
  if (evento.ctrlKey && !evento.altKey && !altgr) {
    if (/^[a-zA-Z]$/.test(tasto)) return [tasto.toLowerCase().charCodeAt(0) & 0x1f];
    if (tasto in CONTROLLI) return [CONTROLLI[tasto]];
    if (evento.code === 'Backslash') return [CONTROLLI['\\']];
    return null;
  }
  const byte = Array.from(new TextEncoder().encode(tasto));
  return evento.altKey && !altgr ? [ESC, ...byte] : byte;
}

// ===================================================================
// The address's keys, key by key
// ===================================================================

// Bytes of a control sequence (ECMA-48): parameters and intermediates; the
// final byte is whatever comes next.
const Parametro = (b) => b >= 0x30 && b <= 0x3f;
const Intermedio = (b) => b >= 0x20 && b <= 0x2f;

// Where the key that starts at `inizio` ends, read as the console's key
// decoder reads a pipe: only ESC [ and ESC O begin a sequence, any other
// byte after an ESC is a key of its own, and a sequence takes every byte
// it reads, the one that cuts it short too.  Handed to the program one key
// a block, these keys read as typed give what the pipe gives.
function FineDelTasto(byte, inizio) {
  const n = byte.length;
  let i = inizio;
  const prossimo = () => (i < n ? byte[i++] : -1);
  if (prossimo() !== ESC) return i;
  if (i >= n || (byte[i] !== 0x5b && byte[i] !== 0x4f)) return i;
  const forma = prossimo();
  let b = prossimo();
  if (b < 0) return i;
  if (forma === 0x5b && b === 0x5b) {
    // The Linux console's F1-F5: ESC [ [ letter.
    prossimo();
    return i;
  }
  let parametri = 0;
  for (; b >= 0 && Parametro(b); b = prossimo()) ++parametri;
  // rxvt ends its Shift forms with '$'.
  if (forma === 0x5b && b === 0x24 && parametri > 0) return i;
  for (; b >= 0 && Intermedio(b); b = prossimo()) {
    // read through
  }
  return i;
}

// The end of each key of `byte`, in order.
export function FiniDeiTasti(byte) {
  const fini = [];
  for (let i = 0; i < byte.length;) {
    i = FineDelTasto(byte, i);
    fini.push(i);
  }
  return fini;
}
