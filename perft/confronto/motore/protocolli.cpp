// The two protocols of the other engine over its owned process.
#include "perft/confronto/motore/protocolli.h"

#include <cstdint>
#include <string>
#include <vector>

#include "fen/citato.h"
#include "fen/parole.h"
#include "perft/conteggio/errore.h"
#include "perft/confronto/motore/motore.h"

namespace perft {

namespace {

using Attesa = std::optional<std::chrono::milliseconds>;

// How long a UCI engine may take to leave after "quit" before it is killed.
constexpr std::chrono::milliseconds ATTESA_QUIT{1000};

// Puts two ways of driving another engine behind the same pair of calls: Chiedi asks for a divide,
// then Risposta reads it. Script starts a process for each question and takes its output to the
// end; Uci keeps one process and reads up to the total line. Both pass the lines through
// LettoreDivisione, bound their number with Conta and hold the answer to the deadline made here.
// No allowed time gives no deadline, and so a wait without bound.
Scadenza Da(const Attesa& attesa) {
  if (!attesa) return std::nullopt;
  return Orologio::now() + *attesa;
}

// attesa must hold a value. Scaduta gets here only after a deadline has passed, and Da sets one
// only when there is a time.
std::string Secondi(const Attesa& attesa) {
  const double s = static_cast<double>(attesa->count()) / 1000.0;
  // to_string writes six decimals: 1500 ms gives "1.500000", cut to "1.5", and 10000 ms gives
  // "10.000000", cut to "10". The point stops the loop before the zeros of the whole part.
  std::string testo = std::to_string(s);
  while (testo.back() == '0') testo.pop_back();
  if (testo.back() == '.') testo.pop_back();
  return testo;
}

[[noreturn]] void Scaduta(const std::string& nome, const Attesa& attesa) {
  throw Errore("il motore " + nome + " non ha risposto entro " + Secondi(attesa) + " s");
}

// A command split at blanks: the program, then its first arguments.
std::vector<std::string> Argomenti(std::string_view comando) {
  std::vector<std::string> argomenti;
  for (const std::string_view parola : fen::Parole(comando)) argomenti.emplace_back(parola);
  if (argomenti.empty()) throw Errore("il comando del motore è vuoto");
  return argomenti;
}

// One more line of an answer, counted against RIGHE_MASSIME.
void Conta(std::size_t& righe, const std::string& nome) {
  if (++righe > RIGHE_MASSIME)
    throw Errore("il motore " + nome + " ha scritto più di " + std::to_string(RIGHE_MASSIME) +
                 " righe per una posizione");
}

// ---------------------------------------------------------------------------
// A perft script: DEPTH FEN MOVES in, the divide on standard output, then it ends
// ---------------------------------------------------------------------------

class Script : public AltroMotore {
 public:
  Script(std::string_view comando, Attesa attesa)
      : nome_(fen::Citato(comando)), attesa_(attesa), argomenti_(Argomenti(comando)) {}

  void Chiedi(int profondita, const std::string& fen, const std::string& mosse) override {
    // The question goes on a copy, so argomenti_ still holds the bare command for the next one.
    std::vector<std::string> argomenti = argomenti_;
    argomenti.push_back(std::to_string(profondita));
    argomenti.push_back(fen);
    argomenti.push_back(mosse);
    // The previous process is ended before the clock starts, so that its end takes no time from
    // the new answer; starting the new process does count.
    motore_.reset();
    scadenza_ = Da(attesa_);
    motore_ = std::make_unique<Motore>(argomenti, nome_);
    motore_->ChiudiIngresso();
  }

  Divisione Risposta(std::int16_t lato) override {
    // Lines are kept unread until the process has ended well. Read at once, a crash halfway could
    // be reported as a bad line instead of by the way the engine ended.
    std::vector<std::string> righe;
    std::string riga;
    std::size_t contate = 0;
    for (;;) {
      const Motore::Lettura letta = motore_->LeggiRiga(riga, scadenza_);
      if (letta == Motore::Lettura::scaduta) Scaduta(nome_, attesa_);
      if (letta == Motore::Lettura::lunga) Illeggibile(nome_, riga, RigaAttesa(Forma::script));
      if (letta == Motore::Lettura::fine) break;
      Conta(contate, nome_);
      righe.push_back(riga);
    }
    // The same deadline covers the output and the exit: an engine that closes its output but
    // lingers is still held to it.
    const std::string fine = motore_->Attendi(scadenza_);
    // From here a new Chiedi is needed before another Risposta.
    motore_.reset();
    if (!fine.empty()) throw Errore("il motore " + nome_ + " " + fine);
    LettoreDivisione lettore(nome_, lato, Forma::script);
    for (const std::string& letta : righe) lettore.Leggi(letta);
    return lettore.Fine();
  }

