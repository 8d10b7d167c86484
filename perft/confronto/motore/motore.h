// Another engine's process, owned: started without a shell, talked to through
// two pipes (its standard input and output), and ended and reaped on every
// way out of its owner with whatever it has started: it runs in a process
// group of its own, led by a watcher that perft forks first and that ends the
// whole group at perft's death (its parent-death signal), so that not even a
// kill -9 of perft leaves the engine or a process of its running.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "perft/processi/processo.h"

namespace perft {

using Orologio = std::chrono::steady_clock;
// The moment an answer must have come by; none for no bound.
using Scadenza = std::optional<Orologio::time_point>;

class Motore {
 public:
  // Runs argomenti[0] (looked up in PATH when it has no '/') with the rest as
  // its arguments; nome is how the messages call it.  Its standard error is
  // perft's.  Throws Errore when it cannot be started.
  Motore(const std::vector<std::string>& argomenti, std::string nome);
  // Its group is killed, the engine and the watcher reaped, and its pipes
  // close (the members' own destructors).
  ~Motore() = default;
  Motore(const Motore&) = delete;
  Motore& operator=(const Motore&) = delete;

  const std::string& Nome() const { return nome_; }

  // One line, '\n' added, on its standard input.  Throws Errore when it no
  // longer reads it, with how it ended if it has.
  void Scrivi(std::string_view riga);
  // Its standard input reaches its end.
  void ChiudiIngresso();

  enum class Lettura { riga, fine, scaduta, lunga };
  // The next line of its output, without '\n' or a CR before it; fine when
  // it has closed its output, or when its process has ended and what it
  // wrote has been read (a process it started may hold the pipe for good);
  // scaduta when scadenza came first, looked at before every read; lunga,
  // with riga holding what there is of it, for a line past RIGA_MASSIMA.
  Lettura LeggiRiga(std::string& riga, const Scadenza& scadenza);

  // Waits for it to end, until scadenza; kills it at scadenza.  Either way
  // the rest of its group is killed.  Returns how it ended in Italian, as
  // Descrivi tells it ("è uscito con lo stato 3", "è stato fermato dal
  // segnale SIGSEGV"), empty for status 0.
  std::string Attendi(const Scadenza& scadenza);

  // Longer than any line of either protocol's answers.
  static constexpr std::size_t RIGA_MASSIMA = 4096;

 private:
  std::string nome_;
  descrittori::Descrittore ingresso_;  // its standard input, our end
  descrittori::Descrittore uscita_;    // its standard output, our end
  Processo guardiano_;    // leads the engine's group and ends it at perft's death
  Processo processo_;
  descrittori::Descrittore fine_;       // its pidfd, readable once it has ended
  std::string letti_;      // bytes read past the last line handed out
  std::size_t cercati_ = 0;  // of letti_, those already searched for '\n'

  // Waits for its end until scadenza: true when it has ended.
  bool Finito(const Scadenza& scadenza);
  // What it wrote before it ended, to the end of the pipe or to what a
  // process of its writes later: none of that is waited for.
  void LeggiIlResto();
};

}  // namespace perft
