// The programs as ordinary shell commands, with no terminal at all: keys from
// a pipe, standard streams closed or redirected to what cannot take them.
// Each runs as a real process under bash (for pipefail: a pipeline's status
// is the program's); the status and what reaches standard error are what a
// script sees.
#include <gtest/gtest.h>
#include <signal.h>

#include <ostream>
#include <string>

#include "stati/stati.h"
#include "tests/tmux/tmux.h"

namespace {

// A bound on every run, so that a program that hangs fails its case.
const std::string LIMITE = "timeout 10 ";

struct Caso {
  const char* nome;
  std::string comando;  // sh command; its standard error is what is read
  int stato;
  const char* errore;   // what standard error must hold, nullptr: nothing
};

void PrintTo(const Caso& caso, std::ostream* uscita) { *uscita << caso.nome; }

class Flussi : public testing::TestWithParam<Caso> {};

TEST_P(Flussi, StatoEdErrore) {
  const Caso& caso = GetParam();
  int stato = -1;
  const std::string errore =
      prova_tmux::Esegui({"bash", "-c", "set -o pipefail; { " + caso.comando + "; } 2>&1 >/dev/null"}, &stato);
  EXPECT_EQ(stato, caso.stato);
  if (caso.errore == nullptr) {
    EXPECT_EQ(errore, "");
  } else {
    EXPECT_NE(errore.find(caso.errore), std::string::npos) << errore;
    // One line.
    EXPECT_EQ(errore.find('\n'), errore.size() - 1) << errore;
  }
}

const std::string GENDEBUG = GENDEBUG_BIN;
const std::string STEPPER = STEPPER_BIN;
const std::string PERFT = PERFT_BIN;

// A whole game, to the ESC that ends it with 0.
const std::string PARTITA = "printf 'e2e4\\re7e5\\r\\033' | ";
// Keys that change the screen, once the reader at the other end has gone.
const std::string DOPO_UNA_PAUSA = "{ sleep 0.3; printf 'e2e4'; } | ";
constexpr char NON_SCRIVE[] = "lo schermo non si pu\u00f2 scrivere";

const Caso casi[] = {
    // A closed input is the end of input at once, not a wait on a descriptor
    // of the program's own; a closed error output changes nothing.
    {"IngressoChiusoGendebug", LIMITE + GENDEBUG + " <&-", stati::FLUSSO_INTERROTTO, nullptr},
    {"IngressoChiusoStepper", LIMITE + STEPPER + " <&-", stati::FLUSSO_INTERROTTO, nullptr},
    {"IngressoEdErroreChiusi", LIMITE + GENDEBUG + " <&- 2>&-", stati::FLUSSO_INTERROTTO, nullptr},
    {"ErroreChiuso", PARTITA + LIMITE + GENDEBUG + " 2>&-", 0, nullptr},
    // No standard output: no screen at all.
    {"UscitaChiusa", LIMITE + GENDEBUG + " >&-", stati::FLUSSO_INTERROTTO, "l'uscita standard \u00e8 chiusa"},
    // A screen that cannot be written ends the game at once, and says why.
    {"DispositivoPienoGendebug", PARTITA + LIMITE + GENDEBUG + " >/dev/full", stati::FLUSSO_INTERROTTO,
     NON_SCRIVE},
    {"DispositivoPienoStepper", "printf 'mm\\033' | " + LIMITE + STEPPER + " >/dev/full",
     stati::FLUSSO_INTERROTTO, NON_SCRIVE},
    // --help and --version go to standard output before any screen: one that
    // cannot take them is said, as for the screen.
    {"AiutoSuDispositivoPieno", GENDEBUG + " --help >/dev/full", stati::FLUSSO_INTERROTTO,
     "gendebug: impossibile scrivere sullo standard output"},
    {"VersioneSuDispositivoPienoStepper", STEPPER + " --version >/dev/full", stati::FLUSSO_INTERROTTO,
     "stepper: impossibile scrivere sullo standard output"},
    {"NessunoLeggePiu", DOPO_UNA_PAUSA + LIMITE + GENDEBUG + " | true", stati::FLUSSO_INTERROTTO,
     "nessuno legge pi\u00f9 l'uscita"},
    // perft: a count that cannot be written is an error of its own; a reader
    // that has gone ends it by SIGPIPE, quietly, as any Unix tool.
    {"PerftSuDispositivoPieno", PERFT + " 3 >/dev/full", 1, "perft: impossibile scrivere sullo standard output"},
    {"PerftAiutoSuDispositivoPieno", PERFT + " --help >/dev/full", 1, "perft: impossibile scrivere"},
    {"PerftSenzaLettore", "{ sleep 0.3; exec " + PERFT + " 2; } | true", stati::PerSegnale(SIGPIPE), nullptr},
    // From a pipe an ESC followed by another byte is the ESC key: the first
    // pause ends the program.
    {"EscSeguitoDaUnTastoStepper", "printf 'mm\\033mm\\033' | " + LIMITE + STEPPER, 0, nullptr},
    {"EscSeguitoDaUnTastoGendebug", "printf 'e2e4\\re7e5\\r\\033x' | " + LIMITE + GENDEBUG, 0, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Robustezza, Flussi, testing::ValuesIn(casi),
                         [](const testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

}  // namespace
