// The move generator.  Each call takes back the move now made and makes the
// next pseudo-legal move of the side to move on the board itself; there is no
// move list.  What the generator knows between calls is the cursor below.
#include "gendebug/scmove.h"

#include <cstddef>
#include <iterator>

#include "casa/casa.h"
#include "console/console.h"
#include "gendebug/cursore.h"
#include "gendebug/scinit.h"
#include "gendebug/scmain_dati.h"
#include "stati/stati.h"

namespace gendebug {

Generatore ProssimaMossa = nullptr;

namespace {

// ===================================================================
// The cursor
// ===================================================================

std::int16_t pezzoattuale;       // the piece whose moves are generated
std::int16_t posizioneiniziale;  // its square when its generation began
std::int16_t posizioneattuale;   // where the move now made put it (castling: the rook's corner)
std::int16_t mossaattuale;       // index, counting down, into the piece's offset table
std::int16_t deltaattuale;       // the offset of that entry
std::int16_t nuovaposizione;     // the last target examined
std::int16_t pezzopreso;         // what that target held
std::int16_t catturato;          // what the move now made took (castling: the rook)
std::int16_t mosso;              // -1 once the piece has made a move
std::int16_t enpassant_in;       // square the side to move may take en passant on
std::int16_t enpassant_out;      // square made by the double step now made
std::int16_t scacch;             // the castling code's walk along the king's rank
Generatore Funzione;             // the first-move function dispatched last

// Offset tables, read from the last entry down; the 0 at index 0 ends them.
constexpr std::int16_t deltaredonna[9] = {0, 15, 17, -17, -15, 1, -1, -16, 16};
constexpr std::int16_t deltatorre[5] = {0, 1, -1, -16, 16};
constexpr std::int16_t deltaalfiere[5] = {0, 15, 17, -17, -15};
constexpr std::int16_t deltacavallo[9] = {0, 31, 33, 14, 18, -33, -31, -18, -14};
constexpr std::int16_t deltapedonebianco[5] = {0, 32, 16, 15, 17};
constexpr std::int16_t deltapedonenero[5] = {0, -32, -16, -17, -15};
// The pawn tables' entries, tried from the last down.
constexpr std::int16_t PRESA_VERSO_H = 4;
constexpr std::int16_t PRESA_VERSO_A = 3;
constexpr std::int16_t PASSO_SEMPLICE = 2;
constexpr std::int16_t PASSO_DOPPIO = 1;

// The pawns' per-colour constants, each White one the mirror of the Black one.
// A double step only from the start rank: below rank 3, above rank 6.
constexpr std::int16_t INIZIO_TRAVERSA_3 = 0x20;
constexpr std::int16_t FINE_TRAVERSA_6 = 0x5F;
// A promotion on a target above rank 7, below rank 2.
constexpr std::int16_t FINE_TRAVERSA_7 = 0x6F;
constexpr std::int16_t INIZIO_TRAVERSA_2 = 0x10;
// The en passant capture square (rank 6, rank 3) minus this is the number of
// the pawn taken, the one of its file (24 + file, 8 + file).
constexpr std::int16_t SCARTO_EN_PASSANT_BIANCO = 56;
constexpr std::int16_t SCARTO_EN_PASSANT_NERO = 24;

// mosso: -1 once the piece has made a move.
constexpr std::int16_t VERO = -1;
constexpr std::int16_t FALSO = 0;
constexpr std::int16_t VALORE_DONNA = 23;

using casa::FuoriScacchiera;
// The target is empty or holds a piece of the other side.
constexpr bool LiberaONemica(std::int16_t bersaglio, std::int16_t mover) {
  return ((bersaglio ^ mover) & 0x30) != 0;
}
// The target holds a piece of the other side (never VUOTO).
constexpr bool Nemica(std::int16_t bersaglio, std::int16_t mover) {
  return ((bersaglio ^ mover ^ 0x10) & 0x30) == 0;
}

std::int16_t ProssimoPezzo();

// The side's material after a make that takes `preso` and puts back `reso`.
// valore[VUOTO] is 0, so with nothing taken or put back it stays as it is.
inline void Materiale(std::int16_t preso, std::int16_t reso) {
  if (preso != VUOTO || reso != VUOTO) valore_materiale[pezzobase] += valore[preso] - valore[reso];
}

// ===================================================================
// The board writes moves are made of
// ===================================================================

// The piece back on its start square.
inline void TornaAllaPartenza() {
  scacchiera[posizioneiniziale] = pezzoattuale;
  posizione[pezzoattuale] = posizioneiniziale;
}

// What the move now made took goes back on the square the piece stands on;
// with catturato VUOTO this empties the square.
inline void RiponiPreso() {
  scacchiera[posizioneattuale] = catturato;
  Materiale(VUOTO, catturato);
  posizione[catturato] = posizioneattuale;
}

// Takes the move now made back: the piece home, the taken piece on its square.
inline void Ritira() {
  TornaAllaPartenza();
  RiponiPreso();
}

// Takes the piece's previous move back and makes the one to nuovaposizione,
// which holds pezzopreso: a knight's or king's jump, or a pawn's double step
// (whose previous move is always the same pawn's single step).
inline void Fai() {
  posizione[catturato] = posizioneattuale;
  scacchiera[posizioneattuale] = catturato;
  Materiale(pezzopreso, catturato);
  posizione[pezzoattuale] = nuovaposizione;
  posizioneattuale = nuovaposizione;
  scacchiera[nuovaposizione] = pezzoattuale;
  catturato = pezzopreso;
  posizione[pezzopreso] = PRESO;
  mosso = VERO;
}

// A slider's step from the square it stands on to nuovaposizione, which holds
// pezzopreso.  The square behind needs nothing put back: a ray only passes
// over empty squares.
inline void Avanza() {
  scacchiera[posizioneattuale] = VUOTO;
  posizione[pezzoattuale] = nuovaposizione;
  posizioneattuale = nuovaposizione;
  scacchiera[nuovaposizione] = pezzoattuale;
  catturato = pezzopreso;
  posizione[pezzopreso] = PRESO;
  Materiale(pezzopreso, VUOTO);
  mosso = VERO;
}

// ===================================================================
// Knight and king: every jump is measured from the start square
// ===================================================================

// Steps down the table to the next jump that lands on the board and on a
// square the piece may take; false when the table is exhausted.
inline bool ProssimoSalto(const std::int16_t* tabella) {
  // Worked in locals and stored once when the search ends, which keeps the
  // loop in registers (the cursor's variables would be stored at every try);
  // the cursor ends exactly as the step-by-step search leaves it.  Measured
  // against that search: perft --pseudo 6 about 1.5 % faster.
  const std::int16_t da = posizioneiniziale;
  std::int16_t indice = mossaattuale;
  std::int16_t delta;
  std::int16_t bersaglio = nuovaposizione;
  std::int16_t contenuto = pezzopreso;
  bool trovato = false;
  for (;;) {
    delta = tabella[--indice];
    if (delta == 0) break;
    bersaglio = static_cast<std::int16_t>(da + delta);
    if (FuoriScacchiera(bersaglio)) continue;
    contenuto = scacchiera[bersaglio];
    if (LiberaONemica(contenuto, pezzoattuale)) {
      trovato = true;
      break;
    }
  }
  mossaattuale = indice;
  deltaattuale = delta;
  nuovaposizione = bersaglio;
  pezzopreso = contenuto;
  return trovato;
}

std::int16_t MuoviCavallo() {
  if (ProssimoSalto(deltacavallo)) {
    Fai();
    return MOSSA_FATTA;
  }
  if (mosso == VERO) Ritira();
  return ProssimoPezzo();
}

// ===================================================================
// Sliding pieces: the piece walks its ray one square per call
// ===================================================================

// From the square the slider stands on, the next square along the ray that it
// may go to; where a ray ends (the edge, or a piece of the own side) the walk
// turns to the next one from the start square, lifting the slider off the
// board first if it has moved.  False when the table is exhausted.
inline bool ProssimoPasso(const std::int16_t* tabella) {
  // Worked in locals and stored once, as in ProssimoSalto.  Measured against
  // the step-by-step walk: perft --pseudo 6 about 7 % faster.
  std::int16_t attuale = posizioneattuale;
  std::int16_t delta = deltaattuale;
  std::int16_t indice = mossaattuale;
  std::int16_t bersaglio;  // set by the first step
  std::int16_t contenuto = pezzopreso;
  const bool sollevare = mosso == VERO;
  bool trovato = false;
  for (;;) {
    bersaglio = static_cast<std::int16_t>(attuale + delta);
    if (!FuoriScacchiera(bersaglio)) {
      contenuto = scacchiera[bersaglio];
      if (LiberaONemica(contenuto, pezzoattuale)) {
        trovato = true;
        break;
      }
    }
    if (sollevare) {
      // RiponiPreso with catturato VUOTO: the square the slider stood on is
      // emptied, and the scratch slot takes its code.
      scacchiera[attuale] = VUOTO;
      posizione[VUOTO] = attuale;
      attuale = posizioneiniziale;
    }
    delta = tabella[--indice];
    if (delta == 0) break;
  }
  posizioneattuale = attuale;
  deltaattuale = delta;
  mossaattuale = indice;
  nuovaposizione = bersaglio;
  pezzopreso = contenuto;
  return trovato;
}

template <const std::int16_t* tabella, bool torre>
std::int16_t Raggio() {
  if (catturato != VUOTO) {
    // A capture always ends its ray.
    deltaattuale = tabella[--mossaattuale];
    if (deltaattuale == 0) {
      Ritira();
      if (torre) --mosse[pezzoattuale];
      return ProssimoPezzo();
    }
    // The slider leaves the board until its next step places it again.
    RiponiPreso();
    posizioneattuale = posizioneiniziale;
    catturato = VUOTO;
  }
  if (ProssimoPasso(tabella)) {
    Avanza();
    return MOSSA_FATTA;
  }
  if (mosso == VERO) TornaAllaPartenza();
  if (torre) --mosse[pezzoattuale];
  return ProssimoPezzo();
}

std::int16_t MuoviDonna() { return Raggio<deltaredonna, false>(); }
std::int16_t MuoviTorre() { return Raggio<deltatorre, true>(); }
std::int16_t MuoviAlfiere() { return Raggio<deltaalfiere, false>(); }

// ===================================================================
// King and castling
// ===================================================================

// A castling changes four squares of the king's rank, and scacch walks them
// from the rook's corner towards the king's square: first the square the king
// lands on, then the one the rook lands on, then the king's own.  While it is
// made, posizioneattuale holds the corner and catturato the rook.  The squares
// in posizione are the king's square XOR the codes below.
struct Arrocco {
  std::int16_t angolo;  // the rook's corner
  std::int16_t re;      // where the king goes
  std::int16_t torre;   // where the rook goes
  std::int16_t salto;   // scacch from the corner to the king's new square
  std::int16_t verso;   // scacch from there to the rook's, and to the king's own
};
constexpr Arrocco CORTO = {3, 2, 1, -1, -1};  // h-file corner: g, f, e
constexpr Arrocco LUNGO = {4, 6, 7, 2, 1};    // a-file corner: c, d, e (b passed over)

// The castling made, scacch on the corner: the corner emptied, the king and
// the rook on their new squares, the king's square emptied; the king's counter
// raised while the castling stands.
inline std::int16_t Arrocca(const Arrocco& a, Generatore prossima) {
  const std::int16_t re = posizioneiniziale;
  posizioneattuale = static_cast<std::int16_t>(re ^ a.angolo);
  scacchiera[scacch] = VUOTO;
  scacch += a.salto;
  scacchiera[scacch] = pezzoattuale;
  posizione[pezzoattuale] = static_cast<std::int16_t>(re ^ a.re);
  scacch += a.verso;
  scacchiera[scacch] = catturato;
  posizione[catturato] = static_cast<std::int16_t>(re ^ a.torre);
  scacch += a.verso;
  scacchiera[scacch] = VUOTO;
  ++mosse[pezzoattuale];
  ProssimaMossa = prossima;
  return MOSSA_FATTA;
}

// The rook back on its corner, where posizioneattuale points; scacch starts
// there.
inline void TorreNellAngolo() {
  scacch = posizioneattuale;
  scacchiera[scacch] = catturato;
  posizione[catturato] = posizioneattuale;
}

// The king back on its square, where scacch has arrived, and its counter back
// to 0.
inline void ReACasa() {
  scacchiera[scacch] = pezzoattuale;
  posizione[pezzoattuale] = posizioneiniziale;
  --mosse[pezzoattuale];
}

// The castling taken back: the rook home, the squares the king and the rook
// stood on emptied, the king home.
inline void Disfa(const Arrocco& a) {
  TorreNellAngolo();
  scacch += a.salto;
  scacchiera[scacch] = VUOTO;
  scacch += a.verso;
  scacchiera[scacch] = VUOTO;
  scacch += a.verso;
  ReACasa();
}

std::int16_t ArroccoLungo();

// Takes the short castling back, then tries the long one.
std::int16_t ProssimoArrocco() {
  Disfa(CORTO);
  return ArroccoLungo();
}

// Takes the long castling back; the side is then exhausted.
std::int16_t AnnullaArroccoLungo() {
  Disfa(LUNGO);
  return ESAURITO;
}

std::int16_t ArroccoLungo() {
  scacch = posizioneiniziale;
  if (scacchiera[--scacch] != VUOTO) return ESAURITO;
  if (scacchiera[--scacch] != VUOTO) return ESAURITO;
  if (scacchiera[--scacch] != VUOTO) return ESAURITO;
  catturato = scacchiera[--scacch];
  if (mosse[catturato] != 0) return ESAURITO;
  return Arrocca(LUNGO, AnnullaArroccoLungo);
}

std::int16_t MuoviRe() {
  if (ProssimoSalto(deltaredonna)) {
    Fai();
    return MOSSA_FATTA;
  }
  if (mosso != FALSO) {
    Ritira();
    posizioneattuale = posizioneiniziale;
  }
  // A counter back at 0 means the king has never moved: it may castle.
  if (--mosse[pezzoattuale] != 0) return ESAURITO;

  scacch = posizioneiniziale;
  if (scacchiera[++scacch] == VUOTO && scacchiera[++scacch] == VUOTO) {
    catturato = scacchiera[++scacch];
    if (mosse[catturato] == 0) return Arrocca(CORTO, ProssimoArrocco);
  }
  return ArroccoLungo();
}

// ===================================================================
// Pawns, en passant and promotion (one function per colour)
// ===================================================================

// Takes the pawn's previous move back; an en passant capture is known by its
// target alone, and puts the taken pawn back beside it.
inline void RitiraPedone() {
  if (posizioneattuale == enpassant_in) {
    const std::int16_t accanto = static_cast<std::int16_t>(posizioneattuale ^ 0x10);
    posizione[catturato] = accanto;
    scacchiera[accanto] = catturato;
    scacchiera[posizioneattuale] = VUOTO;
  } else {
    posizione[catturato] = posizioneattuale;
    scacchiera[posizioneattuale] = catturato;
  }
}

std::int16_t MuoviPedoneBianco();
std::int16_t MuoviPedoneNero();

// Queen, knight, bishop, rook, then the pawn again and its next try.
std::int16_t ProssimaPromozioneBianco() {
  --tipo[pezzoattuale];
  if (tipo[pezzoattuale] != 0) {
    valore_materiale[BIANCO] += deltavalore[tipo[pezzoattuale]];
    valore[pezzoattuale] = valoreiniziale[tipo[pezzoattuale]];
    mosso = VERO;
    return MOSSA_FATTA;
  }
  tipo[pezzoattuale] = PEDONE_BIANCO;
  valore_materiale[BIANCO] += valoreprecedente[pezzoattuale] - valore[pezzoattuale];
  valore[pezzoattuale] = valoreprecedente[pezzoattuale];
  ProssimaMossa = MuoviPedoneBianco;
  return MuoviPedoneBianco();
}

std::int16_t ProssimaPromozioneNero() {
  --tipo[pezzoattuale];
  if (tipo[pezzoattuale] != 0) {
    valore_materiale[NERO] += deltavalore[tipo[pezzoattuale]];
    valore[pezzoattuale] = valoreiniziale[tipo[pezzoattuale]];
    mosso = VERO;
    return MOSSA_FATTA;
  }
  tipo[pezzoattuale] = PEDONE_NERO;
  valore_materiale[NERO] += valoreprecedente[pezzoattuale] - valore[pezzoattuale];
  valore[pezzoattuale] = valoreprecedente[pezzoattuale];
  ProssimaMossa = MuoviPedoneNero;
  return MuoviPedoneNero();
}

// The pawn becomes a queen, shown first of the four promotion pieces.
inline void Promuovi(Generatore prossima) {
  tipo[pezzoattuale] = DONNA;
  valoreprecedente[pezzoattuale] = valore[pezzoattuale];
  valore_materiale[pezzobase] += VALORE_DONNA - valore[pezzoattuale];
  valore[pezzoattuale] = VALORE_DONNA;
  ProssimaMossa = prossima;
}

inline std::int16_t Bersaglio() {
  return static_cast<std::int16_t>(posizioneiniziale + deltaattuale);
}

// A capture, an en passant capture or a single step to nuovaposizione.
inline std::int16_t FaiPedone() {
  posizione[pezzoattuale] = nuovaposizione;
  scacchiera[nuovaposizione] = pezzoattuale;
  posizione[pezzopreso] = PRESO;
  RitiraPedone();
  Materiale(pezzopreso, catturato);
  catturato = pezzopreso;
  posizioneattuale = nuovaposizione;
  mosso = VERO;
  return MOSSA_FATTA;
}

// The double step.
inline std::int16_t DoppioPasso() {
  enpassant_out = static_cast<std::int16_t>(posizioneiniziale ^ 0x30);
  Fai();
  return MOSSA_FATTA;
}

// Every try of the pawn is done: the board as before its first move.
inline std::int16_t PedoneEsaurito() {
  mossaattuale = 0;
  deltaattuale = 0;
  if (mosso != FALSO) {
    enpassant_out = NESSUNA_CASA;
    TornaAllaPartenza();
    RitiraPedone();
    Materiale(VUOTO, catturato);
  }
  return ProssimoPezzo();
}

// One diagonal try, entry `indice` of the pawn's table; true when the capture
// is to be made.  An off-board target reads VUOTO; the en passant square
// holds nothing, and the pawn taken there is the one numbered for its file.
inline bool PresaPedone(const std::int16_t* tabella, std::int16_t indice, std::int16_t scarto) {
  mossaattuale = indice;
  deltaattuale = tabella[indice];
  nuovaposizione = Bersaglio();
  pezzopreso = scacchiera[nuovaposizione];
  if (Nemica(pezzopreso, pezzoattuale)) return true;
  if (nuovaposizione != enpassant_in) return false;
  pezzopreso = static_cast<std::int16_t>(nuovaposizione - scarto);
  scacchiera[nuovaposizione ^ 0x10] = VUOTO;
  return true;
}

// The single step; true when the square ahead is free.
inline bool PassoPedone(const std::int16_t* tabella) {
  mossaattuale = PASSO_SEMPLICE;
  deltaattuale = tabella[PASSO_SEMPLICE];
  nuovaposizione = Bersaglio();
  pezzopreso = scacchiera[nuovaposizione];
  return pezzopreso == VUOTO;
}

// The double step, from the start rank only; true when both squares ahead are
// free (the single step has just shown the first one is).
inline bool DoppioPassoPossibile(const std::int16_t* tabella, bool sulla_traversa_iniziale) {
  mossaattuale = PASSO_DOPPIO;
  deltaattuale = tabella[PASSO_DOPPIO];
  if (!sulla_traversa_iniziale) return false;
  nuovaposizione = Bersaglio();
  pezzopreso = scacchiera[nuovaposizione];
  return pezzopreso == VUOTO;
}

// The pawn's tries run from where the last call left them, down the table:
// capture towards the h-file, towards the a-file, single step, double step.
// A blocked single step also ends the double step.
std::int16_t MuoviPedoneBianco() {
  switch (mossaattuale) {
    case std::size(deltapedonebianco):
      if (PresaPedone(deltapedonebianco, PRESA_VERSO_H, SCARTO_EN_PASSANT_BIANCO)) break;
      [[fallthrough]];
    case PRESA_VERSO_H:
      if (PresaPedone(deltapedonebianco, PRESA_VERSO_A, SCARTO_EN_PASSANT_BIANCO)) break;
      [[fallthrough]];
    case PRESA_VERSO_A:
      if (PassoPedone(deltapedonebianco)) break;
      return PedoneEsaurito();
    case PASSO_SEMPLICE:
      if (DoppioPassoPossibile(deltapedonebianco, posizioneiniziale < INIZIO_TRAVERSA_3)) return DoppioPasso();
      return PedoneEsaurito();
    default:
      return PedoneEsaurito();
  }
  if (nuovaposizione > FINE_TRAVERSA_7) Promuovi(ProssimaPromozioneBianco);
  return FaiPedone();
}

std::int16_t MuoviPedoneNero() {
  switch (mossaattuale) {
    case std::size(deltapedonenero):
      if (PresaPedone(deltapedonenero, PRESA_VERSO_H, SCARTO_EN_PASSANT_NERO)) break;
      [[fallthrough]];
    case PRESA_VERSO_H:
      if (PresaPedone(deltapedonenero, PRESA_VERSO_A, SCARTO_EN_PASSANT_NERO)) break;
      [[fallthrough]];
    case PRESA_VERSO_A:
      if (PassoPedone(deltapedonenero)) break;
      return PedoneEsaurito();
    case PASSO_SEMPLICE:
      if (DoppioPassoPossibile(deltapedonenero, posizioneiniziale > FINE_TRAVERSA_6)) return DoppioPasso();
      return PedoneEsaurito();
    default:
      return PedoneEsaurito();
  }
  if (nuovaposizione < INIZIO_TRAVERSA_2) Promuovi(ProssimaPromozioneNero);
  return FaiPedone();
}

// ===================================================================
// First-move functions and the walk from piece to piece
// ===================================================================

// mossaattuale starts at the table's size, or at its last entry where the
// first offset is read before the first call.
inline std::int16_t Avvia(std::size_t inizio, Generatore prossima) {
  mossaattuale = static_cast<std::int16_t>(inizio);
  posizioneattuale = posizioneiniziale;
  mosso = FALSO;
  pezzopreso = VUOTO;
  catturato = VUOTO;
  ProssimaMossa = prossima;
  return prossima();
}

std::int16_t PrimaRe() {
  ++mosse[pezzoattuale];
  return Avvia(std::size(deltaredonna), MuoviRe);
}
std::int16_t PrimaTorre() {
  deltaattuale = deltatorre[std::size(deltatorre) - 1];
  ++mosse[pezzoattuale];
  return Avvia(std::size(deltatorre) - 1, MuoviTorre);
}
std::int16_t PrimaAlfiere() {
  deltaattuale = deltaalfiere[std::size(deltaalfiere) - 1];
  return Avvia(std::size(deltaalfiere) - 1, MuoviAlfiere);
}
std::int16_t PrimaCavallo() { return Avvia(std::size(deltacavallo), MuoviCavallo); }
std::int16_t PrimaDonna() {
  deltaattuale = deltaredonna[std::size(deltaredonna) - 1];
  return Avvia(std::size(deltaredonna) - 1, MuoviDonna);
}
std::int16_t PrimaPedoneBianco() { return Avvia(std::size(deltapedonebianco), MuoviPedoneBianco); }
std::int16_t PrimaPedoneNero() { return Avvia(std::size(deltapedonenero), MuoviPedoneNero); }

constexpr Generatore primaarray[8] = {
    PrimaRe,     PrimaTorre,        PrimaAlfiere,    PrimaCavallo,
    PrimaDonna,  PrimaPedoneBianco, PrimaPedoneNero, ErroreInterno,
};

// The next live piece below pezzoattuale, dispatched by its type.  The walk
// never leaves the side: it ends at the side's king, and a side whose king has
// been taken is exhausted there.
std::int16_t ProssimoPezzo() {
  do {
    --pezzoattuale;
    posizioneiniziale = posizione[pezzoattuale];
    if (posizioneiniziale == PRESO && (pezzoattuale & 0x0F) == 0) return ESAURITO;
  } while (posizioneiniziale == PRESO);
  Funzione = primaarray[tipo[pezzoattuale]];
  return Funzione();
}

}  // namespace

// ===================================================================
// What the front end calls
// ===================================================================

std::int16_t PrimaMossa(std::int16_t primopezzo) {
  pezzoattuale = primopezzo;
  enpassant_in = enpassant_out;
  enpassant_out = NESSUNA_CASA;
  return ProssimoPezzo();
}

std::int16_t SetEnPassantIn(std::int16_t v) {
  const std::int16_t prima = enpassant_in;
  enpassant_in = v;
  return prima;
}

std::int16_t SetEnPassantOut(std::int16_t v) {
  const std::int16_t prima = enpassant_out;
  enpassant_out = v;
  return prima;
}

void RipristinaEnPassant() { SetEnPassantOut(SetEnPassantIn(NESSUNA_CASA)); }

std::int16_t LeggiPosIniziale() { return posizioneiniziale; }
std::int16_t LeggiPosAttuale() { return posizioneattuale; }

std::int16_t ErroreInterno() {
  Show("ERRORE INTERNO: PEZZO INESISTENTE");
  console::Termina(stati::ERRORE_INTERNO);
}

void Show(const char* frase) {
  DisegnaScacchiera(frase);
  console::Scrivi("\n\rpezzo = %2x   ", pezzoattuale);
  console::Scrivi("mossa = %2x   ", mossaattuale);
  console::Scrivi("posizioneiniziale = %2x ", posizioneiniziale);
  console::Scrivi("val_materiale b:%2x n:%2x   \n\r", valore_materiale[BIANCO], valore_materiale[NERO]);
  console::Scrivi("posizioneattuale = %2x   ", posizioneattuale);
  console::Scrivi("deltaattuale = %2x ", deltaattuale);
  console::Scrivi("enpassant: in: %2x  out: %2x  \n\r", enpassant_in, enpassant_out);
  console::Scrivi("nuovaposizione = %2x   ", nuovaposizione);
  console::Scrivi("catturato = %2x   ", catturato);
  console::Scrivi("pezzopreso = %2x   ", pezzopreso);
  console::Scrivi("mosso = %2x   ", mosso);
}

CopiaCursore SalvaCursore() {
  return {pezzoattuale, posizioneiniziale, posizioneattuale, mossaattuale, deltaattuale,
          nuovaposizione, pezzopreso, catturato, mosso, enpassant_in,
          enpassant_out, scacch, pezzobase, ProssimaMossa, Funzione};
}

void RipristinaCursore(const CopiaCursore& c) {
  pezzoattuale = c.pezzoattuale;
  posizioneiniziale = c.posizioneiniziale;
  posizioneattuale = c.posizioneattuale;
  mossaattuale = c.mossaattuale;
  deltaattuale = c.deltaattuale;
  nuovaposizione = c.nuovaposizione;
  pezzopreso = c.pezzopreso;
  catturato = c.catturato;
  mosso = c.mosso;
  enpassant_in = c.enpassant_in;
  enpassant_out = c.enpassant_out;
  scacch = c.scacch;
  pezzobase = c.pezzobase;
  ProssimaMossa = c.prossima;
  Funzione = c.funzione;
}

bool InPromozione(const CopiaCursore& c) {
  return c.prossima == ProssimaPromozioneBianco || c.prossima == ProssimaPromozioneNero;
}

void AzzeraGeneratore() { RipristinaCursore(CopiaCursore{}); }

}  // namespace gendebug
