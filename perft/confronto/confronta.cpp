// The comparison's walk and its report.
#include "perft/confronto/confronta.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "fen/fen.h"
#include "fen/mosse.h"
#include "fen/parole.h"
#include "gendebug/posizione_fen.h"
#include "perft/confronto/casuali.h"
#include "perft/confronto/confronta_posizione.h"
#include "perft/confronto/ragioni.h"
#include "perft/confronto/storia.h"

namespace perft {

namespace {

std::string Unisci(const std::vector<std::string>& mosse) {
  std::string testo;
  for (const std::string& m : mosse) {
    if (!testo.empty()) testo += ' ';
    testo += m;
  }
  return testo;
}

// The pointer goes into rami itself, so it holds only while that vector lives unchanged; null when
// the move is not listed.
const Ramo* Trova(const std::vector<Ramo>& rami, const std::string& mossa) {
  const auto i = std::find_if(rami.begin(), rami.end(), [&](const Ramo& r) { return r.mossa == mossa; });
  return i == rami.end() ? nullptr : &*i;
}

std::uint64_t Somma(const std::vector<Ramo>& rami) {
  std::uint64_t n = 0;
  for (const Ramo& r : rami) n += r.conteggio;
  return n;
}

// The moves of `questi` that `quelli` does not list, each with its reason.
template <typename Ragione>
std::string Soltanto(const std::vector<Ramo>& questi, const std::vector<Ramo>& quelli, std::int16_t lato,
                     Ragione ragione) {
  // Riporta calls this twice with the lists swapped, each time with the function that explains
  // that direction.
  std::string testo;
  for (const Ramo& r : questi) {
    if (Trova(quelli, r.mossa) != nullptr) continue;
    if (!testo.empty()) testo += ", ";
    testo += r.mossa + " (" + ragione(fen::LeggiMossa(r.mossa), lato) + ")";
  }
  return testo.empty() ? "nessuna" : testo;
}

// The position the walk stopped at, as the model holds it: its FEN, the
// moves that led there, what each list has alone, and how to open it.
void Riporta(const Confronto& c, const Raggiunta& r, const Storia& storia, const std::vector<std::string>& percorso,
             const std::vector<Ramo>& nostri, const std::vector<Ramo>& loro, std::ostream& uscita) {
  // Read from the model, so the model must still hold the position Raggiungi reached; c.nostra
  // leaves it as it found it.
  const std::string fen = gendebug::ScriviFen(r.lato, r.semimosse, r.mossa);
  uscita << "posizione: " << fen << '\n'
         << "mosse:" << (percorso.empty() ? "" : " ") << Unisci(percorso) << '\n'
         << "solo qui: " << Soltanto(nostri, loro, r.lato, Genere) << '\n'
         << "solo nell'altro: "
         << Soltanto(loro, nostri, r.lato,
                     [&](const fen::MossaScritta& m, std::int16_t lato) { return PercheNo(m, lato, storia); })
         << '\n'
         << "gendebug --fen '" << fen << "'\n";
  // The slash is added only to a base that lacks one; an empty base stays empty and gives a
  // relative address.
  std::string base = c.pagina;
  if (!base.empty() && base.back() != '/') base += '/';
  uscita << base << "index.html#programma=gendebug&fen=" << PerIndirizzo(fen) << '\n';
}

// The two lists are the same moves with the same counts.
bool Uguali(const std::vector<Ramo>& nostri, const std::vector<Ramo>& loro) {
  // The order of the moves does not matter. The search starts from our moves only, so the test on
  // the sizes is what catches an extra move of theirs.
  return nostri.size() == loro.size() && std::all_of(nostri.begin(), nostri.end(), [&](const Ramo& n) {
           const Ramo* l = Trova(loro, n.mossa);
           return l != nullptr && l->conteggio == n.conteggio;
         });
}

// The other engine's answer, with the note on its way of writing castlings
// said once in the whole run.
Divisione Leggi(AltroMotore& altro, std::int16_t lato, bool& detto_re_prende_torre, std::ostream& uscita) {
  // The flag belongs to Confronta or ConfrontaCasuali and comes by reference, so it outlasts the
  // single answer and the single walk.
  Divisione loro = altro.Risposta(lato);
  if (loro.re_prende_torre && !detto_re_prende_torre) {
    uscita << "l'altro motore scrive l'arrocco come il re che prende la propria torre (e1h1): letto come "
              "l'arrocco (e1g1)\n";
    detto_re_prende_torre = true;
  }
  return loro;
}

// The walk from fen after mosse, all of them given: the walk's own moves
// come after them.
int Cammina(const Confronto& c, int profondita, const std::string& fen, std::vector<std::string> mosse,
            bool& detto_re_prende_torre, std::ostream& uscita) {
  // Marks where the given moves end: with 3 given and 2 walked, percorso holds mosse[3] and
  // mosse[4].
  const std::size_t date = mosse.size();
  std::uint64_t atteso_altro = 0;  // the other's count of the move played to get here
  // The loop has no condition of its own: it ends by a return, at d == 1 at the latest, which is
  // why profondita must be 1 or more.
  for (int d = profondita;; --d) {
    // Each level is replayed from fen with the longer list of moves, which also brings the side to
    // move and the FEN counters up to date.
    const Raggiunta r = Raggiungi(fen, mosse);
    // The other counts while we do.
    c.altro.Chiedi(d, fen, Unisci(mosse));
    const std::vector<Ramo> nostri = c.nostra(d, r.lato);
    const Divisione loro = Leggi(c.altro, r.lato, detto_re_prende_torre, uscita);
    const std::vector<std::string> percorso(mosse.begin() + static_cast<std::ptrdiff_t>(date), mosse.end());
    const bool stesse_mosse =
        nostri.size() == loro.rami.size() &&
        std::all_of(nostri.begin(), nostri.end(), [&](const Ramo& n) { return Trova(loro.rami, n.mossa) != nullptr; });

    // The move to go down: of those whose counts differ, the one whose
    // smaller count is least, ties in our generator's order.
    const Ramo* scelto = nullptr;
    std::uint64_t minimo = 0;
    // Counts are compared only when both lists hold the same moves, so Trova cannot give null
    // below and scelto stays null when the lists differ.
    if (stesse_mosse) {
      for (const Ramo& n : nostri) {
        const std::uint64_t l = Trova(loro.rami, n.mossa)->conteggio;
        if (l == n.conteggio) continue;
        // With 20 here against 25 there for one move, and 8 against 3 for another, the smaller
        // counts are 20 and 3: the second move is taken, the smaller tree to search.
        const std::uint64_t piu_piccolo = std::min(l, n.conteggio);
        if (scelto == nullptr || piu_piccolo < minimo) {
          scelto = &n;
          minimo = piu_piccolo;
        }
      }
    }
    // Only the first level gives the verdict on the whole count; deeper levels are reached only
    // after a difference.
    if (d == profondita) {
      if (stesse_mosse && scelto == nullptr) {
        uscita << "uguali: " << Somma(nostri) << " sequenze a profondità " << d << ", " << nostri.size()
               << (nostri.size() == 1 ? " mossa" : " mosse") << " con lo stesso conteggio\n";
        return stati::OK;
      }
      uscita << "diversi a profondità " << d << ": qui " << Somma(nostri) << ", nell'altro " << loro.totale << '\n';
    } else if (stesse_mosse && scelto == nullptr) {
      // The walk came down here because the counts of the last move differed, yet below it both
      // lists agree. If the other gave 41 for the move against our 40, and its replies now add up
      // to 40, it has given two numbers for one position.
      uscita << "l'altro motore si contraddice: per " << percorso.back() << " contava " << atteso_altro
             << " a profondità " << d + 1 << ", ma qui le sue mosse sommano " << loro.totale << '\n';
      Riporta(c, r, Ricostruisci(fen, mosse), percorso, nostri, loro.rami, uscita);
      return stati::CONTEGGI_DIVERSI;
    }
    if (!stesse_mosse || d == 1) {
      // Set here only when the moves are the same and d is 1: the difference is then in the count
      // of a single move, and no level is left below it.
      if (scelto != nullptr)
        uscita << "a profondità 1 l'altro motore conta " << Trova(loro.rami, scelto->mossa)->conteggio
               << " sequenze per " << scelto->mossa << ", una mossa sola\n";
      Riporta(c, r, Ricostruisci(fen, mosse), percorso, nostri, loro.rami, uscita);
      return stati::CONTEGGI_DIVERSI;
    }
    // scelto cannot be null here, since the same moves with the same counts have returned above.
    // It points into nostri, which lasts until the end of this turn, and push_back stores a copy
    // of the move.
    atteso_altro = Trova(loro.rami, scelto->mossa)->conteggio;
    uscita << "profondità " << d << ": " << scelto->mossa << " qui " << scelto->conteggio << ", nell'altro "
           << atteso_altro << '\n'
           << std::flush;
    mosse.push_back(scelto->mossa);
  }
}

}  // namespace

int Confronta(const Confronto& c, int profondita, std::string_view fen_dato, std::string_view mosse_date,
              std::ostream& uscita) {
  // An empty fen_dato stands for the starting position.
  const std::string fen(fen_dato.empty() ? fen::INIZIALE : fen_dato);
  std::vector<std::string> mosse;
  for (const std::string_view m : fen::Parole(mosse_date)) mosse.emplace_back(m);
  bool detto_re_prende_torre = false;
  return Cammina(c, profondita, fen, mosse, detto_re_prende_torre, uscita);
}

int ConfrontaCasuali(const Confronto& c, const Casuali& casuali, int profondita, std::ostream& uscita) {
  const std::string fen(fen::INIZIALE);
  uscita << "seme " << casuali.seme << ": " << casuali.quante << " posizioni casuali a profondità " << profondita
         << '\n'
         << std::flush;
  bool detto_re_prende_torre = false;
  // One generator serves the whole run, so each game depends on the draws of those before it:
  // position n comes back only by running again from the same seed through the earlier ones.
  Casuale casuale(casuali.seme);
  std::uint64_t sequenze = 0;
  for (std::uint64_t n = 1; n <= casuali.quante; ++n) {
    const std::vector<std::string> mosse = PartitaCasuale(casuale);
    // The model already holds the end of the game, but the replay supplies the side to move and
    // the counters that ScriviFen needs.
    const Raggiunta r = Raggiungi(fen, mosse);
    c.altro.Chiedi(profondita, fen, Unisci(mosse));
    const std::vector<Ramo> nostri = c.nostra(profondita, r.lato);
    const Divisione loro = Leggi(c.altro, r.lato, detto_re_prende_torre, uscita);
    if (Uguali(nostri, loro.rami)) {
      // Our sum serves for both, as the two lists have just been found equal.
      sequenze += Somma(nostri);
      continue;
    }
    uscita << "posizione casuale " << n << ", dopo " << mosse.size() << (mosse.size() == 1 ? " mossa" : " mosse")
           << " dalla posizione iniziale: " << gendebug::ScriviFen(r.lato, r.semimosse, r.mossa) << '\n'
           << "partita:" << (mosse.empty() ? "" : " ") << Unisci(mosse) << '\n';
    // The walk asks both sides for this position again from the full depth. The game's moves are
    // passed as given ones, so the reported path starts after them. The first difference ends the
    // run, and the remaining positions are not drawn.
    return Cammina(c, profondita, fen, mosse, detto_re_prende_torre, uscita);
  }
  uscita << "uguali: " << casuali.quante << (casuali.quante == 1 ? " posizione casuale" : " posizioni casuali")
         << " a profondità " << profondita << ", " << sequenze << " sequenze in tutto\n";
  return stati::OK;
}

}  // namespace perft
