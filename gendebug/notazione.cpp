// Written moves against the generator's cursor.
#include "gendebug/notazione.h"

#include "casa/casa.h"
#include "fen/citato.h"
#include "gendebug/scmove.h"

namespace gendebug {

namespace {
// The letters of the promotion pieces, by type: rook 1, bishop 2, knight 3, queen 4.
constexpr char lettere_promozione[] = "?rbnq";
}  // namespace

Tipi CopiaTipi() {
  // Must run before PrimaMossa: a promotion rewrites tipo while its move is on the board, and only
  // the earlier copy still says pawn.
  Tipi t;
  for (std::size_t i = 0; i < t.size(); ++i) t[i] = tipo[i];
  return t;
}

// A castling is shown by the cursor with the rook's corner, now empty: its
// target is where the king went.
fen::MossaScritta MossaFatta(std::int16_t lato, const Tipi& tipo_prima) {
  const std::int16_t da = LeggiPosIniziale();
  const std::int16_t a = LeggiPosAttuale();
  const std::int16_t pezzo = scacchiera[a];
  // The side's code doubles as its king's number (0 or 16), so posizione[lato] is the king's new
  // square.
  if (pezzo == VUOTO) return {da, posizione[lato], 0};
  const std::int16_t prima = tipo_prima[static_cast<std::size_t>(pezzo)];
  // White pawn 8 turned queen reads 5 in the copy and 4 in tipo, which gives 'q'.
  const bool promozione = Pedone(prima) && tipo[pezzo] != prima;
  return {da, a, promozione ? lettere_promozione[tipo[pezzo]] : '\0'};
}

std::string Notazione(const fen::MossaScritta& m) {
  std::string testo = casa::NomeCasa(m.da);
  testo += casa::NomeCasa(m.a);
  if (m.promozione != 0) testo += m.promozione;
  return testo;
}

Ricerca CercaMossa(const fen::MossaScritta& cercata, std::int16_t lato) {
  const Tipi tipo_prima = CopiaTipi();
  Ricerca esito = Ricerca::assente;
  pezzobase = lato;
  for (std::int16_t r = PrimaMossa(Primopezzo(lato)); r != ESAURITO; r = ProssimaMossa()) {
    const fen::MossaScritta fatta = MossaFatta(lato, tipo_prima);
    if (fatta.da != cercata.da) continue;
    // Returns with the move still made, so RipristinaEnPassant must not run on this path.
    if (fatta.a == cercata.a && fatta.promozione == cercata.promozione) return Ricerca::trovata;
    // For a7a8, the generated a7a8q matches on squares alone; the hint is kept while the search
    // goes on.
    if (fatta.a == cercata.a && cercata.promozione == 0) esito = Ricerca::promozione_mancante;
    // Written e1h1, castling leaves the cursor on h1, now empty, while MossaFatta reports g1.
    if (LeggiPosAttuale() == cercata.a && scacchiera[cercata.a] == VUOTO) esito = Ricerca::arrocco_casa_torre;
  }
  RipristinaEnPassant();
  return esito;
}

// The two hints return from the switch; any other outcome gets the closing message, which names
// the side.
std::string MossaNonTrovata(std::string_view testo, Ricerca esito, std::int16_t lato) {
  const std::string nome = "mossa " + fen::Citato(testo) + " ";
  switch (esito) {
    case Ricerca::promozione_mancante:
      return nome + "incompleta: manca il pezzo della promozione (q, r, b o n)";
    case Ricerca::arrocco_casa_torre:
      return nome + "non valida: l'arrocco si scrive come mossa del re, come e1g1";
    case Ricerca::trovata:
    case Ricerca::assente:
      break;
  }
  return nome + "impossibile: il generatore non la produce per " + (lato == BIANCO ? "il Bianco" : "il Nero");
}

}  // namespace gendebug
