// The page around the three programs: it draws the console's screen model,
// turns keyboard events into the bytes a terminal would send, and keeps the
// whole state in the address (program, position, moves and every key byte),
// so that a reload or a copied link replays the same keys into the same
// program and shows the same screen.
'use strict';

(function () {
  const COLONNE = 80;
  const RIGHE = 25;
  const PROGRAMMI = ['gendebug', 'gendebug-b', 'stepper'];
  // The bit console/web.cpp sets above a cell's 16-bit glyph.
  const ALTA = 0x10000;
  const GLIFO = 0xffff;

  const ESC = 0x1b;
  const INVIO = 0x0d;
  const CANCELLA_INDIETRO = 0x7f;
  const TABULAZIONE = 0x09;

  // ===================================================================
  // The address
  // ===================================================================

  // Bytes percent-encoded, every one but letters, digits and - . _ ~.
  function CodificaByte(byte) {
    let testo = '';
    for (const b of byte) {
      const carattere = String.fromCharCode(b);
      if (/[A-Za-z0-9\-._~]/.test(carattere)) {
        testo += carattere;
      } else {
        testo += '%' + b.toString(16).toUpperCase().padStart(2, '0');
      }
    }
    return testo;
  }

  // The inverse, on the raw text of a query value: %XX is a byte, '+' a
  // blank (as forms write it), anything else its UTF-8 bytes.
  function DecodificaByte(testo) {
    const byte = [];
    for (let i = 0; i < testo.length; ++i) {
      const carattere = testo[i];
      if (carattere === '%' && /^[0-9A-Fa-f]{2}$/.test(testo.substr(i + 1, 2))) {
        byte.push(parseInt(testo.substr(i + 1, 2), 16));
        i += 2;
      } else if (carattere === '+') {
        byte.push(0x20);
      } else {
        byte.push(...new TextEncoder().encode(carattere));
      }
    }
    return byte;
  }

  // The raw (still encoded) value of one field of the query.
  function ValoreGrezzo(ricerca, nome) {
    for (const parte of ricerca.replace(/^\?/, '').split('&')) {
      const uguale = parte.indexOf('=');
      if (uguale >= 0 && parte.slice(0, uguale) === nome) return parte.slice(uguale + 1);
    }
    return '';
  }

  function LeggiIndirizzo() {
    const campi = new URLSearchParams(location.search);
    const programma = campi.get('programma');
    return {
      programma: PROGRAMMI.includes(programma) ? programma : PROGRAMMI[0],
      fen: campi.get('fen') || '',
      mosse: campi.get('mosse') || '',
      tasti: DecodificaByte(ValoreGrezzo(location.search, 'tasti')),
    };
  }

  function Indirizzo(stato) {
    let ricerca = '?programma=' + encodeURIComponent(stato.programma);
    if (stato.fen !== '') ricerca += '&fen=' + encodeURIComponent(stato.fen);
    if (stato.mosse !== '') ricerca += '&mosse=' + encodeURIComponent(stato.mosse);
    if (stato.tasti.length > 0) ricerca += '&tasti=' + CodificaByte(stato.tasti);
    return location.pathname + ricerca;
  }

  // ===================================================================
  // The screen
  // ===================================================================

  const schermo = document.getElementById('schermo');
  const celle = [];
  const ultime = new Uint32Array(COLONNE * RIGHE).fill(0xffffffff);
  let cursore = -1;

  function CreaSchermo() {
    for (let riga = 0; riga < RIGHE; ++riga) {
      const elemento = document.createElement('div');
      elemento.className = 'riga';
      for (let colonna = 0; colonna < COLONNE; ++colonna) {
        const cella = document.createElement('span');
        cella.textContent = ' ';
        elemento.appendChild(cella);
        celle.push(cella);
      }
      schermo.appendChild(elemento);
    }
  }

  // Only the cells that changed since the last drawing are touched.
  function Disegna(nuove, colonna, riga) {
    for (let i = 0; i < nuove.length; ++i) {
      if (nuove[i] === ultime[i]) continue;
      ultime[i] = nuove[i];
      celle[i].textContent = String.fromCharCode(nuove[i] & GLIFO);
      celle[i].classList.toggle('intenso', (nuove[i] & ALTA) !== 0);
    }
    const nuovo = (riga - 1) * COLONNE + (colonna - 1);
    if (nuovo !== cursore) {
      if (cursore >= 0) celle[cursore].classList.remove('cursore');
      celle[nuovo].classList.add('cursore');
      cursore = nuovo;
    }
    if (misure.primoSchermo === null) misure.primoSchermo = performance.now();
  }

  // ===================================================================
  // Keys as a terminal sends them
  // ===================================================================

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

  // The bytes of one keyboard event, or null for a key that sends nothing.
  function ByteDelTasto(evento) {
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
    if (tasto === 'Tab') return evento.shiftKey ? Ascii('\x1b[Z') : [TABULAZIONE];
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
  // The program
  // ===================================================================

  const stato = LeggiIndirizzo();
  // The blocks of key bytes not yet read by the program, and the program's
  // wait for the next one when it is waiting.
  let coda = [];
  let attesa = null;
  let finito = false;
  let modulo = null;
  // When each block handed to the program was typed, for the latency figure.
  let battuto = null;

  // Read by the browser tests: when the first screen was drawn (ms from the
  // start of the page's loading), how long each typed block took from its
  // event to the program's next wait for keys, its screen drawn, and whether
  // the program is waiting now.
  const misure = {primoSchermo: null, ritardi: [], attende: false};
  window.misure = misure;

  function ProssimoBlocco(consegna) {
    if (battuto !== null) {
      misure.ritardi.push(performance.now() - battuto);
      battuto = null;
    }
    if (coda.length > 0) {
      const blocco = coda.shift();
      battuto = blocco.quando;
      consegna(blocco.byte);
    } else {
      attesa = consegna;
      misure.attende = true;
    }
  }

  // One block, as from one keyboard event or the address's keys; the
  // program reads it at once when it is waiting.
  function Consegna(byte, quando) {
    coda.push({byte: Uint8Array.from(byte), quando: quando});
    if (attesa !== null) {
      const consegna = attesa;
      attesa = null;
      misure.attende = false;
      const blocco = coda.shift();
      battuto = blocco.quando;
      consegna(blocco.byte);
    }
  }

  function Batti(byte, quando) {
    if (finito || byte.length === 0) return;
    stato.tasti.push(...byte);
    history.replaceState(null, '', Indirizzo(stato));
    Consegna(byte, quando);
  }

  const messaggi = document.getElementById('messaggi');
  function Messaggio(testo) {
    messaggi.hidden = false;
    messaggi.textContent += testo + '\n';
  }

  function Fine(codice) {
    if (finito) return;
    finito = true;
    document.getElementById('stato').textContent = String(codice);
    document.getElementById('fine').hidden = false;
  }

  function Argomenti() {
    const argomenti = [];
    if (stato.fen !== '') argomenti.push('--fen', stato.fen);
    if (stato.mosse !== '') argomenti.push('--mosse', stato.mosse);
    return argomenti;
  }

  // A fresh module each time: a program that has ended stays asleep in the
  // old one, which nothing refers to any more.
  function Avvia() {
    coda = [];
    attesa = null;
    misure.attende = false;
    battuto = null;
    finito = false;
    messaggi.hidden = true;
    messaggi.textContent = '';
    document.getElementById('fine').hidden = true;
    // Browsers load no WebAssembly into a page opened from a file.
    if (location.protocol === 'file:') {
      Messaggio('La pagina va aperta da un server web (per esempio con make serve-web), non come file.');
    }
    const questo = {};
    modulo = questo;
    window.CreaProgramma({
      tastiIniziali: Uint8Array.from(stato.tasti),
      disegna: Disegna,
      prossimoBlocco: ProssimoBlocco,
      fine: Fine,
      onExit: Fine,
      print: Messaggio,
      printErr: Messaggio,
    }).then((istanza) => {
      if (modulo !== questo) return;
      return istanza.avvia(stato.programma, Argomenti()).then(Fine);
    }).catch((errore) => {
      // Termina has shown its status already and left through 'unwind';
      // exit() from the program arrives as an ExitStatus; anything else is
      // a fault worth showing.
      if (errore === 'unwind') return;
      if (errore && errore.name === 'ExitStatus') {
        Fine(errore.status);
      } else {
        Messaggio('Errore: ' + errore);
      }
    });
  }

  function CaricaProgramma() {
    const script = document.createElement('script');
    script.src = stato.programma + '.js';
    script.onload = Avvia;
    script.onerror = () => Messaggio('Impossibile caricare ' + script.src);
    document.body.appendChild(script);
  }

  // ===================================================================
  // The page's controls
  // ===================================================================

  function Collega() {
    schermo.addEventListener('keydown', (evento) => {
      const byte = ByteDelTasto(evento);
      if (byte === null) return;
      evento.preventDefault();
      Batti(byte, evento.timeStamp);
    });

    for (const pulsante of document.querySelectorAll('button.tasto')) {
      pulsante.addEventListener('click', (evento) => {
        Batti([Number(pulsante.dataset.byte)], evento.timeStamp);
        schermo.focus();
      });
    }

    const scelta = document.getElementById('scelta');
    document.getElementById('programma').value = stato.programma;
    document.getElementById('fen').value = stato.fen;
    document.getElementById('mosse').value = stato.mosse;
    scelta.addEventListener('submit', (evento) => {
      evento.preventDefault();
      location.assign(Indirizzo({
        programma: document.getElementById('programma').value,
        fen: document.getElementById('fen').value.trim(),
        mosse: document.getElementById('mosse').value.trim(),
        tasti: [],
      }));
    });

    document.getElementById('ricomincia').addEventListener('click', () => {
      stato.tasti = [];
      history.replaceState(null, '', Indirizzo(stato));
      Avvia();
      schermo.focus();
    });

    // The link is also shown, selected, for browsers that keep the
    // clipboard from the page.
    document.getElementById('copia').addEventListener('click', () => {
      const campo = document.getElementById('collegamento');
      campo.value = location.href;
      campo.hidden = false;
      campo.select();
      if (navigator.clipboard) navigator.clipboard.writeText(location.href).catch(() => {});
      schermo.focus();
    });
  }

  CreaSchermo();
  Collega();
  history.replaceState(null, '', Indirizzo(stato));
  schermo.focus();
  CaricaProgramma();
})();
