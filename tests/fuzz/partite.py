#!/usr/bin/env python3
"""Writes the seeds of the key-stream harnesses (gendebug, gendebug-b,
stepper) and of the command-line harness (opzioni), with their dictionaries
(gendebug.dict, stepper.dict, opzioni.dict).

Each gendebug game from the starting position reaches a rule the fuzzer should
start from: both castlings, an en passant capture by each side, and a
promotion of each side to each of the four pieces (the entry finds the queen
first; each SPACE at the confirmation shows the next piece: knight, bishop,
rook).  Each start of tests/fuzz/partenze.h has a seed of a few keys for the
debuggers and for the stepper.  Run it from anywhere after changing a game or
a start; tests/fuzz/semi_test.cpp plays every game and checks where it ends,
and checks that each start's seed starts there.

The key-stream input form (tests/fuzz/partenze.h): a byte that chooses the
start (its index in PARTENZE, or SCELTA_FEN and a FEN ended by a newline),
then key blocks (tests/fuzz/blocchi.h): a length byte b, then b % 8 + 1 bytes
that arrive together.  The keys go in blocks of eight; a final ESC comes
alone, so that it is the ESC key.  The command-line form: each argument
ended by a NUL byte.
"""
import os

PAUSA = " "  # the key that goes on at the pause after each pair of moves
ESC = "\x1b"


def Promozione(mossa, pezzo):
    return mossa + " " * "dcat".index(pezzo) + "\r"


# The keys of the pairs of moves, with the pause key between two pairs; the
# last pause is left for the ESC.
def Partita(coppie):
    mosse = [m if m.endswith("\r") else m + "\r" for coppia in coppie for m in coppia]
    return PAUSA.join(mosse[i] + mosse[i + 1] for i in range(0, len(mosse), 2))


# The starts of tests/fuzz/partenze.h, in the order of PARTENZE.
PARTENZE = ["iniziale", "arrocchi", "en_passant_bianco", "en_passant_nero", "promozioni", "senza_re",
            "senza_mosse", "affollata", "nuda"]
SCELTA_FEN = len(PARTENZE)


def Blocchi(tasti, partenza="iniziale", esc=True):
    dati = bytearray([PARTENZE.index(partenza)])
    for i in range(0, len(tasti), 8):
        pezzo = tasti[i:i + 8].encode("latin-1")
        dati.append(len(pezzo) - 1)
        dati += pezzo
    if esc:
        dati.append(0)
        dati += ESC.encode()
    return bytes(dati)


# Each key on its own: the stepper acts on every key as it comes.
def UnoPerUno(tasti, partenza):
    return bytes([PARTENZE.index(partenza)]) + b"".join(b"\x00" + t.encode("latin-1") for t in tasti)


# White castles short, Black long; e5xf6 and b4xa3 en passant; White promotes
# on h8 taking the rook, Black on a1 taking the rook.
def CortoLungo(bianco, nero):
    return Partita([
        ("e2e4", "d7d5"), ("e4e5", "f7f5"), ("e5f6", "b7b5"), ("g1f3", "b5b4"),
        ("f1c4", "b8c6"), ("a2a4", "b4a3"), ("e1h1", "c8e6"), ("f6g7", "d8d6"),
        (Promozione("g7h8", bianco), "e8a8"), ("d2d3", "a3b2"), ("h2h3", Promozione("b2a1", nero)),
    ])


# White castles long, Black short; d5xc6 and e4xf3 en passant; White promotes
# on a8 taking the rook, Black on h1 taking the rook.
def LungoCorto(bianco, nero):
    return Partita([
        ("d2d4", "e7e5"), ("d4d5", "c7c5"), ("d5c6", "g8f6"), ("c6b7", "f8c5"),
        (Promozione("b7a8", bianco), "e8h8"), ("b1c3", "e5e4"), ("c1e3", "a7a6"), ("d1d3", "h7h6"),
        ("e1a1", "d7d6"), ("f2f4", "e4f3"), ("h2h3", "f3g2"), ("a2a3", Promozione("g2h1", nero)),
    ])


