// The terminal driver end to end: the test program runs in tmux and the
// window must show exactly what the screen model holds.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "console/console.h"
#include "console/script.h"
#include "tests/console/disegno_prova.h"
#include "tests/tmux/tmux.h"

namespace {

using prova_tmux::Sessione;
using prova_tmux::SenzaSpaziFinali;

constexpr char PROGRAMMA[] = PROVA_TERMINALE;
constexpr char PRIMO_DISEGNO[] = "codici letti: 0";

// The screen of the test program after `codici`, built in the model.
console::Schermata Modello(const std::vector<int>& codici = {}) {
  console::script::Avvia({});
  prova::Disegna();
  for (int codice : codici) prova::Registra(codice);
  return console::Schermo();
}

// What a terminal of `righe` rows shows of the model: the glyphs in UTF-8;
// without UTF-8 the lines and the dot (drawn through the DEC set) the same,
// printable ASCII as itself and any other byte as '?'.
std::vector<std::string> Visibile(const console::Schermata& modello, int righe, bool utf8) {
  std::vector<std::string> schermo;
  for (int riga = 1; riga <= righe && riga <= console::RIGHE; ++riga) {
    std::string testo;
    for (int colonna = 1; colonna <= console::COLONNE; ++colonna) {
      const unsigned char byte = modello.a(colonna, riga).carattere;
      const bool disegnabile = std::string("\xB3\xB4\xBF\xC0\xC1\xC2\xC3\xC4\xC5\xD9\xDA\xFA").find(static_cast<char>(byte)) != std::string::npos;
      if (utf8 || disegnabile) {
        console::Schermata una;
        una.celle[0].carattere = byte;
        testo += una.RigaUtf8(1).substr(0, una.RigaUtf8(1).size() - (console::COLONNE - 1));
      } else {
        testo += byte >= 0x20 && byte < 0x7F ? static_cast<char>(byte) : '?';
      }
    }
    schermo.push_back(SenzaSpaziFinali(testo));
  }
  schermo.resize(static_cast<std::size_t>(righe));
  return schermo;
}

// Bold as the terminal shows it: on every cell in high intensity that is not
// blank.
std::vector<std::string> Grassetto(const console::Schermata& modello, int colonne, int righe) {
  std::vector<std::string> schermo;
  for (int riga = 1; riga <= righe; ++riga) {
    std::string testo;
    for (int colonna = 1; riga <= console::RIGHE && colonna <= console::COLONNE; ++colonna) {
      const console::Cella& cella = modello.a(colonna, riga);
      testo += cella.alta && cella.carattere != ' ' ? 'H' : '.';
    }
    testo.resize(static_cast<std::size_t>(colonne), '.');
    schermo.push_back(testo);
  }
  return schermo;
}

// Waits until the window shows the model, text and bold, then compares.
void MostraIlModello(Sessione& sessione, const console::Schermata& modello, int colonne = 80, int righe = 25,
                     bool utf8 = true) {
  const auto atteso = Visibile(modello, righe, utf8);
  const auto grassetto = Grassetto(modello, colonne, righe);
  const auto scadenza = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (sessione.Visibile() != atteso && std::chrono::steady_clock::now() < scadenza)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(sessione.Visibile(), atteso);
  EXPECT_EQ(sessione.Grassetto(), grassetto);
}

// The model's cursor, as tmux counts it (from 0).
std::string Cursore(const console::Schermata& modello) {
  return std::to_string(modello.colonna - 1) + "," + std::to_string(modello.riga - 1);
}

// ===================================================================
// Drawing
// ===================================================================

TEST(Terminale, InUtf8MostraIlModelloConIGlifiEIlGrassetto) {
  Sessione sessione(PROGRAMMA);
  ASSERT_TRUE(sessione.AttendiTesto(PRIMO_DISEGNO));
  const console::Schermata modello = Modello();
  MostraIlModello(sessione, modello);
  EXPECT_EQ(sessione.Schermo()[1], "┌───┬───┐");
  EXPECT_EQ(sessione.Schermo()[9], "accento: caffé");
  EXPECT_EQ(sessione.Formato("#{cursor_x},#{cursor_y} #{cursor_flag}"), Cursore(modello) + " 1");
}

// Without UTF-8 the lines go out as DEC line drawing, which tmux keeps as the
// letters sent in that set and displays as lines.
TEST(Terminale, SenzaUtf8DisegnaLeLineeConIlSetDec) {
  Sessione sessione(PROGRAMMA, 80, 25, "C");
  ASSERT_TRUE(sessione.AttendiTesto(PRIMO_DISEGNO));
  MostraIlModello(sessione, Modello(), 80, 25, false);
  EXPECT_EQ(sessione.Schermo()[1], "lqqqwqqqk");
  EXPECT_EQ(sessione.Schermo()[2], "x ~ x x x");
  EXPECT_EQ(sessione.Visibile()[2], "│ · │ x │");
  EXPECT_EQ(sessione.Visibile()[7], "ascii: qxlkmjtuvwn~`_ fine");
  EXPECT_EQ(sessione.Visibile()[9], "accento: caff?");
}

TEST(Terminale, FinestraGrandeModelloInAltoASinistra) {
  Sessione sessione(PROGRAMMA, 100, 30);
  ASSERT_TRUE(sessione.AttendiTesto(PRIMO_DISEGNO));
  MostraIlModello(sessione, Modello(), 100, 30);
}

// Too small: a notice in place of the drawing; keys still count; as soon as
// the window is large enough again the whole model comes back.
TEST(Terminale, FinestraPiccolaAvvisoPoiRidisegnoCompleto) {
  Sessione sessione(PROGRAMMA, 60, 20);
  ASSERT_TRUE(sessione.AttendiTesto("Finestra troppo piccola"));
  EXPECT_EQ(sessione.Schermo()[1], "servono almeno 80 colonne e 25 righe.");
  sessione.Ridimensiona(80, 25);
  ASSERT_TRUE(sessione.AttendiTesto(PRIMO_DISEGNO));
  MostraIlModello(sessione, Modello());

  sessione.Ridimensiona(80, 24);
  ASSERT_TRUE(sessione.AttendiTesto("Finestra troppo piccola"));
  sessione.Tasti("a");
  sessione.Tasti("\x1b[A");
  ASSERT_TRUE(sessione.AttendiTesto("Finestra troppo piccola"));
  sessione.Ridimensiona(80, 25);
  ASSERT_TRUE(sessione.AttendiTesto("codici letti: 3"));
  MostraIlModello(sessione, Modello({'a', 0, 72}));
  EXPECT_EQ(sessione.Formato("#{cursor_x},#{cursor_y}"), Cursore(Modello({'a', 0, 72})));
}

// ===================================================================
// Keys as a terminal sends them
// ===================================================================

TEST(Terminale, ITastiArrivanoDecodificati) {
  const struct {
    const char* nome;
    std::string byte;
    std::vector<int> codici;
  } casi[] = {
      {"lettera", "e", {'e'}},
      {"invio", "\r", {13}},
      {"ctrl-c", "\x03", {3}},
      {"ctrl-z", "\x1a", {26}},
      {"ctrl-chiusaquadra", "\x1d", {29}},
      {"ctrl-s", "\x13", {19}},
      {"ctrl-v", "\x16", {22}},
      {"su", "\x1b[A", {0, 72}},
      {"su ss3", "\x1bOA", {0, 72}},
      {"ctrl-sinistra", "\x1b[1;5D", {0, 115}},
      {"alt-giu", "\x1b[1;3B", {0, 160}},
      {"inizio", "\x1b[H", {0, 71}},
      {"pagsu", "\x1b[5~", {0, 73}},
      {"canc", "\x1b[3~", {0, 83}},
      {"f1", "\x1bOP", {0, 59}},
      {"f5", "\x1b[15~", {0, 63}},
      {"f12", "\x1b[24~", {0, 134}},
      {"maiusc-f1", "\x1b[1;2P", {0, 84}},
      {"ctrl-f10", "\x1b[21;5~", {0, 103}},
      {"alt-f12", "\x1b[24;3~", {0, 140}},
      {"f2 linux", "\x1b[[B", {0, 60}},
      {"alt-x", "\x1bx", {0, 45}},
      {"alt-5", "\x1b" "5", {0, 124}},
      {"ignota", "\x1b[99~", {0, 255}},
      {"esc", "\x1b", {27}},
      {"due tasti insieme", "\x1b[Bz", {0, 80, 'z'}},
  };
  Sessione sessione(PROGRAMMA);
  ASSERT_TRUE(sessione.AttendiTesto(PRIMO_DISEGNO));
  std::vector<int> tutti;
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.nome);
    sessione.Tasti(caso.byte);
    tutti.insert(tutti.end(), caso.codici.begin(), caso.codici.end());
    std::string letti = "codici letti: ";
    letti += std::to_string(tutti.size());
    ASSERT_TRUE(sessione.Attendi([&letti](const auto& schermo) { return schermo[21] == letti; }))
        << sessione.Schermo()[21];
    std::string ultimi;
    for (int codice : caso.codici) {
      ultimi += ' ';
      ultimi += std::to_string(codice);
    }
    const std::string riga = sessione.Schermo()[22];
    EXPECT_EQ(riga.substr(riga.size() - ultimi.size()), ultimi);
  }
  MostraIlModello(sessione, Modello(tutti));
}

