// Keys in bulk: a paste of a thousand keys, and every byte value at each
// prompt.  The terminal may hand the bytes over in reads cut anywhere, an
// escape sequence split between two of them; nothing may be lost, doubled or
// decoded otherwise than the scripted console decodes the same blocks.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "gendebug/scmain_dati.h"
#include "tests/robustezza/corsa.h"

namespace robustezza {
namespace {

// ===================================================================
// A thousand keys at once
// ===================================================================

// Twenty pairs of moves of a Spanish game, typed by a hurried user: capitals,
// keys the entry ignores (digits 0 and 9, letters past h, cursor and function
// keys), moves the generator does not have, entries thrown away at the
// confirmation after a look at the next moves, whole rounds of the side's
// moves with SPACE, and all sorts of keys to go on at the pause.  A cursor or
// function key arrives as two codes; its second one is chosen where it cannot
// pass for a move key.  The paste ends at the pause after 20. Ra3 Qc7.
const std::string GIRO(20, ' ');  // the twenty moves of either side at the start
// A look at the next `n` moves, then the entry thrown away.
std::string Sfoglia(int n) { return std::string(static_cast<std::size_t>(n), ' ') + "q"; }

const std::string RAFFICA =
    // e4 after three rounds of White's moves; e5 after e7e4, not found, and
    // three rounds of Black's.
    "z9\x1bOPE2E4" + GIRO + GIRO + GIRO + "\r" + "e7e4" "0e\x1b[A7e5" + GIRO + GIRO + GIRO + "\r" + " " +
    // Nf3, typed twice; Nc6.
    "\x1b[Bg1f3" + Sfoglia(27) + "G\x1b[15~1F3\r" "b8i\x1b[1;5Cc6" + Sfoglia(30) + "b8c6\r" "\x1b[5~"
    // Bb5, a6.
    "f9\x1b[24~1b5\r" "a7a4" "A7A6\r" "x"
    // Ba4, Nf6.
    "b5\x1b[Da4" "  \x1b[B" "b5a4\r" "g8f6" + Sfoglia(25) + "g8f6\r" "\x03"
    // White castles short, typed as king to rook; Be7.
    "e1g1" "e1\x1bxh1" + Sfoglia(33) + "e1h1\r" "f8\x1b[99~e7\r" "\r"
    // Re1, b5.
    "f1e1\r" "b7b5" "     \x1bq" "b7b5\r" " "
    // Bb3, d6.
    "a4\x1bOQb3" + Sfoglia(36) + "a4b3\r" "d7d6\r" "\x1b[F"
    // c3, Black castles short.
    "c2c3\r" "e8g8" "e8h8" + Sfoglia(31) + "e8h8\r" "9"
    // h3, Nb8.
    "H2H3\r" "c6\x1b[3~b8\r" " "
    // d4, Nbd7.
    "d2d4" + Sfoglia(40) + "d2d4\r" "b8d7\r" "\x1b" "5"
    // Nbd2, Bb7.
    "b1d2\r" "c8b7" "  q" "c8b7\r" "\x7f"
    // Bc2, Re8.
    "b3c2" + Sfoglia(38) + "b3c2\r" "f8\x1b[2~e8\r" "\t"
    // Nf1, Bf8.
    "d2f1\r" "e7f8" + Sfoglia(29) + "e7f8\r" "\x1b[17~"
    // Ng3, g6.
    "f1f3" "f1g3" "    \x1bOS" "f1g3\r" "g7g6\r" "\n"
    // a4, c5.
    "a2\x1b[6~a4" + Sfoglia(42) + "a2a4\r" "c7c5\r" "\x1b[1;2P"
    // d5, c4.
    "d4d5\r" "c5c4" + Sfoglia(35) + "c5c4\r" " "
    // Be3, Nc5.
    "c1e\x1b[21;5~3\r" "d7c5\r" "\x1bx"
    // Qd2, h6.
    "d1d2" + Sfoglia(44) + "d1d2\r" "h7h6" "\x1b[Z" "h7h6\r" "\x1b[24;3~"
    // Nh2, h5.
    "f3h2\r" "h6h5" + Sfoglia(26) + "h6h5\r" "\x1b\x1b[B"
    // Ra3, Qc7.
    "a1a3" + Sfoglia(39) + "a1a3\r" "d8c7\r";

// ===================================================================
// Every byte value at each prompt
// ===================================================================
//
// Each byte goes with keys that bring the program back to the same prompt,
// so that every byte meets the prompt itself, and a byte that is lost, eats
// the byte after it or turns into a key of another kind leaves the program
// somewhere else.  ESC would take the byte after it into an escape sequence;
// it is followed by "1" (Alt-1, two codes no prompt acts on), and sent alone
// where a lone ESC does something to see.  Ctrl-\ ends the program at every
// prompt, so it is left out here and has cases of its own.

std::string Byte(int b) { return std::string(1, static_cast<char>(b)); }

// White's entry at the start: a key the entry ignores leaves it as it is, a
// file letter begins an entry; then "a1a1", an entry that is never found
// (for a letter L the entry reads L1 a1, which no piece can play at the
// start), so the entry starts again.  Then e2e4, to see the entry work.
std::vector<std::string> Ingresso() {
  std::string blocco;
  for (int b = 0; b < 256; ++b)
    if (b != console::TASTO_CTRL_BARRA) blocco += Byte(b) + (b == console::ESC ? "1" : "") + "a1a1";
  return {blocco, "e2e4"};
}

// White's confirmation of Nb1-c3: ENTER plays it, and the knights go out and
// back for both sides before White's b1c3 again; SPACE shows the next move,
// then "x" throws it away; any other key starts the entry over.  A lone ESC
// at the confirmation starts the entry over too; then Nc3 is played.
std::vector<std::string> Conferma() {
  std::string blocco;
  for (int b = 0; b < 256; ++b) {
    if (b == console::TASTO_CTRL_BARRA) continue;
    blocco += Byte(b);
    if (b == console::INVIO) {
      blocco += "b8c6\r c3b1\rc6b8\r ";
    } else if (b == console::SPAZIO) {
      blocco += "x";
    } else if (b == console::ESC) {
      blocco += "1";
    }
    blocco += "b1c3";
  }
  return {"b1c3", blocco, "\x1b", "b1c3\r"};
}

// The pause after Nc3 Nc6: every key but ESC goes on, and the knights go
// back or out again for both sides, to the next pause.  ESC, alone, ends,
// with the knights at home.
std::vector<std::string> Pausa() {
  std::string blocco;
  bool fuori = true;  // the knights stand on c3 and c6
  for (int b = 0; b < 256; ++b) {
    if (b == console::ESC || b == console::TASTO_CTRL_BARRA) continue;
    blocco += Byte(b) + (fuori ? "c3b1\rc6b8\r" : "b1c3\rb8c6\r");
    fuori = !fuori;
  }
  // One more round, so that the knights end at home.
  if (fuori) blocco += "xc3b1\rc6b8\r";
  return {"b1c3\rb8c6\r", blocco, "\x1b"};
}

// The stepper, White's first turn: every key but SPACE and "m" draws the same
// screen again; each byte is followed by a SPACE, so that the move shown
// counts the SPACEs.  Then "m" plays the move shown, Black plays its second
// move, and ESC at the pause ends.
std::vector<std::string> Turno() {
  std::string blocco;
  for (int b = 0; b < 256; ++b) {
    if (b == 'm' || b == console::TASTO_CTRL_BARRA) continue;
    blocco += Byte(b) + (b == console::ESC ? "1" : "") + " ";
  }
  return {blocco, "m", " m", "\x1b"};
}

// The stepper's pause: every key but ESC goes on, and "mm" plays the first
// move of each side, to the next pause.  ESC, alone, ends.
std::vector<std::string> PausaStepper() {
  std::string blocco;
  for (int b = 0; b < 256; ++b)
    if (b != console::ESC && b != console::TASTO_CTRL_BARRA) blocco += Byte(b) + "mm";
  return {"mm", blocco, "\x1b"};
}

// ===================================================================
// The cases
// ===================================================================

std::vector<std::string> RafficaGendebug() { return {RAFFICA, "\x1b"}; }

// The stepper: thirty-two pairs of turns, each a walk through some of the
// side's moves with SPACE, keys that only draw the screen again, and "m"; a
// key that goes on at each pause.  Alt-D arrives as 0 and 32, and its 32 is a
// SPACE; Alt-F6 arrives as 0 and 109, an "m", and ends every fifth turn.
std::vector<std::string> RafficaStepper() {
  const std::string ridisegni[] = {"M", "\r", "\x1b[A", "x", "\x1bOP", "\x03", "\x1b[15~", "\t", ("\x1b" "d"),
                                   "\x1b[1;5C", "\xff", "\x1bOS", "\x7f", "\x1b[99~", std::string(1, '\0')};
  const char* const pause[] = {" ", "x", "\r", "\x1b[B", "m", "\x1bx", "M", "\x1b[24~"};
  std::string raffica;
  for (std::size_t turno = 0; turno < 64; ++turno) {
    raffica += std::string(turno * 7 % 23, ' ') + ridisegni[turno % std::size(ridisegni)];
    raffica += std::string(turno % 3, ' ') + (turno % 5 == 4 ? "\x1b[17;3~" : "m");
    if (turno % 2 == 1 && turno < 63) raffica += pause[turno / 2 % std::size(pause)];
  }
  return {raffica, "\x1b"};
}

void FineConEsc(const Esito& esito) {
  EXPECT_TRUE(esito.finito);
  EXPECT_EQ(esito.stato, stati::OK);
}

// Where each piece of the Spanish game stands after 20. Ra3 Qc7, by piece
// number.
constexpr std::int16_t DOPO_LA_SPAGNOLA[32] = {
    0x06, 0x13, 0x20, 0x04, 0x24, 0x12, 0x26, 0x17, 0x30, 0x11, 0x22, 0x43, 0x34, 0x15, 0x16, 0x27,
    0x76, 0x62, 0x70, 0x74, 0x61, 0x75, 0x42, 0x55, 0x50, 0x41, 0x32, 0x53, 0x44, 0x65, 0x56, 0x47};

void DopoLaSpagnola(const Esito& esito) {
  FineConEsc(esito);
  EXPECT_EQ(esito.schermo.RigaUtf8(25).rfind("Mossa Nero : d8 c7", 0), 0u);
  for (int pezzo = 0; pezzo < 32; ++pezzo) EXPECT_EQ(gendebug::posizione[pezzo], DOPO_LA_SPAGNOLA[pezzo]) << "piece " << pezzo;
}

void AllaConfermaDiE2E4(const Esito& esito) {
  EXPECT_FALSE(esito.finito);
  EXPECT_EQ(esito.schermo.RigaUtf8(25).rfind("Mossa Bianco : e2 e4", 0), 0u);
  EXPECT_NE(esito.schermo.RigaUtf8(21).find("ENTER per confermare"), std::string::npos);
}

void NeroDopoC3(const Esito& esito) {
  EXPECT_FALSE(esito.finito);
  EXPECT_EQ(esito.schermo.RigaUtf8(25).rfind("Mossa Nero : ", 0), 0u);
  EXPECT_EQ(gendebug::posizione[6], 0x22);
}

void CavalliACasa(const Esito& esito) {
  FineConEsc(esito);
  EXPECT_EQ(gendebug::posizione[6], 0x01);
  EXPECT_EQ(gendebug::posizione[22], 0x71);
}

// Ctrl-\ at each prompt: in the middle of an entry, at the confirmation, at
// the pause, at the stepper's turn and its pause.
std::vector<std::string> CtrlBarraAllIngresso() { return {"e2", "\x1c"}; }
std::vector<std::string> CtrlBarraAllaConferma() { return {"e2e4", "\x1c"}; }
std::vector<std::string> CtrlBarraAllaPausa() { return {"e2e4\re7e5\r", "\x1c"}; }
std::vector<std::string> CtrlBarraAlTurnoDelloStepper() { return {" ", "\x1c"}; }
std::vector<std::string> CtrlBarraAllaPausaDelloStepper() { return {"mm", "\x1c"}; }

void FineConCtrlBarra(const Esito& esito) {
  EXPECT_TRUE(esito.finito);
  EXPECT_EQ(esito.stato, stati::CTRL_BARRA);
}

struct Caso {
  const char* nome;
  const Programma* programma;
  std::vector<std::string> (*blocchi)();
  // Where the scripted run of every block must end: the blocks do what
  // their comments say.
  void (*controlla)(const Esito& esito);
};

void PrintTo(const Caso& caso, std::ostream* uscita) { *uscita << caso.nome; }

class Tasti : public testing::TestWithParam<Caso> {};

TEST_P(Tasti, IlTerminaleArrivaDoveArrivaIlCopione) {
  const Caso& caso = GetParam();
  const std::vector<std::string> blocchi = caso.blocchi();
  caso.controlla(caso.programma->copione(blocchi));
  Corsa corsa(*caso.programma);
  ASSERT_TRUE(corsa.Idle()) << "at the start";
  for (std::size_t i = 0; i < blocchi.size(); ++i) {
    corsa.Invia(blocchi[i]);
    ASSERT_TRUE(corsa.Idle()) << "after block " << i + 1 << " of " << blocchi.size() << " (" << blocchi[i].size()
                              << " bytes)";
  }
}

const Caso casi[] = {
    {"RafficaGendebug", &GENDEBUG, RafficaGendebug, DopoLaSpagnola},
    {"RafficaStepper", &STEPPER, RafficaStepper, FineConEsc},
    {"OgniByteAllIngresso", &GENDEBUG, Ingresso, AllaConfermaDiE2E4},
    {"OgniByteAllaConferma", &GENDEBUG, Conferma, NeroDopoC3},
    {"OgniByteAllaPausa", &GENDEBUG, Pausa, CavalliACasa},
    {"OgniByteAlTurnoDelloStepper", &STEPPER, Turno, FineConEsc},
    {"OgniByteAllaPausaDelloStepper", &STEPPER, PausaStepper, FineConEsc},
    {"CtrlBarraAllIngresso", &GENDEBUG, CtrlBarraAllIngresso, FineConCtrlBarra},
    {"CtrlBarraAllaConferma", &GENDEBUG, CtrlBarraAllaConferma, FineConCtrlBarra},
    {"CtrlBarraAllaPausa", &GENDEBUG, CtrlBarraAllaPausa, FineConCtrlBarra},
    {"CtrlBarraAlTurnoDelloStepper", &STEPPER, CtrlBarraAlTurnoDelloStepper, FineConCtrlBarra},
    {"CtrlBarraAllaPausaDelloStepper", &STEPPER, CtrlBarraAllaPausaDelloStepper, FineConCtrlBarra},
};

INSTANTIATE_TEST_SUITE_P(Robustezza, Tasti, testing::ValuesIn(casi),
                         [](const testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace robustezza
