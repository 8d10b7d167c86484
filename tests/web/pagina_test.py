#!/usr/bin/python3
"""The web page in headless chromium, driven through chromedriver.

Pagina: each file of tests/web/schermate is typed into the page with real key
events and the page's #schermo must match it (the same file the scripted
console is checked against); the address follows the keys, folded, and gives
the same screen when loaded again, also after 300 keys at 60 a second and
with a history that throws; the steps back and forward, the legend's lit
squares, the Content-Security-Policy, the two languages, a copied link,
errors, the exit status and a new start.  Piegatura: folding checked against
the keys unfolded over random key histories, and the same folds from gendebug
built with another entry hint (--prova).  Telefono: the page at 390 x 844
with mobile emulation: it fits, its controls are large enough for a finger,
and a move is entered with taps.  Misure: the
size of the programs' WebAssembly and JavaScript, held to its limit; a key's
update with 10,000 keys behind, steps back after 1,000 keys and the replay of
an address with the keys of a long session (which also says once that the
address is too long), for the screens they give.  Tempi (make bench-web, not
make test): the time to the first screen and of those same paths, printed and
held to their aims.

Needs the page built (make web), chromium and chromedriver (on PATH, or named
by SCACCHI_CHROMIUM and SCACCHI_CHROMEDRIVER) and python3-selenium.  When one
is missing the test says so and exits with 77 (skipped), or fails when CI is
set.
"""

import argparse
import contextlib
import functools
import http.server
import json
import os
import random
import re
import shutil
import statistics
import sys
import tempfile
import threading
import unittest
import urllib.parse

SALTATO = 77
PROGRAMMI = ('gendebug', 'gendebug-b', 'stepper')
RIGHE = 25
COLONNE = 80
ATTESA_S = 10

# The aims the page is held to.
PRIMO_SCHERMO_MS = 1000
RITARDO_TASTO_MS = 16
PASSO_INDIETRO_MS = 100
PAUSA_MS = 100
DIMENSIONE_MASSIMA = 1_000_000

# Random key histories per program for the folding test.
STORIE = 200

argomenti = None

# ===================================================================
# Requirements
# ===================================================================


def Programma(nome, variabile):
    return os.environ.get(variabile) or shutil.which(nome)


def Chromium():
    return Programma('chromium', 'SCACCHI_CHROMIUM') or shutil.which('chromium-browser')


def Chromedriver():
    return Programma('chromedriver', 'SCACCHI_CHROMEDRIVER')


def Mancanti(pagina, prova=None):
    mancanti = []
    file_pagina = ['index.html'] + [p + e for p in PROGRAMMI for e in ('.js', '.wasm')]
    assenti = [f for f in file_pagina if not os.path.isfile(os.path.join(pagina, f))]
    if assenti:
        mancanti.append('the page in %s (make web, which needs emscripten): no %s'
                        % (pagina, ', '.join(assenti)))
    if prova and not all(os.path.isfile(os.path.join(prova, 'gendebug' + e)) for e in ('.js', '.wasm')):
        mancanti.append('the test build of gendebug in %s (make web)' % prova)
    if not Chromium():
        mancanti.append('chromium (Debian package chromium)')
    if not Chromedriver():
        mancanti.append('chromedriver (Debian package chromium-driver)')
    try:
        import selenium  # noqa: F401
    except ImportError:
        mancanti.append('selenium for %s (Debian package python3-selenium)' % sys.executable)
    return mancanti


# ===================================================================
# Expected screens
# ===================================================================

# The key names of the files, as the bytes a terminal sends (what the page's
# address must then hold) and as the keys selenium types.
BYTE_DEI_NOMI = {
    'SPAZIO': b' ', 'INVIO': b'\r', 'ESC': b'\x1b', 'SU': b'\x1b[A', 'GIU': b'\x1b[B',
    'DESTRA': b'\x1b[C', 'SINISTRA': b'\x1b[D', 'F1': b'\x1bOP', 'CTRL_BARRA': b'\x1c',
}


def ByteDeiNomi(nomi):
    return b''.join(BYTE_DEI_NOMI.get(nome, nome.encode()) for nome in nomi)


class Caso:
    def __init__(self, file):
        self.nome = os.path.splitext(os.path.basename(file))[0]
        self.programma = ''
        self.fen = ''
        self.mosse = ''
        self.tasti = []
        self.schermo = []
        self.intensita = []
        parte = None
        with open(file, encoding='utf-8') as testo:
            for linea in testo.read().split('\n'):
                if linea.startswith('programma: '):
                    self.programma = linea[len('programma: '):]
                elif linea.startswith('fen: '):
                    self.fen = linea[len('fen: '):]
                elif linea.startswith('mosse: '):
                    self.mosse = linea[len('mosse: '):]
                elif linea.startswith('tasti:'):
                    self.tasti = linea[len('tasti:'):].split()
                elif linea in ('schermo:', 'intensita:'):
                    parte = self.schermo if linea == 'schermo:' else self.intensita
                elif parte is not None and len(linea) >= 2 and linea[0] == '|' and linea[-1] == '|':
                    parte.append(linea[1:-1])

    def byte(self):
        return ByteDeiNomi(self.tasti)

    def ricerca(self, con_tasti=False):
        """The page's address for the program, its position and moves, and
        with con_tasti its keys too."""
        return Ricerca(self.programma, self.fen, self.mosse, self.byte() if con_tasti else b'')


def Ricerca(programma, fen='', mosse='', tasti=b''):
    """The page's state as it writes it, in the address's fragment."""
    ricerca = '#programma=' + programma
    if fen:
        ricerca += '&fen=' + urllib.parse.quote(fen, safe='')
    if mosse:
        ricerca += '&mosse=' + urllib.parse.quote(mosse, safe='')
    if tasti:
        ricerca += '&tasti=' + CodificaTasti(tasti)
    return ricerca


def Casi():
    cartella = argomenti.schermate
    return [Caso(os.path.join(cartella, f)) for f in sorted(os.listdir(cartella)) if f.endswith('.txt')]


def CasoDi(nome):
    return next(caso for caso in Casi() if caso.nome == nome)


def CodificaTasti(byte):
    return ''.join(chr(b) if chr(b).isascii() and (chr(b).isalnum() or chr(b) in '-._~')
                   else '%%%02X' % b for b in byte)


def Campi(indirizzo):
    """The fields of the state in an address's fragment."""
    return urllib.parse.parse_qs(urllib.parse.urlsplit(indirizzo).fragment)


def Vai(browser, indirizzo):
    """The page opened anew at `indirizzo`: from the same page at another
    fragment the browser would only follow the fragment."""
    if urllib.parse.urldefrag(browser.current_url)[0] == urllib.parse.urldefrag(indirizzo)[0]:
        browser.get('about:blank')
    browser.get(indirizzo)


# ===================================================================
# The browser and the page's server
# ===================================================================


class Silenzioso(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *_):
        pass


class WasmSenzaTipo(Silenzioso):
    """A server that sends WebAssembly as any other file."""

    def guess_type(self, path):
        return 'application/octet-stream' if path.endswith('.wasm') else super().guess_type(path)


def AvviaServer(cartella, gestore=Silenzioso):
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(gestore, directory=cartella))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def AvviaBrowser(telefono=False):
    """Headless chromium, in Italian; with `telefono` a 390 x 844 phone with
    touch (chromedriver's mobile emulation)."""
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    opzioni = webdriver.ChromeOptions()
    opzioni.binary_location = Chromium()
    profilo = tempfile.mkdtemp(prefix='scacchi-chromium-')
    for opzione in ('--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                    '--disable-background-networking', '--disable-component-update',
                    '--disable-sync', '--user-data-dir=' + profilo, '--window-size=1100,900', '--lang=it-IT'):
        opzioni.add_argument(opzione)
    opzioni.add_experimental_option('prefs', {'intl.accept_languages': 'it-IT,it'})
    opzioni.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
    if telefono:
        opzioni.add_experimental_option('mobileEmulation', {
            'deviceMetrics': {'width': 390, 'height': 844, 'pixelRatio': 3.0, 'touch': True},
            'userAgent': 'Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 '
                         '(KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36'})
    # Chromium's sandbox refuses to run as root.
    if os.geteuid() == 0:
        opzioni.add_argument('--no-sandbox')
    browser = webdriver.Chrome(service=Service(Chromedriver()), options=opzioni)
    browser.set_script_timeout(120)
    browser.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': OSSERVATORE})
    return browser, profilo


# What the page tells, recorded from before its first script runs in every
# document the browser opens: each event numbered in the order it came, the
# last screen event (the program waiting with every key read, or ended), the
# last write of the address and how many of each outcome, and the
# Content-Security-Policy violations.
OSSERVATORE = '''
(() => {
  const osservato = {numero: 0, schermo: null, indirizzo: null, esiti: {}, violazioni: 0};
  document.addEventListener('pagina-schermo', (evento) => {
    osservato.schermo = Object.assign({numero: ++osservato.numero}, evento.detail);
  });
  document.addEventListener('pagina-indirizzo', (evento) => {
    osservato.indirizzo = Object.assign({numero: ++osservato.numero}, evento.detail);
    osservato.esiti[evento.detail.esito] = (osservato.esiti[evento.detail.esito] || 0) + 1;
  });
  document.addEventListener('securitypolicyviolation', () => ++osservato.violazioni);
  window.osservato = osservato;
})();
'''


# Rows and intensity of #schermo, read in one call.
LEGGI_SCHERMO = '''
return Array.from(document.querySelectorAll('#schermo > .riga'), (riga) => [
  riga.textContent,
  Array.from(riga.children, (c) => c.classList.contains('intenso') ? 'H' : '.').join('')]);
'''

# True once a screen event after event number arguments[1] tells that the
# program waits with at least arguments[0] keys read, or has ended.
PRONTO = '''
const s = window.osservato && osservato.schermo;
return !!s && s.numero > arguments[1] && (s.finito || s.letti >= arguments[0]);
'''

# The number of the last event, and the keys read at the last screen.
NUMERO = 'return [osservato.numero, osservato.schermo ? osservato.schermo.letti : 0];'

# True once the address has been written, or found already written, after
# event number arguments[0], and is the browser's.
INDIRIZZO_SCRITTO = '''
const i = osservato.indirizzo;
return !!i && i.numero > arguments[0] && (i.esito === 'scritto' || i.esito === 'invariato') &&
  i.ricerca === location.hash && location.search === '';
'''