# The dictionary: each entry a whole block, so that one put where a block
# begins arrives as the keys it holds.  The keys of the entry and of the
# confirmation, the castlings as the entry takes them, the moves of the games
# above with the confirmations that choose each promotion piece, and a lone ESC.
# Pieces of a FEN, for the inputs that give one before the keys.
FRAMMENTI_FEN = ["/8/", "8/8/8/8", "PPPPPPPP", "pppppppp", "KQkq", " w - - 0 1\n", " b - - 0 1\n"]


def Voce(testo):
    return '"' + "".join("\\x%02x" % b for b in testo.encode("latin-1")) + '"'


def Dizionario():
    voci = [c for c in "abcdefgh12345678"] + ["\r", " ", ESC]
    voci += ["e1h1\r", "e1a1\r", "e8h8\r", "e8a8\r"]
    for partita in (CortoLungo("d", "d"), LungoCorto("d", "d")):
        for mossa in partita.replace(PAUSA, "").split("\r")[:-1]:
            voci.append(mossa + "\r")
    for mossa in ("g7h8", "b2a1", "b7a8", "g2h1"):
        voci += [Promozione(mossa, pezzo) for pezzo in "dcat"]
    return DizionarioBlocchi(voci)


# Each entry a whole block, then the pieces of a FEN as they are.
def DizionarioBlocchi(voci):
    righe = [Voce(chr(len(voce) - 1) + voce) for voce in dict.fromkeys(voci)]
    testo = "".join("# " + repr(v) + "\n" + r + "\n" for v, r in zip(dict.fromkeys(voci), righe))
    return testo + "".join("# " + repr(f) + "\n" + Voce(f) + "\n" for f in FRAMMENTI_FEN)


# The stepper's keys: SPACE, m, ESC and a key it only redraws for.
def DizionarioStepper():
    return DizionarioBlocchi([" ", "m", ESC, "x", "  m"])


# A few keys from each start that take its rule: the castlings, the en passant
# captures, the promotions, a game of the side without its king, the entry of
# the side with no move, captures in the crowd, the bare kings walking.
INIZI_GENDEBUG = {
    "iniziale": "e2e4\re7e5\r g1f3\r",
    "arrocchi": "e8h8\r e1a1\r",
    "en_passant_bianco": "e5f6\re7f6\r",
    "en_passant_nero": "c4d3\r e4e5\r",
    "promozioni": "b7a8\r" + Promozione("b2c1", "c"),
    "senza_re": "b8c6\r h5f7\r",
    "senza_mosse": "a3a4\r",
    "affollata": "c4f7\re8f7\r f3e5\r",
    "nuda": "e1e2\re8d7\r e2d3\r",
}

# The stepper: SPACEs through the moves, m to play one, the pause key.
INIZI_STEPPER = {partenza: "   m m  m " for partenza in PARTENZE}

# A FEN before the keys, with keys for the debuggers: promoted queens on
# both sides; fifteen white queens; Kiwipete's castlings; an en passant
# capture for Black in the four-field form.  The stepper plays the same FENs
# with SPACEs and m.
FEN_SEMI = {
    "promossi": ("Q3k2Q/8/8/8/8/8/6pp/q3K3 w - - 0 1", "h8h7\rg2g1\r"),
    "donne": ("1QQQQQQQ/QQQQQQQQ/8/8/8/8/8/K6k w - - 0 1", "a7a2\rh1g1\r"),
    "kiwipete": ("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", "e1h1\re8a8\r"),
    "en_passant_nero": ("4k3/8/8/8/3pP3/8/8/4K3 b - e3", "d4e3\r"),
}
FEN_PROMOSSI = FEN_SEMI["promossi"][0]

