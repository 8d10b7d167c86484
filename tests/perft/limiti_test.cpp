// perft as a real process held to system limits (memory, descriptors,
// processes): each resource that cannot be had is one Italian line on standard
// error, status 2, nothing on standard output, and no process left behind.
// And a standard error that takes nothing.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "perft/processi/memoria.h"
#include "stati/stati.h"
#include "tests/perft/fixture.h"
#include "tests/perft/processi.h"

namespace perft::prova {
namespace {

std::string Leggi(const std::string& percorso) {
  std::ifstream f(percorso, std::ios::binary);
  std::ostringstream testo;
  testo << f.rdbuf();
  return testo.str();
}

struct Lanciato {
  int stato;
  std::string uscita;
  std::string errori;
  std::vector<pid_t> rimasti;  // processes of the run still there after perft ended
};

// The real executable with one limit set (risorsa to valore), run as utente
// when it is given.
Lanciato LanciaConLimite(const std::vector<std::string>& argomenti, int risorsa, rlim_t valore,
                         const passwd* utente = nullptr) {
  char modello_uscita[] = "/tmp/perft_limiti_XXXXXX";
  char modello_errori[] = "/tmp/perft_limiti_XXXXXX";
  Avvio avvio;
  avvio.uscita = mkstemp(modello_uscita);
  avvio.errori = mkstemp(modello_errori);
  avvio.risorsa = risorsa;
  avvio.valore = valore;
  if (utente != nullptr) {
    avvio.utente = utente->pw_uid;
    avvio.gruppo = utente->pw_gid;
  }
  const pid_t pid = AvviaPerft(argomenti, avvio);
  close(avvio.uscita);
  close(avvio.errori);
  Lanciato esito{AttendiPerft(pid, 30), Leggi(modello_uscita), Leggi(modello_errori), Figli()};
  PulisciFigli();
  unlink(modello_uscita);
  unlink(modello_errori);
  return esito;
}

void AttesoErrore(const Lanciato& e, const std::string& riga) {
  EXPECT_EQ(e.stato, stati::ARGOMENTI_ERRATI);
  EXPECT_EQ(e.errori, riga);
  EXPECT_EQ(e.uscita, "");
  EXPECT_TRUE(e.rimasti.empty()) << e.rimasti.size() << " processes left behind";
}

TEST(Limiti, MemoriaPerLaTabella) {
#ifdef PERFT_SOTTO_SANITIZER
  GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space for its shadow memory at start-up, "
                  "so no program of that build starts under a limit of the address space";
#endif
  // 256 MB of address space: the program fits in it, a table of 1024 MB does
  // not, with one process and with two; nor does one of the size of the
  // space left, which leaves nothing to the rest of the process.
  constexpr rlim_t SPAZIO = rlim_t{256} << 20;
  const auto Rifiuto = [](const std::string& megabyte, const std::string& resto) {
    return "perft: tabella di " + megabyte +
           " MB troppo grande per lo spazio di indirizzi che resta a questo processo (" + resto +
           " MB sotto il suo limite, ulimit -v)\n";
  };
  for (const char* processi : {"1", "2"}) {
    SCOPED_TRACE(processi);
    const Lanciato grande = LanciaConLimite({"-j", processi, "--hash", "1024", "4"}, RLIMIT_AS, SPAZIO);
    std::smatch resto;
    ASSERT_TRUE(std::regex_match(grande.errori, resto, std::regex(Rifiuto("1024", "\\([0-9]*\\)"), std::regex::basic)))
        << grande.errori;
    AttesoErrore(grande, Rifiuto("1024", resto[1].str()));
    AttesoErrore(LanciaConLimite({"-j", processi, "--hash", resto[1].str(), "4"}, RLIMIT_AS, SPAZIO),
                 Rifiuto(resto[1].str(), resto[1].str()));
  }
  // With no --hash the table's default keeps within the space left: depth 9
  // asks 4096 MB, and the two kings alone count it at once.
  const Lanciato difetto =
      LanciaConLimite({"-j", "2", "9", "4k3/8/8/8/8/8/8/4K3 w - - 0 1"}, RLIMIT_AS, rlim_t{500} << 20);
  EXPECT_EQ(difetto.stato, stati::OK) << difetto.errori;
  EXPECT_EQ(difetto.errori, "");
  EXPECT_NE(difetto.uscita.find("\n\n"), std::string::npos) << difetto.uscita;
  EXPECT_TRUE(difetto.rimasti.empty());
}

// The smallest limit of the address space, in bytes, under which perft runs
// on argomenti, found by halving one page at a time; 0 when not even 256 MB
// is enough.  What perft itself needs differs between builds and libraries,
// so the tests that hold it just above that measure it.
rlim_t SpazioMinimo(const std::vector<std::string>& argomenti) {
  const rlim_t pagina = static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
  rlim_t basso = 0;                            // in pages: too few to run
  rlim_t alto = (rlim_t{256} << 20) / pagina;  // enough
  if (LanciaConLimite(argomenti, RLIMIT_AS, alto * pagina).stato != stati::OK) return 0;
  while (alto - basso > 1) {
    const rlim_t mezzo = basso + (alto - basso) / 2;
    if (LanciaConLimite(argomenti, RLIMIT_AS, mezzo * pagina).stato == stati::OK) {
      alto = mezzo;
    } else {
      basso = mezzo;
    }
  }
  return alto * pagina;
}

// With no --hash, a limit of the address space just above what the count
// needs without a table: the default table keeps beside it the room the rest
// of the process is promised, which leaves none for a table, and the count
// runs without one; a few megabytes more, and it takes those.  Never a
// refusal for a table nobody asked for.
TEST(Limiti, TabellaPerDifettoAccantoAlResto) {
#ifdef PERFT_SOTTO_SANITIZER
  GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space for its shadow memory at start-up, "
                  "so no program of that build starts under a limit of the address space";
#endif
  constexpr rlim_t MB = rlim_t{1} << 20;
  // Depth 7 asks 64 MB by default; the two kings alone count it at once.
  const std::string re_soli = "4k3/8/8/8/8/8/8/4K3 w - - 0 1";
  const rlim_t minimo = SpazioMinimo({"--stats", "-j", "2", "--hash", "0", "7", re_soli});
  ASSERT_NE(minimo, 0u);
  const std::string conteggi = Lancia({"-j", "2", "--hash", "0", "7", re_soli}).uscita;
  ASSERT_NE(conteggi.find("\n\n375049\n"), std::string::npos) << conteggi;
  for (const rlim_t limite : {minimo + MB, minimo + SPAZIO_RISERVATO + 4 * MB}) {
    SCOPED_TRACE(std::to_string(limite / 1024) + " KB, " + std::to_string(minimo / 1024) + " KB without a table");
    const Lanciato e = LanciaConLimite({"--stats", "-j", "2", "7", re_soli}, RLIMIT_AS, limite);
    EXPECT_EQ(e.stato, stati::OK) << e.errori;
    EXPECT_EQ(e.uscita, conteggi);
    EXPECT_TRUE(e.rimasti.empty());
    std::smatch tabella;
    ASSERT_TRUE(std::regex_search(e.errori, tabella, std::regex(", tabella ([0-9]+) MB,"))) << e.errori;
    const rlim_t megabyte = std::stoull(tabella[1].str());
    EXPECT_LE(megabyte * MB, limite > SPAZIO_RISERVATO ? limite - SPAZIO_RISERVATO : 0);
    if (limite > minimo + SPAZIO_RISERVATO) {
      EXPECT_GE(megabyte, 1u) << "a table fits beside the reserve";
    }
    EXPECT_EQ(std::count(e.errori.begin(), e.errori.end(), '\n'), 1) << e.errori;
  }
}

// The word the counting processes share, mapped before they start: under a
// limit of the address space that leaves room for everything but that page,
// its own line.
TEST(Limiti, MemoriaComuneAiProcessi) {
#ifdef PERFT_SOTTO_SANITIZER
  GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space for its shadow memory at start-up, "
                  "so no program of that build starts under a limit of the address space";
#endif
  const std::vector<std::string> conteggio = {"-j", "2", "--hash", "0", "1"};
  const rlim_t minimo = SpazioMinimo(conteggio);
  ASSERT_NE(minimo, 0u);
  AttesoErrore(LanciaConLimite(conteggio, RLIMIT_AS, minimo - static_cast<rlim_t>(sysconf(_SC_PAGESIZE))),
               "perft: impossibile riservare la memoria comune ai processi di conteggio: memoria insufficiente\n");
}

// A limit lowered from outside while the count runs: poll may not watch more
// descriptors than RLIMIT_NOFILE allows, so the wait for the counting
// processes fails, and the count ends with its line, status 2, every process
// ended and reaped.
TEST(Limiti, AttesaDeiProcessiImpossibile) {
#ifdef PERFT_SOTTO_SANITIZER
  GTEST_SKIP() << "UndefinedBehaviorSanitizer's type check opens /proc/self/cmdline and /proc/self/environ, which "
                  "fails under the limit, and it then reports the caught Errore as an object of no valid type";
#endif
  char modello_errori[] = "/tmp/perft_limiti_XXXXXX";
  Avvio avvio;
  avvio.errori = mkstemp(modello_errori);
  const pid_t pid = AvviaPerft({"-j", "3", "--hash", "0", "7"}, avvio);
  close(avvio.errori);
  const std::vector<pid_t> processi = AttendiFigliDi(pid, 3, 30);
  EXPECT_EQ(processi.size(), 3u);
  const rlimit nessuno{0, 0};
  EXPECT_EQ(prlimit(pid, RLIMIT_NOFILE, &nessuno, nullptr), 0);
  EXPECT_EQ(AttendiPerft(pid, 30), stati::ARGOMENTI_ERRATI);
  const std::string errori = Leggi(modello_errori);
  EXPECT_EQ(errori.rfind("perft: errore nell'attesa dei processi di conteggio: ", 0), 0u) << errori;
  EXPECT_EQ(std::count(errori.begin(), errori.end(), '\n'), 1) << errori;
  EXPECT_TRUE(Figli().empty());
  PulisciFigli();
  unlink(modello_errori);
}

TEST(Limiti, DescrittoriPerLePipe) {
  // Seven descriptors: the three standard ones and one process's two pipes;
  // the second process's second pipe fails, after one process has started,
  // and that process is ended and reaped before perft exits.
  AttesoErrore(LanciaConLimite({"-j", "3", "--hash", "0", "5"}, RLIMIT_NOFILE, 7),
               "perft: impossibile creare una pipe: troppi file aperti in questo processo\n");
  // Five: the first process's first pipe, and not its second.
  AttesoErrore(LanciaConLimite({"-j", "2", "--hash", "0", "5"}, RLIMIT_NOFILE, 5),
               "perft: impossibile creare una pipe: troppi file aperti in questo processo\n");
}

// Whether any user may run the program at percorso: every folder above it
// and the file itself open to others.
bool ApertoATutti(std::string percorso) {
  for (; !percorso.empty(); percorso.resize(percorso.rfind('/'))) {
    struct stat s {};
    if (stat(percorso.c_str(), &s) != 0 || (s.st_mode & S_IXOTH) == 0) return false;
  }
  return true;
}

TEST(Limiti, ProcessiDiConteggio) {
#ifdef PERFT_SOTTO_SANITIZER
  GTEST_SKIP() << "LeakSanitizer starts a thread of its own at the program's end, which a limit of one process refuses";
#endif
  // One process for the user, who has that one already: perft's first fork
  // fails.  Root is not held to RLIMIT_NPROC, so as root perft runs as nobody,
  // whose one process it then is.
  const passwd* utente = nullptr;
  if (geteuid() == 0) {
    utente = getpwnam("nobody");
    if (utente == nullptr) GTEST_SKIP() << "the tests run as root and there is no user nobody to run perft as";
    if (!ApertoATutti(PERFT_BIN)) GTEST_SKIP() << "the tests run as root and nobody cannot reach " << PERFT_BIN;
  }
  AttesoErrore(LanciaConLimite({"-j", "2", "--hash", "0", "5"}, RLIMIT_NPROC, 1, utente),
               "perft: impossibile creare un processo di conteggio: risorsa momentaneamente non disponibile\n");
}

// --stats asked for and lost, on a full device or a closed standard error:
// status 1, as for lost counts, and the counts themselves as ever.
TEST(Limiti, StatisticheCheNonSiPossonoScrivere) {
  const std::string conteggi =
      "h2h3 380\nh2h4 420\ng2g3 420\ng2g4 421\nf2f3 380\nf2f4 401\ne2e3 599\ne2e4 600\nd2d3 539\nd2d4 560\n"
      "c2c3 420\nc2c4 441\nb2b3 420\nb2b4 421\na2a3 380\na2a4 420\ng1h3 400\ng1f3 440\nb1c3 440\nb1a3 400\n"
      "\n8902\n";
  for (const char* processi : {"1", "2"}) {
    SCOPED_TRACE(processi);
    for (const bool chiuso : {false, true}) {
      SCOPED_TRACE(chiuso ? "closed" : "/dev/full");
      char modello[] = "/tmp/perft_limiti_XXXXXX";
      Avvio avvio;
      avvio.uscita = mkstemp(modello);
      avvio.errori = chiuso ? -1 : open("/dev/full", O_WRONLY);
      if (chiuso) avvio.chiuso = STDERR_FILENO;
      const pid_t pid = AvviaPerft({"--stats", "-j", processi, "3"}, avvio);
      close(avvio.uscita);
      if (avvio.errori >= 0) close(avvio.errori);
      EXPECT_EQ(AttendiPerft(pid, 30), stati::CONTEGGIO_NON_SCRITTO);
      EXPECT_EQ(Leggi(modello), conteggi);
      EXPECT_TRUE(Figli().empty());
      PulisciFigli();
      unlink(modello);
    }
  }
}

// Started with 0, 1 or 2 closed, perft lets no pipe take its place: the
// counting processes and the other engine get open descriptors (the fixture
// engine ends with status 4 on a closed one, and a pipe on 1 would be its
// output's end), and a closed standard output still ends perft at the first
// count it cannot write, status 1 and its line.
TEST(Limiti, DescrittoriStandardChiusi) {
  const std::string divide =
      "h2h3 20\nh2h4 20\ng2g3 20\ng2g4 20\nf2f3 20\nf2f4 20\ne2e3 20\ne2e4 20\nd2d3 20\nd2d4 20\nc2c3 20\n"
      "c2c4 20\nb2b3 20\nb2b4 20\na2a3 20\na2a4 20\ng1h3 20\ng1f3 20\nb1c3 20\nb1a3 20\n\n400\n";
  const std::string uguali = "uguali: 400 sequenze a profondit\u00e0 2, 20 mosse con lo stesso conteggio\n";
  const std::string difettoso = MOTORE_DIFETTOSO;
  const struct {
    const char* modo;
    std::vector<std::string> argomenti;
    const std::string& uscita;
  } modi[] = {{"conteggio", {"-j", "2", "2"}, divide},
              {"script", {"-j", "2", "--confronta", difettoso, "2"}, uguali},
              {"uci", {"-j", "2", "--confronta-uci", difettoso + " --uci", "2"}, uguali}};
  for (const auto& m : modi) {
    for (const int chiuso : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
      SCOPED_TRACE(std::string(m.modo) + ", closed " + std::to_string(chiuso));
      char modello_uscita[] = "/tmp/perft_limiti_XXXXXX";
      char modello_errori[] = "/tmp/perft_limiti_XXXXXX";
      Avvio avvio;
      avvio.uscita = mkstemp(modello_uscita);
      avvio.errori = mkstemp(modello_errori);
      avvio.chiuso = chiuso;
      const pid_t pid = AvviaPerft(m.argomenti, avvio);
      close(avvio.uscita);
      close(avvio.errori);
      const int stato = AttendiPerft(pid, 30);
      const std::string uscita = Leggi(modello_uscita);
      const std::string errori = Leggi(modello_errori);
      if (chiuso == STDOUT_FILENO) {
        EXPECT_EQ(stato, stati::CONTEGGIO_NON_SCRITTO) << errori;
        EXPECT_EQ(errori, "perft: impossibile scrivere sullo standard output: descrittore non valido\n");
      } else {
        EXPECT_EQ(stato, stati::OK) << errori;
        EXPECT_EQ(m.argomenti.size() == 3 ? uscita : SenzaTempo(uscita), m.uscita);
        if (chiuso == STDIN_FILENO) {
          EXPECT_EQ(errori, "");
        }
      }
      EXPECT_TRUE(Figli().empty());
      PulisciFigli();
      unlink(modello_uscita);
      unlink(modello_errori);
    }
  }
}

}  // namespace
}  // namespace perft::prova