# The test's helpers inside the page: key events by name, the wait for the
# program, the screen.
AIUTO = r'''
window.prova = {
  nomi: {SPAZIO: {key: ' '}, INVIO: {key: 'Enter'}, ESC: {key: 'Escape'}, SU: {key: 'ArrowUp'},
         GIU: {key: 'ArrowDown'}, DESTRA: {key: 'ArrowRight'}, SINISTRA: {key: 'ArrowLeft'}, F1: {key: 'F1'},
         CTRL_BARRA: {key: '\\', code: 'Backslash', ctrlKey: true}},
  Premi(nomi) {
    const schermo = document.getElementById('schermo');
    for (const nome of nomi) {
      schermo.dispatchEvent(new KeyboardEvent('keydown',
        Object.assign({bubbles: true, cancelable: true}, this.nomi[nome] || {key: nome})));
    }
  },
  // Until a screen event after event number `dopo` with at least `letti`
  // keys read, or the program's end.
  Pronto(letti = 0, dopo = -1) {
    return new Promise((fatto) => {
      const vale = () => {
        const s = osservato.schermo;
        return s !== null && s.numero > dopo && (s.finito || s.letti >= letti);
      };
      if (vale()) {
        fatto();
        return;
      }
      const ascolta = () => {
        if (!vale()) return;
        document.removeEventListener('pagina-schermo', ascolta);
        fatto();
      };
      document.addEventListener('pagina-schermo', ascolta);
    });
  },
  // The page's own module, the one its scripts imported.
  Pagina() {
    return import(new URL('pagina.js', location.href).href);
  },
  // Keys typed as Premi types them, until the program has read them all.
  async Batti(nomi) {
    const letti = osservato.schermo.letti;
    this.Premi(nomi);
    await this.Pronto(letti + nomi.length);
  },
  Schermo() {
    return Array.from(document.querySelectorAll('#schermo > .riga'), (riga) => [riga.textContent,
      Array.from(riga.children, (c) => c.classList.contains('intenso') ? 'H' : '.').join('')]);
  },
  async Apri(ricerca) {
    const pagina = await this.Pagina();
    const dopo = osservato.numero;
    pagina.Apri(ricerca);
    await this.Pronto(0, dopo);
    return this.Schermo();
  },
  // The address the page gives to copy: its fragment.
  Collegamento() {
    document.getElementById('copia').click();
    return new URL(document.getElementById('collegamento').value).hash;
  },
};
'''


class ConBrowser(unittest.TestCase):
    telefono = False

    @classmethod
    def setUpClass(cls):
        cls.server = AvviaServer(argomenti.pagina)
        cls.base = 'http://127.0.0.1:%d/' % cls.server.server_address[1]
        cls.browser, cls.profilo = AvviaBrowser(cls.telefono)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.shutdown()
        shutil.rmtree(cls.profilo, ignore_errors=True)

    def Numero(self):
        """The number of the page's last event."""
        return self.browser.execute_script(NUMERO)[0]

    def Letti(self):
        """The keys the program had read at its last screen."""
        return self.browser.execute_script(NUMERO)[1]

    def Aspetta(self, letti=0, dopo=-1):
        """Until the program waits with at least `letti` keys read, or has
        ended, told after event number `dopo`."""
        Attesa(self.browser).until(lambda b: b.execute_script(PRONTO, letti, dopo))

    def Dopo(self, azione):
        """`azione`, then the wait for the screen it gives."""
        dopo = self.Numero()
        azione()
        self.Aspetta(dopo=dopo)

    def AspettaIndirizzo(self, dopo=None):
        """Until the browser's address is the page's: written after event
        number `dopo`, by default the last screen's."""
        if dopo is None:
            dopo = self.browser.execute_script('return osservato.schermo ? osservato.schermo.numero : -1')
        Attesa(self.browser).until(lambda b: b.execute_script(INDIRIZZO_SCRITTO, dopo))

    def Apri(self, ricerca):
        Vai(self.browser, self.base + 'index.html' + ricerca)
        self.Aspetta()
        self.browser.execute_script(AIUTO)

    def Js(self, codice, *valori):
        """Runs `codice` in the page as the body of an async function whose
        arguments are `valori`, and gives its result."""
        return self.browser.execute_async_script(
            'const fatto = arguments[arguments.length - 1];'
            '(async (...valori) => {' + codice + '})(...Array.from(arguments).slice(0, -1))'
            '.then(fatto, (e) => fatto({errore: String(e && e.stack || e)}));', *valori)

    def Schermo(self):
        return self.browser.execute_script(LEGGI_SCHERMO)

    def Batti(self, nomi):
        """Types the keys by name into #schermo, each a real key event, and
        waits until the program has read them all."""
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.keys import Keys
        tasti_selenium = {
            'SPAZIO': Keys.SPACE, 'INVIO': Keys.ENTER, 'ESC': Keys.ESCAPE, 'SU': Keys.ARROW_UP,
            'GIU': Keys.ARROW_DOWN, 'DESTRA': Keys.ARROW_RIGHT, 'SINISTRA': Keys.ARROW_LEFT,
            'F1': Keys.F1,
        }
        prima = self.Letti()
        self.browser.execute_script('document.getElementById("schermo").focus()')
        azioni = ActionChains(self.browser)
        for nome in nomi:
            if nome == 'CTRL_BARRA':
                azioni.key_down(Keys.CONTROL).send_keys('\\').key_up(Keys.CONTROL)
            else:
                azioni.send_keys(tasti_selenium.get(nome, nome))
        azioni.perform()
        self.Aspetta(prima + len(nomi))

    def Spazio(self):
        """One SPACE as a real key event, straight from the browser's input."""
        for tipo in ('keyDown', 'keyUp'):
            self.browser.execute_cdp_cmd('Input.dispatchKeyEvent', {
                'type': tipo, 'key': ' ', 'code': 'Space', 'windowsVirtualKeyCode': 32,
                **({'text': ' '} if tipo == 'keyDown' else {})})

    def Clic(self, selettore):
        from selenium.webdriver.common.by import By
        self.browser.find_element(By.CSS_SELECTOR, selettore).click()

    def Elemento(self, selettore):
        from selenium.webdriver.common.by import By
        return self.browser.find_element(By.CSS_SELECTOR, selettore)

    def Tasti(self):
        """The key bytes the address holds."""
        ricerca = urllib.parse.urlsplit(self.browser.current_url).fragment
        for parte in ricerca.split('&'):
            if parte.startswith('tasti='):
                return urllib.parse.unquote_to_bytes(parte[len('tasti='):])
        return b''

    def AssertSchermo(self, caso, schermo):
        self.assertEqual(len(schermo), RIGHE)
        for numero, (riga, attesa) in enumerate(zip(schermo, caso.schermo), start=1):
            self.assertEqual(riga[0], attesa, '%s: row %d' % (caso.nome, numero))
        for numero, (riga, attesa) in enumerate(zip(schermo, caso.intensita), start=1):
            self.assertEqual(riga[1], attesa, '%s: intensity of row %d' % (caso.nome, numero))

    def Fine(self):
        if self.Elemento('#fine').is_displayed():
            return self.Elemento('#fine').get_attribute('data-stato')
        return None

    def Rettangolo(self, selettore_o_cella):
        """An element's rectangle, or with (row, column) a screen cell's."""
        if isinstance(selettore_o_cella, tuple):
            return self.browser.execute_script(
                'const r = document.querySelectorAll("#schermo > .riga")[arguments[0]].children[arguments[1]]'
                '.getBoundingClientRect(); return {x: r.left, y: r.top, w: r.width, h: r.height};',
                *selettore_o_cella)
        return self.browser.execute_script(
            'const e = document.querySelector(arguments[0]); if (!e) return null;'
            'const r = e.getBoundingClientRect(); return {x: r.left, y: r.top, w: r.width, h: r.height};',
            selettore_o_cella)


def Attesa(browser):
    """A wait that looks every 10 ms, not every half second."""
    from selenium.webdriver.support.ui import WebDriverWait
    return WebDriverWait(browser, ATTESA_S, poll_frequency=0.01)


def Contiene(rettangolo, x, y):
    return rettangolo['x'] <= x <= rettangolo['x'] + rettangolo['w'] and \
        rettangolo['y'] <= y <= rettangolo['y'] + rettangolo['h']


def Centro(rettangolo):
    return rettangolo['x'] + rettangolo['w'] / 2, rettangolo['y'] + rettangolo['h'] / 2


# ===================================================================
# Random key histories
# ===================================================================

KIWIPETE = 'r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1'
PROMOZIONI = 'r3k2r/1P4P1/8/8/8/8/1p4p1/R3K2R w KQkq - 0 1'
NERO_AL_TRATTO = 'rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1'

PARTENZE = {
    'gendebug': [('', ''), ('', 'e2e4 e7e5'), (KIWIPETE, ''), (PROMOZIONI, ''), (NERO_AL_TRATTO, 'e7e5')],
    'stepper': [('', ''), (NERO_AL_TRATTO, 'e7e5'), ('4k3/8/8/8/8/8/4P3/4K3 w - - 0 1', ''),
                ('rnbqkbnr/pp1ppppp/8/2p5/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2', '')],
}
PARTENZE['gendebug-b'] = PARTENZE['gendebug']

# Moves typed for each side, some of them legal in each starting position.
MOSSE_DEL_BIANCO = ['e2e4', 'd2d4', 'g1f3', 'b1c3', 'c2c4', 'e1h1', 'e1a1', 'b7b8', 'g7g8', 'b7a8', 'a2a3',
                    'f1c4', 'e5f7', 'd5e6', 'e2a6', 'e4e5']
MOSSE_DEL_NERO = ['e7e5', 'd7d5', 'g8f6', 'b8c6', 'c7c5', 'e8h8', 'e8a8', 'b2b1', 'g2g1', 'b2a1', 'h7h6',
                  'f8c5', 'b4b3', 'h3g2', 'a6e2', 'e6d5']


def StoriaDelDebugger(caso):
    """Keys for gendebug and gendebug-b, shaped like a game: for each side a
    typed move, SPACEs to step on, ENTER or another key; a key at the pause;
    now and then ESC, an arrow (two codes) or a stray key."""
    nomi = []
    lunghezza = caso.randint(10, 90)

    def Turno(mosse):
        nonlocal nomi
        nomi += list(caso.choice(mosse))
        nomi += ['SPAZIO'] * caso.choice([0, 0, 1, 2, 3, 5, 8, 13, 21, 34])
        nomi.append('INVIO' if caso.random() < 0.85 else caso.choice(['x', 'ESC', 'SU', 'SPAZIO']))

    while len(nomi) < lunghezza:
        scelta = caso.random()
        if scelta < 0.75:
            Turno(MOSSE_DEL_BIANCO)
            Turno(MOSSE_DEL_NERO)
            nomi.append(caso.choice(['x', 'SPAZIO', '5', 'a', 'SU', 'INVIO', 'F1', 'q']))
        elif scelta < 0.85:
            nomi.append(caso.choice(['x', 'SPAZIO', '5', 'a', 'SU', 'INVIO', 'F1']))
        elif scelta < 0.92:
            nomi += [caso.choice('abcdefgh'), caso.choice('12345678')]
        elif scelta < 0.94:
            nomi.append('ESC')
        else:
            nomi.append(caso.choice(['m', 'SINISTRA', '9', 'z', 'DESTRA']))
    return nomi


