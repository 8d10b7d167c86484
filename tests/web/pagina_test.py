#!/usr/bin/python3
"""The web page in headless chromium, driven through chromedriver.

Pagina: each file of tests/web/schermate is typed into the page with real key
events and the page's #schermo must match it (the same file the scripted
console is checked against); the address must follow the keys and give the
same screen when loaded again; an address with keys, a copied link, the exit
status and a new start.  Misure: the size of the programs' WebAssembly and
JavaScript, the time to the first screen and the time of a key's update,
printed and held to their limits.

Needs the page built (make web), chromium and chromedriver (on PATH, or named
by SCACCHI_CHROMIUM and SCACCHI_CHROMEDRIVER) and python3-selenium.  When one
is missing the test says so and exits with 77 (skipped), or fails when CI is
set.
"""

import argparse
import functools
import http.server
import os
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
DIMENSIONE_MASSIMA = 1_000_000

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


def Mancanti(pagina):
    mancanti = []
    file_pagina = ['index.html'] + [p + e for p in PROGRAMMI for e in ('.js', '.wasm')]
    assenti = [f for f in file_pagina if not os.path.isfile(os.path.join(pagina, f))]
    if assenti:
        mancanti.append('the page in %s (make web, which needs emscripten): no %s'
                        % (pagina, ', '.join(assenti)))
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
        return b''.join(BYTE_DEI_NOMI.get(nome, nome.encode()) for nome in self.tasti)

    def ricerca(self, con_tasti=False):
        """The page's address for the program, its position and moves, and
        with con_tasti its keys too."""
        ricerca = '?programma=' + self.programma
        if self.fen:
            ricerca += '&fen=' + urllib.parse.quote(self.fen, safe='')
        if self.mosse:
            ricerca += '&mosse=' + urllib.parse.quote(self.mosse, safe='')
        if con_tasti and self.tasti:
            ricerca += '&tasti=' + CodificaTasti(self.byte())
        return ricerca


def Casi():
    cartella = argomenti.schermate
    return [Caso(os.path.join(cartella, f)) for f in sorted(os.listdir(cartella)) if f.endswith('.txt')]


def CasoDi(nome):
    return next(caso for caso in Casi() if caso.nome == nome)


def CodificaTasti(byte):
    return ''.join(chr(b) if chr(b).isascii() and (chr(b).isalnum() or chr(b) in '-._~')
                   else '%%%02X' % b for b in byte)


# ===================================================================
# The browser and the page's server
# ===================================================================


class Silenzioso(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *_):
        pass


def AvviaServer(cartella):
    gestore = functools.partial(Silenzioso, directory=cartella)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), gestore)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def AvviaBrowser():
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    opzioni = webdriver.ChromeOptions()
    opzioni.binary_location = Chromium()
    profilo = tempfile.mkdtemp(prefix='scacchi-chromium-')
    for opzione in ('--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                    '--disable-background-networking', '--disable-component-update',
                    '--disable-sync', '--user-data-dir=' + profilo, '--window-size=1100,900'):
        opzioni.add_argument(opzione)
    # Chromium's sandbox refuses to run as root.
    if os.geteuid() == 0:
        opzioni.add_argument('--no-sandbox')
    browser = webdriver.Chrome(service=Service(Chromedriver()), options=opzioni)
    return browser, profilo


# Rows and intensity of #schermo, read in one call.
LEGGI_SCHERMO = '''
return Array.from(document.querySelectorAll('#schermo > .riga'), (riga) => [
  riga.textContent,
  Array.from(riga.children, (c) => c.classList.contains('intenso') ? 'H' : '.').join('')]);
'''

# True once the program waits for keys with `quanti` typed blocks read, or has
# ended.
PRONTO = '''
const m = window.misure;
if (!document.getElementById('fine').hidden) return true;
return m !== undefined && m.attende && m.ritardi.length >= arguments[0];
'''


