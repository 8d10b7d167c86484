#!/usr/bin/env python3
"""clang-tidy over the sources named on standard input, one run per file,
JOBS runs at a time, skipping a file whose last run passed and whose inputs
have not changed since.

    git ls-files '*.cpp' | tools/analisi_statica.py BUILD JOBS

BUILD is a configured and built build tree with compile_commands.json.  A
file's inputs are the headers its compilation read (the compiler's dependency
file beside its object), the file itself, .clang-tidy, the compile command and
clang-tidy's version: a passed run leaves a stamp in BUILD/analisi_statica/
holding a digest of the last three, newer than all of them.  A file with no
dependency file is always checked.  The exit status is 1 when any run reports
something, and every report is printed whole.
"""

import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys

# What clang-tidy prints on standard error even with --quiet: the count of the
# warnings it did not show (system headers, files outside the header filter).
CONTEGGIO = re.compile(r"^[0-9]+ warnings? generated\.$")


def Dipendenze(voce):
    """The files the compilation of a compile_commands.json entry read, or
    None when its dependency file is not there."""
    argomenti = voce.get("arguments") or shlex.split(voce["command"])
    if "-o" not in argomenti:
        return None
    oggetto = os.path.join(voce["directory"], argomenti[argomenti.index("-o") + 1])
    try:
        with open(oggetto + ".d", encoding="utf-8") as f:
            testo = f.read()
    except OSError:
        return None
    # Make's syntax: "target: dep dep \" lines; a space in a name is "\ ".
    testo = testo.replace("\\\n", " ")
    _, _, elenco = testo.partition(":")
    nomi = re.findall(r"(?:\\ |[^\s])+", elenco)
    return [os.path.join(voce["directory"], n.replace("\\ ", " ")) for n in nomi]


def Aggiornato(timbro, impronta, dipendenze):
    if dipendenze is None:
        return False
    try:
        with open(timbro, encoding="utf-8") as f:
            if f.read() != impronta:
                return False
        quando = os.stat(timbro).st_mtime
        return all(os.stat(d).st_mtime <= quando for d in dipendenze)
    except OSError:
        return False


def main():
    build, lavori = sys.argv[1], int(sys.argv[2])
    radice = os.getcwd()
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        voci = {}
        for voce in json.load(f):
            voci.setdefault(os.path.realpath(voce["file"]), voce)
    versione = subprocess.run(["clang-tidy", "--version"], capture_output=True, text=True, check=True).stdout
    with open(os.path.join(radice, ".clang-tidy"), encoding="utf-8") as f:
        regole = f.read()
    cartella = os.path.join(build, "analisi_statica")
    os.makedirs(cartella, exist_ok=True)

    da_fare = []
    quanti = 0
    for riga in sys.stdin:
        sorgente = riga.strip()
        if not sorgente:
            continue
        quanti += 1
        percorso = os.path.realpath(sorgente)
        voce = voci.get(percorso)
        comando = (voce.get("command") or " ".join(voce.get("arguments", []))) if voce else ""
        impronta = hashlib.sha256("\0".join([versione, regole, comando]).encode()).hexdigest()
        timbro = os.path.join(cartella, sorgente.replace("/", "__") + ".ok")
        dipendenze = Dipendenze(voce) if voce else None
        if dipendenze is not None:
            dipendenze = dipendenze + [percorso]
        if not Aggiornato(timbro, impronta, dipendenze):
            da_fare.append((sorgente, timbro, impronta))

    def Controlla(lavoro):
        sorgente, timbro, impronta = lavoro
        esito = subprocess.run(["clang-tidy", "-p", build, "--quiet", "--warnings-as-errors=*", sorgente],
                               capture_output=True, text=True)
        resoconto = esito.stdout + "".join(
            r for r in esito.stderr.splitlines(keepends=True) if not CONTEGGIO.match(r.strip()))
        if esito.returncode == 0:
            with open(timbro, "w", encoding="utf-8") as f:
                f.write(impronta)
        return sorgente, esito.returncode, resoconto

    falliti = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, lavori)) as gruppo:
        for sorgente, stato, resoconto in gruppo.map(Controlla, da_fare):
            if resoconto.strip():
                sys.stdout.write(resoconto)
            if stato != 0:
                falliti += 1
                print(f"clang-tidy: {sorgente} did not pass", file=sys.stderr)
    print(f"clang-tidy: {len(da_fare)} files checked, {falliti} with findings; "
          f"{quanti - len(da_fare)} unchanged since they passed")
    return 1 if falliti else 0


if __name__ == "__main__":
    sys.exit(main())
