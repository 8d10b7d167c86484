#!/usr/bin/python3
"""Takes the README's picture of the web page: headless chromium, driven by
chromedriver, on the page built by make web, showing gendebug after E2e4 from
the keys in its address.

Usage: tools/schermata_web.py [PAGE_DIR]  (build/web; make web first)
"""

import os
import subprocess
import sys

radice = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(radice, 'tests', 'web'))
import pagina_test  # noqa: E402  the browser and server of the browser tests

INDIRIZZO = 'index.html?programma=gendebug&tasti=E2e4'
USCITA = os.path.join(radice, 'doc', 'schermate', 'pagina.png')
FINESTRA = (1000, 830)


def main():
    pagina = sys.argv[1] if len(sys.argv) > 1 else os.path.join(radice, 'build', 'web')
    subprocess.run([os.path.join(radice, 'tools', 'installa.sh'), 'chromium', 'chromium-driver',
                    'python3-selenium'], check=True)
    mancanti = pagina_test.Mancanti(pagina)
    if mancanti:
        sys.exit('schermata_web.py: missing ' + '; '.join(mancanti))
    server = pagina_test.AvviaServer(pagina)
    browser, profilo = pagina_test.AvviaBrowser()
    try:
        browser.set_window_size(*FINESTRA)
        browser.get('http://127.0.0.1:%d/%s' % (server.server_address[1], INDIRIZZO))
        from selenium.webdriver.support.ui import WebDriverWait
        WebDriverWait(browser, pagina_test.ATTESA_S).until(
            lambda b: b.execute_script(pagina_test.PRONTO, 0))
        browser.save_screenshot(USCITA)
    finally:
        browser.quit()
        server.shutdown()
    print('written ' + USCITA)


if __name__ == '__main__':
    main()
