#!/usr/bin/python3
"""The page's pure modules under node's test runner: runs node --test over
the *.test.js files of the folder given (the build's copy of the page's
modules and these tests, beside the costanti.js the programs write), with
the expected screens of tests/web/schermate.  Without node it says so and
exits with 77 (skipped), or fails when CI is set.

Usage: esegui.py FOLDER SCHERMATE
"""

import os
import shutil
import subprocess
import sys

SALTATO = 77


def main():
    cartella, schermate = sys.argv[1], sys.argv[2]
    node = shutil.which('node') or shutil.which('nodejs')
    if node is None:
        print('node tests: missing node (Debian package nodejs)')
        if os.environ.get('CI'):
            print('node tests: FAILED, since CI is set and they cannot run here')
            return 1
        print('node tests: SKIPPED, not run on this machine (.ci/run installs what they need)')
        return SALTATO
    prove = sorted(f for f in os.listdir(cartella) if f.endswith('.test.js'))
    ambiente = dict(os.environ, SCACCHI_SCHERMATE=os.path.abspath(schermate))
    return subprocess.run([node, '--test'] + prove, cwd=cartella, env=ambiente, check=False).returncode


if __name__ == '__main__':
    sys.exit(main())
