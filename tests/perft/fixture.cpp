/*
 * Runs perft for the tests in two ways: by calling the counting functions on the position model,
 * or by running the whole program and collecting its status and two output streams. Counting first
 * loads a FEN and plays any given moves, so each count starts from a freshly loaded model. The
 * program runs either in this process, on string streams, or as a child writing to temporary
 * files. The remaining helpers cut the collected text into lines or drop its closing times.
 */
#include "tests/perft/fixture.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <string_view>
#include <thread>

#include <gtest/gtest.h>

#include "fen/fen.h"
#include "gendebug/posizione_fen.h"
#include "perft/conteggio/errore.h"
#include "perft/programma.h"
#include "stati/stati.h"

extern char** environ;

namespace perft::prova {

namespace {

std::int16_t Prepara(const std::string& fen, const std::string& mosse, Regole regole) {
  const std::int16_t lato = gendebug::CaricaFen(fen);
  // The side returned here, after the moves, is the one the count must start with; the FEN's own
  // side only starts the replay.
  return GiocaMosse(mosse, lato, regole);
}

std::string Leggi(const char* percorso) {
  std::ifstream f(percorso, std::ios::binary);
  std::ostringstream testo;
  // An empty file makes this insertion set failbit, but str() still gives "".
  testo << f.rdbuf();
  return testo.str();
}

}  // namespace

std::uint64_t Perft(const std::string& fen, int profondita, Regole regole, const std::string& mosse) {
  try {
    const std::int16_t lato = Prepara(fen, mosse, regole);
    return Conta(profondita, lato, regole);
  } catch (const std::runtime_error& e) {  // Errore or fen::Errore
    // ADD_FAILURE does not stop the test, so the caller goes on with the 0 returned below.
    ADD_FAILURE() << fen << " / " << mosse << ": " << e.what();
    return 0;
  }
}

std::vector<Ramo> Divisione(const std::string& fen, int profondita, const std::string& mosse) {
  try {
    const std::int16_t lato = Prepara(fen, mosse, Regole::legali);
    return Dividi(profondita, lato, Regole::legali);
  } catch (const std::runtime_error& e) {  // Errore or fen::Errore
    ADD_FAILURE() << fen << " / " << mosse << ": " << e.what();
    return {};
  }
}

Esito Esegui(const std::vector<std::string>& argomenti) {
  const std::vector<std::string_view> viste(argomenti.begin(), argomenti.end());
  std::ostringstream uscita;
  std::ostringstream errori;
  // The qualifier is needed: a plain Esegui would find this wrapper's own namespace first.
  const int stato = perft::Esegui(viste, uscita, errori);
  return {stato, uscita.str(), errori.str()};
}

Esito Lancia(const std::vector<std::string>& argomenti) {
  // Files rather than pipes: the child can write any amount without blocking while the parent only
  // polls for its end.
  char modello_uscita[] = "/tmp/perft_uscita_XXXXXX";
  char modello_errori[] = "/tmp/perft_errori_XXXXXX";
  const int fd_uscita = mkstemp(modello_uscita);
  const int fd_errori = mkstemp(modello_errori);
  if (fd_uscita < 0 || fd_errori < 0) {
    ADD_FAILURE() << "mkstemp failed";
    return {-1, "", ""};
  }
  std::vector<std::string> parole = {PERFT_BIN};
  parole.insert(parole.end(), argomenti.begin(), argomenti.end());
  std::vector<char*> argv;
  // These pointers go into the strings of parole, which must not grow or change from here on.
  for (std::string& p : parole) argv.push_back(p.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t azioni;
  posix_spawn_file_actions_init(&azioni);
  posix_spawn_file_actions_addopen(&azioni, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&azioni, fd_uscita, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&azioni, fd_errori, STDERR_FILENO);
  pid_t pid = 0;
  // posix_spawn returns the error number itself, and argv[0] is used as a path, without a PATH
  // search.
  const int errore = posix_spawn(&pid, argv[0], &azioni, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&azioni);
  close(fd_uscita);
  close(fd_errori);
  Esito esito{-1, "", ""};
  if (errore != 0) {
    ADD_FAILURE() << "cannot start " << PERFT_BIN;
  } else {
    // A perft that hangs fails its test instead of holding the whole run.
    const auto limite = std::chrono::steady_clock::now() + ATTESA_MASSIMA;
    int stato = 0;
    bool fermato = false;
    // With WNOHANG, 0 means the child is still running.
    while (waitpid(pid, &stato, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > limite) {
        kill(pid, SIGKILL);
        // This blocking wait reaps the killed child, so no zombie is left.
        waitpid(pid, &stato, 0);
        fermato = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    esito.stato = WIFEXITED(stato) ? WEXITSTATUS(stato) : stati::PerSegnale(WTERMSIG(stato));
    // Replaces the SIGKILL status, so a timeout reads as -1.
    if (fermato) esito.stato = -1;
    esito.uscita = Leggi(modello_uscita);
    esito.errori = Leggi(modello_errori);
  }
  unlink(modello_uscita);
  unlink(modello_errori);
  return esito;
}

std::vector<std::string> Righe(const std::string& testo) {
  std::vector<std::string> righe;
  std::istringstream in(testo);
  for (std::string r; std::getline(in, r);) righe.push_back(r);
  return righe;
}

std::string Riga(const std::string& testo, const std::string& inizio) {
  // rfind from position 0 can match only at the line's start.
  for (const std::string& r : Righe(testo))
    if (r.rfind(inizio, 0) == 0) return r;
  return "";
}

std::string SenzaTempo(const std::string& uscita) {
  static const std::regex tempo("tempo: qui [0-9]+\\.[0-9]{2} s, nell'altro [0-9]+\\.[0-9]{2} s\n$");
  std::smatch trovato;
  if (!std::regex_search(uscita, trovato, tempo)) return uscita;
  const auto inizio = static_cast<std::size_t>(trovato.position(0));
  // The pattern is not anchored on the left, so a match starting mid-line leaves the text whole.
  // In "x\ntempo: ...\n" the match starts at 2, after a newline, and "x\n" is returned.
  if (inizio != 0 && uscita[inizio - 1] != '\n') return uscita;
  return uscita.substr(0, inizio);
}

}  // namespace perft::prova
