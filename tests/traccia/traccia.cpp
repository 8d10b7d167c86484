// traccia [PARTITE [SEME]]: the generator call by call, for comparing two
// builds of it.  Seeded random games from the starting position, driven as
// the debugger drives them: a generation that SPACE runs past its last move
// and starts again, generations abandoned half way and run to their end, and
// a move played by leaving it on the board.  Played moves favour castlings,
// en passant captures, promotions and king captures, so that every rule runs.
//
// After every generator call one line: the call's number and result, every
// cursor variable, then what changed since the line before in the board
// (guard entry included), posizione, tipo, valore, valoreprecedente, mosse
// and the two material counters.  The first line of a game has every entry.
// Left out: posizione[32], the scratch slot, and scacch, which means nothing
// between calls.  The continuation and the last dispatched first-move
// function are shown as the order in which each was first seen, which is the
// same in every build.  Two builds of a generator that behaves the same give
// the same text; diff shows the first call where they part.
//
// The last line sums up: games, calls, and how many castlings, en passant
// captures, promotions and king captures were played.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <iterator>
#include <random>
#include <vector>

#include "gendebug/cursore.h"
#include "gendebug/scinit.h"
#include "gendebug/scmain_dati.h"
#include "gendebug/scmove.h"

namespace traccia {
namespace {

using namespace gendebug;

constexpr int SEMIMOSSE_MASSIME = 160;
constexpr int MOSSE_MASSIME = 400;  // far more than any position has

// Everything the trace shows of the model, one entry per value.
constexpr int VOCI = (1 + CASE_SCACCHIERA) + 32 + 4 * NUMERO_PEZZI + 2;
using Stato = std::vector<long>;

Stato Leggi() {
  Stato s;
  s.reserve(VOCI);
  for (const std::int16_t v : tavola) s.push_back(v);
  for (int i = 0; i < 32; ++i) s.push_back(posizione[i]);
  for (const std::int16_t v : tipo) s.push_back(v);
  for (const std::uint16_t v : valore) s.push_back(v);
  for (const std::uint16_t v : valoreprecedente) s.push_back(v);
  for (const std::int16_t v : mosse) s.push_back(v);
  s.push_back(valore_materiale[BIANCO]);
  s.push_back(valore_materiale[NERO]);
  return s;
}

// The name of entry i of Stato: "s-1" is the guard, "s52" square 0x34.
void NomeVoce(int i, char* nome, std::size_t spazio) {
  if (i < 1 + CASE_SCACCHIERA) {
    std::snprintf(nome, spazio, "s%d", i - 1);
    return;
  }
  i -= 1 + CASE_SCACCHIERA;
  if (i < 32) {
    std::snprintf(nome, spazio, "p%d", i);
    return;
  }
  i -= 32;
  static constexpr const char* tabelle[4] = {"t", "v", "vp", "m"};
  if (i < 4 * NUMERO_PEZZI) {
    std::snprintf(nome, spazio, "%s%d", tabelle[i / NUMERO_PEZZI], i % NUMERO_PEZZI);
    return;
  }
  std::snprintf(nome, spazio, "mat%d", i - 4 * NUMERO_PEZZI == 0 ? BIANCO : NERO);
}

Stato precedente;
long chiamate = 0;
std::map<Generatore, int> funzioni;  // pointer -> order of first sight

int Ordine(Generatore g) {
  if (g == nullptr) return 0;
  const auto [voce, nuova] = funzioni.emplace(g, static_cast<int>(funzioni.size()) + 1);
  return voce->second;
}

// One line for the call that has just returned r.
std::int16_t Traccia(std::int16_t r) {
  ++chiamate;
  const CopiaCursore c = SalvaCursore();
  std::printf("%ld r=%d pa=%d pi=%d pt=%d ma=%d da=%d np=%d pp=%d ca=%d mo=%d ei=%d eo=%d pb=%d pm=%d fu=%d |",
              chiamate, r, c.pezzoattuale, c.posizioneiniziale, c.posizioneattuale, c.mossaattuale,
              c.deltaattuale, c.nuovaposizione, c.pezzopreso, c.catturato, c.mosso, c.enpassant_in,
              c.enpassant_out, c.pezzobase, Ordine(c.prossima), Ordine(c.funzione));
  const Stato ora = Leggi();
  for (int i = 0; i < VOCI; ++i) {
    if (!precedente.empty() && precedente[static_cast<std::size_t>(i)] == ora[static_cast<std::size_t>(i)]) continue;
    char nome[16];
    NomeVoce(i, nome, sizeof nome);
    std::printf(" %s=%ld", nome, ora[static_cast<std::size_t>(i)]);
  }
  std::printf("\n");
  precedente = ora;
  return r;
}

std::int16_t Prima(std::int16_t primopezzo) { return Traccia(PrimaMossa(primopezzo)); }
std::int16_t Prossima() { return Traccia(ProssimaMossa()); }

// What a made move is, read off the model while it is on the board.
enum Genere { COMUNE, ARROCCO, EN_PASSANT, PROMOZIONE, PRESA_DEL_RE, GENERI };

// tipo_prima: tipo before the generation, to tell a promotion from a piece
// promoted earlier.
Genere GenereAttuale(const std::vector<std::int16_t>& tipo_prima) {
  const CopiaCursore c = SalvaCursore();
  const std::int16_t pezzo = c.pezzoattuale;
  const std::int16_t prima = tipo_prima[static_cast<std::size_t>(pezzo)];
  if (c.catturato == BIANCO || c.catturato == NERO) return PRESA_DEL_RE;
  if (tipo[pezzo] == RE && posizione[pezzo] != PRESO &&
      (posizione[pezzo] - c.posizioneiniziale == 2 || c.posizioneiniziale - posizione[pezzo] == 2))
    return ARROCCO;
  const bool pedone = Pedone(prima);
  if (pedone && tipo[pezzo] != prima) return PROMOZIONE;
  if (pedone && c.posizioneattuale == c.enpassant_in) return EN_PASSANT;
  return COMUNE;
}

std::mt19937 caso;

// A number 0 to n-1 (n > 0); the engine's output is fixed by the standard.
int Caso(int n) { return static_cast<int>(caso() % static_cast<unsigned>(n)); }

long giocate[GENERI] = {};

// One side's turn.  Returns false when the side has no move.
bool Turno(std::int16_t primopezzo) {
  pezzobase = static_cast<std::int16_t>(primopezzo - 16);
  // A whole generation first, to know the moves.
  const std::vector<std::int16_t> tipo_prima(std::begin(tipo), std::end(tipo));
  std::vector<Genere> generi;
  for (std::int16_t r = Prima(primopezzo); r != 0; r = Prossima()) {
    generi.push_back(GenereAttuale(tipo_prima));
    if (generi.size() > MOSSE_MASSIME) {
      std::fprintf(stderr, "traccia: la generazione non finisce\n");
      std::exit(1);
    }
  }
  RipristinaEnPassant();
  const int quante = static_cast<int>(generi.size());
  if (quante == 0) return false;

  // Now and then a generation abandoned after a few moves, run to its end.
  if (Caso(4) == 0) {
    std::int16_t r = Prima(primopezzo);
    for (int i = Caso(quante); i > 0 && r != 0; --i) r = Prossima();
    while (r != 0) r = Prossima();
    RipristinaEnPassant();
  }

  // The move to play: a special one when there is one, half of the time.
  std::vector<int> speciali;
  for (int i = 0; i < quante; ++i)
    if (generi[static_cast<std::size_t>(i)] != COMUNE) speciali.push_back(i);
  const int scelta = (!speciali.empty() && Caso(2) == 0)
                         ? speciali[static_cast<std::size_t>(Caso(static_cast<int>(speciali.size())))]
                         : Caso(quante);

  // Now and then SPACE past the last move: the first one comes again.
  std::int16_t r = Prima(primopezzo);
  if (Caso(3) == 0) {
    while (r != 0) r = Prossima();
    RipristinaEnPassant();
    r = Prima(primopezzo);
  }
  for (int i = 0; i < scelta; ++i) r = Prossima();
  if (r == 0) {
    std::fprintf(stderr, "traccia: la generazione è cambiata fra due giri\n");
    std::exit(1);
  }
  ++giocate[generi[static_cast<std::size_t>(scelta)]];
  return true;
}

void Partita(int numero) {
  AzzeraPosizione();
  AzzeraGeneratore();
  RiponiScacchiera();
  precedente.clear();
  std::printf("partita %d\n", numero);
  for (int semimossa = 0; semimossa < SEMIMOSSE_MASSIME; ++semimossa)
    if (!Turno(semimossa % 2 == 0 ? 16 : 32)) break;
}

}  // namespace
}  // namespace traccia

int main(int argc, char** argv) {
  const int partite = argc > 1 ? std::atoi(argv[1]) : 200;
  const unsigned seme = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 20261224U;
  traccia::caso.seed(seme);
  for (int p = 0; p < partite; ++p) traccia::Partita(p);
  using traccia::giocate;
  std::printf("partite %d, chiamate %ld, giocati: arrocchi %ld, en passant %ld, promozioni %ld, prese del re %ld\n",
              partite, traccia::chiamate, giocate[traccia::ARROCCO], giocate[traccia::EN_PASSANT],
              giocate[traccia::PROMOZIONE], giocate[traccia::PRESA_DEL_RE]);
  return 0;
}