class ConBrowser(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = AvviaServer(argomenti.pagina)
        cls.base = 'http://127.0.0.1:%d/' % cls.server.server_address[1]
        cls.browser, cls.profilo = AvviaBrowser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.shutdown()
        shutil.rmtree(cls.profilo, ignore_errors=True)

    def Aspetta(self, quanti=0):
        from selenium.webdriver.support.ui import WebDriverWait
        WebDriverWait(self.browser, ATTESA_S).until(lambda b: b.execute_script(PRONTO, quanti))

    def Apri(self, ricerca):
        self.browser.get(self.base + 'index.html' + ricerca)
        self.Aspetta()

    def Schermo(self):
        return self.browser.execute_script(LEGGI_SCHERMO)

    def Batti(self, nomi):
        """Types the keys by name into #schermo, each a real key event, and
        waits until the program has read them all."""
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.by import By
        from selenium.webdriver.common.keys import Keys
        tasti_selenium = {
            'SPAZIO': Keys.SPACE, 'INVIO': Keys.ENTER, 'ESC': Keys.ESCAPE, 'SU': Keys.ARROW_UP,
            'GIU': Keys.ARROW_DOWN, 'DESTRA': Keys.ARROW_RIGHT, 'SINISTRA': Keys.ARROW_LEFT,
            'F1': Keys.F1,
        }
        prima = len(self.browser.execute_script('return window.misure.ritardi'))
        schermo = self.browser.find_element(By.ID, 'schermo')
        for nome in nomi:
            if nome == 'CTRL_BARRA':
                ActionChains(self.browser).key_down(Keys.CONTROL).send_keys('\\').key_up(Keys.CONTROL).perform()
            else:
                schermo.send_keys(tasti_selenium.get(nome, nome))
        self.Aspetta(prima + len(nomi))

    def Clic(self, selettore):
        from selenium.webdriver.common.by import By
        self.browser.find_element(By.CSS_SELECTOR, selettore).click()

    def Tasti(self):
        """The key bytes the address holds."""
        ricerca = urllib.parse.urlsplit(self.browser.current_url).query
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
        from selenium.webdriver.common.by import By
        if self.browser.find_element(By.ID, 'fine').is_displayed():
            return self.browser.find_element(By.ID, 'stato').text
        return None


# ===================================================================
# The page
# ===================================================================


class Pagina(ConBrowser):
    def test_ogni_schermata_battuta_e_ricaricata(self):
        """Typed with real key events, each file's keys give its screen; the
        address then holds their bytes, and loading it gives the screen
        again."""
        casi = Casi()
        self.assertEqual(sorted({c.programma for c in casi}), sorted(PROGRAMMI))
        for caso in casi:
            with self.subTest(caso=caso.nome):
                self.Apri(caso.ricerca())
                self.Batti(caso.tasti)
                self.AssertSchermo(caso, self.Schermo())
                self.assertEqual(self.Tasti(), caso.byte())
                self.Apri('?' + urllib.parse.urlsplit(self.browser.current_url).query)
                self.AssertSchermo(caso, self.Schermo())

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

    def test_modulo(self):
        """The page's form: program, FEN and moves chosen there start it."""
        from selenium.webdriver.common.by import By
        from selenium.webdriver.support.ui import Select
        caso = CasoDi('stepper_fen_mosse')
        self.Apri('?programma=gendebug')
        Select(self.browser.find_element(By.ID, 'programma')).select_by_value(caso.programma)
        self.browser.find_element(By.ID, 'fen').send_keys(caso.fen)
        self.browser.find_element(By.ID, 'mosse').send_keys(caso.mosse)
        self.Clic('#avvia')
        from selenium.webdriver.support.ui import WebDriverWait
        WebDriverWait(self.browser, ATTESA_S).until(lambda b: 'fen=' in b.current_url)
        self.Aspetta()
        campi = urllib.parse.parse_qs(urllib.parse.urlsplit(self.browser.current_url).query)
        self.assertEqual(campi, {'programma': [caso.programma], 'fen': [caso.fen], 'mosse': [caso.mosse]})
        self.Batti(caso.tasti)
        self.AssertSchermo(caso, self.Schermo())

    def test_errori_come_dal_terminale(self):
        """A FEN or moves the program refuses: the page shows the line the
        program writes on standard error in a terminal, and status 2."""
        import subprocess
        from selenium.webdriver.common.by import By
        sbagliati = [
            ('gendebug', ['--fen', 'xyz']),
            ('gendebug-b', ['--mosse', 'e2e5']),
            ('stepper', ['--fen', '8/8/8/8/8/8/8/8 w - - 0 1']),
            ('gendebug', ['--fen', 'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1',
                          '--mosse', 'e2e4 e2e4']),
        ]
        for programma, opzioni in sbagliati:
            with self.subTest(programma=programma, opzioni=opzioni):
                nativo = subprocess.run([argomenti.nativi[programma]] + opzioni, stdin=subprocess.DEVNULL,
                                        capture_output=True, text=True, check=False)
                self.assertEqual(nativo.returncode, 2)
                campi = dict(zip(opzioni[0::2], opzioni[1::2]))
                ricerca = '?programma=' + programma + ''.join(
                    '&%s=%s' % (nome[2:], urllib.parse.quote(valore, safe='')) for nome, valore in campi.items())
                self.Apri(ricerca)
                self.assertEqual(self.Fine(), '2')
                self.assertEqual(self.browser.find_element(By.ID, 'messaggi').get_attribute('textContent'),
                                 nativo.stderr)

    def test_tasti_come_da_un_terminale(self):
        """Each key event becomes the bytes an xterm sends for it, as the
        address then holds them (the stepper redraws on all of them)."""
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.by import By
        from selenium.webdriver.common.keys import Keys
        K = Keys
        casi = [
            ([], K.F1, b'\x1bOP'), ([], K.F4, b'\x1bOS'), ([], K.F5, b'\x1b[15~'),
            ([], K.F12, b'\x1b[24~'), ([], K.ARROW_LEFT, b'\x1b[D'), ([], K.HOME, b'\x1b[H'),
            ([], K.END, b'\x1b[F'), ([], K.INSERT, b'\x1b[2~'), ([], K.DELETE, b'\x1b[3~'),
            ([], K.PAGE_UP, b'\x1b[5~'), ([], K.PAGE_DOWN, b'\x1b[6~'),
            ([K.SHIFT], K.ARROW_UP, b'\x1b[1;2A'), ([K.CONTROL], K.ARROW_RIGHT, b'\x1b[1;5C'),
            ([K.CONTROL], K.F1, b'\x1b[1;5P'), ([K.ALT], K.DELETE, b'\x1b[3;3~'),
            ([], K.ESCAPE, b'\x1b'), ([], K.BACKSPACE, b'\x7f'), ([], K.TAB, b'\t'),
            ([], K.ENTER, b'\r'), ([], K.SPACE, b' '), ([], 'Q', b'Q'), ([], '7', b'7'),
            ([K.CONTROL], 'c', b'\x03'), ([K.CONTROL], 'z', b'\x1a'), ([K.ALT], 'x', b'\x1bx'),
            ([], '\u00e8', '\u00e8'.encode()),
        ]
        self.Apri('?programma=stepper')
        self.browser.find_element(By.ID, 'schermo').click()
        for modificatori, tasto, byte in casi:
            with self.subTest(tasto=repr(tasto), modificatori=modificatori):
                prima = self.Tasti()
                azioni = ActionChains(self.browser)
                for modificatore in modificatori:
                    azioni.key_down(modificatore)
                azioni.send_keys(tasto)
                for modificatore in reversed(modificatori):
                    azioni.key_up(modificatore)
                azioni.perform()
                self.assertEqual(self.Tasti()[len(prima):], byte)
        self.assertIsNone(self.Fine())

    def test_collegamento_copiato(self):
        """The page's buttons type like keys; the link copied after typing
        gives the state back in a page loaded afresh."""
        caso = CasoDi('stepper_spazi')
        self.Apri('?programma=stepper')
        self.Clic('button.tasto[data-byte="32"]')
        self.Aspetta(1)
        self.Batti(['SPAZIO', 'SPAZIO'])
        self.Clic('#copia')
        from selenium.webdriver.common.by import By
        collegamento = self.browser.find_element(By.ID, 'collegamento').get_attribute('value')
        self.assertEqual(collegamento, self.browser.current_url)
        self.browser.get('about:blank')
        self.browser.get(collegamento)
        self.Aspetta()
        self.AssertSchermo(caso, self.Schermo())

    def test_fine_e_ricomincia(self):
        """ESC at the pause ends with 0 and Ctrl-\\ anywhere with 131; the
        page shows the status, and starting again gives the first screen and
        an address without keys."""
        self.Apri('?programma=gendebug')
        inizio = self.Schermo()
        self.Batti(list('e2e4') + ['INVIO'] + list('e7e5') + ['INVIO', 'ESC'])
        self.assertEqual(self.Fine(), '0')
        self.Clic('#ricomincia')
        self.Aspetta()
        self.assertIsNone(self.Fine())
        self.assertEqual(self.Schermo(), inizio)
        self.assertEqual(self.Tasti(), b'')
        self.Batti(['e', '2', 'CTRL_BARRA'])
        self.assertEqual(self.Fine(), '131')
        self.assertEqual(self.Tasti(), b'e2\x1c')


# ===================================================================
# The aims
# ===================================================================


class Misure(ConBrowser):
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

    def test_primo_schermo(self):
        """From the start of the page's loading to its first screen drawn."""
        tempi = []
        for programma in PROGRAMMI:
            for _ in range(3):
                self.browser.get('about:blank')
                self.Apri('?programma=' + programma)
                tempi.append(self.browser.execute_script('return window.misure.primoSchermo'))
        print('first screen, ms: ' + ' '.join('%.1f' % t for t in tempi))
        print('first screen: worst %.1f ms (limit %d)' % (max(tempi), PRIMO_SCHERMO_MS))
        self.assertLess(max(tempi), PRIMO_SCHERMO_MS)

    def test_ritardo_dei_tasti(self):
        """From a key's event to its screen drawn and the program waiting
        for the next key: SPACE through White's moves, forty times."""
        self.Apri('?programma=gendebug')
        self.Batti(list('e2e4'))
        self.Batti(['SPAZIO'] * 40)
        ritardi = sorted(self.browser.execute_script('return window.misure.ritardi'))
        novantacinquesimo = ritardi[int(len(ritardi) * 0.95) - 1]
        print('key update over %d keys: median %.1f ms, 95th percentile %.1f ms, worst %.1f ms (limit %d)'
              % (len(ritardi), statistics.median(ritardi), novantacinquesimo, ritardi[-1], RITARDO_TASTO_MS))
        self.assertLess(novantacinquesimo, RITARDO_TASTO_MS)


def main():
    global argomenti
    analisi = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    analisi.add_argument('--pagina', required=True, help='the built page (build/web)')
    analisi.add_argument('--schermate', required=True, help='the expected screens (tests/web/schermate)')
    analisi.add_argument('--nativo', action='append', default=[], metavar='PROGRAMMA=FILE',
                         help='the terminal build of a program, for its error lines')
    analisi.add_argument('--requisiti', action='store_true',
                         help='only say whether the tests can run here, and what is missing')
    analisi.add_argument('prove', nargs='*', help='unittest names (Pagina, Misure, ...)')
    argomenti = analisi.parse_args()
    argomenti.nativi = dict(voce.split('=', 1) for voce in argomenti.nativo)
    mancanti = Mancanti(argomenti.pagina)
    if argomenti.requisiti:
        for mancante in mancanti:
            print('browser tests: missing ' + mancante)
        if mancanti:
            print('browser tests: SKIPPED on this machine (.ci/run installs what they need)')
        return 0
    if mancanti:
        for mancante in mancanti:
            print('browser tests: missing ' + mancante)
        if os.environ.get('CI'):
            print('browser tests: FAILED, since CI is set and they cannot run here')
            return 1
        print('browser tests: SKIPPED, not run on this machine (.ci/run installs what they need)')
        return SALTATO
    programma = unittest.main(argv=[sys.argv[0], '-v'] + argomenti.prove, exit=False)
    return 0 if programma.result.wasSuccessful() else 1


if __name__ == '__main__':
    sys.exit(main())