def StoriaDelloStepper(caso):
    """Keys for the stepper: SPACEs and m, keys at the pause, now and then
    ESC or another key."""
    nomi = []
    lunghezza = caso.randint(10, 80)
    while len(nomi) < lunghezza:
        scelta = caso.random()
        if scelta < 0.75:
            nomi += ['SPAZIO'] * caso.choice([0, 0, 1, 2, 3, 5, 8, 13, 21, 30])
            nomi.append('m' if caso.random() < 0.85 else caso.choice(['x', 'SU', 'q']))
        elif scelta < 0.95:
            nomi.append(caso.choice(['x', 'SPAZIO', 'm', 'SU', '1', 'M']))
        else:
            nomi.append('ESC')
    return nomi


# ===================================================================
# The page
# ===================================================================


class Pagina(ConBrowser):
    def test_ogni_schermata_battuta_e_ricaricata(self):
        """Typed with real key events, each file's keys give its screen; the
        address then holds the keys since its last fold (all of them when
        nothing was folded), and loading it gives the screen again."""
        casi = Casi()
        self.assertEqual(sorted({c.programma for c in casi}), sorted(PROGRAMMI))
        for caso in casi:
            with self.subTest(caso=caso.nome):
                self.Apri(caso.ricerca())
                self.Batti(caso.tasti)
                self.AssertSchermo(caso, self.Schermo())
                self.AspettaIndirizzo()
                self.assertTrue(caso.byte().endswith(self.Tasti()))
                self.Apri('#' + urllib.parse.urlsplit(self.browser.current_url).fragment)
                self.AssertSchermo(caso, self.Schermo())

    def test_uno_stato_di_un_mega_dal_server(self):
        """A link with 1 MB of state opens from the page's server (Python's
        http.server, as make serve-web runs it), which is asked for
        index.html alone: the replay gives the keys' screen and the address
        keeps them all.  An address of the old form, with the state in the
        query, opens as before and is written anew in the fragment."""
        richieste = []

        class Registra(Silenzioso):
            def log_message(self, *_):
                richieste.append(self.path)

        server = AvviaServer(argomenti.pagina, Registra)
        try:
            base = 'http://127.0.0.1:%d/index.html' % server.server_address[1]
            spazi = 1024 * 1024 // 3
            self.browser.get(base + '?programma=stepper')
            self.Aspetta()
            self.browser.execute_script(AIUTO)
            atteso = self.Js('return prova.Apri("#programma=stepper&tasti=" + "%20".repeat(valori[0]));',
                             spazi % 20 + 40)
            frammento = '#programma=stepper&tasti=' + '%20' * spazi
            self.browser.get('about:blank')
            del richieste[:]
            self.browser.get(base + frammento)
            from selenium.webdriver.support.ui import WebDriverWait
            WebDriverWait(self.browser, 10 * ATTESA_S, poll_frequency=0.1).until(
                lambda b: b.execute_script(PRONTO, spazi, -1))
            self.browser.execute_script(AIUTO)
            self.assertEqual(self.Schermo(), atteso)
            self.AspettaIndirizzo()
            self.assertTrue(self.browser.execute_script('return location.hash') == frammento)
            self.assertTrue(self.Elemento('#copia').is_enabled())
            self.assertIn('/index.html', richieste)
            self.assertLess(max(len(r) for r in richieste), 100, richieste)
            # The old form.
            self.browser.get(base + '?programma=gendebug&mosse=e2e4&lingua=it')
            self.Aspetta()
            self.AspettaIndirizzo()
            self.assertEqual(self.browser.current_url, base + '#programma=gendebug&mosse=e2e4&lingua=it')
            vecchio = self.Schermo()
            self.Apri('#programma=gendebug&mosse=e2e4&lingua=it')
            self.assertEqual(self.Schermo(), vecchio)
        finally:
            server.shutdown()
            server.server_close()

    def test_indirizzo_con_tasti(self):
        """An address with the keys already in it (fen, mosse and tasti)
        gives each file's screen; the example tasti=e2e4%0D%20 is E2 E4,
        ENTER, SPACE."""
        for caso in Casi():
            with self.subTest(caso=caso.nome):
                self.Apri(caso.ricerca(con_tasti=True))
                self.AssertSchermo(caso, self.Schermo())
        self.Apri('?programma=gendebug&tasti=e2e4%0D%20')
        self.AssertSchermo(CasoDi('gendebug_indirizzo'), self.Schermo())

    def test_300_spazi_poi_ricarica(self):
        """300 SPACEs at 60 a second, then a reload at once: the same screen,
        and the address holds every key (the browser takes 200 history writes
        in 10 s)."""
        self.Apri('?programma=stepper')
        esito = self.Js('''
          const schermo = document.getElementById('schermo');
          const inizio = performance.now();
          const scritte = osservato.esiti.scritto || 0;
          for (let i = 0; i < 300; ++i) {
            schermo.dispatchEvent(new KeyboardEvent('keydown', {key: ' ', bubbles: true, cancelable: true}));
            await new Promise((fatto) => setTimeout(fatto, 1000 / 60));
          }
          await prova.Pronto(300);
          return {schermo: prova.Schermo(), rifiutate: osservato.esiti.rifiutato || 0,
                  scritte: (osservato.esiti.scritto || 0) - scritte, durata: performance.now() - inizio};
        ''')
        # At most one write every 250 ms, however long a busy machine has
        # stretched the 5 s of keys (one more for a timer a fraction early).
        self.assertLessEqual(esito['scritte'], esito['durata'] / 250 + 2, esito)
        self.browser.refresh()
        self.Aspetta()
        self.AspettaIndirizzo()
        self.assertEqual(self.Tasti(), b' ' * 300)
        self.assertEqual(self.Schermo(), esito['schermo'])

    def test_replacestate_che_lancia(self):
        """With a history that throws at every write, as Firefox and Safari do
        past their limit, every key reaches the program, and the address
        follows once writes work again."""
        caso = CasoDi('gendebug_tocco_e2e4')
        self.Apri('?programma=gendebug')
        self.browser.execute_script(
            'history.replaceState = () => { throw new DOMException("troppe", "SecurityError"); };')
        self.Batti(caso.tasti)
        self.AssertSchermo(caso, self.Schermo())
        self.assertEqual(self.Tasti(), b'')
        Attesa(self.browser).until(lambda b: b.execute_script('return osservato.esiti.rifiutato || 0') > 0)
        self.browser.execute_script('delete history.replaceState;')
        self.AspettaIndirizzo()
        self.assertEqual(self.Tasti(), caso.byte())

    def test_passi_indietro_e_avanti(self):
        """Stepping by key, ◀ takes back the last key and ▶ redoes it, each
        giving the screen of the shorter or the whole key history and an
        address that gives it; the slider goes anywhere; a key typed after
        steps back drops the keys ahead."""
        nomi = list('e2e4') + ['INVIO'] + list('e7e5') + ['SPAZIO']
        ricerca = '?programma=gendebug'
        self.Apri(ricerca)
        schermi = self.Js('''
          const [ricerca, tasti] = valori;
          const schermi = [];
          for (const t of tasti) schermi.push(await prova.Apri(ricerca + (t ? '&tasti=' + t : '')));
          await prova.Apri(ricerca);
          return schermi;
        ''', ricerca, [CodificaTasti(ByteDeiNomi(nomi[:n])) for n in range(len(nomi) + 1)])
        self.Batti(nomi)
        self.assertEqual(self.Schermo(), schermi[-1])
        # Step by key, every key a step.
        self.Clic('#per-tasto')
        indirizzi = []

        def Passo(pulsante, n):
            self.Dopo(lambda: self.Clic(pulsante))
            self.assertEqual(self.Schermo(), schermi[n], '%s to %d keys' % (pulsante, n))
            self.AspettaIndirizzo()
            indirizzi.append((n, '#' + urllib.parse.urlsplit(self.browser.current_url).fragment))

        Passo('#indietro', len(nomi) - 1)
        Passo('#indietro', len(nomi) - 2)
        Passo('#avanti', len(nomi) - 1)
        self.Dopo(lambda: self.browser.execute_script(
            'const c = document.getElementById("passi"); c.value = "2"; c.dispatchEvent(new Event("input"));'))
        self.assertEqual(self.Schermo(), schermi[2])
        self.assertEqual(self.Elemento('#passo').text, '2 di %d' % len(nomi))
        self.Batti(['x'])
        self.assertEqual(self.Elemento('#passo').text, '3 di 3')
        self.assertFalse(self.Elemento('#avanti').is_enabled())
        self.AspettaIndirizzo()
        self.assertEqual(self.Tasti(), b'e2x')
        for n, indirizzo in indirizzi:
            self.assertEqual(self.Js('return prova.Apri(valori[0]);', indirizzo), schermi[n], indirizzo)

    def test_legenda_accende_la_casa(self):
        """Hovering over a panel field that names a square, on the screen or
        in the legend, lights that square's cell on the board, over it:
        the screen's text and intensity stay as they are; 88 lights none."""
        from selenium.webdriver.common.action_chains import ActionChains
        self.Apri('?programma=gendebug&tasti=e2e4')
        prima = self.Schermo()
        righe = [r[0] for r in prima]

        def Campo(testo):
            riga = next(i for i, r in enumerate(righe) if testo in r)
            return riga, righe[riga].index(testo)

        def Passa(riga, colonna):
            cella = self.browser.execute_script(
                'return document.querySelectorAll("#schermo > .riga")[arguments[0]].children[arguments[1]]', riga, colonna)
            ActionChains(self.browser).move_to_element(cella).perform()

        casi = [(Campo('posizioneiniziale'), (14, 20)), (Campo('posizioneattuale'), (10, 20)),
                (Campo('out: 24'), (12, 20)), (Campo('in: 88'), None)]
        for (riga, colonna), casa in casi:
            with self.subTest(campo=righe[riga][colonna:colonna + 12]):
                Passa(riga, colonna + 2)
                luce = self.Rettangolo('.luce-campo')
                if casa is None:
                    self.assertIsNone(luce)
                else:
                    self.assertIsNotNone(luce)
                    self.assertTrue(Contiene(luce, *Centro(self.Rettangolo(casa))))
                    for vicina in ((casa[0], casa[1] + 4), (casa[0] - 2, casa[1]), (casa[0] + 2, casa[1])):
                        self.assertFalse(Contiene(luce, *Centro(self.Rettangolo(vicina))))
                self.assertEqual(self.Schermo(), prima)
        voce = self.Elemento('#legenda dt[data-campo="posizioneattuale"]')
        ActionChains(self.browser).move_to_element(voce).perform()
        self.assertTrue(Contiene(self.Rettangolo('.luce-campo'), *Centro(self.Rettangolo((10, 20)))))
        ActionChains(self.browser).move_to_element(self.Elemento('#avvia')).perform()
        self.assertIsNone(self.Rettangolo('.luce-campo'))
        self.assertEqual(self.Schermo(), prima)

    def test_csp_senza_errori(self):
        """The page declares its Content-Security-Policy, has no inline script,
        and runs the three programs under it with nothing on the console; the
        policy is in force (an inline script is refused)."""
        self.browser.get_log('browser')
        for programma in PROGRAMMI:
            self.Apri('?programma=' + programma + '&tasti=%20')
        politica = self.browser.execute_script(
            'return document.querySelector(\'meta[http-equiv="Content-Security-Policy"]\').content')
        self.assertEqual(politica, "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; img-src 'self' data:")
        self.assertEqual(self.browser.execute_script(
            'return Array.from(document.scripts).filter((s) => !s.src).length'), 0)
        self.assertEqual(self.browser.execute_script('return osservato.violazioni'), 0)
        righe = [r for r in self.browser.get_log('browser') if r['level'] in ('SEVERE', 'WARNING')]
        self.assertEqual(righe, [])
        self.browser.execute_script(
            'const s = document.createElement("script"); s.textContent = "window.eseguito = 1"; document.body.append(s);')
        Attesa(self.browser).until(lambda b: b.execute_script('return osservato.violazioni') == 1)
        self.assertIsNone(self.browser.execute_script('return window.eseguito'))

    def test_wasm_con_un_altro_tipo(self):
        """A server that sends .wasm with another type: the page still runs,
        and says so in one line of its language."""
        server = AvviaServer(argomenti.pagina, WasmSenzaTipo)
        try:
            self.browser.get('http://127.0.0.1:%d/index.html?programma=stepper' % server.server_address[1])
            self.Aspetta()
            self.assertEqual(self.Elemento('#messaggi').get_attribute('textContent'),
                             'Il server manda stepper.wasm come application/octet-stream invece che come '
                             'application/wasm: la pagina lo carica lo stesso, un po’ più lentamente.\n')
            self.AssertSchermo(CasoDi('stepper_inizio'), self.Schermo())
        finally:
            server.shutdown()

    def test_lingua(self):
        """The page's texts in the browser's language (Italian or English),
        lingua= in the address overrides it and the switch changes it, with
        <html lang>; the program's screen stays Italian."""
        self.Apri('?programma=gendebug')
        self.assertEqual(self.browser.execute_script('return document.documentElement.lang'), 'it')
        self.assertEqual(self.Elemento('#avvia').text, 'Avvia')
        self.assertEqual(self.browser.title, 'gendebug — il generatore di mosse, casa per casa')
        schermo = self.Schermo()
        self.Apri('?programma=gendebug-b&lingua=en')
        self.assertEqual(self.browser.execute_script('return document.documentElement.lang'), 'en')
        self.assertEqual(self.Elemento('#avvia').text, 'Start')
        self.assertEqual(self.Elemento('#legenda h2').text, 'Legend')
        self.assertEqual(self.browser.title, 'gendebug-b — the move generator, square by square')
        from selenium.webdriver.support.ui import Select
        dopo = self.Numero()
        Select(self.Elemento('#lingua')).select_by_value('it')
        self.assertEqual(self.browser.execute_script('return document.documentElement.lang'), 'it')
        self.assertEqual(self.Elemento('#legenda h2').text, 'Legenda')
        self.assertEqual(self.Elemento('#copia').text, 'Copia il collegamento')
        self.AspettaIndirizzo(dopo)
        self.assertEqual(Campi(self.browser.current_url)['lingua'], ['it'])
        self.browser.execute_cdp_cmd('Network.setUserAgentOverride', {
            'userAgent': self.browser.execute_script('return navigator.userAgent'), 'acceptLanguage': 'en-US'})
        try:
            self.Apri('?programma=gendebug')
            self.assertEqual(self.browser.execute_script('return document.documentElement.lang'), 'en')
            self.assertEqual(self.Schermo(), schermo)
        finally:
            self.browser.execute_cdp_cmd('Network.setUserAgentOverride', {
                'userAgent': self.browser.execute_script('return navigator.userAgent'), 'acceptLanguage': 'it-IT'})

    def test_modulo(self):
        """The page's form: program, FEN and moves chosen there start it."""
        from selenium.webdriver.support.ui import Select
        caso = CasoDi('stepper_fen_mosse')
        self.Apri('?programma=gendebug')
        Select(self.Elemento('#programma')).select_by_value(caso.programma)
        self.Elemento('#fen').send_keys(caso.fen)
        self.Elemento('#mosse').send_keys(caso.mosse)
        self.Clic('#avvia')
        Attesa(self.browser).until(lambda b: 'fen=' in b.current_url)
        self.Aspetta()
        self.assertEqual(Campi(self.browser.current_url),
                         {'programma': [caso.programma], 'fen': [caso.fen], 'mosse': [caso.mosse]})
        self.assertEqual(self.browser.title, 'stepper — il generatore di mosse, casa per casa')
        self.Batti(caso.tasti)
        self.AssertSchermo(caso, self.Schermo())

    def test_errori_come_dal_terminale(self):
        """A FEN or moves the program refuses: the line the program writes on
        standard error in a terminal, beside its field, status 2 and no empty
        screen; Ricomincia then goes back to that field.  An unknown program
        is named with the three there are; a page opened as a file says it
        needs a web server."""
        import subprocess
        sbagliati = [
            ('gendebug', ['--fen', 'xyz'], 'fen'),
            ('gendebug-b', ['--mosse', 'e2e5'], 'mosse'),
            ('stepper', ['--fen', '8/8/8/8/8/8/8/8 w - - 0 1'], 'fen'),
            ('gendebug', ['--fen', 'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1',
                          '--mosse', 'e2e4 e2e4'], 'mosse'),
        ]
        for programma, opzioni, campo in sbagliati:
            with self.subTest(programma=programma, opzioni=opzioni):
                nativo = subprocess.run([argomenti.nativi[programma]] + opzioni, stdin=subprocess.DEVNULL,
                                        capture_output=True, text=True, check=False)
                self.assertEqual(nativo.returncode, 2)
                campi = dict(zip(opzioni[0::2], opzioni[1::2]))
                self.Apri(Ricerca(programma, campi.get('--fen', ''), campi.get('--mosse', '')))
                self.assertEqual(self.Fine(), '2')
                self.assertEqual(self.Elemento('#errore-' + campo).text + '\n', nativo.stderr)
                self.assertFalse(self.Elemento('#schermo').is_displayed())
                self.assertFalse(self.Elemento('#caricamento').is_displayed())
                self.Clic('#ricomincia')
                self.assertEqual(self.browser.switch_to.active_element.get_attribute('id'), campo)
        self.browser.get(self.base + 'index.html?programma=gendebug-c')
        Attesa(self.browser).until(lambda b: self.Elemento('#messaggi').text)
        self.assertEqual(self.Elemento('#messaggi').text,
                         'Programma sconosciuto «gendebug-c»: i programmi sono gendebug, gendebug-b, stepper e perft.')
        self.assertFalse(self.Elemento('#caricamento').is_displayed())
        self.assertFalse(self.Elemento('#schermo').is_displayed())
        self.browser.get('file://' + os.path.abspath(os.path.join(argomenti.pagina, 'index.html')))
        Attesa(self.browser).until(lambda b: self.Elemento('#messaggi').text)
        self.assertEqual(self.Elemento('#messaggi').text,
                         'La pagina va aperta da un server web (per esempio con make serve-web), non come file.')
        self.assertFalse(self.Elemento('#caricamento').is_displayed())

    def test_tasti_come_da_un_terminale(self):
        """Each key event becomes the bytes an xterm sends for it, as the
        address then holds them (the stepper redraws on all of them); Tab
        and Shift-Tab move the focus and send nothing."""
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.keys import Keys
        K = Keys
        casi = [
            ([], K.F1, b'\x1bOP'), ([], K.F4, b'\x1bOS'), ([], K.F5, b'\x1b[15~'),
            ([], K.F12, b'\x1b[24~'), ([], K.ARROW_LEFT, b'\x1b[D'), ([], K.HOME, b'\x1b[H'),
            ([], K.END, b'\x1b[F'), ([], K.INSERT, b'\x1b[2~'), ([], K.DELETE, b'\x1b[3~'),
            ([], K.PAGE_UP, b'\x1b[5~'), ([], K.PAGE_DOWN, b'\x1b[6~'),
            ([K.SHIFT], K.ARROW_UP, b'\x1b[1;2A'), ([K.CONTROL], K.ARROW_RIGHT, b'\x1b[1;5C'),
            ([K.CONTROL], K.F1, b'\x1b[1;5P'), ([K.ALT], K.DELETE, b'\x1b[3;3~'),
            ([], K.ESCAPE, b'\x1b'), ([], K.BACKSPACE, b'\x7f'),
            ([], K.ENTER, b'\r'), ([], K.SPACE, b' '), ([], 'Q', b'Q'), ([], '7', b'7'),
            ([K.CONTROL], 'c', b'\x03'), ([K.CONTROL], 'z', b'\x1a'), ([K.ALT], 'x', b'\x1bx'),
            ([], '\u00e8', '\u00e8'.encode()),
        ]
        self.Apri('?programma=stepper')
        self.Clic('#schermo')

        def Premi(modificatori, tasto):
            azioni = ActionChains(self.browser)
            for modificatore in modificatori:
                azioni.key_down(modificatore)
            azioni.send_keys(tasto)
            for modificatore in reversed(modificatori):
                azioni.key_up(modificatore)
            azioni.perform()

        for modificatori, tasto, byte in casi:
            with self.subTest(tasto=repr(tasto), modificatori=modificatori):
                prima = self.Letti()
                Premi(modificatori, tasto)
                self.Aspetta(prima + 1)
                self.AspettaIndirizzo()
                self.assertTrue(self.Tasti().endswith(byte))
        self.assertIsNone(self.Fine())
        tasti = self.Tasti()
        for modificatori, fuoco in (([], 'indietro'), ([K.SHIFT], 'schermo')):
            with self.subTest(tab=modificatori):
                Premi(modificatori, K.TAB)
                self.assertEqual(self.browser.switch_to.active_element.get_attribute('id'), fuoco)
        self.AspettaIndirizzo()
        self.assertEqual(self.Tasti(), tasti)

    def test_collegamento_copiato(self):
        """The page's buttons type like keys; the link copied after typing
        gives the state back in a page loaded afresh.  Without a clipboard
        the link is left selected in its field, with the focus, and keys
        typed there never reach the program."""
        caso = CasoDi('stepper_spazi')
        self.Apri('?programma=stepper')
        self.Clic('button.tasto[data-byte="32"]')
        self.Aspetta(1)
        self.Batti(['SPAZIO', 'SPAZIO'])
        self.Clic('#copia')
        collegamento = self.Elemento('#collegamento').get_attribute('value')
        self.assertEqual(collegamento, self.browser.current_url)
        self.browser.get('about:blank')
        self.browser.get(collegamento)
        self.Aspetta()
        self.AssertSchermo(caso, self.Schermo())
        self.browser.execute_script('Object.defineProperty(navigator, "clipboard", {value: undefined});')
        self.Clic('#copia')
        attivo = self.browser.switch_to.active_element
        self.assertEqual(attivo.get_attribute('id'), 'collegamento')
        self.assertEqual(self.browser.execute_script(
            'const c = document.getElementById("collegamento"); return c.value.slice(c.selectionStart, c.selectionEnd)'),
            collegamento)
        self.assertIn('Ctrl-C', self.Elemento('#avviso').text)
        from selenium.webdriver.common.keys import Keys
        attivo.send_keys(Keys.CONTROL, 'c')
        attivo.send_keys('m ')
        self.AspettaIndirizzo()
        self.assertEqual(self.browser.current_url, collegamento)
        self.AssertSchermo(caso, self.Schermo())

    def test_fine_e_ricomincia(self):
        """ESC at the pause ends with 0 and Ctrl-\\ anywhere with 131; the
        page shows the status, the key buttons are disabled and the cursor
        hidden, and starting again gives the first screen and an address
        without keys."""
        self.Apri('?programma=gendebug')
        inizio = self.Schermo()
        self.Batti(list('e2e4') + ['INVIO'] + list('e7e5') + ['INVIO', 'ESC'])
        self.assertEqual(self.Fine(), '0')
        self.assertEqual(self.Elemento('#fine-testo').text, 'Il programma è terminato con stato di uscita 0.')
        self.assertEqual(self.browser.execute_script(
            'return Array.from(document.querySelectorAll("button.tasto")).filter((b) => !b.disabled).length'), 0)
        self.assertEqual(self.browser.execute_script(
            'const c = document.querySelector("#schermo .cursore"); return getComputedStyle(c).backgroundColor'),
            'rgba(0, 0, 0, 0)')
        self.Dopo(lambda: self.Clic('#ricomincia'))
        self.assertIsNone(self.Fine())
        self.assertEqual(self.Schermo(), inizio)
        self.AspettaIndirizzo()
        self.assertEqual(Campi(self.browser.current_url), {'programma': ['gendebug']})
        self.Batti(['e', '2', 'CTRL_BARRA'])
        self.assertEqual(self.Fine(), '131')
        self.AspettaIndirizzo()
        self.assertEqual(self.Tasti(), b'e2\x1c')


