// The bytes a terminal receives from the programs for a fixed key script,
// byte for byte: the program runs on a pseudo-terminal of 80 x 25, the keys
// are written once its first frame has arrived, and everything it writes
// until it ends (every frame's diff, the restore) must equal a file kept
// beside this test.  A change to the terminal driver that sends other bytes
// for the same screens shows up here even when the screen looks the same.
//
// SCACCHI_RISCRIVI_BYTE=1 in the environment writes the files anew from the
// programs as they are, for a deliberate change of the bytes.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

struct Copione {
  const char* nome;
  const char* programma;
  const char* locale;
  const char* tasti;
  const char* file;  // the expected bytes, in tests/console/byte/
};

void PrintTo(const Copione& copione, std::ostream* uscita) { *uscita << copione.nome; }

// Moves with a pause key after each pair: an en passant capture, a
// promotion, both castlings, then ESC at the pause.
constexpr const char* PARTITA_GENDEBUG =
    "e2e4\rd7d5\r e4e5\rf7f5\r e5f6\rb8c6\r f6g7\rc8e6\r g7h8\rd8d6\r "
    "g1f3\re8a8\r f1e2\ra7a6\r e1h1\rh7h6\r\x1b";

const Copione copioni[] = {
    {"GendebugUtf8", GENDEBUG_BIN, "C.UTF-8", PARTITA_GENDEBUG, "gendebug_utf8.bin"},
    {"GendebugDec", GENDEBUG_BIN, "C", PARTITA_GENDEBUG, "gendebug_dec.bin"},
    {"Stepper", STEPPER_BIN, "C.UTF-8", "   m  m\x1b", "stepper_utf8.bin"},
};

// Runs `copione` on a new pseudo-terminal and returns all it wrote; `stato`
// gets its exit status (-1 if it did not end by exit).
std::string Cattura(const Copione& copione, int& stato) {
  winsize finestra{};
  finestra.ws_col = 80;
  finestra.ws_row = 25;
  int padrone = -1;
  const pid_t figlio = forkpty(&padrone, nullptr, nullptr, &finestra);
  if (figlio < 0) return "forkpty: " + std::to_string(errno);
  if (figlio == 0) {
    setenv("LC_ALL", copione.locale, 1);
    setenv("LANG", copione.locale, 1);
    execl(copione.programma, copione.programma, static_cast<char*>(nullptr));
    _exit(127);
  }
  std::string ricevuti;
  bool scritti = false;
  for (;;) {
    pollfd attesa = {padrone, POLLIN, 0};
    if (poll(&attesa, 1, 10000) <= 0) break;  // a program that hangs fails the comparison
    char blocco[4096];
    const ssize_t letti = read(padrone, blocco, sizeof blocco);
    if (letti < 0 && errno == EINTR) continue;
    if (letti <= 0) break;  // EIO: the program has ended and closed the terminal
    ricevuti.append(blocco, static_cast<std::size_t>(letti));
    // Raw mode is on before the first frame is sent: keys written now are
    // not echoed by the line discipline.
    if (!scritti) {
      const std::string tasti = copione.tasti;
      EXPECT_EQ(write(padrone, tasti.data(), tasti.size()), static_cast<ssize_t>(tasti.size()));
      scritti = true;
    }
  }
  close(padrone);
  int come = 0;
  waitpid(figlio, &come, 0);
  stato = WIFEXITED(come) ? WEXITSTATUS(come) : -1;
  return ricevuti;
}

std::string Percorso(const Copione& copione) { return std::string(CARTELLA_BYTE) + "/" + copione.file; }

class ByteDelTerminale : public ::testing::TestWithParam<Copione> {};

TEST_P(ByteDelTerminale, UgualiAQuelliRegistrati) {
  const Copione& copione = GetParam();
  int stato = -1;
  const std::string ricevuti = Cattura(copione, stato);
  EXPECT_EQ(stato, 0);
  if (std::getenv("SCACCHI_RISCRIVI_BYTE") != nullptr) {
    std::ofstream(Percorso(copione), std::ios::binary) << ricevuti;
    GTEST_SKIP() << "written anew: " << Percorso(copione);
  }
  std::ifstream file(Percorso(copione), std::ios::binary);
  ASSERT_TRUE(file) << Percorso(copione);
  const std::string attesi{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  ASSERT_GT(attesi.size(), 0u);
  if (ricevuti == attesi) return;
  // Where they part, with some bytes either side, for the eye.
  std::size_t dove = 0;
  while (dove < ricevuti.size() && dove < attesi.size() && ricevuti[dove] == attesi[dove]) ++dove;
  const std::size_t da = dove > 40 ? dove - 40 : 0;
  ADD_FAILURE() << "the bytes differ from byte " << dove << " (received " << ricevuti.size() << ", expected "
                << attesi.size() << ")\n  received: " << testing::PrintToString(ricevuti.substr(da, 80))
                << "\n  expected: " << testing::PrintToString(attesi.substr(da, 80));
}

INSTANTIATE_TEST_SUITE_P(Console, ByteDelTerminale, ::testing::ValuesIn(copioni),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
