// The move generator.  One first-move function per piece type, reached through
// primaarray, sets up the piece and calls its generator; the generator stays
// in ProssimaMossa and is called again for each further move.  When a piece
// is exhausted it is put back and ProssimoPezzo passes on to the next lower
// piece of the side; the king comes last and its exhaustion ends the side.
#include "stepper/generatore.h"

#include <cstddef>
#include <iterator>

#include "stepper/posizione.h"

namespace stepper {

Generatore ProssimaMossa = nullptr;
Generatore Funzione = nullptr;
std::int16_t pezzoattuale = 0;
std::int16_t tipoattuale = 0;
std::int16_t mossaattuale = 0;
std::int16_t posizioneiniziale = 0;
std::int16_t posizioneattuale = 0;
std::int16_t deltaattuale = 0;
std::int16_t nuovaposizione = 0;
std::int16_t catturato = 0;
std::int16_t pezzopreso = 0;
std::int16_t mosso = 0;

namespace {

constexpr std::int16_t VERO = -1;
constexpr std::int16_t FALSO = 0;

// The double push, each colour the mirror of the other: White's pawns from
// ranks 1 and 2 (below rank 3), Black's from ranks 7 and 8 (from rank 7 up).
constexpr std::int16_t INIZIO_TRAVERSA_3 = 0x20;
constexpr std::int16_t INIZIO_TRAVERSA_7 = 0x60;

// Indices into the pawn tables.
constexpr std::int16_t DOPPIO_PASSO = 3;
constexpr std::int16_t PRIMA_CATTURA = 2;

// ===================================================================
// Helpers
// ===================================================================

std::int16_t somma(std::int16_t casa, std::int16_t delta) {
  return static_cast<std::int16_t>(casa + delta);
}

// The target holds VUOTO or a piece of the other colour.
bool libera_o_nemica(std::int16_t contenuto) { return ((contenuto ^ pezzoattuale) & 0x30) != 0; }

// The side's king has the side's lowest number.
bool e_re(std::int16_t pezzo) { return pezzo % PEZZI_PER_PARTE == 0; }

void Posa(std::int16_t pezzo, std::int16_t codice) {
  scacchiera[codice] = pezzo;
  posizione[pezzo] = codice;
}

// Takes back the previous move of the piece and makes the one to
// nuovaposizione, whose content is in pezzopreso.  The piece goes straight
// from its previous target to the new one.
std::int16_t Fai() {
  scacchiera[posizioneattuale] = catturato;
  scacchiera[nuovaposizione] = pezzoattuale;
  posizione[pezzoattuale] = nuovaposizione;
  posizione[pezzopreso] = PRESO;
  posizione[catturato] = posizioneattuale;
  catturato = pezzopreso;
  posizioneattuale = nuovaposizione;
  mosso = VERO;
  return MOSSA_FATTA;
}

// Takes back the piece's last move, if it made one.
void Riprendi() {
  if (mosso == FALSO) return;
  Posa(pezzoattuale, posizioneiniziale);
  Posa(catturato, posizioneattuale);
}

// ===================================================================
// Walking the side's pieces
// ===================================================================

std::int16_t PrimaRe();
std::int16_t PrimaCavallo();
std::int16_t PrimaDonna();
std::int16_t PrimaTorre();
std::int16_t PrimaAlfiere();
std::int16_t PrimaPedoneBianco();
std::int16_t PrimaPedoneNero();

// By type code; type 7 (VUOTO) has no entry.
constexpr Generatore primaarray[NUMERO_TIPI_PEZZO] = {
    PrimaRe, PrimaCavallo, PrimaDonna, PrimaTorre, PrimaAlfiere, PrimaPedoneBianco, PrimaPedoneNero,
};

// Steps pezzoattuale down to the next piece still on the board, leaving its
// square in posizioneiniziale.  The walk stops at the side's king: false when
// the king too is captured, pezzoattuale then the king's number and
// posizioneiniziale PRESO.
bool ScendiAlPezzo() {
  for (;;) {
    --pezzoattuale;
    posizioneiniziale = posizione[pezzoattuale];
    if (posizioneiniziale != PRESO) return true;
    if (e_re(pezzoattuale)) return false;
  }
}

// The end of every generator but the king's, once the piece is back on its
// square.  Does not change tipoattuale.
std::int16_t ProssimoPezzo() {
  if (!ScendiAlPezzo()) return ESAURITO;
  Funzione = primaarray[tipo[pezzoattuale]];
  return Funzione();
}

// ===================================================================
// King and knight
// ===================================================================

// Tries the offsets left in `delta` from the piece's start square; false once
// they are exhausted, the piece then back where it started.
bool Salta(const std::int16_t* delta) {
  for (;;) {
    --mossaattuale;
    deltaattuale = delta[mossaattuale];
    if (deltaattuale == 0) {
      Riprendi();
      return false;
    }
    nuovaposizione = somma(posizioneiniziale, deltaattuale);
    if (casa::FuoriScacchiera(nuovaposizione)) continue;
    pezzopreso = scacchiera[nuovaposizione];
    if (!libera_o_nemica(pezzopreso)) continue;
    Fai();
    return true;
  }
}

std::int16_t MuoviRe() { return Salta(deltaredonna.data()) ? MOSSA_FATTA : ESAURITO; }

std::int16_t MuoviCavallo() { return Salta(deltacavallo.data()) ? MOSSA_FATTA : ProssimoPezzo(); }

// ===================================================================
// Pawns
// ===================================================================

std::int16_t MuoviPedoneBianco() {
  for (;;) {
    --mossaattuale;
    deltaattuale = deltapedonebianco[mossaattuale];
    if (deltaattuale == 0) {
      Riprendi();
      return ProssimoPezzo();
    }
    // The double push only from ranks 1 and 2, and only after the single
    // push, which is tried just before it, was made.
    if (mossaattuale == DOPPIO_PASSO && (posizioneiniziale >= INIZIO_TRAVERSA_3 || mosso == FALSO)) {
      mossaattuale = PRIMA_CATTURA;
      deltaattuale = deltapedonebianco[mossaattuale];
    }
    nuovaposizione = somma(posizioneiniziale, deltaattuale);
    if (casa::FuoriScacchiera(nuovaposizione)) continue;
    pezzopreso = scacchiera[nuovaposizione];
    if (!libera_o_nemica(pezzopreso)) continue;
    // Pushes need an empty target, captures an enemy piece.
    const bool spinta = mossaattuale >= DOPPIO_PASSO;
    if (spinta != (pezzopreso == VUOTO)) continue;
    return Fai();
  }
}

std::int16_t MuoviPedoneNero() {
  for (;;) {
    --mossaattuale;
    deltaattuale = deltapedonenero[mossaattuale];
    if (deltaattuale == 0) {
      Riprendi();
      return ProssimoPezzo();
    }
    // The double push only from ranks 7 and 8, and only after the single
    // push, which is tried just before it, was made.
    if (mossaattuale == DOPPIO_PASSO && (posizioneiniziale < INIZIO_TRAVERSA_7 || mosso == FALSO)) {
      mossaattuale = PRIMA_CATTURA;
      deltaattuale = deltapedonenero[mossaattuale];
    }
    nuovaposizione = somma(posizioneiniziale, deltaattuale);
    if (casa::FuoriScacchiera(nuovaposizione)) continue;
    pezzopreso = scacchiera[nuovaposizione];
    if (!libera_o_nemica(pezzopreso)) continue;
    // Pushes need an empty target, captures an enemy piece.
    const bool spinta = mossaattuale >= DOPPIO_PASSO;
    if (spinta != (pezzopreso == VUOTO)) continue;
    return Fai();
  }
}

// ===================================================================
// Sliders
// ===================================================================

// One square further along the ray, or the next ray from the start square.
// The square the piece leaves is emptied at every step; a capture ends its
// ray.  False once every ray is done, the piece then back where it started.
bool Scorri(const std::int16_t* delta) {
  if (catturato != VUOTO) {
    --mossaattuale;
    deltaattuale = delta[mossaattuale];
    if (deltaattuale == 0) {
      Posa(pezzoattuale, posizioneiniziale);
      Posa(catturato, posizioneattuale);
      return false;
    }
    // The taken piece goes back; the slider stays off the board until the
    // new ray places it again.
    Posa(catturato, posizioneattuale);
    posizioneattuale = posizioneiniziale;
    catturato = VUOTO;
  }
  for (;;) {
    nuovaposizione = somma(posizioneattuale, deltaattuale);
    if (!casa::FuoriScacchiera(nuovaposizione)) {
      pezzopreso = scacchiera[nuovaposizione];
      if (libera_o_nemica(pezzopreso)) {
        catturato = pezzopreso;
        scacchiera[posizioneattuale] = VUOTO;
        Posa(pezzoattuale, nuovaposizione);
        posizione[catturato] = PRESO;
        posizioneattuale = nuovaposizione;
        mosso = VERO;
        return true;
      }
    }
    // Edge of the board or an own piece: the ray is over.  catturato is
    // VUOTO here, so this lifts the piece from the end of the ray.
    if (mosso != FALSO) {
      Posa(catturato, posizioneattuale);
      posizioneattuale = posizioneiniziale;
    }
    --mossaattuale;
    deltaattuale = delta[mossaattuale];
    if (deltaattuale == 0) {
      if (mosso != FALSO) Posa(pezzoattuale, posizioneiniziale);
      return false;
    }
  }
}

std::int16_t MuoviDonna() { return Scorri(deltaredonna.data()) ? MOSSA_FATTA : ProssimoPezzo(); }

std::int16_t MuoviTorre() { return Scorri(deltatorre.data()) ? MOSSA_FATTA : ProssimoPezzo(); }

std::int16_t MuoviAlfiere() { return Scorri(deltaalfiere.data()) ? MOSSA_FATTA : ProssimoPezzo(); }

// ===================================================================
// First-move functions
// ===================================================================

// The set-up every piece's generation begins with.
void Inizia(std::size_t mosse, Generatore generatore) {
  mossaattuale = static_cast<std::int16_t>(mosse);
  posizioneattuale = posizioneiniziale;
  mosso = FALSO;
  pezzopreso = VUOTO;
  catturato = VUOTO;
  ProssimaMossa = generatore;
}

// King, knight and pawns step mossaattuale down before reading their table;
// a slider starts with its last direction already loaded.
std::int16_t PrimaRe() {
  Inizia(std::size(deltaredonna), MuoviRe);
  return MuoviRe();
}

std::int16_t PrimaCavallo() {
  Inizia(std::size(deltacavallo), MuoviCavallo);
  return MuoviCavallo();
}

std::int16_t PrimaDonna() {
  Inizia(std::size(deltaredonna) - 1, MuoviDonna);
  deltaattuale = deltaredonna[mossaattuale];
  return MuoviDonna();
}

std::int16_t PrimaTorre() {
  Inizia(std::size(deltatorre) - 1, MuoviTorre);
  deltaattuale = deltatorre[mossaattuale];
  return MuoviTorre();
}

std::int16_t PrimaAlfiere() {
  Inizia(std::size(deltaalfiere) - 1, MuoviAlfiere);
  deltaattuale = deltaalfiere[mossaattuale];
  return MuoviAlfiere();
}

std::int16_t PrimaPedoneBianco() {
  Inizia(std::size(deltapedonebianco), MuoviPedoneBianco);
  return MuoviPedoneBianco();
}

std::int16_t PrimaPedoneNero() {
  Inizia(std::size(deltapedonenero), MuoviPedoneNero);
  return MuoviPedoneNero();
}

}  // namespace

// ===================================================================
// Starting a side
// ===================================================================

std::int16_t PrimaMossa(std::int16_t primopezzo) {
  pezzoattuale = primopezzo;
  if (!ScendiAlPezzo()) return ESAURITO;
  tipoattuale = tipo[pezzoattuale];
  Funzione = primaarray[tipoattuale];
  return Funzione();
}

void AzzeraGeneratore() {
  ProssimaMossa = nullptr;
  Funzione = nullptr;
  pezzoattuale = 0;
  tipoattuale = 0;
  mossaattuale = 0;
  posizioneiniziale = 0;
  posizioneattuale = 0;
  deltaattuale = 0;
  nuovaposizione = 0;
  catturato = 0;
  pezzopreso = 0;
  mosso = 0;
}

}  // namespace stepper
