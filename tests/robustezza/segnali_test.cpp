// The program ended from outside while it waits at a prompt: SIGTERM and
// SIGHUP end it with 128 + the signal and the terminal's modes restored; a
// terminal that goes away ends it with SIGHUP's status or as the end of its
// input.
#include <gtest/gtest.h>
#include <signal.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/robustezza/corsa.h"

namespace robustezza {
namespace {

struct Prompt {
  const char* nome;
  const Programma* programma;
  std::vector<std::string> blocchi;  // from the start to the prompt
};

void PrintTo(const Prompt& dove, std::ostream* uscita) { *uscita << dove.nome; }

enum class Fine { Sigterm, Sighup, TerminaleChiuso };
const char* const nomi_fine[] = {"Sigterm", "Sighup", "TerminaleChiuso"};

void PrintTo(Fine fine, std::ostream* uscita) { *uscita << nomi_fine[static_cast<int>(fine)]; }

const Prompt prompt[] = {
    // Black's entry with the from-square typed.
    {"IngressoGendebug", &GENDEBUG, {"e2e4", "\r", "e7"}},
    {"ConfermaGendebug", &GENDEBUG, {"e2e4"}},
    {"PausaGendebug", &GENDEBUG, {"e2e4", "\r", "e7e5", "\r"}},
    // White's second move shown.
    {"TurnoStepper", &STEPPER, {" "}},
    {"PausaStepper", &STEPPER, {"m", "m"}},
};

class Segnali : public testing::TestWithParam<std::tuple<Prompt, Fine>> {};

TEST_P(Segnali, FinisconoColLoroStatoEIlTerminaleRipristinato) {
  const auto& [dove, fine] = GetParam();
  Corsa corsa(*dove.programma, fine == Fine::TerminaleChiuso);
  ASSERT_TRUE(corsa.Idle()) << "at the start";
  for (const std::string& blocco : dove.blocchi) {
    corsa.Invia(blocco);
    ASSERT_TRUE(corsa.Idle()) << "on the way to the prompt";
  }

  if (fine == Fine::TerminaleChiuso) {
    // No terminal is left to look at; whether the program hears of it
    // through SIGHUP or through the end of its input is the kernel's choice.
    const auto stato = corsa.ChiudiTerminale();
    ASSERT_TRUE(stato.has_value()) << "the program did not end";
    EXPECT_TRUE(*stato == stati::PerSegnale(SIGHUP) || *stato == stati::FLUSSO_INTERROTTO) << "status " << *stato;
    return;
  }
  const int segnale = fine == Fine::Sigterm ? SIGTERM : SIGHUP;
  ASSERT_EQ(kill(corsa.Pid(), segnale), 0);
  EXPECT_EQ(corsa.Terminale().Stato(), stati::PerSegnale(segnale));
  EXPECT_TRUE(corsa.Terminale().TerminaleRipristinato());
}

std::string Nome(const testing::TestParamInfo<std::tuple<Prompt, Fine>>& info) {
  return std::string(std::get<0>(info.param).nome) + "_" + nomi_fine[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Robustezza, Segnali,
                         testing::Combine(testing::ValuesIn(prompt),
                                          testing::Values(Fine::Sigterm, Fine::Sighup, Fine::TerminaleChiuso)),
                         Nome);

}  // namespace
}  // namespace robustezza
