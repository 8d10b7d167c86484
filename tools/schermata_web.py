#!/usr/bin/python3
"""Takes the README's pictures of the web page: headless chromium, driven by
chromedriver, on the page built by make web.  On a desktop window, gendebug
after E2e4 from the keys in its address; on a phone (390 x 844, mobile
emulation), gendebug at the entry after a tap on e2, the square lit, from the
top of the page: the form folded behind its button and the screen in its
regions.

Usage: tools/schermata_web.py [PAGE_DIR]  (build/web; make web first)
"""

import os
import subprocess
import sys

radice = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(radice, 'tests', 'web'))
import pagina_test  # noqa: E402  the browser and server of the browser tests

SCHERMATE = os.path.join(radice, 'doc', 'schermate')
# Address, file, whether on the phone, and the desktop window's size.
FOTO = [
    ('index.html?programma=gendebug&tasti=E2e4', 'pagina.png', False, (1200, 860)),
    ('index.html?programma=gendebug&tasti=e2', 'pagina_telefono.png', True, None),
]


def Scatta(server, indirizzo, file, telefono, finestra):
    browser, profilo = pagina_test.AvviaBrowser(telefono)
    try:
        if finestra:
            browser.set_window_size(*finestra)
        browser.get('http://127.0.0.1:%d/%s' % (server.server_address[1], indirizzo))
        pagina_test.Attesa(browser).until(lambda b: b.execute_script(pagina_test.PRONTO, 0, -1))
        uscita = os.path.join(SCHERMATE, file)
        browser.save_screenshot(uscita)
        print('written ' + uscita)
    finally:
        browser.quit()


def main():
    pagina = sys.argv[1] if len(sys.argv) > 1 else os.path.join(radice, 'build', 'web')
    subprocess.run([os.path.join(radice, 'tools', 'installa.sh'), 'chromium', 'chromium-driver',
                    'python3-selenium'], check=True)
    mancanti = pagina_test.Mancanti(pagina)
    if mancanti:
        sys.exit('schermata_web.py: missing ' + '; '.join(mancanti))
    server = pagina_test.AvviaServer(pagina)
    try:
        for indirizzo, file, telefono, finestra in FOTO:
            Scatta(server, indirizzo, file, telefono, finestra)
    finally:
        server.shutdown()


if __name__ == '__main__':
    main()
