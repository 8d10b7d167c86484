#!/usr/bin/python3
"""The page's perft view in headless chromium: the divide counted by the
WebAssembly perft in its Web Worker, against the terminal build's; the walk
down a move and Back up again; the link to gendebug; the Stop button; and the
box for another engine's divide, with the fixture engine of tests/perft
(difettoso) as that engine: its moves only here and only there with their
reasons, its different counts, and the move to go down.  Tempi (make
bench-web, not make test): the divide's time, held to its aim.

Needs what pagina_test.py needs; skips (77), or fails in CI, likewise.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pagina_test  # noqa: E402

ATTESA_S = 30
DIVISIONE_6_MS = 1000  # the aim: the start position's divide at depth 6, on every core

KIWIPETE = 'r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1'
# Where the fixture that castles across an attacked square is caught.
ARROCCO = 'r1n1k2r/p1ppqpb1/B3pnN1/3P4/1p2P3/2N2Q1p/PPPB1PPP/R3K2R b KQkq - 0 2'

argomenti = None


def Divisione(testo):
    """The MOVE COUNT lines of a divide, in order."""
    righe = []
    for riga in testo.splitlines():
        parti = riga.replace(':', ' ').split()
        if len(parti) == 2 and parti[1].isdigit():
            righe.append((parti[0], parti[1]))
    return righe


def PerftNativo(*parole):
    return subprocess.run([argomenti.perft, '-j', '2'] + list(parole), check=True, capture_output=True,
                          text=True).stdout


def Difettoso(*parole):
    return subprocess.run([argomenti.difettoso] + list(parole), check=True, capture_output=True,
                          text=True).stdout


def Ricerca(fen='', mosse='', profondita=4):
    ricerca = '?programma=perft'
    if fen:
        ricerca += '&fen=' + urllib.parse.quote(fen, safe='/')
    if mosse:
        ricerca += '&mosse=' + urllib.parse.quote(mosse, safe='')
    return ricerca + '&profondita=%d&lingua=it' % profondita


# The device memory a phone tells, from the address's `memoria` (GB), and
# every text of the line under the table, in order.
SPIA_MEMORIA = '''
const gigabyte = Number(new URLSearchParams(location.search).get('memoria'));
if (gigabyte) Object.defineProperty(Navigator.prototype, 'deviceMemory', {get: () => gigabyte});
window.righe = [];
new MutationObserver(() => {
  const riga = document.getElementById('perft-avanzamento');
  if (riga && riga.textContent !== window.righe[window.righe.length - 1]) window.righe.push(riga.textContent);
}).observe(document, {subtree: true, childList: true, characterData: true});
'''
MEMORIA_LAVORATORE_MB = 24  # perft_confronto.js's

LEGGI_TESTI = '''
return [document.getElementById('perft-ferma').textContent, document.getElementById('perft-gendebug').textContent,
  document.querySelector('#profondita').closest('label').textContent.trim(),
  Array.from(document.querySelectorAll('#perft-divisione th'), (t) => t.textContent),
  document.getElementById('perft-briciole').textContent, document.getElementById('perft-confronta').textContent];
'''

LEGGI_TABELLA = '''
return Array.from(document.querySelectorAll('#perft-divisione tr[data-mossa]'), (r) => [
  r.dataset.mossa, r.querySelector('.qui').textContent, r.querySelector('.altro').textContent,
  r.querySelector('.perche').textContent, r.className]);
'''


class ConPerft(unittest.TestCase):
    """The page's perft view in a browser of its own."""

    @classmethod
    def setUpClass(cls):
        cls.server = pagina_test.AvviaServer(argomenti.pagina)
        cls.base = 'http://127.0.0.1:%d/' % cls.server.server_address[1]
        cls.browser, cls.profilo = pagina_test.AvviaBrowser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.shutdown()
        shutil.rmtree(cls.profilo, ignore_errors=True)

    def Avanzamento(self):
        return self.browser.execute_script("return document.getElementById('perft-avanzamento').textContent")

    def Divisioni(self):
        """The divides the page has ended, as its performance measures."""
        return self.browser.execute_script(
            "return performance.getEntriesByName('perft-divisione').map((m) => m.duration)")

    def AspettaFine(self, prima=0):
        """Until the page has ended more than `prima` divides."""
        from selenium.webdriver.support.ui import WebDriverWait
        WebDriverWait(self.browser, ATTESA_S).until(lambda b: len(self.Divisioni()) > prima)

    def Dopo(self, azione):
        """`azione`, then the wait for the divide it starts."""
        prima = len(self.Divisioni())
        azione()
        self.AspettaFine(prima)

    def Apri(self, ricerca):
        self.browser.get(self.base + 'index.html' + ricerca)
        self.AspettaFine()

    def Tabella(self):
        return self.browser.execute_script(LEGGI_TABELLA)

    def Contati(self):
        return [(r[0], r[1]) for r in self.Tabella() if r[1] != '']

    def Clic(self, selettore):
        from selenium.webdriver.common.by import By
        self.browser.find_element(By.CSS_SELECTOR, selettore).click()

    def Incolla(self, testo):
        from selenium.webdriver.support.ui import WebDriverWait
        self.browser.execute_script("document.getElementById('perft-incolla').value = arguments[0]", testo)
        self.Clic('#perft-confronta')
        WebDriverWait(self.browser, ATTESA_S).until(
            lambda b: b.execute_script("return document.getElementById('perft-esito').textContent") != '')