# ===================================================================
# Folding
# ===================================================================


# Typed into the page that is open, each history folded, opened folded and
# opened unfolded: the histories whose screens differ (at most three of them
# and how many), how many folded, and every folded address in order.
PIEGA = '''
  const [storie] = valori;
  const diversi = [];
  const piegati = [];
  let piegate = 0;
  for (const storia of storie) {
    await prova.Apri(storia.base);
    await prova.Batti(storia.nomi);
    const battuto = prova.Schermo();
    const piegato = prova.Collegamento();
    piegati.push(piegato);
    const daPiegato = await prova.Apri(piegato);
    const daTasti = await prova.Apri(storia.base + storia.tasti);
    if (new URLSearchParams(piegato).get('mosse') !== new URLSearchParams(storia.base).get('mosse')) ++piegate;
    if (JSON.stringify(daPiegato) !== JSON.stringify(daTasti) ||
        JSON.stringify(battuto) !== JSON.stringify(daTasti)) {
      const riga = daTasti.findIndex((r, i) => JSON.stringify(r) !== JSON.stringify(daPiegato[i]));
      diversi.push({storia: storia, piegato: piegato, riga: riga,
                    piegata: daPiegato[riga], intera: daTasti[riga]});
    }
  }
  return {diversi: diversi.slice(0, 3), quanti: diversi.length, piegate: piegate, piegati: piegati};
'''


