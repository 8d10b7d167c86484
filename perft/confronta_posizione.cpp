// Playing the walk's moves with their counters, and the FEN of the model.
#include "perft/confronta_posizione.h"

#include "casa/casa.h"
#include "fen/fen.h"
#include "fen/mosse.h"
#include "gendebug/posizione_fen.h"
#include "gendebug/scmain_dati.h"
#include "perft/conta.h"
#include "perft/lato.h"

namespace perft {

namespace {

using gendebug::VUOTO;
using gendebug::scacchiera;
using gendebug::tipo;

constexpr char lettere[] = "krbnqpp";  // by type code, White's in capitals

// Each castling's letter with the squares whose pieces must never have moved.
struct Arrocco {
  char lettera;
  std::int16_t re;
  std::int16_t torre;
};
constexpr Arrocco arrocchi[] = {{'K', 0x04, 0x07}, {'Q', 0x04, 0x00}, {'k', 0x74, 0x77}, {'q', 0x74, 0x70}};

}  // namespace

Raggiunta Raggiungi(std::string_view fen, const std::vector<std::string>& mosse) {
  const fen::Descrizione descrizione = fen::Leggi(fen);
  gendebug::CaricaFen(fen);
  Raggiunta r{descrizione.tratto == fen::Colore::bianco ? gendebug::BIANCO : gendebug::NERO, descrizione.semimosse,
              descrizione.mossa};
  for (const std::string& testo : mosse) {
    // A pawn's move or a capture starts the halfmove count again; a
    // castling's king lands on an empty square.
    const fen::MossaScritta m = fen::LeggiMossa(testo);
    const std::int16_t pezzo = scacchiera[m.da];
    const bool azzera = scacchiera[m.a] != VUOTO ||
                        (pezzo != VUOTO && (tipo[pezzo] == gendebug::PEDONE_BIANCO || tipo[pezzo] == gendebug::PEDONE_NERO));
    r.semimosse = azzera ? 0 : r.semimosse + 1;
    GiocaMosse(testo, r.lato, Regole::legali);
    if (r.lato == gendebug::NERO) ++r.mossa;
    r.lato = Avversario(r.lato);
  }
  return r;
}

std::string ScriviFen(const Raggiunta& r) {
  std::string fen;
  for (int traversa = 7; traversa >= 0; --traversa) {
    int vuote = 0;
    for (int colonna = 0; colonna < 8; ++colonna) {
      const std::int16_t pezzo = scacchiera[casa::Casa(traversa, colonna)];
      if (pezzo == VUOTO) {
        ++vuote;
        continue;
      }
      if (vuote > 0) fen += static_cast<char>('0' + vuote);
      vuote = 0;
      const char lettera = lettere[tipo[pezzo]];
      fen += pezzo < gendebug::NERO ? static_cast<char>(lettera - 'a' + 'A') : lettera;
    }
    if (vuote > 0) fen += static_cast<char>('0' + vuote);
    if (traversa > 0) fen += '/';
  }
  fen += r.lato == gendebug::BIANCO ? " w " : " b ";
  // A counter of 0 is only ever held by a king or rook that has never
  // moved, on its home square; an empty square reads VUOTO's, 1.
  std::string diritti;
  for (const Arrocco& a : arrocchi)
    if (gendebug::mosse[scacchiera[a.re]] == 0 && gendebug::mosse[scacchiera[a.torre]] == 0) diritti += a.lettera;
  fen += diritti.empty() ? "-" : diritti;
  const std::int16_t enpassant = EnPassantInArrivo();
  fen += ' ';
  fen += enpassant == gendebug::NESSUNA_CASA ? std::string("-") : casa::NomeCasa(enpassant);
  fen += ' ' + std::to_string(r.semimosse) + ' ' + std::to_string(r.mossa);
  return fen;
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
      codificato += cifre[byte >> 4];
      codificato += cifre[byte & 0x0F];
    }
  }
  return codificato;
}

}  // namespace perft