class Perft(ConPerft):
    def test_divisione_come_quella_del_terminale(self):
        self.Apri(Ricerca(profondita=5))
        self.assertEqual(self.Contati(), Divisione(PerftNativo('5')))
        self.assertTrue(self.Avanzamento().startswith('Totale 4865609 a profondità 5'), self.Avanzamento())
        self.assertEqual(len(self.Divisioni()), 1)

    def test_una_mossa_scende_di_un_livello_e_indietro_risale(self):
        self.Apri(Ricerca(KIWIPETE, profondita=3))
        radice = self.Contati()
        self.assertEqual(radice, Divisione(PerftNativo('3', KIWIPETE)))
        self.Dopo(lambda: self.Clic('#perft-divisione a[href*="mosse=e1g1"]'))
        indirizzo = urllib.parse.parse_qs(urllib.parse.urlsplit(self.browser.current_url).fragment)
        self.assertEqual(indirizzo['mosse'], ['e1g1'])
        self.assertEqual(indirizzo['profondita'], ['2'])
        self.assertEqual(self.Contati(), Divisione(PerftNativo('2', KIWIPETE, 'e1g1')))
        briciole = self.browser.execute_script("return document.getElementById('perft-briciole').textContent")
        self.assertEqual(briciole, 'radice › e1g1')
        gendebug = self.browser.execute_script("return document.getElementById('perft-gendebug').href")
        self.assertEqual(urllib.parse.parse_qs(urllib.parse.urlsplit(gendebug).fragment),
                         {'programma': ['gendebug'], 'fen': [KIWIPETE], 'mosse': ['e1g1']})
        self.Dopo(self.browser.back)
        self.assertEqual(self.Contati(), radice)
        self.assertNotIn('mosse=', self.browser.current_url)
        self.assertIn('lingua=it', self.browser.current_url)
        # Opened in the old form, with the state in the query, written anew
        # in the fragment; Forward goes down again.
        self.assertEqual(urllib.parse.urlsplit(self.browser.current_url).query, '')
        self.Dopo(self.browser.forward)
        self.assertEqual(self.Contati(), Divisione(PerftNativo('2', KIWIPETE, 'e1g1')))
        # One divide a step: Back and Forward are told twice (popstate and
        # hashchange) and followed once.
        self.assertEqual(len(self.Divisioni()), 4)
        # The link to gendebug opens it in the same page, and Back comes
        # back to the walk.
        self.Clic('#perft-gendebug')
        from selenium.webdriver.support.ui import WebDriverWait
        WebDriverWait(self.browser, ATTESA_S).until(lambda b: b.execute_script(
            "return !document.getElementById('schermo').hidden && document.getElementById('vista-perft').hidden"))
        self.assertTrue(self.browser.title.startswith('gendebug — '), self.browser.title)
        self.Dopo(self.browser.back)
        self.assertEqual(self.Contati(), Divisione(PerftNativo('2', KIWIPETE, 'e1g1')))
        self.assertEqual(len(self.Divisioni()), 5)

    def test_i_lavoratori_ai_formati_del_telefono_e_i_conteggi_man_mano(self):
        # A phone's cores and memory: the workers are as many as the cores
        # the memory allows, each with its own table, and the total is told.
        # The line under the table follows each root move as it ends.
        copione = self.browser.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': SPIA_MEMORIA})
        try:
            for larghezza, altezza, nuclei, gigabyte, lavoratori in ((390, 844, 8, 4, 8), (320, 568, 8, 2, 5)):
                self.browser.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
                    'width': larghezza, 'height': altezza, 'deviceScaleFactor': 3, 'mobile': True})
                self.browser.execute_cdp_cmd('Emulation.setHardwareConcurrencyOverride',
                                             {'hardwareConcurrency': nuclei})
                self.Apri(Ricerca(profondita=5) + '&memoria=%d' % gigabyte)
                self.assertEqual(self.Contati(), Divisione(PerftNativo('5')))
                self.assertTrue(self.Avanzamento().endswith(
                    '(lavoratori: %d, memoria: %d MB)' % (lavoratori, lavoratori * MEMORIA_LAVORATORE_MB)), self.Avanzamento())
                righe = self.browser.execute_script('return window.righe')
                contate = [tuple(int(x) for x in re.match(r'(\d+) mosse contate su 20: (\d+) nodi finora', r).groups())
                           for r in righe if 'contate' in r]
                self.assertEqual([n for n, _ in contate], list(range(1, 20)), righe)
                nodi = [x for _, x in contate]
                self.assertEqual(nodi, sorted(nodi))
                self.assertLess(nodi[-1], 4865609)
                self.assertGreater(nodi[0], 0)
        finally:
            self.browser.execute_cdp_cmd('Page.removeScriptToEvaluateOnNewDocument', copione)
            self.browser.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})
            self.browser.execute_cdp_cmd('Emulation.setHardwareConcurrencyOverride',
                                         {'hardwareConcurrency': os.cpu_count()})

    def test_ferma_un_conteggio_lungo_e_la_pagina_risponde(self):
        self.browser.get(self.base + 'index.html' + Ricerca(profondita=8))
        from selenium.webdriver.support.ui import WebDriverWait
        WebDriverWait(self.browser, ATTESA_S).until(lambda b: self.Avanzamento() != '')
        inizio = time.monotonic()
        self.browser.execute_script('return 1')
        self.assertLess(time.monotonic() - inizio, 1.0, 'the page is busy while the worker counts')
        self.Clic('#perft-ferma')
        self.assertTrue(self.Avanzamento().startswith('Fermato'), self.Avanzamento())

    def test_un_perft_che_non_si_carica_si_dice(self):
        """Without perft's WebAssembly on the server, the view says it could
        not count instead of counting for ever."""
        cartella = tempfile.mkdtemp(prefix='scacchi-pagina-')
        server = None
        try:
            for file in os.listdir(argomenti.pagina):
                if file != 'perft.wasm':
                    os.symlink(os.path.abspath(os.path.join(argomenti.pagina, file)), os.path.join(cartella, file))
            server = pagina_test.AvviaServer(cartella)
            self.browser.get('http://127.0.0.1:%d/index.html%s' % (server.server_address[1], Ricerca(profondita=3)))
            from selenium.webdriver.support.ui import WebDriverWait
            WebDriverWait(self.browser, ATTESA_S).until(
                lambda b: self.Avanzamento().startswith('impossibile contare con perft'))
            self.assertEqual(self.Contati(), [])
            self.assertTrue(self.browser.execute_script("return document.getElementById('perft-ferma').disabled"))
        finally:
            if server is not None:
                server.shutdown()
            shutil.rmtree(cartella, ignore_errors=True)

    def test_la_divisione_di_un_altro_motore_con_le_ragioni(self):
        # The fixture lists a castling across an attacked square.
        self.Apri(Ricerca(ARROCCO, profondita=1))
        self.Incolla(Difettoso('--regola', 'arrocco-attraverso', '1', ARROCCO, ''))
        righe = {r[0]: r for r in self.Tabella()}
        self.assertEqual(righe['e8g8'][3], "solo nell'altro: generata ma illegale: arrocco attraverso una casa attaccata")
        self.assertEqual(righe['e8g8'][4], 'solo-altro')
        # A move left out of the pasted divide is ours alone, with its kind.
        self.Apri(Ricerca(KIWIPETE, profondita=1))
        incollato = ''.join(r for r in Difettoso('--due-punti', '1', KIWIPETE, '').splitlines(True)
                            if not r.startswith('e1c1'))
        self.Incolla(incollato)
        righe = {r[0]: r for r in self.Tabella()}
        self.assertEqual(righe['e1c1'][3], 'solo qui: arrocco lungo')
        self.assertEqual(righe['e1c1'][4], 'solo-qui')

    def test_le_ragioni_leggono_le_mosse_delle_briciole(self):
        # The rook taken on h1 and taken back: the castling the fixture keeps
        # is told with the move that took the right away.
        fen, mosse = '4k3/1b6/8/8/8/8/8/4KR1R b K - 0 1', 'b7h1 f1h1 e8e7'
        self.Apri(Ricerca(fen, mosse, profondita=1))
        self.Incolla(Difettoso('--regola', 'arrocco-torre-presa', '1', fen, mosse))
        righe = {r[0]: r for r in self.Tabella()}
        self.assertEqual(righe['e1g1'][3], "solo nell'altro: non generata: arrocco corto senza il diritto: il diritto "
                                           "si è perso con b7h1, che ha preso la torre in h1")

    def test_i_conteggi_diversi_e_la_mossa_in_cui_scendere(self):
        self.Apri(Ricerca(KIWIPETE, profondita=4))
        self.Incolla(Difettoso('--regola', 'arrocco-attraverso', '4', KIWIPETE, ''))
        diversi = [r[0] for r in self.Tabella() if 'diverso' in r[4].split()]
        scendi = [r[0] for r in self.Tabella() if 'scendi' in r[4].split()]
        self.assertIn('e2a6', diversi)
        # The same move the command line's walk goes down first.
        self.assertEqual(scendi, ['e2a6'])
        riga = next(r for r in self.Tabella() if r[0] == 'e2a6')
        self.assertEqual((riga[1], riga[2]), ('69334', '69424'))

    def test_una_riga_illeggibile_nella_divisione_incollata(self):
        self.Apri(Ricerca(profondita=1))
        self.Incolla('e2e4 1\nciao mondo\n')
        esito = self.browser.execute_script("return document.getElementById('perft-esito').textContent")
        self.assertIn("'ciao mondo'", esito)