def Storie(programma, caso):
    """STORIE random key histories of `programma` from its starting positions."""
    storie = []
    for _ in range(STORIE):
        fen, mosse = caso.choice(PARTENZE[programma])
        nomi = StoriaDelloStepper(caso) if programma == 'stepper' else StoriaDelDebugger(caso)
        storie.append({'base': Ricerca(programma, fen, mosse),
                       'tasti': '&tasti=' + CodificaTasti(ByteDeiNomi(nomi)), 'nomi': nomi})
    return storie


class Piegatura(ConBrowser):
    def Piega(self, programma, storie):
        """The histories folded in the page that is open, held to give the
        same screen folded, unfolded and typed, and to fold many of them."""
        esito = self.Js(PIEGA, storie)
        self.assertNotIn('errore', esito, esito.get('errore'))
        self.assertEqual(esito['quanti'], 0, json.dumps(esito['diversi'], indent=1, ensure_ascii=False))
        print('%s: %d of %d histories folded' % (programma, esito['piegate'], STORIE))
        self.assertGreater(esito['piegate'], STORIE // 4)
        return esito['piegati']

    def test_piegatura(self):
        """Over random key histories of each program, from several positions:
        the folded address the page writes and the unfolded one (every key in
        tasti, read as piped keys are) give the same screen, cell for cell and
        intensity too, and the same as the keys typed; many histories fold."""
        caso = random.Random(19)
        for programma in PROGRAMMI:
            storie = Storie(programma, caso)
            with self.subTest(programma=programma):
                self.Apri('?programma=' + programma)
                self.Piega(programma, storie)

    def test_un_altro_messaggio_piega_lo_stesso(self):
        """gendebug built with another entry hint (the text the page once
        looked for to tell the entry) in gendebug's place: the same histories
        fold to the same addresses, and still give the same screens."""
        if not argomenti.prova:
            self.skipTest('no --prova folder with the test build of gendebug')
        storie = Storie('gendebug', random.Random(24))
        self.Apri('?programma=gendebug')
        attesi = self.Piega('gendebug', storie)
        cartella = tempfile.mkdtemp(prefix='scacchi-pagina-')
        server = None
        try:
            for file in os.listdir(argomenti.pagina):
                os.symlink(os.path.abspath(os.path.join(argomenti.pagina, file)), os.path.join(cartella, file))
            for file in ('gendebug.js', 'gendebug.wasm'):
                os.remove(os.path.join(cartella, file))
                os.symlink(os.path.abspath(os.path.join(argomenti.prova, file)), os.path.join(cartella, file))
            server = AvviaServer(cartella)
            self.browser.get('http://127.0.0.1:%d/index.html?programma=gendebug' % server.server_address[1])
            self.Aspetta()
            self.browser.execute_script(AIUTO)
            self.assertIn('scrivi la mossa', self.Schermo()[20][0])
            self.assertEqual(self.Piega('gendebug con un altro messaggio', storie), attesi)
        finally:
            if server is not None:
                server.shutdown()
            shutil.rmtree(cartella, ignore_errors=True)


# ===================================================================
# A phone
# ===================================================================


class Telefono(ConBrowser):
    telefono = True

    def Tocca(self, x, y):
        """A tap with real touch events."""
        self.browser.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchStart', 'touchPoints': [{'x': x, 'y': y}]})
        self.browser.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})

    def test_lo_schermo_sta_nel_telefono(self):
        """At 390 x 844 every cell of the screen shown is inside the viewport
        (the others are blank: Regioni checks them), the page does not scroll
        sideways, and the buttons, the fields and the key pad's keys are at
        least 44 x 44 CSS pixels."""
        self.Apri('?programma=gendebug')
        esito = self.browser.execute_script('''
          const fuori = Array.from(document.querySelectorAll('#schermo span')).filter((c) => {
            const r = c.getBoundingClientRect();
            return (r.left < 0 || r.right > innerWidth || r.width <= 0) && c.textContent !== ' ';
          }).length;
          const piccoli = Array.from(document.querySelectorAll('button, select, input:not([type=range])'))
            .filter((e) => e.offsetParent !== null)
            .map((e) => [e.id || e.textContent, e.getBoundingClientRect()])
            .filter(([, r]) => r.width < 44 || r.height < 44).map(([n, r]) => n + ' ' + r.width + 'x' + r.height);
          return {fuori: fuori, larghezza: document.documentElement.scrollWidth, finestra: innerWidth,
                  piccoli: piccoli, tastierino: !document.getElementById('tastierino').hidden};
        ''')
        self.assertEqual(esito['finestra'], 390)
        self.assertEqual(esito['fuori'], 0)
        self.assertLessEqual(esito['larghezza'], esito['finestra'])
        self.assertTrue(esito['tastierino'])
        self.assertEqual(esito['piccoli'], [])

    def test_e2e4_a_tocchi(self):
        """Two taps, on e2 and e4, enter the move as the keys e 2 e 4 do in
        the terminal, each tap one key of the steps; e2 stays lit until the
        move is complete; a tap on the board at the confirmation types
        nothing, a key of the pad does."""
        caso = CasoDi('gendebug_tocco_e2e4')
        self.Apri('?programma=gendebug')
        self.Tocca(*Centro(self.Rettangolo((14, 20))))
        self.Aspetta(1)
        self.assertEqual(self.Elemento('.luce-scelta').get_attribute('data-casa'), 'e2')
        self.assertTrue(Contiene(self.Rettangolo('.luce-scelta'), *Centro(self.Rettangolo((14, 20)))))
        self.Tocca(*Centro(self.Rettangolo((10, 20))))
        self.Aspetta(2)
        self.AssertSchermo(caso, self.Schermo())
        self.assertEqual(self.Elemento('#passo').text, '2 di 2')
        self.assertIsNone(self.Rettangolo('.luce-scelta'))
        self.Tocca(*Centro(self.Rettangolo((8, 8))))
        self.AspettaIndirizzo()
        self.assertEqual(self.Tasti(), caso.byte())
        self.browser.execute_script('document.querySelector(\'button.tasto[data-byte="32"]\').scrollIntoView();')
        self.Tocca(*Centro(self.Rettangolo('button.tasto[data-byte="32"]')))
        self.Aspetta(3)
        self.AspettaIndirizzo()
        self.assertEqual(self.Tasti(), caso.byte() + b' ')


# ===================================================================
# The screen's regions, at a phone's sizes and a desktop's
# ===================================================================

# The sizes the page is held at: width, height, whether a phone's, and at a
# phone's its aims for the e2 square (font px, square's width and height px).
MISURE = [(390, 844, True, (12, 32, 32)), (320, 568, True, (10, 28, 28)), (1280, 800, False, None)]
# A phone turned on its side.
ORIZZONTALI = [(844, 390), (568, 320)]

