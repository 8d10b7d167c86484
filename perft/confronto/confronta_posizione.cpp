// Playing the walk's moves with their counters.
#include "perft/confronto/confronta_posizione.h"

#include "fen/fen.h"
#include "fen/mosse.h"
#include "gendebug/posizione_fen.h"
#include "gendebug/scmain_dati.h"
#include "perft/conteggio/conta.h"

namespace perft {

namespace {

using gendebug::VUOTO;
using gendebug::scacchiera;
using gendebug::tipo;

}  // namespace

// Replays a walk's moves on the global board while carrying the FEN's counters along, and encodes
// a text for an address. Raggiungi reads the FEN once for the side and counters and once into the
// model, then updates both counters around each GiocaMosse.
Raggiunta Raggiungi(std::string_view fen, const std::vector<std::string>& mosse) {
  const fen::Descrizione descrizione = fen::Leggi(fen);
  gendebug::CaricaFen(fen);
  Raggiunta r{descrizione.tratto == fen::Colore::bianco ? gendebug::BIANCO : gendebug::NERO, descrizione.semimosse,
              descrizione.mossa};
  for (const std::string& testo : mosse) {
    // A pawn's move or a capture starts the halfmove count again; a
    // castling's king lands on an empty square.
    const fen::MossaScritta m = fen::LeggiMossa(testo);
    // Both squares are read before the move changes them. An en passant capture lands on an empty
    // square, but the pawn test resets the count for it.
    const std::int16_t pezzo = scacchiera[m.da];
    const bool azzera = scacchiera[m.a] != VUOTO ||
                        (pezzo != VUOTO && gendebug::Pedone(tipo[pezzo]));
    r.semimosse = azzera ? 0 : r.semimosse + 1;
    GiocaMosse(testo, r.lato, Regole::legali);
    // Tested before the side changes: from move 1, e2e4 leaves 1 and e7e5 makes it 2.
    if (r.lato == gendebug::NERO) ++r.mossa;
    r.lato = gendebug::Avversario(r.lato);
  }
  return r;
}

std::string PerIndirizzo(std::string_view testo) {
  constexpr char cifre[] = "0123456789ABCDEF";
  std::string codificato;
  for (const char c : testo) {
    const auto byte = static_cast<unsigned char>(c);
    const bool libero = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        std::string_view("/-._~").find(c) != std::string_view::npos;
    if (libero) {
      codificato += c;
    } else {
      codificato += '%';
      // The high half goes first: a space, 0x20, becomes %20.
      codificato += cifre[byte >> 4];
      codificato += cifre[byte & 0x0F];
    }
  }
  return codificato;
}

}  // namespace perft
