// The perft walk over the generator, the split by first move, and playing a
// list of moves.
#include "perft/conta.h"

#include <array>

#include "fen/case.h"
#include "gendebug/cursore.h"
#include "gendebug/scmain_dati.h"
#include "gendebug/scmove.h"
#include "perft/errore.h"
#include "perft/legalita.h"

namespace perft {

using gendebug::CopiaCursore;
using gendebug::NERO;
using gendebug::NESSUNA_CASA;
using gendebug::VUOTO;

namespace {

// The first piece number above the side's own, as PrimaMossa wants it.
constexpr std::int16_t Primopezzo(std::int16_t lato) { return static_cast<std::int16_t>(lato + 16); }
constexpr std::int16_t Avversario(std::int16_t lato) { return static_cast<std::int16_t>(lato ^ NERO); }

// The square the next PrimaMossa will hand over as enpassant_in.
std::int16_t EnPassantInArrivo() {
  const std::int16_t casa = gendebug::SetEnPassantOut(NESSUNA_CASA);
  gendebug::SetEnPassantOut(casa);
  return casa;
}

template <bool legali, bool contamosse>
Lavoro Cammina(int profondita, std::int16_t lato) {
  Nodo nodo;
  if constexpr (legali) PreparaNodo(nodo, lato, EnPassantInArrivo());
  gendebug::pezzobase = lato;
  Lavoro lavoro{0, 0};
  if (profondita == 1) {
    if (legali && !nodo.scacco && nodo.inchiodati == 0) {
      // The common last ply: only a king move or an en passant capture needs
      // the attack test.  What the test reads stays in registers.
      const std::int16_t re = nodo.re;
      const std::int16_t casa_re = nodo.casa_re;
      const std::int16_t enpassant = nodo.enpassant;
      for (std::int16_t r = gendebug::PrimaMossa(Primopezzo(lato)); r != 0; r = gendebug::ProssimaMossa()) {
        if constexpr (contamosse) ++lavoro.mosse_fatte;
        if ((gendebug::posizione[re] == casa_re && gendebug::scacchiera[enpassant] == VUOTO) ||
            LegaleConVerifica(nodo))
          ++lavoro.sequenze;
      }
      return lavoro;
    }
    for (std::int16_t r = gendebug::PrimaMossa(Primopezzo(lato)); r != 0; r = gendebug::ProssimaMossa()) {
      if constexpr (contamosse) ++lavoro.mosse_fatte;
      if (!legali || Legale(nodo)) ++lavoro.sequenze;
    }
    return lavoro;
  }
  for (std::int16_t r = gendebug::PrimaMossa(Primopezzo(lato)); r != 0; r = gendebug::ProssimaMossa()) {
    if constexpr (contamosse) ++lavoro.mosse_fatte;
    if (legali && !Legale(nodo)) continue;
    const CopiaCursore cursore = gendebug::SalvaCursore();
    const Lavoro sotto = Cammina<legali, contamosse>(profondita - 1, Avversario(lato));
    gendebug::RipristinaCursore(cursore);
    lavoro.sequenze += sotto.sequenze;
    lavoro.mosse_fatte += sotto.mosse_fatte;
  }
  return lavoro;
}

std::uint64_t ContaSotto(int profondita, std::int16_t lato, Regole regole) {
  // The position itself is one sequence; this gives each move the count 1 when Dividi runs at
  // depth 1.
  if (profondita == 0) return 1;
  // Dividi calls this in the middle of its own generation. The walk below moves the same cursor,
  // and without the restore ProssimaMossa would not go on from Dividi's move.
  const CopiaCursore cursore = gendebug::SalvaCursore();
  const std::uint64_t n = regole == Regole::legali ? Cammina<true, false>(profondita, lato).sequenze
                                                   : Cammina<false, false>(profondita, lato).sequenze;
  gendebug::RipristinaCursore(cursore);
  return n;
}

using Tipi = std::array<std::int16_t, gendebug::NUMERO_PEZZI>;

Tipi CopiaTipi() {
  Tipi t;
  for (std::size_t i = 0; i < t.size(); ++i) t[i] = gendebug::tipo[i];
  return t;
}

// The move now made, in coordinate notation.  A castling is shown by the
// cursor with the rook's corner, now empty: it is written as the king's move.
// A pawn whose type has changed is promoting, to the type it shows now.
std::string Notazione(std::int16_t lato, const Tipi& tipo_prima) {
  using namespace gendebug;
  const std::int16_t da = LeggiPosIniziale();
  std::int16_t a = LeggiPosAttuale();
  const std::int16_t pezzo = scacchiera[a];
  if (pezzo == VUOTO) a = posizione[lato];
  std::string testo = fen::NomeCasa(da);
  testo += fen::NomeCasa(a);
  if (pezzo != VUOTO) {
    const std::int16_t prima = tipo_prima[static_cast<std::size_t>(pezzo)];
    if ((prima == PEDONE_BIANCO || prima == PEDONE_NERO) && tipo[pezzo] != prima) {
      constexpr char lettere[] = "?rbnq";  // by type: rook 1, bishop 2, knight 3, queen 4
      testo += lettere[tipo[pezzo]];
    }
  }
  return testo;
}

bool Coordinate(std::string_view m) {
  if (m.size() != 4 && m.size() != 5) return false;
  if (fen::CasaDaNome(m.substr(0, 2)) < 0 || fen::CasaDaNome(m.substr(2, 2)) < 0) return false;
  return m.size() == 4 || std::string_view("qrbnQRBN").find(m[4]) != std::string_view::npos;
}

// Runs the generation to its end so that nothing of it stays on the board.
void Abbandona() {
  while (gendebug::ProssimaMossa() != 0) {
  }
  gendebug::RipristinaEnPassant();
}

void GiocaMossa(std::string_view mossa, std::int16_t lato, Regole regole) {
  if (!Coordinate(mossa))
    throw Errore("mossa '" + std::string(mossa) +
                 "' non valida: attesa la notazione a coordinate, come e2e4, e1g1 o a7a8q");
  std::string cercata(mossa);
  if (cercata.size() == 5 && cercata[4] >= 'A' && cercata[4] <= 'Z')
    cercata[4] = static_cast<char>(cercata[4] - 'A' + 'a');
  Nodo nodo{};
  if (regole == Regole::legali) PreparaNodo(nodo, lato, EnPassantInArrivo());
  const Tipi tipo_prima = CopiaTipi();
  gendebug::pezzobase = lato;
  for (std::int16_t r = gendebug::PrimaMossa(Primopezzo(lato)); r != 0; r = gendebug::ProssimaMossa()) {
    if (Notazione(lato, tipo_prima) != cercata) continue;
    if (regole == Regole::legali && !Legale(nodo)) {
      Abbandona();
      throw Errore("mossa '" + std::string(mossa) +
                   "' illegale: lascia il re sotto scacco o arrocca dallo scacco o attraverso una casa attaccata");
    }
    return;  // left on the board: played
  }
  gendebug::RipristinaEnPassant();
  throw Errore("mossa '" + std::string(mossa) + "' impossibile: il generatore non la produce nella posizione");
}

}  // namespace

std::uint64_t Conta(int profondita, std::int16_t lato, Regole regole) {
  return ContaSotto(profondita, lato, regole);
}

Lavoro ContaLavoro(int profondita, std::int16_t lato) {
  const CopiaCursore cursore = gendebug::SalvaCursore();
  const Lavoro lavoro = Cammina<true, true>(profondita, lato);
  gendebug::RipristinaCursore(cursore);
  return lavoro;
}

std::vector<Ramo> Dividi(int profondita, std::int16_t lato, Regole regole) {
  std::vector<Ramo> rami;
  Nodo nodo{};
  const bool legali = regole == Regole::legali;
  if (legali) PreparaNodo(nodo, lato, EnPassantInArrivo());
  const Tipi tipo_prima = CopiaTipi();
  gendebug::pezzobase = lato;
  for (std::int16_t r = gendebug::PrimaMossa(Primopezzo(lato)); r != 0; r = gendebug::ProssimaMossa()) {
    if (legali && !Legale(nodo)) continue;
    rami.push_back({Notazione(lato, tipo_prima), ContaSotto(profondita - 1, Avversario(lato), regole)});
  }
  gendebug::RipristinaEnPassant();
  return rami;
}

std::int16_t GiocaMosse(std::string_view mosse, std::int16_t lato, Regole regole) {
  std::size_t i = 0;
  while (i < mosse.size()) {
    if (mosse[i] == ' ' || mosse[i] == '\t') {
      ++i;
      continue;
    }
    const std::size_t inizio = i;
    while (i < mosse.size() && mosse[i] != ' ' && mosse[i] != '\t') ++i;
    GiocaMossa(mosse.substr(inizio, i - inizio), lato, regole);
    lato = Avversario(lato);
  }
  return lato;
}

}  // namespace perft