# The page's screen as the eye sees it: each cell shown, with its rectangle,
# font size and whether it looks intense (white and bold); the cells not
# shown; how many shown cells overlap; the lines the shown cells make, top to
# bottom, each as [row, first column, last column] when its cells, left to
# right, are one row's consecutive cells side by side and of one width, else
# null; the width the page scrolls to.
VISTO = r"""
const schermo = document.getElementById('schermo');
const righe = Array.from(schermo.querySelectorAll(':scope > .riga'));
const celle = [];
const nascoste = [];
righe.forEach((riga, r) => Array.from(riga.children).forEach((cella, c) => {
  const q = cella.getBoundingClientRect();
  if (q.width <= 0 || q.height <= 0) {
    nascoste.push([r, c, cella.textContent]);
    return;
  }
  const stile = getComputedStyle(cella);
  celle.push({r: r, c: c, x: q.left, y: q.top, w: q.width, h: q.height, corpo: parseFloat(stile.fontSize),
              intenso: stile.color === 'rgb(255, 255, 255)' && Number(stile.fontWeight) >= 700});
}));
const linee = new Map();
for (const cella of celle) {
  const chiave = Math.round(cella.y * 4);
  if (!linee.has(chiave)) linee.set(chiave, []);
  linee.get(chiave).push(cella);
}
let sovrapposte = 0;
const chiavi = Array.from(linee.keys()).sort((a, b) => a - b);
const lette = chiavi.map((chiave) => {
  const linea = linee.get(chiave).sort((a, b) => a.x - b.x);
  for (let i = 1; i < linea.length; ++i) {
    const a = linea[i - 1];
    const b = linea[i];
    if (b.x < a.x + a.w - 0.5) ++sovrapposte;
    if (b.r !== a.r || b.c !== a.c + 1 || Math.abs(b.x - (a.x + a.w)) > 0.5 || Math.abs(b.w - a.w) > 0.5) return null;
  }
  return [linea[0].r, linea[0].c, linea[linea.length - 1].c];
});
for (let i = 1; i < chiavi.length; ++i) {
  const sopra = linee.get(chiavi[i - 1])[0];
  if (linee.get(chiavi[i])[0].y < sopra.y + sopra.h - 0.5) ++sovrapposte;
}
return {celle: celle, nascoste: nascoste, sovrapposte: sovrapposte, linee: lette,
        larghezza: document.documentElement.scrollWidth, finestra: innerWidth};
"""

# The e2 square's cells (4 by 2 from its row's left bar) and its letter's
# font; the board's height, from its header to its file letters.
CASA_E2 = """
const righe = document.querySelectorAll('#schermo > .riga');
const da = righe[14].children[18].getBoundingClientRect();
const a = righe[15].children[21].getBoundingClientRect();
return {corpo: parseFloat(getComputedStyle(righe[14].children[20]).fontSize), larghezza: a.right - da.left,
        altezza: a.bottom - da.top, scorre: document.documentElement.scrollWidth > innerWidth,
        tavola: righe[18].children[0].getBoundingClientRect().bottom - righe[0].children[0].getBoundingClientRect().top,
        finestra: innerHeight};
"""

# The controls a keyboard must reach: shown, enabled, named as Tab finds them.
NOME_DEL_CONTROLLO = "(e) => e.id || e.dataset.byte || e.dataset.campo || e.textContent"
CONTROLLI = """
return Array.from(document.querySelectorAll('button, input, select, a[href], [tabindex="0"]'))
  .filter((e) => e.getClientRects().length > 0 && !e.disabled && getComputedStyle(e).visibility !== 'hidden')
  .map(%s);
""" % NOME_DEL_CONTROLLO


def Contrasto(a, b):
    """The contrast ratio of two colours 'rgb(r, g, b)', as WCAG counts it."""
    def Luce(colore):
        canali = [int(v) / 255 for v in re.findall(r'\d+', colore)[:3]]
        lineari = [c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4 for c in canali]
        return 0.2126 * lineari[0] + 0.7152 * lineari[1] + 0.0722 * lineari[2]
    chiara, scura = sorted((Luce(a), Luce(b)), reverse=True)
    return (chiara + 0.05) / (scura + 0.05)


