// The UCI dialogue of perft --uci.
#include "perft/uci/uci.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "fen/citato.h"
#include "fen/fen.h"
#include "fen/parole.h"
#include "gendebug/posizione_fen.h"
#include "perft/conteggio/errore.h"
#include "perft/conteggio/legalita.h"
#include "perft/conteggio/numeri.h"
#include "perft/conteggio/tabella.h"

namespace perft {

namespace {

// Each input line is split into words and handed to one Dialogo object, which finds the command
// among them and answers on the output stream. Options and position are only remembered as they
// come in; loading the position, playing its moves and counting all wait for "go perft", so the
// last values set before it are the ones used. Bad input is answered with an "info string" and the
// dialogue goes on, while a failed write ends it by an exception that DialogoUci turns into its
// return value.
constexpr std::string_view AUTORE = "gli sviluppatori di gendebug";

// Every command UCI gives an engine; the ones a count needs nothing from
// are taken and do nothing.
constexpr std::array<std::string_view, 11> COMANDI = {"uci",      "debug", "isready", "setoption", "register", "ucinewgame",
                                                      "position", "go",    "stop",    "ponderhit", "quit"};

using Parole = std::vector<std::string_view>;

// An empty range gives an empty string. The result owns its text, so it can outlive the input line
// that the words are views of.
std::string Unisci(Parole::const_iterator da, Parole::const_iterator a) {
  std::string testo;
  for (; da != a; ++da) {
    if (!testo.empty()) testo += ' ';
    testo += *da;
  }
  return testo;
}

// Option names are matched without regard to case, as GUIs send them.
bool Uguale(std::string_view a, std::string_view b) {
  // Sizes are compared first because std::equal would otherwise read past a shorter b. The casts
  // are needed because std::tolower is undefined for a negative char.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// A write to uscita that failed, with its errno.
struct UscitaPersa {
  // Not derived from std::runtime_error, so the handler in Vai lets it through to DialogoUci
  // instead of trying to report it on the broken stream.
  int errore;
};

class Dialogo {
 public:
  Dialogo(std::ostream& uscita, const DatiUci& dati, const ContaPerUci& conta)
      : uscita_(uscita), dati_(dati), conta_(conta), scelta_(dati.scelta) {}

  // One line of input; false after "quit".
  bool Esegui(const Parole& parole) {
    // Words before the first known command are skipped: "foo go perft 3" reports foo and then
    // counts at depth 3.
    const auto comando = std::find_if(parole.begin(), parole.end(), [](std::string_view p) {
      return std::find(COMANDI.begin(), COMANDI.end(), p) != COMANDI.end();
    });
    // A blank line has begin equal to end, so it gets no message.
    if (comando != parole.begin())
      Scrivi("info string comando sconosciuto " + fen::Citato(Unisci(parole.begin(), comando)) + ", ignorato");
    if (comando == parole.end()) return true;
    const Parole resto(comando + 1, parole.end());
    if (*comando == "uci") {
      Presentati();
    } else if (*comando == "isready") {
      Scrivi("readyok");
    } else if (*comando == "setoption") {
      Imposta(resto);
    } else if (*comando == "position") {
      Posizione(resto);
    } else if (*comando == "go") {
      // The count runs inside this call, so a "stop" sent meanwhile is read only once the count
      // has ended.
      Vai(resto);
    } else if (*comando == "quit") {
      return false;
    }
    return true;
  }

  void Scrivi(const std::string& riga) {
    // Flushed line by line, so that a program reading through a pipe gets each answer at once.
    uscita_ << riga << '\n' << std::flush;
    if (!uscita_) throw UscitaPersa{errno};
  }

 private:
  void Presentati() {
    Scrivi("id name " + dati_.nome);
    Scrivi("id author " + std::string(AUTORE));
    // Read from dati_, not scelta_: a later "uci" still shows the starting default, whatever
    // setoption has changed.
    Scrivi("option name Hash type spin default " +
           std::to_string(dati_.scelta.megabyte.value_or(dati_.megabyte_per_difetto)) + " min 0 max " +
           std::to_string(MEGABYTE_MASSIMI));
    Scrivi("option name Threads type spin default " +
           std::to_string(dati_.scelta.processi.value_or(dati_.processi_per_difetto)) + " min 1 max " +
           std::to_string(dati_.processi_massimi));
    Scrivi("uciok");
  }

  // setoption name NAME [value VALUE]
  void Imposta(const Parole& parole) {
    const auto valore = std::find(parole.begin(), parole.end(), "value");
    // With "name" in first place, valore is at least one word further on, so the range is valid.
    // "name Hash value 64" gives nome "Hash" and testo "64".
    const std::string nome = parole.empty() || parole[0] != "name" ? "" : Unisci(parole.begin() + 1, valore);
    const std::string testo = valore == parole.end() ? "" : Unisci(valore + 1, parole.end());
    try {
      if (Uguale(nome, "Hash")) {
        // When the number is refused by an exception, the assignment does not happen and the
        // previous choice stays.
        scelta_.megabyte = LeggiNumero(testo, "valore di Hash", 0, MEGABYTE_MASSIMI);
      } else if (Uguale(nome, "Threads")) {
        scelta_.processi = static_cast<int>(LeggiNumero(testo, "valore di Threads", 1, static_cast<std::uint64_t>(dati_.processi_massimi)));
      } else {
        Scrivi("info string opzione sconosciuta " + fen::Citato(nome) + ": ci sono soltanto Hash e Threads");
      }
    } catch (const Errore& e) {
      Scrivi(std::string("info string ") + e.what());
    }
  }

  // position startpos|fen FEN [moves MOVES]: kept as written, and loaded by
  // each go perft, whose answer tells what is wrong with it.
  void Posizione(const Parole& parole) {
    // Cleared first, so that neither an old error nor old moves carry over to the new position.
    errore_.clear();
    mosse_.clear();
    const auto mosse = std::find(parole.begin(), parole.end(), "moves");
    // Without "moves", mosse is the end, so this holds only when "startpos" stands alone or is
    // directly followed by "moves"; "startpos foo" is refused.
    if (!parole.empty() && parole[0] == "startpos" && mosse == parole.begin() + 1) {
      fen_ = fen::INIZIALE;
    } else if (!parole.empty() && parole[0] == "fen") {
      fen_ = Unisci(parole.begin() + 1, mosse);
    } else {
      // fen_ keeps the earlier position here, but a non-empty errore_ stops Vai before it is
      // loaded.
      errore_ = "position " + fen::Citato(Unisci(parole.begin(), parole.end())) +
                " non valida: attesi 'startpos' o 'fen FEN', e poi 'moves MOSSE' se ci sono mosse";
      return;
    }
    if (mosse != parole.end()) mosse_ = Unisci(mosse + 1, parole.end());
  }

  // go perft N: a "MOVE: COUNT" line per move, an empty line, "Nodes
  // searched: N" and an empty line, as Stockfish writes them.
  void Vai(const Parole& parole) {
    const auto perft = std::find(parole.begin(), parole.end(), "perft");
    if (perft == parole.end()) {
      Scrivi("info string " + fen::Citato("go " + Unisci(parole.begin(), parole.end())) +
             " ignorato: perft conta soltanto, con go perft N");
      return;
    }
    std::uint64_t totale = 0;
    try {
      if (perft + 1 == parole.end()) throw Errore("manca la profondità di go perft");
      const int profondita = LeggiProfondita(*(perft + 1));
      if (!errore_.empty()) throw Errore(errore_);
      std::int16_t lato = gendebug::CaricaFen(fen_);
      ControllaReFermo(lato);
      // The side to move can change with the moves played, so the count must take the value
      // returned here.
      lato = GiocaMosse(mosse_, lato, Regole::legali);
      // At depth 0 the position itself is the one node; conta_ takes only 1 or more.
      if (profondita == 0) {
        totale = 1;
      } else {
        // The callbacks hold references to locals of this call, so conta_ must be done with them
        // when it returns. At depth 1 from the initial position they write 20 lines of count 1,
        // and totale reaches 20.
        conta_(
            profondita, lato, scelta_,
            [&](const Ramo& ramo) {
              Scrivi(ramo.mossa + ": " + std::to_string(ramo.conteggio));
              totale += ramo.conteggio;
            },
            [&](const std::string& avviso) { Scrivi("info string " + avviso); });
      }
    } catch (const std::runtime_error& e) {  // Errore, or the FEN's or a move's from fen/
      Scrivi(std::string("info string ") + e.what());
      // Some moves may already have been added before the failure; a partial sum must not pass for
      // a result.
      totale = 0;
    }
    // Written after a failure too, so a reader waiting for the "Nodes searched" line is not left
    // hanging.
    Scrivi("");
    Scrivi("Nodes searched: " + std::to_string(totale));
    Scrivi("");
  }

  // The three references are not owned: stream, data and counting function must outlive the
  // dialogue.
  std::ostream& uscita_;
  const DatiUci& dati_;
  const ContaPerUci& conta_;
  // A copy, so setoption leaves the command line's values in dati_ untouched.
  Scelta scelta_;
  std::string fen_{fen::INIZIALE};
  std::string mosse_;
  std::string errore_;  // what is wrong with the position, when its words are
};

}  // namespace

int DialogoUci(std::istream& ingresso, std::ostream& uscita, const DatiUci& dati, const ContaPerUci& conta) {
  Dialogo dialogo(uscita, dati, conta);
  try {
    for (std::string riga; std::getline(ingresso, riga);)
      if (!dialogo.Esegui(fen::Parole(riga))) break;
  } catch (const UscitaPersa& e) {
    return e.errore;
  }
  return 0;
}

}  // namespace perft