# Command lines of the interactive programs: the README's examples, every
# rule a FEN can hold, and ways to be wrong.
RIGHE_COMANDO = {
    "arrocchi_en_passant": ["--fen", "r3k2r/ppp2ppp/8/3pP3/8/8/PPP2PPP/R3K2R w KQkq d6 0 1", "--mosse", "e5d6 e8c8"],
    "senza_re": ["--mosse", "e2e4 f7f6 d1h5 a7a6 h5e8"],
    "promozione": ["--fen", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "--mosse", "a7a8n e8d7"],
    "pedone_in_fondo": ["--fen", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "--mosse", "a7a8 e8d7"],
    "quattro_campi": ["--fen", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3"],
    "promossi": ["--fen", FEN_PROMOSSI],
    "arrocco_tasti": ["--mosse", "e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 e1h1"],
    "fen_spezzata": ["--fen", "4k3/8/8/8/8/8/8/4K3", "w", "-", "-", "0", "1"],
    "aiuto": ["--help"],
    "versione": ["--version"],
    "sconosciuta": ["--fen", "8/8/8/8/8/8/8/8 w - - 0 1", "-x\x1b[2J"],
    "mosse_mancanti": ["--fen", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "--mosse"],
    "arrocco_torre_nera": ["--fen", "4k3/8/8/8/8/8/8/4K2r w K - 0 1"],
}

SEMI = {
    "corto_lungo_donna_cavallo": CortoLungo("d", "c"),
    "corto_lungo_alfiere_torre": CortoLungo("a", "t"),
    "lungo_corto_cavallo_alfiere": LungoCorto("c", "a"),
    "lungo_corto_torre_donna": LungoCorto("t", "d"),
}

# The command-line harness's dictionary: the options, the fields of a FEN and
# moves, each argument ended by its NUL.
def DizionarioOpzioni():
    voci = ["--fen\0", "--mosse\0", "--help\0", "--version\0", "\0", " w ", " b ", " - ", " 0 1", "e2e4 ",
            "e1g1 ", "e8c8 ", "a7a8q ", "a2a1n ", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR"] + FRAMMENTI_FEN[:5]
    return "".join(Voce(v) + "\n" for v in voci)


def Scrivi(percorso, dati):
    with open(percorso, "wb") as file:
        file.write(dati)


if __name__ == "__main__":
    qui = os.path.dirname(os.path.abspath(__file__))
    cartella = os.path.join(qui, "corpus", "gendebug")
    for nome, tasti in SEMI.items():
        Scrivi(os.path.join(cartella, nome), Blocchi(tasti))
    for partenza, tasti in INIZI_GENDEBUG.items():
        Scrivi(os.path.join(cartella, "partenza_" + partenza), Blocchi(tasti, partenza, esc=False))
    for nome, (fen, tasti) in FEN_SEMI.items():
        prima = bytes([SCELTA_FEN]) + fen.encode() + b"\n"
        Scrivi(os.path.join(cartella, "fen_" + nome), prima + Blocchi(tasti)[1:])
        Scrivi(os.path.join(qui, "corpus", "stepper", "fen_" + nome), prima + UnoPerUno("  m m ", "iniziale")[1:])
    for partenza, tasti in INIZI_STEPPER.items():
        Scrivi(os.path.join(qui, "corpus", "stepper", "partenza_" + partenza), UnoPerUno(tasti, partenza))
    os.makedirs(os.path.join(qui, "corpus", "opzioni"), exist_ok=True)
    for nome, argomenti in RIGHE_COMANDO.items():
        Scrivi(os.path.join(qui, "corpus", "opzioni", nome), b"".join(a.encode("latin-1") + b"\0" for a in argomenti))
    with open(os.path.join(qui, "gendebug.dict"), "w") as file:
        file.write("# libFuzzer dictionary of the gendebug harnesses, written by partite.py.\n")
        file.write(Dizionario())
    with open(os.path.join(qui, "stepper.dict"), "w") as file:
        file.write("# libFuzzer dictionary of the stepper harness, written by partite.py.\n")
        file.write(DizionarioStepper())
    with open(os.path.join(qui, "opzioni.dict"), "w") as file:
        file.write("# libFuzzer dictionary of the command-line harness, written by partite.py.\n")
        file.write(DizionarioOpzioni())
