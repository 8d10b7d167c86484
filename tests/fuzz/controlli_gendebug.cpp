#include "tests/fuzz/controlli_gendebug.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "casa/casa.h"
#include "console/console.h"
#include "console/script.h"
#include "gendebug/cursore.h"
#include "gendebug/opzioni.h"
#include "gendebug/scmain.h"
#include "gendebug/scmain_dati.h"
#include "gendebug/scmove.h"
#include "gendebug/testi.h"
#include "tests/fuzz/blocchi.h"
#include "tests/fuzz/partenze.h"
#include "tests/fuzz/scacchiera_fen.h"
#include "tests/gendebug/fixture.h"

namespace gendebug::controllo {

namespace {

// Each side's material as its captures and promotions account for it, White
// first: what it has taken, plus what its promoted pawns are worth above
// their value before the promotion.
std::array<std::uint16_t, 2> Materiale() {
  std::array<std::uint16_t, 2> atteso = {0, 0};
  for (int q = 0; q < 32; ++q)
    if (posizione[q] == PRESO) atteso[q < 16 ? 1 : 0] += valore[q];
  for (int p = 8; p < 16; ++p)
    if (tipo[p] != PEDONE_BIANCO) atteso[0] += valore[p] - valoreprecedente[p];
  for (int p = 24; p < 32; ++p)
    if (tipo[p] != PEDONE_NERO) atteso[1] += valore[p] - valoreprecedente[p];
  return atteso;
}

// valore_materiale minus Materiale() when the position was put in place: 0
// at the starting position; a FEN's missing pieces and promoted ones count in
// Materiale() but were never won in this game.
std::array<std::uint16_t, 2> scarto = {0, 0};

void FissaScarto() {
  const std::array<std::uint16_t, 2> atteso = Materiale();
  scarto[0] = static_cast<std::uint16_t>(valore_materiale[BIANCO] - atteso[0]);
  scarto[1] = static_cast<std::uint16_t>(valore_materiale[NERO] - atteso[1]);
}

// The program's own command line, with the material's starting point taken
// right after the position is put in place, before the moves of --mosse.
// Made at its first use: programma is initialised at run time, in another
// file.
const opzioni::Programma& Osservato() {
  static const opzioni::Programma osservato = [] {
    opzioni::Programma p = programma;
    p.riponi = [] {
      const std::int16_t lato = programma.riponi();
      FissaScarto();
      return lato;
    };
    p.carica = [](std::string_view fen) {
      const std::int16_t lato = programma.carica(fen);
      FissaScarto();
      return lato;
    };
    return p;
  }();
  return osservato;
}

std::string Generazione(std::int16_t lato) {
  const CopiaCursore salvato = SalvaCursore();
  const prova::Istantanea prima = prova::Fotografa();
  std::string errore;
  pezzobase = lato;
  int mosse_fatte = 0;
  for (std::int16_t r = PrimaMossa(Primopezzo(lato)); r != 0; r = ProssimaMossa()) {
    if (++mosse_fatte > 1000) {
      errore += "a generation does not end; ";
      break;
    }
  }
  if (!prova::Uguali(prima, prova::Fotografa(), prova::PEZZI)) errore += "a generation did not restore the position; ";
  RipristinaCursore(salvato);
  return errore;
}

void Ferma(const std::string& errore) {
  if (errore.empty()) return;
  std::fprintf(stderr, "position broken: %s\n", errore.c_str());
  std::abort();
}

long tasti_letti = 0;

constexpr int RIGA_MESSAGGIO = 21;

// The model and the side whose generation was checked last.  Most keys only
// draw the screen again, or type a square of the entry, and leave the model
// as it was: the same board, en passant squares, move counters and material
// hold together as they did, and a generation from them for the same side
// runs the same way, so neither check runs again.
struct Controllata {
  prova::Istantanea modello{};
  std::int16_t lato = 0;
  bool valida = false;
};
Controllata ultima;

// The message line tells where the program is: at the confirmation and at
// the pause a move is on the board.  Read from the cells into a local row:
// Schermata::Riga builds a string a byte at a time, through the library's
// push_back, which the fuzzing build instruments.
bool MossaSullaScacchiera() {
  std::array<char, console::COLONNE> riga{};
  for (int colonna = 1; colonna <= console::COLONNE; ++colonna)
    riga[colonna - 1] = static_cast<char>(console::Schermo().a(colonna, RIGA_MESSAGGIO).carattere);
  const std::string_view messaggio(riga.data(), riga.size());
  return messaggio.find("ENTER per confermare") != std::string_view::npos ||
         messaggio.find("ESCAPE PER FINIRE") != std::string_view::npos;
}

void ControllaTasto() {
  ++tasti_letti;
  const bool mossa_fatta = MossaSullaScacchiera();
  const std::int16_t lato = mossa_fatta ? static_cast<std::int16_t>(NERO - pezzobase) : pezzobase;
  const prova::Istantanea modello = prova::Fotografa();
  const bool stesso_modello = ultima.valida && ultima.modello == modello;
  std::string errore = stesso_modello ? std::string() : Incoerenza();
  if (errore.empty() && !(stesso_modello && ultima.lato == lato)) {
    errore = Generazione(lato);
    ultima = {modello, lato, true};
  }
  Ferma(errore);
}

}  // namespace

std::string Incoerenza() {
  std::string errore = prova::Incoerenza();
  const std::array<std::uint16_t, 2> atteso = Materiale();
  const std::uint16_t bianco = static_cast<std::uint16_t>(atteso[0] + scarto[0]);
  const std::uint16_t nero = static_cast<std::uint16_t>(atteso[1] + scarto[1]);
  if (valore_materiale[BIANCO] != bianco || valore_materiale[NERO] != nero) {
    errore += "material " + std::to_string(valore_materiale[BIANCO]) + "/" +
              std::to_string(valore_materiale[NERO]) + ", expected " + std::to_string(bianco) + "/" +
              std::to_string(nero) + "; ";
  }
  return errore;
}

std::string GenerazioneRipristina(bool mossa_fatta) {
  return Generazione(mossa_fatta ? static_cast<std::int16_t>(NERO - pezzobase) : pezzobase);
}

std::string DiversaDa(const fen::Descrizione& descrizione) {
  // gendebug's type of each fen::Figura: king, queen, rook, bishop, knight,
  // pawn (a pawn's by its side).
  constexpr prova_fuzz::Codici codici{
      {RE, DONNA, TORRE, ALFIERE, CAVALLO, PEDONE_BIANCO}, PEDONE_BIANCO, PEDONE_NERO, VUOTO, NERO};
  return prova_fuzz::ScacchieraDiversaDa(descrizione, scacchiera, tipo, CASE_SCACCHIERA, codici);
}

opzioni::Avvio Prepara(const std::vector<std::string>& argomenti, bool uscita_piena) {
  AzzeraPosizione();
  AzzeraGeneratore();
  scarto = {0, 0};
  const prova_fuzz::Argv argv(nomeprogramma, argomenti);
  std::ostringstream uscita, errori;
  prova_fuzz::UscitaPiena buffer_pieno;
  std::ostream pieno(&buffer_pieno);
  const opzioni::Avvio avvio = opzioni::Prepara(Osservato(), argv.argc(), argv.argv(),
                                                uscita_piena ? pieno : uscita, errori);
  prova_fuzz::ControllaAvvio(nomeprogramma, avvio.stato, uscita.str(), errori.str(), uscita_piena);
  if (avvio.stato == opzioni::PROSEGUI) {
    if (avvio.lato != BIANCO && avvio.lato != NERO) Ferma("side to move " + std::to_string(avvio.lato));
    std::string errore = Incoerenza();
    if (errore.empty()) errore = Generazione(avvio.lato);
    Ferma(errore);
  }
  return avvio;
}

long TastiLetti() { return tasti_letti; }

int Esegui(const std::vector<std::string>& argomenti, std::vector<std::string> blocchi) {
  const opzioni::Avvio avvio = Prepara(argomenti);
  if (avvio.stato != opzioni::PROSEGUI) return avvio.stato;
  ultima.valida = false;
  console::script::Avvia(std::move(blocchi), false);
  console::script::Osserva(ControllaTasto);
  return prova_fuzz::EseguiFinoAllaFine([&] { return Gioca(avvio.lato); });
}

int Esegui(std::vector<std::string> blocchi) { return Esegui({}, std::move(blocchi)); }

}  // namespace gendebug::controllo
