// Reading another engine's divide.
#include "perft/confronto/confronta_elenco.h"

#include <algorithm>
#include <limits>

#include "casa/arrocchi.h"
#include "fen/citato.h"
#include "fen/mosse.h"
#include "fen/parole.h"
#include "gendebug/notazione.h"
#include "gendebug/scmain_dati.h"
#include "perft/conteggio/errore.h"
#include "perft/conteggio/numeri.h"

namespace perft {

namespace {

// Turns the text of a divide into a Divisione, one line at a time. Leggi hands each line to the
// reader of its form, which cuts out move and count; Aggiungi puts the move in our notation and
// adds the count to somma_. Totale compares the engine's own total with somma_, and Fine gives out
// the result once an engine's divide has got that far. A castling is recognised on the global
// board as the line is read, so the model must hold the divided position while Leggi runs.
constexpr std::size_t CIFRE_MASSIME = 19;  // below 2^64 whatever they are

bool Spazio(char c) { return c == ' ' || c == '\t'; }

// Only the view's bounds move, so the result still points into the caller's text; a line of blanks
// alone comes out empty.
std::string_view SenzaSpazi(std::string_view s) {
  while (!s.empty() && Spazio(s.front())) s.remove_prefix(1);
  while (!s.empty() && Spazio(s.back())) s.remove_suffix(1);
  return s;
}

// A castling written as the king taking its own rook on its corner: the
// king's move it stands for.
fen::MossaScritta ArroccoComeMossaDelRe(const fen::MossaScritta& m, std::int16_t lato, bool& riscritta) {
  using gendebug::scacchiera;
  const bool nero = lato == gendebug::NERO;
  const std::int16_t casa_re = casa::ArroccoDi(nero, true).re;
  // The square is compared with lato itself: a king's code on the board is the bare value of its
  // colour.
  if (m.da != casa_re || scacchiera[casa_re] != lato || m.promozione != 0) return m;
  const std::int16_t pezzo = scacchiera[m.a];
  // The empty square is ruled out before its value can index tipo. A castling written e1g1 lands
  // on one, so it leaves here as it came.
  if (pezzo == gendebug::VUOTO || (pezzo & gendebug::NERO) != lato || gendebug::tipo[pezzo] != gendebug::TORRE)
    return m;
  for (const bool corto : {true, false}) {
    const casa::Arrocco& arrocco = casa::ArroccoDi(nero, corto);
    // e1h1 becomes e1g1 and e1a1 becomes e1c1; an own rook on any other square matches neither
    // wing and the move stays as written.
    if (m.a == arrocco.torre) {
      riscritta = true;
      return {m.da, arrocco.re_dopo, 0};
    }
  }
  return m;
}

// The move and the count of a line "MOVE COUNT" or "MOVE: COUNT" (blanks
// around them allowed); false for any other line.  The move is only cut
// out, not read.
bool LeggiRigaMossa(std::string_view riga, std::string_view& mossa, std::uint64_t& conteggio) {
  riga = SenzaSpazi(riga);
  const std::size_t spazio = std::find_if(riga.begin(), riga.end(), Spazio) - riga.begin();
  // With the ends trimmed, no blank left means a single word or an empty line, neither of which
  // has a count.
  if (spazio == riga.size()) return false;
  mossa = riga.substr(0, spazio);
  // "e2e4: 20" gives e2e4 and 20, while ": 20" leaves an empty move and is refused below.
  if (!mossa.empty() && mossa.back() == ':') mossa.remove_suffix(1);
  return !mossa.empty() && LeggiConteggio(SenzaSpazi(riga.substr(spazio)), conteggio);
}

// substr stops at the line's end, so a line shorter than inizio compares unequal instead of
// throwing.
bool Inizia(std::string_view riga, std::string_view inizio) { return riga.substr(0, inizio.size()) == inizio; }

}  // namespace

bool LeggiConteggio(std::string_view testo, std::uint64_t& n) { return Cifre(testo, CIFRE_MASSIME, n); }

std::string_view RigaAttesa(Forma forma) {
  switch (forma) {
    case Forma::script: return "'MOSSA CONTEGGIO', o una riga vuota e il totale";
    case Forma::uci: return "'MOSSA: CONTEGGIO' o 'Nodes searched: N'";
    case Forma::incollata: break;
  }
  return "'MOSSA CONTEGGIO' o 'MOSSA: CONTEGGIO'";
}

LettoreDivisione::LettoreDivisione(std::string motore, std::int16_t lato, Forma forma)
    : motore_(std::move(motore)), lato_(lato), forma_(forma) {}

bool LettoreDivisione::Leggi(std::string_view riga) {
  ++righe_;
  switch (forma_) {
    case Forma::script: return LeggiScript(riga);
    case Forma::uci: return LeggiUci(riga);
    case Forma::incollata: break;
  }
  LeggiIncollata(riga);
  return false;
}

// A pasted divide comes out with totale still 0, as its totals are passed over. The reference
// points into this reader and lasts no longer than it.
const Divisione& LettoreDivisione::Fine() const {
  if (forma_ != Forma::incollata && righe_ == 0) throw Errore("il motore " + motore_ + " non ha scritto niente");
  if (forma_ != Forma::incollata && !con_totale_) throw Errore("il motore " + motore_ + " non ha scritto il totale");
  return divisione_;
}

// The lines of moves, an empty line, the total; nothing after it but empty
// lines.
bool LettoreDivisione::LeggiScript(std::string_view riga) {
  std::string_view mossa;
  std::uint64_t conteggio = 0;
  switch (parte_) {
    case Parte::mosse:
      // A position without moves begins with this empty line, and its total must then be 0.
      if (riga.empty()) {
        parte_ = Parte::prima_del_totale;
        return false;
      }
      if (!LeggiRigaMossa(riga, mossa, conteggio))
        Illeggibile(riga, RigaAttesa(forma_));
      Aggiungi(riga, mossa, conteggio);
      return false;
    case Parte::prima_del_totale:
      if (riga.empty()) return false;
      if (!LeggiConteggio(riga, conteggio)) Illeggibile(riga, "il totale");
      Totale(riga, conteggio);
      parte_ = Parte::dopo_il_totale;
      return false;
    case Parte::dopo_il_totale: break;
  }
  // The script's reader answers false even after the total, so that the caller goes on feeding
  // lines and any later text is refused here.
  if (!riga.empty()) Illeggibile(riga, "nient'altro dopo il totale");
  return false;
}

bool LettoreDivisione::LeggiUci(std::string_view riga) {
  constexpr std::string_view NODI = "Nodes searched:";
  std::string_view mossa;
  std::uint64_t conteggio = 0;
  // A move starts with a file from a to h, so the "info" prefix cannot hide one.
  if (riga.empty() || Inizia(riga, "info")) return false;
  if (Inizia(riga, NODI)) {
    std::string_view resto = riga.substr(NODI.size());
    while (!resto.empty() && resto.front() == ' ') resto.remove_prefix(1);
    if (!LeggiConteggio(resto, conteggio)) Illeggibile(riga, "'Nodes searched: N'");
    Totale(riga, conteggio);
    return true;
  }
  if (!LeggiRigaMossa(riga, mossa, conteggio)) Illeggibile(riga, RigaAttesa(forma_));
  Aggiungi(riga, mossa, conteggio);
  return false;
}

void LettoreDivisione::LeggiIncollata(std::string_view riga) {
  std::string_view mossa;
  std::uint64_t conteggio = 0;
  const std::vector<std::string_view> parole = fen::Parole(riga);
  // The empty case must come first, since the other tests look at parole[0]. A lone number such as
  // "8902" is dropped without being compared with the sum.
  if (parole.empty() || (parole.size() == 1 && LeggiConteggio(parole[0], conteggio)) || parole[0] == "Nodes" ||
      parole[0] == "info")
    return;
  if (!LeggiRigaMossa(riga, mossa, conteggio)) Illeggibile(riga, RigaAttesa(forma_));
  Aggiungi(riga, mossa, conteggio);
}

void Illeggibile(const std::string& motore, std::string_view riga, std::string_view atteso) {
  throw Errore("il motore " + motore + " ha scritto " + fen::Citato(riga) + ", atteso " + std::string(atteso));
}

void LettoreDivisione::Illeggibile(std::string_view riga, std::string_view atteso) const {
  // The qualified name reaches the free function; unqualified, this member would hide it and call
  // itself.
  perft::Illeggibile(motore_, riga, atteso);
}

void LettoreDivisione::Aggiungi(std::string_view riga, std::string_view testo, std::uint64_t conteggio) {
  fen::MossaScritta mossa{};
  try {
    mossa = fen::LeggiMossa(testo);
  } catch (const fen::MossaIllegibile&) {
    // This throws, so the code below never sees a move that was not read.
    Illeggibile(riga, "una mossa in notazione a coordinate e il suo conteggio");
  }
  // Names are compared after the rewriting, so e1h1 and e1g1 in one divide count as the same move
  // given twice.
  const std::string nome = gendebug::Notazione(ArroccoComeMossaDelRe(mossa, lato_, divisione_.re_prende_torre));
  for (const Ramo& r : divisione_.rami)
    if (r.mossa == nome)
      throw Errore("il motore " + motore_ + " scrive la mossa " + nome + " due volte: " + fen::Citato(riga));
  // A sum that wrapped could match a total written to match it.
  constexpr std::uint64_t MASSIMO = std::numeric_limits<std::uint64_t>::max();
  // Subtracting keeps the test itself from wrapping. After a count of 9999999999999999999,
  // 8446744073709551616 still fits, so a second one of the same size is refused.
  if (conteggio > MASSIMO - somma_)
    throw Errore("il motore " + motore_ + " scrive conteggi che sommano oltre " + std::to_string(MASSIMO) + ": " +
                 fen::Citato(riga));
  divisione_.rami.push_back({nome, conteggio});
  somma_ += conteggio;
}

void LettoreDivisione::Totale(std::string_view riga, std::uint64_t totale) {
  if (totale != somma_)
    throw Errore("il motore " + motore_ + " scrive il totale " + fen::Citato(riga) +
                 " ma le sue mosse sommano " + std::to_string(somma_));
  divisione_.totale = totale;
  // Set only once the sum has matched, so a total that disagrees cannot satisfy Fine.
  con_totale_ = true;
}

}  // namespace perft