class Viste(ConPerft):
    """The view among the page's: its pasted divide kept with its position,
    the program menu, the language switch, a phone's width, a depth out of
    range, another engine's output pasted whole."""

    def Testo(self, id):
        return self.browser.execute_script("return document.getElementById(arguments[0]).textContent", id)

    def Campi(self):
        return urllib.parse.parse_qs(urllib.parse.urlsplit(self.browser.current_url).fragment)

    def test_la_divisione_incollata_resta_alla_sua_posizione(self):
        self.Apri(Ricerca(KIWIPETE, profondita=2))
        incollato = Difettoso('--regola', 'arrocco-attraverso', '2', KIWIPETE, '')
        self.Incolla(incollato)
        confronto = self.Tabella()
        esito = self.Testo('perft-esito')
        self.assertTrue(any(r[2] != '' for r in confronto))
        self.Dopo(lambda: self.Clic('#perft-divisione a[href*="mosse=e1g1"]'))
        # Below, nothing pasted: no comparison, no other counts.
        self.assertEqual(self.browser.execute_script("return document.getElementById('perft-incolla').value"), '')
        self.assertEqual(self.Testo('perft-esito'), '')
        self.assertEqual([r for r in self.Tabella() if r[2] != '' or r[4] != ''], [])
        # Back up, the divide pasted there and its comparison again.
        self.Dopo(self.browser.back)
        from selenium.webdriver.support.ui import WebDriverWait
        WebDriverWait(self.browser, ATTESA_S).until(lambda b: self.Testo('perft-esito') == esito)
        self.assertEqual(self.browser.execute_script("return document.getElementById('perft-incolla').value"),
                         incollato)
        self.assertEqual(self.Tabella(), confronto)

    def test_perft_scelto_nel_menu_si_apre_nella_sua_vista(self):
        from selenium.webdriver.common.by import By
        from selenium.webdriver.common.keys import Keys
        from selenium.webdriver.support.ui import Select, WebDriverWait
        self.browser.get(self.base + 'index.html?programma=gendebug&lingua=it')
        WebDriverWait(self.browser, ATTESA_S).until(lambda b: b.execute_script(
            "return !document.getElementById('schermo').hidden"))
        Select(self.browser.find_element(By.ID, 'programma')).select_by_value('perft')
        profondita = self.browser.find_element(By.ID, 'profondita')
        profondita.clear()
        profondita.send_keys('2')
        self.Dopo(lambda: self.Clic('#avvia'))
        self.assertEqual(self.browser.execute_script(
            "return [document.getElementById('vista-perft').hidden, document.getElementById('vista-schermo').hidden]"),
            [False, True])
        self.assertTrue(self.browser.title.startswith('perft — '), self.browser.title)
        self.assertEqual(self.Contati(), Divisione(PerftNativo('2')))
        self.assertEqual(self.Campi()['programma'], ['perft'])
        # A key then is no program's: the address stays perft's.
        self.browser.find_element(By.TAG_NAME, 'body').send_keys('e', Keys.ENTER)
        time.sleep(0.6)
        self.assertEqual(self.Campi()['programma'], ['perft'])
        self.assertTrue(self.browser.title.startswith('perft — '), self.browser.title)

    def test_la_lingua_cambia_ogni_testo_della_vista(self):
        from selenium.webdriver.common.by import By
        from selenium.webdriver.support.ui import Select
        self.Apri(Ricerca(profondita=2))
        self.Incolla(PerftNativo('2'))
        Select(self.browser.find_element(By.ID, 'lingua')).select_by_value('en')
        self.assertEqual(self.browser.title, 'perft — the move generator, square by square')
        testi = self.browser.execute_script(LEGGI_TESTI)
        self.assertEqual(testi, ['Stop', 'Open this position in gendebug', 'Depth', ['move', 'here', 'there', ''],
                                 'root', 'Compare'])
        self.assertTrue(self.Avanzamento().startswith('Total 400 at depth 2'), self.Avanzamento())
        self.assertEqual(self.Testo('perft-esito'), 'Equal: every move has the same count.')
        self.assertEqual(self.Campi()['lingua'], ['en'])

    def test_la_vista_sta_in_un_telefono(self):
        # A long FEN and a comparison with its reasons, at 390 and 320 px.
        try:
            for larghezza, altezza in ((390, 844), (320, 568)):
                self.browser.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
                    'width': larghezza, 'height': altezza, 'deviceScaleFactor': 3, 'mobile': True})
                self.Apri(Ricerca(ARROCCO, profondita=1))
                self.Incolla(Difettoso('--regola', 'arrocco-attraverso', '1', ARROCCO, ''))
                self.assertEqual(self.browser.execute_script(
                    'return [document.documentElement.scrollWidth, innerWidth]'), [larghezza, larghezza])
                posizione = self.browser.execute_script(
                    "const p = document.getElementById('perft-posizione'); return [p.scrollWidth, p.clientWidth]")
                self.assertLessEqual(posizione[0], posizione[1])
        finally:
            self.browser.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})

    def test_una_profondita_fuori_dai_limiti_si_dice_accanto_al_campo(self):
        for scritta in ('99', '-1', 'x'):
            self.browser.get(self.base + 'index.html?programma=perft&profondita=%s&lingua=it' % scritta)
            self.AspettaFine()
            self.assertEqual(self.Testo('errore-profondita'),
                             'La profondità va da 0 a 30: «%s» non lo è. Si conta a 4.' % scritta)
            self.assertTrue(self.Avanzamento().startswith('Totale 197281 a profondità 4'), self.Avanzamento())
            self.assertEqual(self.Campi()['profondita'], ['4'])
        # From the form, nothing is counted.
        from selenium.webdriver.common.by import By
        campo = self.browser.find_element(By.ID, 'profondita')
        campo.clear()
        campo.send_keys('99')
        prima = len(self.Divisioni())
        indirizzo = self.browser.current_url
        self.Clic('#avvia')
        self.assertEqual(self.Testo('errore-profondita'), 'La profondità va da 0 a 30: «99» non lo è.')
        time.sleep(0.3)
        self.assertEqual((len(self.Divisioni()), self.browser.current_url), (prima, indirizzo))
        # Typing in the field takes the line away.
        campo.send_keys('\b')
        self.assertTrue(self.browser.execute_script("return document.getElementById('errore-profondita').hidden"))

    def test_l_uscita_intera_di_stockfish_si_incolla(self):
        # Its banner and any info line before the first move are passed
        # over, and told; a line out of the protocol after it is refused.
        righe = Divisione(PerftNativo('2'))
        testo = ('Stockfish 15.1 by the Stockfish developers (see AUTHORS file)\n'
                 'info string NNUE evaluation using nn-ad9b42354671.nnue enabled\n'
                 + ''.join('%s: %s\n' % voce for voce in righe) + '\nNodes searched: 400\n\n')
        self.Apri(Ricerca(profondita=2))
        self.Incolla(testo)
        self.assertEqual(self.Testo('perft-esito'), 'Uguali: ogni mossa ha lo stesso conteggio.')
        self.assertEqual(self.Testo('perft-saltate'), 'Righe tralasciate prima della prima mossa: 2.')
        self.Incolla('e2e4: 20\nciao mondo\n')
        self.assertIn("'ciao mondo'", self.Testo('perft-esito'))
        self.assertTrue(self.browser.execute_script("return document.getElementById('perft-saltate').hidden"))
        # A first line shaped as a move but not one is refused for its move.
        self.Incolla('Stockfish 15.1 by the Stockfish developers (see AUTHORS file)\ne2e9: 20\n')
        self.assertIn("'e2e9: 20'", self.Testo('perft-esito'))
        stockfish = shutil.which('stockfish') or '/usr/games/stockfish'
        if os.access(stockfish, os.X_OK):
            uscita = subprocess.run([stockfish], input='position startpos\ngo perft 2\nquit\n', capture_output=True,
                                    text=True, timeout=30).stdout
            self.Incolla(uscita)
            self.assertEqual(self.Testo('perft-esito'), 'Uguali: ogni mossa ha lo stesso conteggio.')


