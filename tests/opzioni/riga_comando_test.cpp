// The three interactive programs' command lines as a shell sees them: every
// refused option, FEN or move is one line on standard error and status 2
// with nothing on standard output, --help and --version say what they
// should, and a refused command line leaves a real terminal as it was.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "stati/stati.h"
#include "tests/tmux/tmux.h"
#include "versione/versione.h"

namespace {

// Runs the built programs as separate processes and checks their exit status and both output
// streams. Lancia collects a run in a Risultato, which the table of refusals and the --help and
// --version tests compare with fixed text. The last test instead starts the program inside a tmux
// session, because what it checks is the terminal left behind. The tables hold the addresses of
// these path strings, so the strings must live at namespace scope for the whole run.
const std::string GENDEBUG = GENDEBUG_BIN;
const std::string GENDEBUG_B = GENDEBUG_B_BIN;
const std::string STEPPER = STEPPER_BIN;

// The last component of a path, which is the name the programs print. Without a slash rfind gives
// npos, npos + 1 wraps to 0 and the whole string comes back.
std::string Nome(const std::string& percorso) { return percorso.substr(percorso.rfind('/') + 1); }

struct Risultato {
  // No exit status is negative, so a run that leaves this value untouched cannot match an expected
  // status.
  int stato = -1;
  std::string uscita;
  std::string errori;
};

// The program's path goes first and each argument stays an element of its own. The table depends
// on this to tell a FEN passed as one argument from the same FEN split at its spaces.
Risultato Lancia(const std::string& programma, const std::vector<std::string>& argomenti) {
  std::vector<std::string> tutti = {programma};
  tutti.insert(tutti.end(), argomenti.begin(), argomenti.end());
  Risultato r;
  r.uscita = prova_tmux::Esegui(tutti, &r.stato, &r.errori);
  return r;
}

// ===================================================================
// Refused command lines
// ===================================================================

struct Rifiuto {
  // Becomes the suffix of the test's name, so it must be unique in the table and hold letters,
  // digits or underscores.
  const char* nome;
  const std::string* programma;
  std::vector<std::string> argomenti;
  std::string messaggio;  // what the line must say, after "programma: "
};

void PrintTo(const Rifiuto& r, std::ostream* out) { *out << r.nome; }

class Rifiuti : public testing::TestWithParam<Rifiuto> {};

// The program's name is pinned to the start of the line, while the message is looked for anywhere
// after it, so a row can give just the part that tells its refusal from the others.
TEST_P(Rifiuti, UnaRigaSuStandardErrorEStatoDue) {
  const Rifiuto& caso = GetParam();
  const Risultato r = Lancia(*caso.programma, caso.argomenti);
  EXPECT_EQ(r.stato, stati::ARGOMENTI_ERRATI);
  EXPECT_EQ(r.uscita, "") << "nothing on standard output, no screen";
  const std::string inizio = Nome(*caso.programma) + ": ";
  EXPECT_EQ(r.errori.rfind(inizio, 0), 0u) << r.errori;
  EXPECT_NE(r.errori.find(caso.messaggio), std::string::npos) << r.errori;
  // One line, and no control byte of an argument on the way to a terminal.
  ASSERT_FALSE(r.errori.empty());
  // The first newline must also be the last byte, which proves a single, terminated line. On an
  // empty string both sides would be npos and the check would pass, hence the assertion before it.
  EXPECT_EQ(r.errori.find('\n'), r.errori.size() - 1) << r.errori;
  // The cast matters for the accented letters and the ellipsis: their UTF-8 bytes are 0x80 or
  // more, negative where char is signed, and would fail the comparison without it.
  for (const char c : r.errori.substr(0, r.errori.size() - 1))
    EXPECT_GE(static_cast<unsigned char>(c), 0x20) << r.errori;
}

// Kings and rooks at home, paths clear and the four rights present, so the position itself never
// forbids castling: e1h1 is refused for its notation, and e1g1 because the stepper does not
// castle.
const std::string ARROCCHI = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";
const std::string PROMOZIONE = "4k3/P7/8/8/8/8/8/4K3 w - - 0 1";

// In ByteDiControllo the argument holds real ESC and BEL bytes, while the expected text has
// doubled backslashes: the message must show them as visible characters. In ArgomentoLungo 70
// letters go in and 60 plus an ellipsis are expected back.
INSTANTIATE_TEST_SUITE_P(
    Casi, Rifiuti,
    testing::Values(
        // The options themselves.
        Rifiuto{"OpzioneSconosciuta", &GENDEBUG, {"--bogus"}, "opzione sconosciuta '--bogus' (gendebug --help"},
        Rifiuto{"OpzioneCorta", &STEPPER, {"-f"}, "opzione sconosciuta '-f' (stepper --help"},
        Rifiuto{"NomeDiGendebugB", &GENDEBUG_B, {"--bogus"}, "(gendebug-b --help per l'uso)"},
        Rifiuto{"FenSenzaTesto", &GENDEBUG, {"--fen"}, "manca la FEN dopo --fen"},
        Rifiuto{"MosseSenzaTesto", &STEPPER, {"--mosse"}, "mancano le mosse dopo --mosse"},
        Rifiuto{"FenDueVolte", &GENDEBUG, {"--fen", ARROCCHI, "--fen", ARROCCHI}, "opzione --fen data due volte"},
        Rifiuto{"ArgomentoInatteso", &STEPPER, {"extra"}, "argomento inatteso 'extra' (stepper --help"},
        Rifiuto{"FenSenzaVirgolette", &GENDEBUG, {"--fen", "8/8/8/8/8/8/8/K6k", "w", "-", "-", "0", "1"},
                "argomento inatteso 'w': la FEN va tra virgolette"},
        Rifiuto{"MosseSenzaVirgolette", &STEPPER, {"--mosse", "e2e4", "e7e5"},
                "argomento inatteso 'e7e5': le mosse vanno tra virgolette"},
        Rifiuto{"FenSenzaOpzione", &GENDEBUG, {"8/8/8/8/8/8/8/K6k w - - 0 1"}, "la posizione si dà con --fen"},
        Rifiuto{"ByteDiControllo", &GENDEBUG, {"--x\x1b]2;titolo\x07"},
                "opzione sconosciuta '--x\\x1b]2;titolo\\x07'"},
        Rifiuto{"ArgomentoLungo", &STEPPER, {std::string(70, 'x')},
                "argomento inatteso '" + std::string(60, 'x') + "…' (stepper --help"},
        // FENs, refused by the FEN reader's own rules.
        Rifiuto{"FenSenzaRe", &GENDEBUG, {"--fen", "8/8/8/8/8/8/8/8 w - - 0 1"}, "FEN non valida: il Bianco ha 0 re"},
        Rifiuto{"ArroccoSenzaTorre", &STEPPER, {"--fen", "4k3/8/8/8/8/8/8/4K2R w Q - 0 1"},
                "FEN non valida: arrocco 'Q' senza il re in e1 e la torre in a1"},
        Rifiuto{"FenDiTreCampi", &GENDEBUG_B, {"--fen", "4k3/8/8/8/8/8/8/4K3 w -"}, "FEN non valida: ha 3 campi"},
        // Moves, each named in the message.
        Rifiuto{"MossaIllegibile", &GENDEBUG, {"--mosse", "e2e4 e7"}, "mossa 'e7' non valida: attesa la notazione"},
        Rifiuto{"LetteraSbagliata", &STEPPER, {"--mosse", "e2e4k"}, "mossa 'e2e4k' non valida"},
        Rifiuto{"MossaDelBiancoImpossibile", &GENDEBUG, {"--mosse", "e2e5"},
                "mossa 'e2e5' impossibile: il generatore non la produce per il Bianco"},
        Rifiuto{"MossaDelNeroImpossibile", &STEPPER, {"--mosse", "e2e4 e2e4"},
                "mossa 'e2e4' impossibile: il generatore non la produce per il Nero"},
        Rifiuto{"ArroccoComeAllaTastiera", &GENDEBUG, {"--fen", ARROCCHI, "--mosse", "e1h1"},
                "mossa 'e1h1' non valida: l'arrocco si scrive come mossa del re"},
        Rifiuto{"PromozioneSenzaLettera", &GENDEBUG, {"--fen", PROMOZIONE, "--mosse", "a7a8"},
                "mossa 'a7a8' incompleta: manca il pezzo della promozione"},
        Rifiuto{"StepperSenzaArrocco", &STEPPER, {"--fen", ARROCCHI, "--mosse", "e1g1"},
                "mossa 'e1g1' impossibile"},
        Rifiuto{"StepperSenzaPromozione", &STEPPER, {"--fen", PROMOZIONE, "--mosse", "a7a8q"},
                "mossa 'a7a8q' non valida: lo stepper non ha promozioni, la mossa si scrive 'a7a8'"}),
    [](const testing::TestParamInfo<Rifiuto>& info) { return std::string(info.param.nome); });

// ===================================================================
// --help and --version
// ===================================================================

class Programmi : public testing::TestWithParam<const std::string*> {};

TEST_P(Programmi, AiutoSuStandardOutput) {
  const std::string nome = Nome(*GetParam());
  const Risultato r = Lancia(*GetParam(), {"--help"});
  EXPECT_EQ(r.stato, stati::OK);
  EXPECT_EQ(r.errori, "");
  // The first two lines are pinned exactly, with the second indented by five spaces to fall under
  // the text after "uso: ". The rest of the help is checked just for the words in the loop below.
  EXPECT_EQ(r.uscita.rfind("uso: " + nome + " [--fen FEN] [--mosse MOSSE]\n     " + nome + " --help | --version\n", 0),
            0u)
      << r.uscita;
  for (const char* parte : {"--fen FEN", "--mosse MOSSE", "ESC", "Ctrl-\\", "131"})
    EXPECT_NE(r.uscita.find(parte), std::string::npos) << parte;
}

TEST_P(Programmi, Versione) {
  const Risultato r = Lancia(*GetParam(), {"--version"});
  EXPECT_EQ(r.stato, stati::OK);
  EXPECT_EQ(r.errori, "");
  EXPECT_EQ(r.uscita, Nome(*GetParam()) + " " + std::string(versione::TESTO) + "\n");
}

// In a real terminal a refused command line shows its one line and nothing
// else: no screen was drawn and the terminal's modes are the ones it had.
TEST_P(Programmi, RifiutoNelTerminaleNonLoTocca) {
  // The FEN has no quotes here, so it is split at its spaces: --fen takes the board alone and "w"
  // is the first argument left over, the one the message names.
  prova_tmux::Sessione sessione(*GetParam() + " --fen 8/8/8/8/8/8/8/K6k w - - 0 1");
  const std::optional<int> stato = sessione.Stato();
  ASSERT_TRUE(stato.has_value());
  EXPECT_EQ(*stato, stati::ARGOMENTI_ERRATI);
  EXPECT_TRUE(sessione.TerminaleRipristinato());
  const std::vector<std::string> schermo = sessione.Schermo();
  // Stops the test before rows 0 and 1 are indexed below if the window does not have 25 rows.
  ASSERT_EQ(schermo.size(), 25u);
  // The line is longer than the window: the terminal wraps it on row 2.
  EXPECT_EQ(schermo[0] + schermo[1], Nome(*GetParam()) +
                                         ": argomento inatteso 'w': la FEN va tra virgolette, come --fen "
                                         "\"4k3/8/8/8/8/8/8/4K3 w - - 0 1\"")
      << testing::PrintToString(schermo);
  for (std::size_t i = 2; i < schermo.size(); ++i) EXPECT_EQ(schermo[i], "") << "row " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Tutti, Programmi, testing::Values(&GENDEBUG, &GENDEBUG_B, &STEPPER),
                         [](const testing::TestParamInfo<const std::string*>& info) {
                           // Names follow the order of the values above, with an underscore
                           // because a test name cannot hold a hyphen. Any index past 1 is called
                           // stepper, so a fourth program needs its own branch or two tests would
                           // share a name.
                           return std::string(info.index == 0 ? "gendebug" : info.index == 1 ? "gendebug_b" : "stepper");
                         });

}  // namespace
