// The programs as ordinary shell commands, with no terminal at all: keys from
// a pipe, standard streams closed or redirected to what cannot take them.
// Each runs as a real process under sh; the status and what reaches standard
// error are what a script sees.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "console/console.h"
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
  const std::string errore = prova_tmux::Esegui({"sh", "-c", "{ " + caso.comando + "; } 2>&1 >/dev/null"}, &stato);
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

const Caso casi[] = {
    // From a pipe an ESC followed by another byte is the ESC key: the first
    // pause ends the program.
    {"EscSeguitoDaUnTastoStepper", "printf 'mm\\033mm\\033' | " + LIMITE + STEPPER, 0, nullptr},
    {"EscSeguitoDaUnTastoGendebug", "printf 'e2e4\\re7e5\\r\\033x' | " + LIMITE + GENDEBUG, 0, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Robustezza, Flussi, testing::ValuesIn(casi),
                         [](const testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

}  // namespace
