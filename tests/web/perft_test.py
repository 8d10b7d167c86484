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
        indirizzo = urllib.parse.parse_qs(urllib.parse.urlsplit(self.browser.current_url).query)
        self.assertEqual(indirizzo['mosse'], ['e1g1'])
        self.assertEqual(indirizzo['profondita'], ['2'])
        self.assertEqual(self.Contati(), Divisione(PerftNativo('2', KIWIPETE, 'e1g1')))
        briciole = self.browser.execute_script("return document.getElementById('perft-briciole').textContent")
        self.assertEqual(briciole, 'radice › e1g1')
        gendebug = self.browser.execute_script("return document.getElementById('perft-gendebug').href")
        self.assertEqual(urllib.parse.parse_qs(urllib.parse.urlsplit(gendebug).query),
                         {'programma': ['gendebug'], 'fen': [KIWIPETE], 'mosse': ['e1g1']})
        self.Dopo(self.browser.back)
        self.assertEqual(self.Contati(), radice)
        self.assertNotIn('mosse=', self.browser.current_url)
        self.assertIn('lingua=it', self.browser.current_url)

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
