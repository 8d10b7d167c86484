/*
 * Plays the stepper on scripted keys inside the test process and aborts once its position stops
 * being consistent. Prepara resets the program, has it read the command line and checks the
 * resulting position; Esegui then installs ControllaTasto as the console's observer and runs Gioca
 * until the game or the keys end. The checks read the stepper's own global arrays, so runs must
 * follow one another and not overlap. The generator's globals are saved and put back around the
 * trial generations, so that the game goes on from its own cursor.
 */
#include "tests/fuzz/controlli_stepper.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "console/console.h"
#include "console/script.h"
#include "casa/casa.h"
#include "stepper/generatore.h"
#include "stepper/opzioni.h"
#include "stepper/posizione.h"
#include "stepper/turno.h"
#include "tests/fuzz/blocchi.h"
#include "tests/fuzz/partenze.h"
#include "tests/fuzz/scacchiera_fen.h"

namespace stepper::controllo {

// Cross-checks the two arrays in both directions, since either pass alone misses a case. With
// piece 5 on squares 3 and 4 and posizione[5] = 3, only the first pass objects, at square 4; with
// posizione[7] = 3 and square 3 empty, only the second does.
std::string Incoerenza() {
  std::string errore;
  for (int s = 0; s < CASE_SCACCHIERA; ++s) {
    const std::int16_t p = scacchiera[s];
    if (casa::FuoriScacchiera(static_cast<std::int16_t>(s))) {
      if (p != VUOTO) errore += "off-board entry " + std::to_string(s) + " written; ";
    } else if (p != VUOTO && (p < 0 || p > 31 || posizione[p] != s)) {
      errore += "square " + std::to_string(s) + " holds " + std::to_string(p) + "; ";
    }
  }
  for (int p = 0; p < 32; ++p) {
    const std::int16_t s = posizione[p];
    // The s < 0 test has to come before the lookup, which would otherwise index below the board.
    if (s != PRESO && (s < 0 || casa::FuoriScacchiera(s) || scacchiera[s] != p))
      errore += "piece " + std::to_string(p) + " at " + std::to_string(s) + "; ";
  }
  return errore;
}

namespace {

// Everything the generator keeps between calls.
struct Stato {
  Generatore prossima, funzione;
  // Filled by place in Salva and read back by index in Ripristina, so another generator variable
  // needs the same slot in both and a longer array.
  std::int16_t valori[11];
};

Stato Salva() {
  return {ProssimaMossa, Funzione,
          {pezzoattuale, tipoattuale, mossaattuale, posizioneiniziale, posizioneattuale, deltaattuale,
           nuovaposizione, catturato, pezzopreso, mosso, ultimopezzo}};
}

void Ripristina(const Stato& s) {
  ProssimaMossa = s.prossima;
  Funzione = s.funzione;
  pezzoattuale = s.valori[0];
  tipoattuale = s.valori[1];
  mossaattuale = s.valori[2];
  posizioneiniziale = s.valori[3];
  posizioneattuale = s.valori[4];
  deltaattuale = s.valori[5];
  nuovaposizione = s.valori[6];
  catturato = s.valori[7];
  pezzopreso = s.valori[8];
  mosso = s.valori[9];
  ultimopezzo = s.valori[10];
}

long tasti_letti = 0;

// The position checked last.  Most keys only draw the screen again and leave
// the position as it was; the same board, types and squares hold together as
// they did and give the same generations, so neither check runs again.
struct Controllata {
  std::array<std::int16_t, CASE_SCACCHIERA> scacchiera{};
  std::array<std::int16_t, NUMERO_PEZZI> tipo{};
  std::array<std::int16_t, 32> posizione{};  // posizione[32] is scratch
  bool valida = false;
  // The members hide the globals of the same names here, hence the stepper:: prefix.
  bool Uguale() const {
    return valida && scacchiera == stepper::scacchiera && tipo == stepper::tipo &&
           std::equal(posizione.begin(), posizione.end(), stepper::posizione.begin());
  }
};
Controllata ultima;

void Ferma(const std::string& errore) {
  if (errore.empty()) return;
  std::fprintf(stderr, "position broken: %s\n", errore.c_str());
  std::abort();
}

void ControllaTasto() {
  ++tasti_letti;
  std::string errore;
  if (!ultima.Uguale()) {
    errore = Incoerenza();
    if (errore.empty()) errore = GenerazioniRipristinano();
    // Stored even when a check failed, but Ferma then aborts, so a later key compares against a
    // position that passed.
    ultima.scacchiera = scacchiera;
    ultima.tipo = tipo;
    std::copy(posizione.begin(), posizione.begin() + 32, ultima.posizione.begin());
    ultima.valida = true;
  }
  Ferma(errore);
}

}  // namespace

std::string GenerazioniRipristinano() {
  const Stato salvato = Salva();
  // These copies serve for comparison alone: Ripristina puts back the generator's variables, not
  // the board, so a caller must stop on a message, as ControllaTasto and Prepara do through Ferma.
  const auto tavola = scacchiera;
  const auto dove = posizione;
  std::string errore;
  for (const std::int16_t primopezzo : {std::int16_t{16}, std::int16_t{32}}) {
    int mosse_fatte = 0;
    for (std::int16_t r = PrimaMossa(primopezzo); r != 0; r = ProssimaMossa()) {
      // The 1001st move breaks the loop, so a generator that cycles is reported instead of hanging
      // the run.
      if (++mosse_fatte > 1000) {
        errore += "a generation does not end; ";
        break;
      }
    }
    // posizione[32] is the scratch slot of VUOTO: not part of the position.
    if (scacchiera != tavola || !std::equal(dove.begin(), dove.begin() + 32, posizione.begin()))
      errore += "a generation did not restore the board; ";
  }
  Ripristina(salvato);
  return errore;
}

long TastiLetti() { return tasti_letti; }

std::string DiversaDa(const fen::Descrizione& descrizione) {
  // The stepper's type of each fen::Figura: king, queen, rook, bishop,
  // knight, pawn (a pawn's by its side).
  constexpr prova_fuzz::Codici codici{
      {RE, DONNA, TORRE, ALFIERE, CAVALLO, PEDONE_BIANCO}, PEDONE_BIANCO, PEDONE_NERO, VUOTO, NERO};
  return prova_fuzz::ScacchieraDiversaDa(descrizione, scacchiera, tipo, CASE_SCACCHIERA, codici);
}

opzioni::Avvio Prepara(const std::vector<std::string>& argomenti, bool uscita_piena) {
  // Globals outlive a run, so without this reset one input would start from the position the
  // previous one left.
  RiportaAllAvvio();
  const prova_fuzz::Argv argv(programma.nome, argomenti);
  std::ostringstream uscita, errori;
  prova_fuzz::UscitaPiena buffer_pieno;
  std::ostream pieno(&buffer_pieno);
  const opzioni::Avvio avvio = opzioni::Prepara(programma, argv.argc(), argv.argv(),
                                                uscita_piena ? pieno : uscita, errori);
  // With uscita_piena the text went to the full stream, so uscita is empty here, as ControllaAvvio
  // requires of a status 3.
  prova_fuzz::ControllaAvvio(programma.nome, avvio.stato, uscita.str(), errori.str(), uscita_piena);
  if (avvio.stato == opzioni::PROSEGUI) {
    if (avvio.lato != BIANCO && avvio.lato != NERO) Ferma("side to move " + std::to_string(avvio.lato));
    std::string errore = Incoerenza();
    if (errore.empty()) errore = GenerazioniRipristinano();
    Ferma(errore);
  }
  return avvio;
}

int Esegui(const std::vector<std::string>& argomenti, std::vector<std::string> blocchi) {
  const opzioni::Avvio avvio = Prepara(argomenti);
  if (avvio.stato != opzioni::PROSEGUI) return avvio.stato;
  // Forces the checks at the first key, even if the previous run ended on this same position.
  ultima.valida = false;
  console::script::Avvia(std::move(blocchi), false);
  console::script::Osserva(ControllaTasto);
  return prova_fuzz::EseguiFinoAllaFine([&] { return Gioca(avvio.lato); });
}

int Esegui(std::vector<std::string> blocchi) { return Esegui({}, std::move(blocchi)); }

}  // namespace stepper::controllo