// ===================================================================
// Every way out restores the terminal
// ===================================================================

struct Fine {
  const char* nome;
  char tasto;    // sent to end the program, or 0
  int segnale;   // sent to end the program, or 0
  int stato;
};

// gtest names a case by its name, not by its bytes.
void PrintTo(const Fine& caso, std::ostream* uscita) { *uscita << caso.nome; }

class ModiDiFinire : public ::testing::TestWithParam<Fine> {};

TEST_P(ModiDiFinire, RipristinanoIlTerminaleELascianoIlDisegno) {
  const Fine& fine = GetParam();
  Sessione sessione(PROGRAMMA);
  ASSERT_TRUE(sessione.AttendiTesto(PRIMO_DISEGNO));
  std::vector<int> codici;
  if (fine.tasto != 0) {
    sessione.Tasti(std::string(1, fine.tasto));
    // Ctrl-\ ends the program before any code is handed out.
    if (fine.tasto != console::TASTO_CTRL_BARRA) codici.push_back(fine.tasto);
  } else {
    ASSERT_EQ(kill(sessione.Pid(), fine.segnale), 0);
  }
  EXPECT_EQ(sessione.Stato(), fine.stato);
  EXPECT_TRUE(sessione.TerminaleRipristinato());
  // The last frame stays; the cursor is shown, at column 1 under the drawing.
  MostraIlModello(sessione, Modello(codici));
  EXPECT_EQ(sessione.Formato("#{cursor_x},#{cursor_y} #{cursor_flag}"),
            "0," + std::to_string(prova::ULTIMA_RIGA) + " 1");
}