class Tempi(ConPerft):
    """The view's speed (make bench-web, not make test): the start
    position's divide at depth 6 over the page's workers, printed with their
    number and memory and held to its aim."""

    def test_divisione_a_profondita_6_entro_un_secondo(self):
        tempi = []
        for _ in range(3):
            self.Apri(Ricerca(profondita=6))
            tempi.append(self.Divisioni()[-1])
            self.assertTrue(self.Avanzamento().startswith('Totale 119060324 a profondità 6'), self.Avanzamento())
        print('the start position divided at depth 6 in the page, ms: %s (aim %d); %s'
              % (' '.join('%.0f' % t for t in tempi), DIVISIONE_6_MS, self.Avanzamento()))
        self.assertLess(min(tempi), DIVISIONE_6_MS)


def main():
    global argomenti
    analisi = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    analisi.add_argument('--pagina', required=True, help='the built page (build/web)')
    analisi.add_argument('--perft', required=True, help='the terminal build of perft')
    analisi.add_argument('--difettoso', required=True, help='the fixture engine of tests/perft')
    analisi.add_argument('prove', nargs='*')
    argomenti = analisi.parse_args()
    mancanti = pagina_test.Mancanti(argomenti.pagina)
    for file in ('perft.js', 'perft.wasm', 'perft_lavoro.js', 'perft_vista.js'):
        if not os.path.isfile(os.path.join(argomenti.pagina, file)):
            mancanti.append('the perft view in %s (make web): no %s' % (argomenti.pagina, file))
    return pagina_test.Esegui(mancanti, argomenti.prove)


if __name__ == '__main__':
    sys.exit(main())
