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

// What a line of each protocol's answer is, for one that is not.
constexpr std::string_view RIGA_DELLO_SCRIPT = "'MOSSA CONTEGGIO', o una riga vuota e il totale";
constexpr std::string_view RIGA_UCI = "'MOSSA: CONTEGGIO' o 'Nodes searched: N'";

// How long a UCI engine may take to leave after "quit" before it is killed.
constexpr std::chrono::milliseconds ATTESA_QUIT{1000};

Scadenza Da(const Attesa& attesa) {
  if (!attesa) return std::nullopt;
  return Orologio::now() + *attesa;
}

std::string Secondi(const Attesa& attesa) {
  const double s = static_cast<double>(attesa->count()) / 1000.0;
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
    std::vector<std::string> argomenti = argomenti_;
    argomenti.push_back(std::to_string(profondita));
    argomenti.push_back(fen);
    argomenti.push_back(mosse);
    motore_.reset();
    scadenza_ = Da(attesa_);
    motore_ = std::make_unique<Motore>(argomenti, nome_);
    motore_->ChiudiIngresso();
  }

  Divisione Risposta(std::int16_t lato) override {
    std::vector<std::string> righe;
    std::string riga;
    std::size_t contate = 0;
    for (;;) {
      const Motore::Lettura letta = motore_->LeggiRiga(riga, scadenza_);
      if (letta == Motore::Lettura::scaduta) Scaduta(nome_, attesa_);
      if (letta == Motore::Lettura::lunga) Illeggibile(nome_, riga, RIGA_DELLO_SCRIPT);
      if (letta == Motore::Lettura::fine) break;
      Conta(contate, nome_);
      righe.push_back(riga);
    }
    const std::string fine = motore_->Attendi(scadenza_);
    motore_.reset();
    if (!fine.empty()) throw Errore("il motore " + nome_ + " " + fine);
    return Leggi(righe, lato);
  }

  const std::string& Nome() const override { return nome_; }

 private:
  // The lines of moves, an empty line, the total; nothing after it but
  // empty lines.
  Divisione Leggi(const std::vector<std::string>& righe, std::int16_t lato) const {
    if (righe.empty()) throw Errore("il motore " + nome_ + " non ha scritto niente");
    LettoreDivisione lettore(nome_, lato);
    std::size_t i = 0;
    std::string_view mossa;
    std::uint64_t conteggio = 0;
    for (; i < righe.size() && !righe[i].empty(); ++i) {
      if (!LeggiRigaMossa(righe[i], mossa, conteggio))
        lettore.Illeggibile(righe[i], RIGA_DELLO_SCRIPT);
      lettore.Aggiungi(righe[i], mossa, conteggio);
    }
    while (i < righe.size() && righe[i].empty()) ++i;
    if (i == righe.size()) throw Errore("il motore " + nome_ + " non ha scritto il totale");
    std::uint64_t totale = 0;
    if (!LeggiConteggio(righe[i], totale)) lettore.Illeggibile(righe[i], "il totale");
    lettore.Totale(righe[i], totale);
    for (++i; i < righe.size(); ++i)
      if (!righe[i].empty()) lettore.Illeggibile(righe[i], "nient'altro dopo il totale");
    return lettore.Letta();
  }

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
    motore_.Scrivi("uci");
    AttendiRiga("uciok");
    motore_.Scrivi("isready");
    AttendiRiga("readyok");
  }

  ~Uci() override {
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

  // Its "MOVE: COUNT" lines up to "Nodes searched: N"; info lines and empty
  // ones are passed over.
  Divisione Risposta(std::int16_t lato) override {
    LettoreDivisione lettore(nome_, lato);
    std::string riga;
    std::size_t contate = 0;
    constexpr std::string_view NODI = "Nodes searched:";
    for (;;) {
      Leggi(riga, RIGA_UCI);
      Conta(contate, nome_);
      std::string_view mossa;
      std::uint64_t conteggio = 0;
      if (riga.empty() || riga.rfind("info", 0) == 0) continue;
      if (riga.rfind(NODI, 0) == 0) {
        std::string_view resto = std::string_view(riga).substr(NODI.size());
        while (!resto.empty() && resto.front() == ' ') resto.remove_prefix(1);
        if (!LeggiConteggio(resto, conteggio)) lettore.Illeggibile(riga, "'Nodes searched: N'");
        lettore.Totale(riga, conteggio);
        return lettore.Letta();
      }
      if (!LeggiRigaMossa(riga, mossa, conteggio))
        lettore.Illeggibile(riga, RIGA_UCI);
      lettore.Aggiungi(riga, mossa, conteggio);
    }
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
    do {
      Leggi(riga, atteso);
      Conta(contate, nome_);
    } while (riga != attesa);
  }

  std::string nome_;
  Attesa attesa_;
  Motore motore_;
  Scadenza scadenza_;
};

}  // namespace

std::unique_ptr<AltroMotore> MotoreScript(std::string_view comando, Attesa attesa) {
  return std::make_unique<Script>(comando, attesa);
}

std::unique_ptr<AltroMotore> MotoreUci(std::string_view programma, Attesa attesa) {
  return std::make_unique<Uci>(programma, attesa);
}

}  // namespace perft
