// The scripted console: the key reader takes its bytes from blocks given by a
// test, on a clock of its own, so that the same bytes always give the same
// codes and nothing ever waits.
#include "console/script.h"

#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/interno.h"

namespace console {

namespace {

std::vector<std::string> blocchi;
std::size_t blocco = 0;     // the block being read
std::size_t posizione = 0;  // the next byte in it
bool conserva = true;
std::vector<Schermata> schermate;
std::vector<script::Annunciato> annunci;
void (*osservatore)() = nullptr;

// "Showing" the screen: a copy kept, the observer called.
void Conserva() {
  if (conserva) schermate.push_back(Schermo());
  if (osservatore != nullptr) osservatore();
}

// Within a block every byte is there at once; at the end of a block a limited
// wait always runs out, and only a wait without limit moves on to the next
// block.  A wait without limit after the last block is the end of the input:
// FineInput.
int ByteDelCopione(int attesa_ms) {
  if (blocco < blocchi.size() && posizione == blocchi[blocco].size() && attesa_ms == interno::ATTESA_INFINITA) {
    do {
      ++blocco;
    } while (blocco < blocchi.size() && blocchi[blocco].empty());
    posizione = 0;
  }
  if (blocco >= blocchi.size()) {
    if (attesa_ms == interno::ATTESA_INFINITA) throw script::FineInput{};
    return interno::FINE_BYTE;
  }
  if (posizione == blocchi[blocco].size())
    return blocco + 1 < blocchi.size() ? interno::NESSUN_BYTE : interno::FINE_BYTE;
  return static_cast<unsigned char>(blocchi[blocco][posizione++]);
}

// The blocks say what arrived together, so an ESC is read by its timing, as
// from a terminal.
interno::RegolaEsc Tempi() { return interno::RegolaEsc::TEMPI; }

void LanciaTerminato(int stato) { throw script::Terminato{stato}; }

void ConservaAnnuncio(const Annuncio& a) {
  if (conserva) annunci.push_back({a.fase, a.nero, a.mossa, a.battuti, a.fen});
}

constexpr interno::Driver copione = {Conserva, ByteDelCopione, Tempi, LanciaTerminato, ConservaAnnuncio};

}  // namespace

namespace script {

void Avvia(std::vector<std::string> nuovi, bool conservare) {
  interno::RiponiModello();
  interno::InstallaDriver(copione);
  blocchi = std::move(nuovi);
  blocco = 0;
  posizione = 0;
  while (blocco < blocchi.size() && blocchi[blocco].empty()) ++blocco;
  conserva = conservare;
  schermate.clear();
  annunci.clear();
}

void AvviaTasti(const std::string& tasti, bool conservare) {
  std::vector<std::string> uno_per_blocco;
  for (char byte : tasti) uno_per_blocco.emplace_back(1, byte);
  Avvia(std::move(uno_per_blocco), conservare);
}

const std::vector<Schermata>& Schermate() { return schermate; }

const std::vector<Annunciato>& Annunci() { return annunci; }

void Osserva(void (*nuovo)()) { osservatore = nuovo; }

}  // namespace script

}  // namespace console