class Regioni(ConBrowser):
    """The page at 390 x 844 and 320 x 568, a phone's, and at 1280 x 800, with
    touch at all three: the screen's cells as they are seen, the aims on the
    e2 square, the taps, the folded form, the steps, the pause and what a
    screen reader and a keyboard get."""

    def Dimensione(self, larghezza, altezza, telefono=True):
        self.browser.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
            'width': larghezza, 'height': altezza, 'deviceScaleFactor': 2 if telefono else 1, 'mobile': telefono})
        self.browser.execute_cdp_cmd('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 5})

    @contextlib.contextmanager
    def Misura(self, larghezza, altezza, telefono=True):
        """A subtest at that size."""
        with self.subTest(misure='%dx%d' % (larghezza, altezza)):
            self.Dimensione(larghezza, altezza, telefono)
            yield

    def Tocca(self, x, y):
        """A tap with real touch events."""
        self.browser.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchStart', 'touchPoints': [{'x': x, 'y': y}]})
        self.browser.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})

    def ToccaCella(self, riga, colonna):
        """A tap on the middle of a screen cell, brought into the window first."""
        self.browser.execute_script(
            'document.querySelectorAll("#schermo > .riga")[arguments[0]].children[arguments[1]]'
            '.scrollIntoView({block: "center"});', riga, colonna)
        self.Tocca(*Centro(self.Rettangolo((riga, colonna))))

    def ToccaElemento(self, selettore):
        self.browser.execute_script('document.querySelector(arguments[0]).scrollIntoView({block: "center"});', selettore)
        self.Tocca(*Centro(self.Rettangolo(selettore)))

    def AssertVisto(self, caso, visto, telefono):
        """The screen as seen is the file's, cell by cell: every cell shown
        whole inside the window, a cell of text in its intensity, no two on
        each other, each line one row's consecutive cells; a cell not shown
        blank.  A desktop's window shows the 25 rows of 80 in one font."""
        nome = '%s at %d' % (caso.nome, visto['finestra'])
        self.assertEqual(visto['sovrapposte'], 0, nome)
        self.assertNotIn(None, visto['linee'], nome)
        self.assertLessEqual(visto['larghezza'], visto['finestra'], nome)
        for r, c, testo in visto['nascoste']:
            self.assertEqual((caso.schermo[r][c], testo), (' ', ' '), '%s: cell %d,%d not shown' % (nome, r + 1, c + 1))
        for cella in visto['celle']:
            r, c = cella['r'], cella['c']
            dove = '%s: cell %d,%d' % (nome, r + 1, c + 1)
            self.assertGreaterEqual(cella['x'], -0.5, dove)
            self.assertLessEqual(cella['x'] + cella['w'], visto['finestra'] + 0.5, dove)
            if caso.schermo[r][c] != ' ':
                self.assertEqual(cella['intenso'], caso.intensita[r][c] == 'H', dove)
        self.assertEqual(len(visto['celle']) + len(visto['nascoste']), RIGHE * COLONNE)
        if not telefono:
            self.assertEqual(visto['linee'], [[r, 0, COLONNE - 1] for r in range(RIGHE)], nome)
            self.assertEqual({k['corpo'] for k in visto['celle']}, {15}, nome)

    def test_ogni_cella_come_sullo_schermo(self):
        """Each file's screen, from its address, as the eye sees it at each
        size: the phone's regions keep every cell's glyph and intensity, and
        the desktop keeps its 80 x 25 in one font."""
        casi = Casi()
        for larghezza, altezza, telefono, mire in MISURE:
            with self.Misura(larghezza, altezza, telefono):
                for caso in casi:
                    self.Apri(caso.ricerca(con_tasti=True))
                    self.AssertSchermo(caso, self.Schermo())
                    self.AssertVisto(caso, self.browser.execute_script(VISTO), telefono)

    def test_le_mire_sulla_casa_e2(self):
        """The e2 square's cells and its letter's font at each size, printed;
        at a phone's sizes held to their aims; no sideways scroll; turned on
        its side, the board fits the window's height."""
        for larghezza, altezza, telefono, mire in MISURE:
            with self.Misura(larghezza, altezza, telefono):
                self.Apri('?programma=gendebug&tasti=e2e4')
                e2 = self.browser.execute_script(CASA_E2)
                print('%dx%d: e2 font %.1f px, square %.1f x %.1f px'
                      % (larghezza, altezza, e2['corpo'], e2['larghezza'], e2['altezza']))
                self.assertFalse(e2['scorre'])
                if mire is not None:
                    self.assertGreaterEqual(e2['corpo'], mire[0])
                    self.assertGreaterEqual(e2['larghezza'], mire[1])
                    self.assertGreaterEqual(e2['altezza'], mire[2])
        for larghezza, altezza in ORIZZONTALI:
            with self.Misura(larghezza, altezza):
                self.Apri('?programma=gendebug&tasti=e2e4')
                e2 = self.browser.execute_script(CASA_E2)
                print('%dx%d: e2 font %.1f px, board %.1f px high' % (larghezza, altezza, e2['corpo'], e2['tavola']))
                self.assertFalse(e2['scorre'])
                self.assertLessEqual(e2['tavola'], e2['finestra'])

    def test_tocchi_e_passo_indietro(self):
        """Taps enter e2 e4 at each size; after a tap on e2 and one ◀, taps
        still enter moves (a half-typed square never stops them), and a file
        typed on the pad takes its rank from a tap."""
        caso = CasoDi('gendebug_tocco_e2e4')
        for larghezza, altezza, telefono, mire in MISURE:
            with self.Misura(larghezza, altezza, telefono):
                self.Apri('?programma=gendebug')
                self.ToccaCella(14, 20)
                self.Aspetta(1)
                self.assertEqual(self.Elemento('.luce-scelta').get_attribute('data-casa'), 'e2')
                self.Dopo(lambda: self.ToccaElemento('#indietro'))
                self.assertIsNone(self.Rettangolo('.luce-scelta'))
                self.ToccaCella(14, 20)
                self.Aspetta(1)
                self.ToccaCella(10, 20)
                self.Aspetta(2)
                self.AssertSchermo(caso, self.Schermo())
                self.Apri('?programma=gendebug')
                self.ToccaElemento('#tastierino button[data-byte="101"]')
                self.Aspetta(1)
                self.ToccaCella(14, 20)
                self.Aspetta(2)
                self.ToccaCella(10, 20)
                self.Aspetta(3)
                self.AssertSchermo(caso, self.Schermo())

    def test_la_pausa_prosegue_a_un_tocco(self):
        """At the "ESCAPE PER FINIRE" pause a line under the screen says that
        a tap goes on, and a tap on the board does, as a key would; past the
        pause the line is gone."""
        for programma, tasti in (('gendebug', 'e2e4%0De7e5%0D'), ('stepper', 'mm')):
            for larghezza, altezza, telefono, mire in MISURE:
                with self.Misura(larghezza, altezza, telefono):
                    with self.subTest(programma=programma):
                        ricerca = '?programma=%s&tasti=%s' % (programma, tasti)
                        self.Apri(ricerca)
                        atteso = self.Js('return prova.Apri(valori[0]);', ricerca + '%20')
                        self.Apri(ricerca)
                        self.assertTrue(self.Elemento('#nota-pausa').is_displayed())
                        self.assertIn('ESCAPE PER FINIRE', self.Elemento('#nota-pausa').text)
                        letti = self.Letti()
                        self.ToccaCella(8, 8)
                        self.Aspetta(letti + 1)
                        self.assertEqual(self.Schermo(), atteso)
                        self.assertFalse(self.Elemento('#nota-pausa').is_displayed())

    def test_modulo_piegato(self):
        """On a phone, opened at a state, the form waits behind one button,
        which a tap opens; opened with no state, and on a desktop, the form is
        there as before."""
        for larghezza, altezza, telefono, mire in MISURE:
            with self.Misura(larghezza, altezza, telefono):
                self.Apri('?programma=gendebug&tasti=e2')
                self.assertEqual(self.Elemento('#scelta').is_displayed(), not telefono)
                self.assertEqual(self.Elemento('#mostra-scelta').is_displayed(), telefono)
                if telefono:
                    self.assertEqual(self.Elemento('#mostra-scelta').get_attribute('aria-expanded'), 'false')
                    self.ToccaElemento('#mostra-scelta')
                    self.assertTrue(self.Elemento('#scelta').is_displayed())
                    self.assertEqual(self.Elemento('#mostra-scelta').get_attribute('aria-expanded'), 'true')
                self.browser.get(self.base + 'index.html')
                self.Aspetta()
                self.assertTrue(self.Elemento('#scelta').is_displayed())
                self.assertFalse(self.Elemento('#mostra-scelta').is_displayed())

    def test_programma_ignoto_senza_passi(self):
        """With an unknown program ◀, ▶ and the slider are disabled, and
        pressing them throws nothing."""
        self.browser.get_log('browser')
        for larghezza, altezza, telefono, mire in MISURE:
            with self.Misura(larghezza, altezza, telefono):
                self.browser.get(self.base + 'index.html?programma=gendebug&tasti=e2')
                self.Aspetta()
                self.browser.get(self.base + 'index.html?programma=gendebug-c')
                Attesa(self.browser).until(lambda b: self.Elemento('#messaggi').text)
                for controllo in ('indietro', 'avanti', 'passi'):
                    self.assertFalse(self.Elemento('#' + controllo).is_enabled(), controllo)
                self.browser.execute_script('for (const id of ["indietro", "avanti"]) document.getElementById(id).click();'
                                            'document.getElementById("passi").dispatchEvent(new Event("input"));')
        self.assertEqual([r for r in self.browser.get_log('browser') if r['level'] == 'SEVERE'], [])

    def test_posizione_e_mosse_sotto_lo_schermo(self):
        """Under the screen the position's FEN and the moves played, as the
        program tells them, each copied by its button; a tap on a move steps
        back to just after it, with the address that gives it."""
        dopo_e5 = 'rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2'
        dopo_e4 = 'rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1'
        for larghezza, altezza, telefono, mire in MISURE:
            with self.Misura(larghezza, altezza, telefono):
                self.Apri('?programma=gendebug')
                atteso = self.Js('return prova.Apri(valori[0]);', '?programma=gendebug&tasti=e2e4%0D')
                self.Batti(list('e2e4') + ['INVIO'] + list('e7e5') + ['INVIO'])
                self.assertEqual(self.Elemento('#fen-ora').text, dopo_e5)
                self.assertEqual([a.text for a in self.browser.find_elements('css selector', '#mosse-giocate a')],
                                 ['e2e4', 'e7e5'])
                self.browser.execute_script(
                    'Object.defineProperty(navigator, "clipboard", {configurable: true, value: {writeText: (t) => {'
                    'window.copiato = t; return Promise.resolve(); }}});')
                for pulsante, testo in (('#copia-fen', dopo_e5), ('#copia-mosse', 'e2e4 e7e5')):
                    self.ToccaElemento(pulsante)
                    Attesa(self.browser).until(lambda b: b.execute_script('return window.copiato') == testo)
                self.Dopo(lambda: self.ToccaElemento('#mosse-giocate li:first-child a'))
                self.assertEqual(self.Schermo(), atteso)
                self.assertEqual(self.Elemento('#fen-ora').text, dopo_e4)
                self.assertEqual([a.text for a in self.browser.find_elements('css selector', '#mosse-giocate a')],
                                 ['e2e4'])
                self.AspettaIndirizzo()
                self.assertEqual(Campi(self.browser.current_url), {'programma': ['gendebug'], 'mosse': ['e2e4']})

    def test_passi_per_mossa_e_per_tasto(self):
        """◀ and ▶ step one played move, or one key where no move was played
        since; the switch makes them, and the slider, step by key."""
        nomi = list('e2e4') + ['INVIO'] + list('e7e5') + ['INVIO', 'x', 'g', '1']
        ricerca = '?programma=gendebug'
        for larghezza, altezza, telefono, mire in MISURE:
            with self.Misura(larghezza, altezza, telefono):
                self.Apri(ricerca)
                schermi = self.Js('''
                  const [ricerca, tasti] = valori;
                  const schermi = [];
                  for (const t of tasti) schermi.push(await prova.Apri(ricerca + (t ? '&tasti=' + t : '')));
                  await prova.Apri(ricerca);
                  return schermi;
                ''', ricerca, [CodificaTasti(ByteDeiNomi(nomi[:n])) for n in range(len(nomi) + 1)])
                self.Batti(nomi)
                self.assertEqual(self.Elemento('#passo').text, '5 di 5')

                def Passi(pulsante, attesi):
                    for n in attesi:
                        self.Dopo(lambda: self.ToccaElemento(pulsante))
                        self.assertEqual(self.Schermo(), schermi[n], '%s to %d keys' % (pulsante, n))

                Passi('#indietro', [12, 11, 10, 5, 0])
                self.assertFalse(self.Elemento('#indietro').is_enabled())
                Passi('#avanti', [5, 10, 11, 12, 13])
                self.assertFalse(self.Elemento('#avanti').is_enabled())
                self.ToccaElemento('#per-tasto')
                self.assertEqual(self.Elemento('#passo').text, '13 di 13')
                Passi('#indietro', [12, 11, 10, 9])
                self.Dopo(lambda: self.browser.execute_script(
                    'const c = document.getElementById("passi"); c.value = "3"; c.dispatchEvent(new Event("input"));'))
                self.assertEqual(self.Schermo(), schermi[3])
                self.ToccaElemento('#per-tasto')

    def test_un_collegamento_ha_i_suoi_passi(self):
        """A link opened anew has steps: its moves, then its keys; ◀ goes back
        through the game, the address following."""
        for larghezza, altezza, telefono, mire in MISURE:
            with self.Misura(larghezza, altezza, telefono):
                attesi = [self.Js('return prova.Apri(valori[0]);', '?programma=gendebug' + m) if i else None
                          for i, m in enumerate(['', '', '&mosse=e2e4', '&mosse=e2e4%20e7e5'])]
                self.Apri('?programma=gendebug&mosse=e2e4%20e7e5&tasti=g1f3%0D')
                self.assertEqual(self.Elemento('#passo').text, '3 di 3')
                self.assertEqual([a.text for a in self.browser.find_elements('css selector', '#mosse-giocate a')],
                                 ['e2e4', 'e7e5', 'g1f3'])
                for n, mosse in ((3, ['e2e4 e7e5']), (2, ['e2e4']), (1, None)):
                    self.Dopo(lambda: self.ToccaElemento('#indietro'))
                    self.assertEqual(self.Schermo(), attesi[n])
                    self.AspettaIndirizzo()
                    self.assertEqual(Campi(self.browser.current_url).get('mosse'), mosse)
                self.assertEqual(self.Elemento('#passo').text, '0 di 3')

    def test_voce_fuoco_e_tastiera(self):
        """A polite live region, in Italian as the screen is, in an English
        page too, repeats the message and entry rows when they change and only
        then; the screen's focus ring is at least 2 px, in a colour that
        stands out from the page; Tab reaches every control shown, and the
        steps, the slider and the key pad's switch work from the keyboard."""
        from selenium.webdriver.common.keys import Keys
        for larghezza, altezza, telefono, mire in MISURE:
            with self.Misura(larghezza, altezza, telefono):
                self.Apri('?programma=gendebug&lingua=en')
                self.assertEqual(self.browser.execute_script('return document.documentElement.lang'), 'en')
                self.assertEqual(self.Elemento('#schermo').get_attribute('lang'), 'it')
                voce = self.Elemento('#voce')
                self.assertEqual((voce.get_attribute('aria-live'), voce.get_attribute('lang')), ('polite', 'it'))
                self.assertEqual(voce.get_attribute('textContent'),
                                 '( esempio: E2 E4 // arrocco: casa Re casa Torre, es. E1 H1). Mossa Bianco :')
                self.browser.execute_script(
                    'window.cambi = 0; new MutationObserver(() => ++cambi).observe(document.getElementById("voce"),'
                    '{childList: true, characterData: true, subtree: true});')
                self.Batti(['x'])
                self.assertEqual(self.browser.execute_script('return cambi'), 0)
                self.Batti(list('e2e4'))
                self.assertEqual(voce.get_attribute('textContent'),
                                 'ENTER per confermare | SPAZIO per prossima mossa | ALTRO ripete. Mossa Bianco : e2 e4')
                anello = self.browser.execute_script('''
                  const s = document.getElementById('schermo');
                  s.focus();
                  const stile = getComputedStyle(s);
                  return {larghezza: parseFloat(stile.outlineWidth), tipo: stile.outlineStyle, colore: stile.outlineColor,
                          fondo: getComputedStyle(document.body).backgroundColor};''')
                self.assertGreaterEqual(anello['larghezza'], 2)
                self.assertNotEqual(anello['tipo'], 'none')
                self.assertGreaterEqual(Contrasto(anello['colore'], anello['fondo']), 3)
                if telefono:
                    self.ToccaElemento('#mostra-scelta')
                controlli = set(self.browser.execute_script(CONTROLLI))
                self.browser.execute_script('document.activeElement.blur();')
                visti = set()
                for _ in range(len(controlli) + 5):
                    self.browser.switch_to.active_element.send_keys(Keys.TAB)
                    visti.add(self.browser.execute_script('return (%s)(document.activeElement);' % NOME_DEL_CONTROLLO))
                self.assertEqual(controlli - visti, set())
                passo = self.Elemento('#passo').text
                self.Dopo(lambda: self.Elemento('#indietro').send_keys(Keys.ENTER))
                self.assertNotEqual(self.Elemento('#passo').text, passo)
                self.Dopo(lambda: self.Elemento('#passi').send_keys(Keys.ARROW_RIGHT))
                self.assertEqual(self.Elemento('#passo').text, passo)
                tastierino = self.Elemento('#tastierino').is_displayed()
                self.Elemento('#mostra-tastierino').send_keys(Keys.SPACE)
                self.assertNotEqual(self.Elemento('#tastierino').is_displayed(), tastierino)


# ===================================================================
# The aims
# ===================================================================


