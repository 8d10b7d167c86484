// The reasons: the board before the move, and for a move the generator
// makes, the legality test's verdict on it.
#include "perft/confronto/ragioni.h"

#include <cstdlib>

#include "casa/arrocchi.h"
#include "casa/casa.h"
#include "gendebug/generazione.h"
#include "gendebug/notazione.h"
#include "gendebug/scmain_dati.h"
#include "gendebug/scmove.h"
#include "perft/conteggio/legalita.h"

namespace perft {

namespace {

using gendebug::ALFIERE;
using gendebug::CAVALLO;
using gendebug::DONNA;
using gendebug::RE;
using gendebug::TORRE;
using gendebug::VUOTO;
using gendebug::scacchiera;
using gendebug::tipo;

// On the 0x88 board one rank up is 16 squares on; a king's castling takes it
// two files along its rank, towards the rook on the h-file or the a-file.
constexpr int PASSO_TRAVERSA = 16;
constexpr int PASSO_ARROCCO = casa::CORTO_BIANCO.re_dopo - casa::CORTO_BIANCO.re;

const casa::Arrocco& ArroccoDi(std::int16_t lato, bool corto) { return casa::ArroccoDi(lato == gendebug::NERO, corto); }

bool DelLato(std::int16_t pezzo, std::int16_t lato) { return pezzo != VUOTO && (pezzo & gendebug::NERO) == lato; }

const char* DelColore(std::int16_t lato) { return lato == gendebug::BIANCO ? "del Bianco" : "del Nero"; }

// The piece with its article, by type.
std::string Nome(std::int16_t pezzo) {
  switch (tipo[pezzo]) {
    case RE: return "il re";
    case DONNA: return "la donna";
    case TORRE: return "la torre";
    case ALFIERE: return "l'alfiere";
    case CAVALLO: return "il cavallo";
    default: return "il pedone";
  }
}

// The same after "da": "dal cavallo", "dalla torre", "dall'alfiere".
std::string DaNome(std::int16_t pezzo) {
  const std::string nome = Nome(pezzo);
  if (nome.rfind("il ", 0) == 0) return "dal " + nome.substr(3);
  if (nome.rfind("la ", 0) == 0) return "dalla " + nome.substr(3);
  return "dall'" + nome.substr(2);
}

bool Femminile(std::int16_t pezzo) { return tipo[pezzo] == DONNA || tipo[pezzo] == TORRE; }

std::string Promozione(char lettera) {
  switch (lettera) {
    case 'q': return "promozione a donna";
    case 'r': return "promozione a torre";
    case 'b': return "promozione ad alfiere";
    default: return "promozione a cavallo";
  }
}

// Runs the generation to its end so that nothing of it stays on the board.
void Abbandona() {
  gendebug::FinisciGenerazione();
  gendebug::RipristinaEnPassant();
}

// The generator makes `mossa` for lato (and takes it back).
bool Fatta(const fen::MossaScritta& mossa, std::int16_t lato) {
  const bool trovata = gendebug::CercaMossa(mossa, lato) == gendebug::Ricerca::trovata;
  if (trovata) Abbandona();
  return trovata;
}

std::string Illegale(Illegalita perche) {
  switch (perche) {
    case Illegalita::arrocco_dallo_scacco: return "arrocco con il re sotto scacco";
    case Illegalita::arrocco_attraverso: return "arrocco attraverso una casa attaccata";
    case Illegalita::arrocco_verso: return "arrocco verso una casa attaccata";
    case Illegalita::enpassant_traversa: return "la presa en passant che scopre il re sulla traversa";
    case Illegalita::re_sotto_scacco: return "lascia il proprio re sotto scacco";
    case Illegalita::nessuna: break;
  }
  return "legale";
}

std::string InCasa(std::int16_t pezzo) { return Nome(pezzo) + " in " + casa::NomeCasa(gendebug::posizione[pezzo]); }

// By what the move now made leaves the king in check, with what the
// legality test knew before it (nodo) and the piece that moved from da:
// the other king beside the own, a piece of the own side that was pinned
// and left its line, or the pieces that attack the king ("A", "A e B",
// "A, B e C").
// chi names the piece as it was before the move (a pawn that promotes is
// still a pawn there).
std::string Causa(const Nodo& nodo, std::int16_t pezzo, std::int16_t da, const std::string& chi, bool femminile) {
  std::int16_t attaccanti[MAX_ATTACCANTI];
  const int n = Attaccanti(gendebug::posizione[nodo.re], nodo.nemico, attaccanti);
  std::int16_t altri[MAX_ATTACCANTI];
  int quanti = 0;
  std::string testo;
  for (int i = 0; i < n; ++i) {
    if (attaccanti[i] != nodo.nemico) {
      altri[quanti++] = attaccanti[i];
      continue;
    }
    testo = std::string("il re va accanto al re ") + DelColore(nodo.nemico) + " in " +
            casa::NomeCasa(gendebug::posizione[nodo.nemico]);
  }
  if (quanti == 0) return testo;
  if (!testo.empty()) testo += ", e ";
  bool inchiodato = false;
  for (int i = 0; i < nodo.inchiodati; ++i) inchiodato |= nodo.inchiodato[i] == pezzo && nodo.casa_inchiodato[i] == da;
  // Not in check before: the one attacker is on the line the piece left.
  if (inchiodato && !nodo.scacco && quanti == 1)
    return testo + chi + (femminile ? " è inchiodata " : " è inchiodato ") +
           DaNome(altri[0]) + " in " + casa::NomeCasa(gendebug::posizione[altri[0]]);
  testo += quanti == 1 ? "lo attacca " : "lo attaccano ";
  for (int i = 0; i < quanti; ++i)
    testo += std::string(i == 0 ? "" : i == quanti - 1 ? " e " : ", ") + InCasa(altri[i]);
  return testo;
}

// The first square holding a piece strictly between da and a, walking by
// passo; -1 when they are all empty.
int PrimoInMezzo(int da, int a, int passo) {
  for (int casa = da + passo; casa != a; casa += passo)
    if (scacchiera[casa] != VUOTO) return casa;
  return -1;
}

// The step a slider of type t takes from da towards a, or 0 when a is not
// on one of its lines.
int PassoScivolante(std::int16_t t, int da, int a) {
  const int df = casa::Colonna(static_cast<std::int16_t>(a)) - casa::Colonna(static_cast<std::int16_t>(da));
  const int dr = casa::Traversa(static_cast<std::int16_t>(a)) - casa::Traversa(static_cast<std::int16_t>(da));
  const bool retta = df == 0 || dr == 0;
  const bool diagonale = std::abs(df) == std::abs(dr);
  if ((retta && (t == TORRE || t == DONNA)) || (diagonale && (t == ALFIERE || t == DONNA)))
    return PASSO_TRAVERSA * ((dr > 0) - (dr < 0)) + (df > 0) - (df < 0);
  return 0;
}

// Which move took the castling's right away, when the moves are known.
std::string DirittoMancante(const DirittoPerso& d) {
  switch (d.quando) {
    case DirittoPerso::Quando::dalla_fen: return ": la FEN non lo dà";
    case DirittoPerso::Quando::con_mossa: return ": il diritto si è perso con " + d.mossa + (d.come.empty() ? "" : ", " + d.come);
    case DirittoPerso::Quando::ancora: break;
  }
  return "";
}

// The double step an en passant capture onto `a` would take, when the moves
// show it: no longer the last move.
std::string PassoDoppioVecchio(int a, const Storia& storia) {
  for (auto p = storia.passi_doppi.rbegin(); p != storia.passi_doppi.rend(); ++p) {
    if (p->casa != a) continue;
    if (p->dopo == 0) return "";
    return ": il passo doppio " + p->mossa + (p->dalla_fen ? ", dato dalla FEN," : "") + " non è l'ultima mossa";
  }
  return "";
}

// A castling the generator does not make: its right, or a piece between.
std::string ArroccoMancato(int da, int a, std::int16_t lato, const Storia& storia) {
  const bool corto = a > da;
  const int casa_torre = ArroccoDi(lato, corto).torre;
  const std::int16_t torre = scacchiera[casa_torre];
  if (gendebug::mosse[scacchiera[da]] != 0 || !DelLato(torre, lato) || tipo[torre] != TORRE ||
      gendebug::mosse[torre] != 0)
    return std::string("arrocco ") + (corto ? "corto" : "lungo") + " senza il diritto" +
           DirittoMancante(storia.diritti[IndiceArrocco(lato, corto)]);
  const int in_mezzo = PrimoInMezzo(da, casa_torre, corto ? 1 : -1);
  if (in_mezzo >= 0) return "arrocco con un pezzo in mezzo, in " + casa::NomeCasa(static_cast<std::int16_t>(in_mezzo));
  // The generator castles whenever the king and a piece on the corner have
  // never moved and the squares between are empty: with the right and the
  // way free it has made the move, and this is never asked.
  return "errore interno: un arrocco con il diritto e la via libera, che il generatore fa";
}

// Why a piece of lato on da cannot go to a, looking at its type alone.
std::string NonSiMuove(std::int16_t pezzo, int da, int a, std::int16_t lato, const Storia& storia) {
  const std::int16_t t = tipo[pezzo];
  const std::string chi = Nome(pezzo) + " in " + casa::NomeCasa(static_cast<std::int16_t>(da));
  int passo = PassoScivolante(t, da, a);
  if (gendebug::Pedone(tipo[pezzo])) {
    const int avanti = lato == gendebug::BIANCO ? PASSO_TRAVERSA : -PASSO_TRAVERSA;
    const int partenza = lato == gendebug::BIANCO ? 1 : 6;
    const bool doppio = a - da == 2 * avanti && casa::Traversa(static_cast<std::int16_t>(da)) == partenza;
    if (a - da == avanti || doppio) {
      if (scacchiera[a] != VUOTO) return chi + " non prende in avanti";
      passo = avanti;
    } else if ((a - da == avanti - 1 || a - da == avanti + 1) && scacchiera[a] == VUOTO) {
      return "presa en passant senza la casa en passant" + PassoDoppioVecchio(a, storia);
    } else {
      passo = 0;
    }
  }
  if (passo != 0) {
    const int in_mezzo = PrimoInMezzo(da, a, passo);
    if (in_mezzo >= 0)
      return chi + " non passa: c'è un pezzo in mezzo, in " + casa::NomeCasa(static_cast<std::int16_t>(in_mezzo));
  }
  return chi + " non si muove così";
}

// What on the board keeps the generator from making `mossa`.
std::string NonGenerata(const fen::MossaScritta& mossa, std::int16_t lato, const Storia& storia) {
  const int da = mossa.da;
  const int a = mossa.a;
  const std::int16_t pezzo = scacchiera[da];
  if (pezzo == VUOTO) return std::string("nessun pezzo ") + DelColore(lato) + " in " + casa::NomeCasa(mossa.da);
  if (!DelLato(pezzo, lato))
    return "in " + casa::NomeCasa(mossa.da) + " c'è un pezzo " + DelColore(gendebug::Avversario(lato));
  // The right move with a wrong letter: its promotion is what is wrong.
  if (mossa.promozione != 0 && Fatta({mossa.da, mossa.a, 0}, lato))
    return "lettera di promozione su una mossa che non è una promozione";
  if (mossa.promozione == 0 && gendebug::Pedone(tipo[pezzo]) && Fatta({mossa.da, mossa.a, 'q'}, lato))
    return "pedone sull'ultima traversa senza promozione";
  const std::int16_t casa_re = ArroccoDi(lato, true).re;
  if (pezzo == lato && da == casa_re && std::abs(a - da) == PASSO_ARROCCO) return ArroccoMancato(da, a, lato, storia);
  if (DelLato(scacchiera[a], lato))
    return "in " + casa::NomeCasa(mossa.a) + " c'è un pezzo dello stesso lato";
  return NonSiMuove(pezzo, da, a, lato, storia);
}

}  // namespace

std::string Genere(const fen::MossaScritta& mossa, std::int16_t /*lato*/) {
  const std::int16_t pezzo = scacchiera[mossa.da];
  if (tipo[pezzo] == RE && std::abs(mossa.a - mossa.da) == PASSO_ARROCCO)
    return mossa.a > mossa.da ? "arrocco corto" : "arrocco lungo";
  if (gendebug::Pedone(tipo[pezzo])) {
    if (mossa.promozione != 0) return Promozione(mossa.promozione);
    if (casa::Colonna(mossa.a) != casa::Colonna(mossa.da) && scacchiera[mossa.a] == VUOTO) return "presa en passant";
    if (std::abs(mossa.a - mossa.da) == 2 * PASSO_TRAVERSA) return "passo doppio";
  }
  return scacchiera[mossa.a] != VUOTO ? "presa" : "mossa";
}

std::string PercheNo(const fen::MossaScritta& mossa, std::int16_t lato, const Storia& storia) {
  // Made by the generator: the legality test says why it is not legal.
  Nodo nodo{};
  PreparaNodo(nodo, lato, gendebug::EnPassantInArrivo());
  const std::int16_t pezzo = scacchiera[mossa.da];
  const std::string chi = pezzo == VUOTO ? "" : Nome(pezzo) + " in " + casa::NomeCasa(mossa.da);
  const bool femminile = pezzo != VUOTO && Femminile(pezzo);
  if (gendebug::CercaMossa(mossa, lato) == gendebug::Ricerca::trovata) {
    const Illegalita perche = PercheIllegale(nodo);
    std::string testo = "generata ma illegale: " + Illegale(perche);
    if (perche == Illegalita::re_sotto_scacco) testo += ": " + Causa(nodo, pezzo, mossa.da, chi, femminile);
    Abbandona();
    return testo;
  }
  return "non generata: " + NonGenerata(mossa, lato, storia);
}

}  // namespace perft