const Fine fini[] = {
    {"Termina", 'q', 0, 0},
    {"RitornoDalMain", 'r', 0, 0},
    {"CtrlBarra", console::TASTO_CTRL_BARRA, 0, stati::CTRL_BARRA},
    {"Sigterm", 0, SIGTERM, 128 + SIGTERM},
    {"Sighup", 0, SIGHUP, 128 + SIGHUP},
    {"Sigint", 0, SIGINT, 128 + SIGINT},
    {"Sigquit", 0, SIGQUIT, 128 + SIGQUIT},
};

INSTANTIATE_TEST_SUITE_P(Terminale, ModiDiFinire, ::testing::ValuesIn(fini),
                         [](const auto& info) { return std::string(info.param.nome); });

// ===================================================================
// Stopped and resumed
// ===================================================================

// The only child of `pid` (the program a shell started), -1 when none.
int Figlio(int pid) {
  const auto scadenza = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < scadenza) {
    std::ifstream figli("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    int figlio = -1;
    if (figli >> figlio) return figlio;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}

// The process's state letter from /proc (T: stopped, S: asleep).
char StatoProcesso(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string riga;
  std::getline(stat, riga);
  const std::size_t parentesi = riga.rfind(')');
  return parentesi != std::string::npos && parentesi + 2 < riga.size() ? riga[parentesi + 2] : '?';
}

bool AttendiStato(int pid, char atteso) {
  const auto scadenza = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (StatoProcesso(pid) != atteso) {
    if (std::chrono::steady_clock::now() >= scadenza) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// Under a shell with job control (dash, which leaves the terminal's modes as
// it finds them): SIGTSTP gives the terminal back as the program found it
// before the stop; fg takes raw mode back and draws the whole screen again
// over the shell's lines; continued by bg in the background the program runs
// on without a write or a change of modes, until fg.  SIGSTOP cannot be
// caught: after it, fg alone takes raw mode back and repaints.
TEST(Terminale, FermatoERipresoDaUnaShellConIlControlloDeiJob) {
  Sessione sessione("env PS1='$ ' sh -i");
  ASSERT_TRUE(sessione.AttendiTesto("$"));
  const std::string della_shell = sessione.Modi();
  sessione.Tasti(std::string(PROGRAMMA) + "\r");
  ASSERT_TRUE(sessione.AttendiTesto(PRIMO_DISEGNO));
  const int pid = Figlio(sessione.Pid());
  ASSERT_GT(pid, 0);
  const std::string crudi = sessione.Modi();
  ASSERT_NE(crudi, della_shell);
  std::vector<int> codici;
  // A key read at once, without ENTER: raw mode.
  const auto Tasto = [&](char tasto) {
    sessione.Tasti(std::string(1, tasto));
    codici.push_back(tasto);
    const std::string letti = "codici letti: " + std::to_string(codici.size());
    EXPECT_TRUE(sessione.AttendiTesto(letti)) << "the key was not read at once";
  };

  // SIGTSTP, then fg.
  ASSERT_EQ(kill(pid, SIGTSTP), 0);
  ASSERT_TRUE(AttendiStato(pid, 'T'));
  ASSERT_TRUE(sessione.AttendiTesto("Stopped"));
  EXPECT_EQ(sessione.Modi(), della_shell) << "stopped with the terminal in raw mode";
  sessione.Tasti("fg\r");
  MostraIlModello(sessione, Modello(codici));
  EXPECT_EQ(sessione.Modi(), crudi);
  Tasto('a');

  // SIGTSTP, bg: continued in the background, the program runs on, without
  // a write or a change of modes; then fg.
  ASSERT_EQ(kill(pid, SIGTSTP), 0);
  ASSERT_TRUE(AttendiStato(pid, 'T'));
  ASSERT_TRUE(sessione.AttendiTesto("Stopped"));
  sessione.Tasti("bg\r");
  ASSERT_TRUE(AttendiStato(pid, 'S'));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(AttendiStato(pid, 'S')) << "continued in the background, it stopped";
  EXPECT_TRUE(sessione.AttendiTesto("Stopped", 100)) << "repainted from the background";
  EXPECT_EQ(sessione.Modi(), della_shell);
  sessione.Tasti("fg\r");
  MostraIlModello(sessione, Modello(codici));
  EXPECT_EQ(sessione.Modi(), crudi);
  Tasto('b');

  // SIGSTOP: the terminal stays raw, so the shell gets its line with a bare
  // line feed.
  ASSERT_EQ(kill(pid, SIGSTOP), 0);
  ASSERT_TRUE(AttendiStato(pid, 'T'));
  ASSERT_TRUE(sessione.AttendiTesto("Stopped"));
  sessione.Tasti("fg\n");
  MostraIlModello(sessione, Modello(codici));
  EXPECT_EQ(sessione.Modi(), crudi);
  Tasto('c');
}

// Every order of a stop from outside (TSTP, STOP), a SIGCONT from outside, bg
// and fg, in bash with job control, for the test program and the three
// programs: once in the foreground, each ends in raw mode, with the screen it
// had before the first stop drawn again, answering a key at once.  bash's fg
// on a running job only hands it the terminal; a program continued in the
// background runs on without it and sees it handed over.  BG_FG is "bg; fg"
// as one line, whose fg bash runs before it could see the program stop.
enum class Passo { TSTP, STOP, CONT, BG, FG, BG_FG };

struct Ordine {
  const char* nome;
  std::vector<Passo> passi;
};

struct ProgrammaInteso {
  const char* nome;
  const char* percorso;
  const char* primo;  // a text of its first screen
  const char* tasti;  // keys that change its screen, one at each fg, in turn
};

void PrintTo(const ProgrammaInteso& programma, std::ostream* uscita) { *uscita << programma.nome; }
void PrintTo(const Ordine& ordine, std::ostream* uscita) { *uscita << ordine.nome; }

const ProgrammaInteso programmi[] = {
    {"ProvaTerminale", PROVA_TERMINALE, PRIMO_DISEGNO, "a"},
    {"Gendebug", GENDEBUG_BIN, "Mossa Bianco :", "e2"},
    {"GendebugB", GENDEBUG_B_BIN, "Mossa Bianco :", "e2"},
    {"Stepper", STEPPER_BIN, "*** MOSSA ***", " "},
};

const Ordine ordini[] = {
    {"TstpFg", {Passo::TSTP, Passo::FG}},
    {"TstpBgFg", {Passo::TSTP, Passo::BG, Passo::FG}},
    {"TstpContFg", {Passo::TSTP, Passo::CONT, Passo::FG}},
    {"StopFg", {Passo::STOP, Passo::FG}},
    {"StopContFg", {Passo::STOP, Passo::CONT, Passo::FG}},
    {"StopBgFg", {Passo::STOP, Passo::BG, Passo::FG}},
    {"TstpBgStopContFg", {Passo::TSTP, Passo::BG, Passo::STOP, Passo::CONT, Passo::FG}},
    {"StopContBgFg", {Passo::STOP, Passo::CONT, Passo::BG, Passo::FG}},
    {"ContInPrimoPiano", {Passo::CONT}},
    {"DueVolte", {Passo::TSTP, Passo::BG, Passo::FG, Passo::STOP, Passo::CONT, Passo::FG}},
    {"TstpBgFgInsieme", {Passo::TSTP, Passo::BG_FG}},
    {"StopBgFgInsieme", {Passo::STOP, Passo::BG_FG}},
};

class Lavori : public ::testing::TestWithParam<std::tuple<ProgrammaInteso, Ordine>> {};

TEST_P(Lavori, InPrimoPianoCrudoRidisegnatoERispondeAiTasti) {
  const ProgrammaInteso& programma = std::get<0>(GetParam());
  const Ordine& ordine = std::get<1>(GetParam());
  Sessione sessione("env PS1='$ ' bash --norc --noprofile -i");
  ASSERT_TRUE(sessione.AttendiTesto("$"));
  const std::string della_shell = sessione.Modi();
  sessione.Tasti(std::string(programma.percorso) + "\r");
  ASSERT_TRUE(sessione.AttendiTesto(programma.primo));
  const int pid = Figlio(sessione.Pid());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(AttendiStato(pid, 'S'));
  const std::string crudi = sessione.Modi();
  ASSERT_NE(crudi, della_shell);
  std::vector<std::string> prima = sessione.Schermo();
  std::size_t tasto = 0;

  // In the foreground: the screen drawn again, raw mode, and a key read at
  // once, without ENTER.
  const auto InPrimoPiano = [&] {
    EXPECT_TRUE(sessione.Attendi([&prima](const auto& schermo) { return schermo == prima; }))
        << "not drawn again: " << testing::PrintToString(sessione.Schermo());
    EXPECT_EQ(sessione.Modi(), crudi);
    sessione.Tasti(std::string(1, programma.tasti[tasto++ % std::strlen(programma.tasti)]));
    EXPECT_TRUE(sessione.Attendi([&prima](const auto& schermo) { return schermo != prima; }))
        << "the key was not read at once";
    ASSERT_TRUE(AttendiStato(pid, 'S'));
    // Once the key's screen is drawn whole: two looks 100 ms apart agree.
    const auto scadenza = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    do {
      prima = sessione.Schermo();
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (sessione.Schermo() != prima && std::chrono::steady_clock::now() < scadenza);
  };
  // Continued while the shell holds the terminal: the program runs on
  // without it, neither drawing nor changing its modes, and does not stop
  // itself.
  const auto InSecondoPiano = [&] {
    ASSERT_TRUE(AttendiStato(pid, 'S')) << "continued in the background, it stopped";
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(AttendiStato(pid, 'S')) << "continued in the background, it stopped";
    EXPECT_NE(sessione.Schermo(), prima) << "drawn from the background";
    EXPECT_EQ(sessione.Modi(), della_shell) << "its modes changed from the background";
  };
  for (const Passo passo : ordine.passi) {
    switch (passo) {
      case Passo::TSTP:
      case Passo::STOP:
        ASSERT_EQ(kill(pid, passo == Passo::TSTP ? SIGTSTP : SIGSTOP), 0);
        ASSERT_TRUE(AttendiStato(pid, 'T'));
        ASSERT_TRUE(sessione.AttendiTesto("Stopped"));
        break;
      case Passo::CONT:
        if (StatoProcesso(pid) == 'T') {
          ASSERT_EQ(kill(pid, SIGCONT), 0);
          InSecondoPiano();
        } else {
          ASSERT_EQ(kill(pid, SIGCONT), 0);
          InPrimoPiano();
        }
        break;
      case Passo::BG:
        sessione.Tasti("bg\r");
        InSecondoPiano();
        break;
      case Passo::FG:
        sessione.Tasti("fg\r");
        InPrimoPiano();
        break;
      case Passo::BG_FG:
        sessione.Tasti("bg; fg\r");
        InPrimoPiano();
        break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Terminale, Lavori, ::testing::Combine(::testing::ValuesIn(programmi), ::testing::ValuesIn(ordini)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).nome) + std::get<1>(info.param).nome;
                         });

// "bg; fg" as one line, again and again, after either stop: bash runs the fg
// before it can have seen a stop that the bg's SIGCONT might lead to, and so
// only hands the terminal to a job it believes running.  One fg is always
// enough: the screen drawn again, raw mode, a key read at once.
TEST(Terminale, BgEFgSuUnaRigaBastaUnFg) {
  constexpr int VOLTE = 50;
  Sessione sessione("env PS1='$ ' bash --norc --noprofile -i");
  ASSERT_TRUE(sessione.AttendiTesto("$"));
  sessione.Tasti(std::string(PROGRAMMA) + "\r");
  ASSERT_TRUE(sessione.AttendiTesto(PRIMO_DISEGNO));
  const int pid = Figlio(sessione.Pid());
  ASSERT_GT(pid, 0);
  const std::string crudi = sessione.Modi();
  // bash has seen the stop: its notice, and its prompt on a row below it (a
  // stop by SIGSTOP leaves the terminal raw, and the prompt may not start at
  // column 1).
  const auto StopVisto = [](const std::vector<std::string>& schermo) {
    bool avviso = false;
    for (const std::string& riga : schermo) {
      if (riga.find("Stopped") != std::string::npos) avviso = true;
      if (avviso && riga.find_first_not_of(' ') != std::string::npos && riga.substr(riga.find_first_not_of(' ')) == "$")
        return true;
    }
    return false;
  };
  std::vector<int> codici;
  for (int volta = 1; volta <= VOLTE; ++volta) {
    SCOPED_TRACE("volta " + std::to_string(volta));
    ASSERT_EQ(kill(pid, volta % 2 == 1 ? SIGTSTP : SIGSTOP), 0);
    ASSERT_TRUE(AttendiStato(pid, 'T'));
    ASSERT_TRUE(sessione.Attendi(StopVisto)) << testing::PrintToString(sessione.Schermo());
    sessione.Tasti("bg; fg\r");
    const std::vector<std::string> ripreso = Visibile(Modello(codici), console::RIGHE, true);
    ASSERT_TRUE(sessione.Attendi([&ripreso](const auto& schermo) { return schermo == ripreso; }))
        << "one fg was not enough (process state " << StatoProcesso(pid) << "): "
        << testing::PrintToString(sessione.Schermo());
    ASSERT_EQ(sessione.Modi(), crudi);
    sessione.Tasti("a");
    codici.push_back('a');
    const std::vector<std::string> col_tasto = Visibile(Modello(codici), console::RIGHE, true);
    ASSERT_TRUE(sessione.Attendi([&col_tasto](const auto& schermo) { return schermo == col_tasto; }))
        << "the key was not read at once";
  }
}

// Started in the background ("&"): the program runs without the terminal,
// drawing nothing and leaving its modes; the fg that follows gives it the
// terminal, in raw mode, drawn and answering keys.
class AvviatoInSecondoPiano : public ::testing::TestWithParam<ProgrammaInteso> {};

TEST_P(AvviatoInSecondoPiano, FgLoPortaInModoCrudoDisegnato) {
  const ProgrammaInteso& programma = GetParam();
  Sessione sessione("env PS1='$ ' bash --norc --noprofile -i");
  ASSERT_TRUE(sessione.AttendiTesto("$"));
  const std::string della_shell = sessione.Modi();
  sessione.Tasti(std::string(programma.percorso) + " &\r");
  const int pid = Figlio(sessione.Pid());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(AttendiStato(pid, 'S'));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_TRUE(AttendiStato(pid, 'S')) << "started in the background, it stopped";
  EXPECT_FALSE(sessione.AttendiTesto(programma.primo, 100)) << "drawn from the background";
  EXPECT_EQ(sessione.Modi(), della_shell) << "its modes changed from the background";
  sessione.Tasti("fg\r");
  ASSERT_TRUE(sessione.AttendiTesto(programma.primo));
  ASSERT_TRUE(AttendiStato(pid, 'S'));
  EXPECT_NE(sessione.Modi(), della_shell);
  const std::vector<std::string> prima = sessione.Schermo();
  sessione.Tasti(std::string(1, programma.tasti[0]));
  EXPECT_TRUE(sessione.Attendi([&prima](const auto& schermo) { return schermo != prima; }))
      << "the key was not read at once";
}

INSTANTIATE_TEST_SUITE_P(Terminale, AvviatoInSecondoPiano, ::testing::ValuesIn(programmi),
                         [](const auto& info) { return std::string(info.param.nome); });

// An input that cannot be read at all, a folder or a descriptor open for
// writing only: the end of the input (status 3), with one line that names
// the error, for each program.
TEST(Terminale, UnIngressoCheNonSiLeggeUnaRigaCheNominaLErrore) {
  const struct {
    const char* nome;
    const char* redirezione;
    const char* errore;
  } ingressi[] = {
      {"cartella", " </", "\u00e8 una cartella"},
      {"solo scrittura", " 0>/dev/null", "descrittore non valido"},
  };
  for (const ProgrammaInteso& programma : programmi) {
    for (const auto& ingresso : ingressi) {
      SCOPED_TRACE(std::string(programma.nome) + ", " + ingresso.nome);
      int stato = -1;
      std::string errori;
      prova_tmux::Esegui({"sh", "-c", std::string("exec \"$0\"") + ingresso.redirezione, programma.percorso}, &stato,
                         &errori);
      EXPECT_EQ(stato, stati::FLUSSO_INTERROTTO);
      const std::string nome = std::strrchr(programma.percorso, '/') + 1;
      EXPECT_EQ(errori, nome + ": l'ingresso standard non si pu\u00f2 leggere: " + ingresso.errore + "\n");
    }
  }
}

// The tests' own wrapper has no job control, and its process group is
// orphaned: the kernel drops the stop of a SIGTSTP.  The program must not
// wait for a SIGCONT that never comes: it takes raw mode back and reads on.
TEST(Terminale, SigtstpSenzaUnaShellCheRiprenda) {
  Sessione sessione(PROGRAMMA);
  ASSERT_TRUE(sessione.AttendiTesto(PRIMO_DISEGNO));
  const std::string crudi = sessione.Modi();
  ASSERT_EQ(kill(sessione.Pid(), SIGTSTP), 0);
  sessione.Tasti("a");
  EXPECT_TRUE(sessione.AttendiTesto("codici letti: 1"));
  EXPECT_EQ(sessione.Modi(), crudi);
  MostraIlModello(sessione, Modello({'a'}));
}

// A screen that cannot be written, on a terminal in raw mode: the reader of
// the output gone (the program must not die of SIGPIPE in raw mode) or a full
// device.  The program ends with status 3, the terminal's modes restored, and
// says why on standard error, here the terminal itself.
TEST(Terminale, UnoSchermoCheNonSiScriveFinisceComeUnTerminaleAndatoVia) {
  const std::string programma = PROGRAMMA;
  const struct {
    const char* nome;
    std::string comando;
  } casi[] = {
      {"pipe chiusa", "bash -c 'set -o pipefail; " + programma + " | true'"},
      {"dispositivo pieno", programma + " >/dev/full"},
  };
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.nome);
    Sessione sessione(caso.comando);
    // Every SPACE changes the screen, so the program writes at each one.
    std::optional<int> stato;
    for (int i = 0; i < 50 && !stato; ++i) {
      sessione.Tasti(" ");
      stato = sessione.Stato(100);
    }
    EXPECT_EQ(stato, stati::FLUSSO_INTERROTTO);
    EXPECT_TRUE(sessione.TerminaleRipristinato());
    EXPECT_TRUE(sessione.AttendiTesto("prova_terminale: lo schermo non si pu\u00f2 scrivere")) << sessione.Schermo()[0];
  }
}

// A non-blocking standard output that takes nothing (a pipe left full by its
// reader): the write waits a while, then that frame is lost; the program
// reads on, and the next frame draws the whole screen again, so what the
// terminal finally shows is the model.  The bytes go through a full pipe,
// then are played back in tmux.
TEST(Terminale, UnaUscitaNonBloccanteCheNonPrendeNullaPerdeSoloIlFotogramma) {
  int ingresso[2];
  int uscita[2];
  ASSERT_EQ(pipe(ingresso), 0);
  ASSERT_EQ(pipe(uscita), 0);
  fcntl(uscita[1], F_SETFL, fcntl(uscita[1], F_GETFL) | O_NONBLOCK);
  fcntl(uscita[0], F_SETFL, fcntl(uscita[0], F_GETFL) | O_NONBLOCK);
  // The pipe full before the program writes its first frame.
  std::size_t riempimento = 0;
  const std::string blocco(4096, 'x');
  for (ssize_t scritti; (scritti = write(uscita[1], blocco.data(), blocco.size())) > 0;)
    riempimento += static_cast<std::size_t>(scritti);
  while (write(uscita[1], blocco.data(), 1) > 0) riempimento += 1;
  const pid_t figlio = fork();
  ASSERT_GE(figlio, 0);
  if (figlio == 0) {
    dup2(ingresso[0], STDIN_FILENO);
    dup2(uscita[1], STDOUT_FILENO);
    for (int fd : {ingresso[0], ingresso[1], uscita[0], uscita[1]}) close(fd);
    setenv("LC_ALL", "C.UTF-8", 1);
    execl(PROGRAMMA, PROGRAMMA, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(ingresso[0]);
  close(uscita[1]);
  // Longer than the write's wait: the first frame is lost.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  fcntl(uscita[0], F_SETFL, fcntl(uscita[0], F_GETFL) & ~O_NONBLOCK);
  std::string ricevuti;
  char letti[4096];
  while (ricevuti.size() < riempimento) {
    const ssize_t n = read(uscita[0], letti, std::min(sizeof letti, riempimento - ricevuti.size()));
    ASSERT_GT(n, 0);
    ricevuti.append(letti, static_cast<std::size_t>(n));
  }
  ASSERT_EQ(ricevuti, std::string(riempimento, 'x'));
  ricevuti.clear();
  ASSERT_EQ(write(ingresso[1], "ab", 2), 2);
  close(ingresso[1]);
  for (ssize_t n; (n = read(uscita[0], letti, sizeof letti)) > 0;) ricevuti.append(letti, static_cast<std::size_t>(n));
  close(uscita[0]);
  int come = 0;
  ASSERT_EQ(waitpid(figlio, &come, 0), figlio);
  EXPECT_TRUE(WIFEXITED(come) && WEXITSTATUS(come) == stati::FLUSSO_INTERROTTO) << come;

  const std::string file = testing::TempDir() + "uscita_non_bloccante.bin";
  std::ofstream(file, std::ios::binary) << ricevuti;
  Sessione sessione("cat " + file);
  EXPECT_EQ(sessione.Stato(), 0);
  MostraIlModello(sessione, Modello({'a', 'b'}));
  std::remove(file.c_str());
}

// Keys from a pipe: the same decoder, ESC before the end of input is a lone
// ESC, and the end of input ends the program with status 3.
TEST(Terminale, FineDellInputDaUnaPipe) {
  Sessione sessione(std::string("printf 'ab\\033' | ") + PROGRAMMA);
  EXPECT_EQ(sessione.Stato(), stati::FLUSSO_INTERROTTO);
  EXPECT_TRUE(sessione.TerminaleRipristinato());
  MostraIlModello(sessione, Modello({'a', 'b', 27}));
}

// Keys from a pipe come together whatever their timing: ESC followed by "["
// or "O" begins a sequence, any other byte after ESC is a key of its own
// (no Alt), the ESC of "ESC ESC [ A" included.
TEST(Terminale, DaUnaPipeSoloEscParentesiOEscOApronoUnaSequenza) {
  Sessione sessione(std::string("printf 'a\\033x\\033\\033[A\\033OP\\0331\\033\\034z' | ") + PROGRAMMA);
  EXPECT_EQ(sessione.Stato(), stati::CTRL_BARRA);
  EXPECT_TRUE(sessione.TerminaleRipristinato());
  MostraIlModello(sessione, Modello({'a', 27, 'x', 27, 0, 72, 0, 59, 27, '1', 27}));
}

// Without the pipe that wakes the key wait on a change of size or a resume
// (no descriptor left for it: the program may open one file more than 0-2)
// the program ends at its start with one line saying why, in Italian, before
// it touches the terminal.
TEST(Terminale, SenzaLaPipeDeiSegnaliUnaRigaELoStato3) {
  int stato = -1;
  std::string errori;
  const std::string uscita = prova_tmux::Esegui(
      {"sh", "-c", "exec 3>&- 4>&- 5>&- 6>&- 7>&- 8>&- 9>&-; ulimit -n 4; exec \"$0\"", PROGRAMMA}, &stato, &errori);
  EXPECT_EQ(stato, stati::FLUSSO_INTERROTTO);
  EXPECT_EQ(uscita, "");
  EXPECT_EQ(errori, "prova_terminale: impossibile creare una pipe: troppi file aperti in questo processo\n");
}

// Neither side a terminal: the escape stream goes to the pipe, from the first
// full frame to the restore, and end of input ends the program at once.
TEST(Terminale, SenzaTerminaleFineDellInputDaStato3) {
  int stato = -1;
  const std::string uscita = prova_tmux::Esegui({"timeout", "5", PROGRAMMA}, &stato);
  EXPECT_EQ(stato, stati::FLUSSO_INTERROTTO);
  EXPECT_EQ(uscita.rfind("\x1b[?25l\x1b[H\x1b[2J", 0), 0u);
  const std::string ripristino = "\x1b[0m\x1b(B\x1b[?25h\x1b[23;1H\r\n";
  ASSERT_GE(uscita.size(), ripristino.size());
  EXPECT_EQ(uscita.substr(uscita.size() - ripristino.size()), ripristino);
}

}  // namespace