class ConSessioni(ConBrowser):
    """Sessions whose paths Misure checks and Tempi times."""

    def DiecimilaTasti(self):
        """gendebug after e2e4 and 10,000 SPACEs, typed in the page."""
        self.Apri('?programma=gendebug')
        self.browser.execute_script('prova.Premi(Array.from("e2e4").concat(Array(10000).fill("SPAZIO")));')
        self.Aspetta(10004)

    def LungaSessione(self, spazi):
        """The page opened in place at an address with `spazi` SPACEs: what it
        showed while it replayed them and after, and the browser's longest
        pause meanwhile."""
        self.Apri('?programma=stepper')
        esito = self.Js('''
          const progressi = new Set();
          new MutationObserver(() => progressi.add(document.getElementById('caricamento').textContent))
            .observe(document.getElementById('caricamento'), {childList: true, characterData: true, subtree: true});
          let disegni = 0;
          new MutationObserver(() => ++disegni).observe(document.getElementById('schermo'),
            {childList: true, characterData: true, subtree: true, attributes: true});
          let ultimo = performance.now();
          let pausa = 0;
          const battito = setInterval(() => {
            const ora = performance.now();
            pausa = Math.max(pausa, ora - ultimo);
            ultimo = ora;
          }, 5);
          const pagina = await prova.Pagina();
          const dopo = osservato.numero;
          let schermi = 0;
          const conta = () => ++schermi;
          document.addEventListener('pagina-schermo', conta);
          const inizio = performance.now();
          pagina.Apri('?programma=stepper&tasti=' + '%20'.repeat(valori[0]));
          // The page's own start (reading the address, the screen's size)
          // is not the replay.
          ultimo = performance.now();
          pausa = 0;
          await prova.Pronto(0, dopo);
          await new Promise((fatto) => setTimeout(fatto, 50));
          clearInterval(battito);
          document.removeEventListener('pagina-schermo', conta);
          return {schermo: prova.Schermo(), progressi: Array.from(progressi), pausa: pausa, schermi: schermi,
                  durata: performance.now() - inizio, disegni: disegni, search: location.hash,
                  avviso: document.getElementById('avviso').textContent,
                  copia: document.getElementById('copia').textContent,
                  copiaAttivo: !document.getElementById('copia').disabled};
        ''', spazi)
        return esito

    def PassiIndietro(self):
        """Five steps back after 1,000 keys; their measured times."""
        self.Apri('?programma=gendebug')
        self.browser.execute_script('prova.Premi(Array.from("e2e4").concat(Array(996).fill("SPAZIO")));')
        self.Aspetta(1000)
        for _ in range(5):
            self.Dopo(lambda: self.Clic('#indietro'))
        return self.browser.execute_script('return performance.getEntriesByName("passo").map((m) => m.duration)')


class Misure(ConSessioni):
    """The paths whose speed Tempi measures, for what they do; and the size
    of the programs, held to its limit."""

    def test_dimensioni(self):
        """The WebAssembly and JavaScript of the three programs together."""
        totale = 0
        for programma in PROGRAMMI:
            for estensione in ('.wasm', '.js'):
                dimensione = os.path.getsize(os.path.join(argomenti.pagina, programma + estensione))
                print('%s%s: %d bytes' % (programma, estensione, dimensione))
                totale += dimensione
        print('total: %d bytes (limit %d)' % (totale, DIMENSIONE_MASSIMA))
        self.assertLess(totale, DIMENSIONE_MASSIMA)

    def test_tasti_dopo_diecimila(self):
        """With 10,000 keys behind, each real key read gives the screen the
        same keys give from the address, and its time is measured."""
        self.DiecimilaTasti()
        misurati = self.browser.execute_script('return performance.getEntriesByName("tasto").length')
        self.browser.execute_script('document.getElementById("schermo").focus()')
        for n in range(5):
            self.Spazio()
            self.Aspetta(10004 + n + 1)
        self.assertEqual(self.browser.execute_script('return performance.getEntriesByName("tasto").length'),
                         misurati + 5)
        schermo = self.Schermo()
        self.assertEqual(self.Js('return prova.Apri("?programma=gendebug&tasti=e2e4" + "%20".repeat(10005));'),
                         schermo)

    def test_tasti_di_una_lunga_sessione(self):
        """An address with 100 kB of keys: the replay shows its progress and
        gives the keys' screen, drawn once, at the end, and the address keeps
        them all.  A state over 2 MB is not written: the page says so once
        and the copy button says the link is too long."""
        spazi = 33333
        self.Apri('?programma=stepper')
        atteso = self.Js('return prova.Apri("?programma=stepper&tasti=" + "%20".repeat(valori[0]));',
                         spazi % 20 + 40)
        esito = self.LungaSessione(spazi)
        self.assertEqual(esito['schermo'], atteso)
        self.assertEqual(esito['schermi'], 1)
        self.assertTrue(any(re.search(r'Riproduzione .* \d+ di %d' % spazi, p) for p in esito['progressi']),
                        esito['progressi'])
        self.assertEqual(esito['search'], '#programma=stepper&tasti=' + '%20' * spazi)
        self.assertEqual((esito['avviso'], esito['copia'], esito['copiaAttivo']), ('', 'Copia il collegamento', True))
        # A FEN of 2 MB, which the program refuses, in a state the page opens
        # in place: the address keeps the state before it.
        scritto = self.browser.execute_script('return location.hash')
        self.Js('return prova.Apri("#programma=stepper&fen=" + "x".repeat(valori[0]));', 2 * 1024 * 1024)
        self.assertIn('2 MB', self.Elemento('#avviso').get_attribute('textContent'))
        self.assertEqual(self.Elemento('#copia').text, 'Collegamento troppo lungo')
        self.assertFalse(self.Elemento('#copia').is_enabled())
        self.assertEqual(self.browser.execute_script('return location.hash'), scritto)
        self.browser.execute_script('document.getElementById("avviso").textContent = "";')
        self.Js('return prova.Apri("#programma=stepper&fen=" + "y".repeat(valori[0]));', 2 * 1024 * 1024)
        self.assertEqual(self.Elemento('#avviso').get_attribute('textContent'), '')

    def test_passi_indietro_dopo_mille(self):
        """Each step back after 1,000 keys is measured, and the last gives the
        screen of the keys less five."""
        passi = self.PassiIndietro()
        self.assertEqual(len(passi), 5)
        schermo = self.Schermo()
        self.assertEqual(self.Js('return prova.Apri("?programma=gendebug&tasti=e2e4" + "%20".repeat(991));'),
                         schermo)


# ===================================================================
# The aims (make bench-web)
# ===================================================================


class Tempi(ConSessioni):
    """The page's speed, printed and held to its aims: not part of make test,
    where a busy machine would decide it."""

    def test_primo_schermo(self):
        """From the start of the page's loading to its first screen drawn."""
        tempi = []
        for programma in PROGRAMMI:
            for _ in range(3):
                self.browser.get('about:blank')
                self.Apri('?programma=' + programma)
                tempi.append(self.browser.execute_script(
                    'return performance.getEntriesByName("primo-schermo")[0].startTime'))
        print('first screen, ms: ' + ' '.join('%.1f' % t for t in tempi))
        print('first screen: worst %.1f ms (limit %d)' % (max(tempi), PRIMO_SCHERMO_MS))
        self.assertLess(max(tempi), PRIMO_SCHERMO_MS)

    def test_ritardo_dei_tasti(self):
        """From a key's event to its screen drawn and the program waiting
        for the next key, with 10,000 keys behind: SPACE through White's
        moves, 200 times."""
        self.DiecimilaTasti()
        misurati = self.browser.execute_script('return performance.getEntriesByName("tasto").length')
        self.browser.execute_script('document.getElementById("schermo").focus()')
        for n in range(200):
            self.Spazio()
            self.Aspetta(10004 + n + 1)
        ritardi = sorted(self.browser.execute_script(
            'return performance.getEntriesByName("tasto").slice(arguments[0]).map((m) => m.duration)', misurati))
        novantacinquesimo = ritardi[int(len(ritardi) * 0.95) - 1]
        print('key update over %d keys after 10,000: median %.1f ms, 95th percentile %.1f ms, worst %.1f ms '
              '(limit %d)' % (len(ritardi), statistics.median(ritardi), novantacinquesimo, ritardi[-1],
                              RITARDO_TASTO_MS))
        self.assertLess(novantacinquesimo, RITARDO_TASTO_MS)

    def test_pause_di_una_lunga_sessione(self):
        """The replay of an address with 100 kB of keys lets the browser run
        at least every 100 ms."""
        spazi = 33333
        esito = self.LungaSessione(spazi)
        print('replay of %d keys: %.0f ms, longest pause %.1f ms (limit %d)'
              % (spazi, esito['durata'], esito['pausa'], PAUSA_MS))
        self.assertLess(esito['pausa'], PAUSA_MS)

    def test_passo_indietro(self):
        """From ◀ to the screen of the keys less the last one, drawn, after
        1,000 keys; five steps, held at their median (a busy machine makes
        one now and then slower)."""
        passi = self.PassiIndietro()
        print('step back after 1,000 keys, ms: %s; median %.1f ms, worst %.1f ms (limit %d for the median)'
              % (' '.join('%.1f' % p for p in passi), statistics.median(passi), max(passi), PASSO_INDIETRO_MS))
        self.assertLess(statistics.median(passi), PASSO_INDIETRO_MS)


def Esegui(mancanti, prove):
    """Runs the named tests of the __main__ script, or with something missing
    skips them (exit status SALTATO), failing instead where CI is set."""
    if mancanti:
        for mancante in mancanti:
            print('browser tests: missing ' + mancante)
        if os.environ.get('CI'):
            print('browser tests: FAILED, since CI is set and they cannot run here')
            return 1
        print('browser tests: SKIPPED, not run on this machine (.ci/run installs what they need)')
        return SALTATO
    programma = unittest.main(argv=[sys.argv[0], '-v'] + prove, exit=False)
    return 0 if programma.result.wasSuccessful() else 1


def main():
    global argomenti
    analisi = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    analisi.add_argument('--pagina', required=True, help='the built page (build/web)')
    analisi.add_argument('--schermate', required=True, help='the expected screens (tests/web/schermate)')
    analisi.add_argument('--prova', help='the programs built for the page\'s tests (build/web-prova)')
    analisi.add_argument('--nativo', action='append', default=[], metavar='PROGRAMMA=FILE',
                         help='the terminal build of a program, for its error lines')
    analisi.add_argument('--requisiti', action='store_true',
                         help='only say whether the tests can run here, and what is missing')
    analisi.add_argument('prove', nargs='*', help='unittest names (Pagina, Piegatura, Telefono, Misure, ...)')
    argomenti = analisi.parse_args()
    argomenti.nativi = dict(voce.split('=', 1) for voce in argomenti.nativo)
    mancanti = Mancanti(argomenti.pagina, argomenti.prova)
    if argomenti.requisiti:
        for mancante in mancanti:
            print('browser tests: missing ' + mancante)
        if mancanti:
            print('browser tests: SKIPPED on this machine (.ci/run installs what they need)')
        return 0
    return Esegui(mancanti, argomenti.prove)


if __name__ == '__main__':
    sys.exit(main())