  const std::string& Nome() const override { return nome_; }

 private:
  std::string nome_;
  Attesa attesa_;
  std::vector<std::string> argomenti_;
  std::unique_ptr<Motore> motore_;
  Scadenza scadenza_;
};

// ---------------------------------------------------------------------------
// A UCI engine: started once, "go perft N" for each position, "quit" at the end
// ---------------------------------------------------------------------------

class Uci : public AltroMotore {
 public:
  Uci(std::string_view programma, Attesa attesa)
      : nome_(fen::Citato(programma)), attesa_(attesa), motore_(Argomenti(programma), nome_) {
    // If the handshake throws, ~Uci does not run; motore_, already built, ends the process in its
    // own destructor.
    motore_.Scrivi("uci");
    AttendiRiga("uciok");
    motore_.Scrivi("isready");
    AttendiRiga("readyok");
  }

  ~Uci() override {
    // An Errore leaving a destructor would terminate the program. How the engine ended is of no
    // interest here, so Attendi's text is dropped.
    try {
      motore_.Scrivi("quit");
      motore_.ChiudiIngresso();
      motore_.Attendi(Orologio::now() + ATTESA_QUIT);
    } catch (const Errore&) {
      // Already gone: the process's own end reaps it.
    }
  }
  Uci(const Uci&) = delete;
  Uci& operator=(const Uci&) = delete;

  void Chiedi(int profondita, const std::string& fen, const std::string& mosse) override {
    motore_.Scrivi("position fen " + fen + (mosse.empty() ? "" : " moves " + mosse));
    motore_.Scrivi("go perft " + std::to_string(profondita));
    scadenza_ = Da(attesa_);
  }

  // Its lines up to "Nodes searched: N".
  Divisione Risposta(std::int16_t lato) override {
    LettoreDivisione lettore(nome_, lato, Forma::uci);
    std::string riga;
    std::size_t contate = 0;
    // Leggi throws when the output ends, so the loop is left only at the total or by an error.
    // Info and empty lines count towards the limit too.
    do {
      Leggi(riga, RigaAttesa(Forma::uci));
      Conta(contate, nome_);
    } while (!lettore.Leggi(riga));
    return lettore.Fine();
  }

  const std::string& Nome() const override { return nome_; }

 private:
  // The next line; atteso says what a line too long for the protocol was
  // expected to be.
  void Leggi(std::string& riga, std::string_view atteso) {
    const Motore::Lettura letta = motore_.LeggiRiga(riga, scadenza_);
    if (letta == Motore::Lettura::scaduta) Scaduta(nome_, attesa_);
    if (letta == Motore::Lettura::lunga) Illeggibile(nome_, riga, atteso);
    if (letta == Motore::Lettura::fine) {
      // The output has ended too early, so the process gets a short time to show its status.
      // Status 0 comes back as an empty text, which needs words of its own.
      std::string fine = motore_.Attendi(Orologio::now() + ATTESA_QUIT);
      if (fine.empty()) fine = "è terminato prima di rispondere";
      throw Errore("il motore " + nome_ + " " + fine);
    }
  }

  void AttendiRiga(std::string_view attesa) {
    scadenza_ = Da(attesa_);
    std::string riga;
    std::size_t contate = 0;
    std::string atteso = "'";
    atteso += attesa;
    atteso += '\'';
    // Other lines, such as the "id" and "option" ones that follow "uci", are read and dropped, but
    // counted. The whole line must match, not just its start.
    do {
      Leggi(riga, atteso);
      Conta(contate, nome_);
    } while (riga != attesa);
  }

  // Must stay declared before motore_, whose construction uses it.
  std::string nome_;
  Attesa attesa_;
  Motore motore_;
  // Set by AttendiRiga and by Chiedi, obeyed by Leggi: one deadline spans all the lines of an
  // answer, and is not renewed by each.
  Scadenza scadenza_;
};

}  // namespace

// Starts no process: an empty command is refused here, but one that cannot be run shows only at
// the first Chiedi.
std::unique_ptr<AltroMotore> MotoreScript(std::string_view comando, Attesa attesa) {
  return std::make_unique<Script>(comando, attesa);
}

// Returns with the engine running and past "readyok", so a failed start or handshake throws from
// here.
std::unique_ptr<AltroMotore> MotoreUci(std::string_view programma, Attesa attesa) {
  return std::make_unique<Uci>(programma, attesa);
}

}  // namespace perft
