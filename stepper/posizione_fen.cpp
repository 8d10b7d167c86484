// Numbering a FEN's pieces for the stepper and writing its model; the model
// written back as a FEN.
#include "stepper/posizione_fen.h"

#include <array>

#include "casa/casa.h"
#include "stepper/posizione.h"

namespace stepper {

namespace {

// The stepper's type of each piece the FEN names, by fen::Figura (king,
// queen, rook, bishop, knight, pawn); a pawn's type depends on its side.
constexpr std::array<std::int16_t, 6> tipo_figura = {RE, DONNA, TORRE, ALFIERE, CAVALLO, PEDONE_BIANCO};

constexpr std::int16_t Tipo(const fen::Pezzo& p) {
  const std::int16_t t = tipo_figura[static_cast<std::size_t>(p.figura)];
  return (t == PEDONE_BIANCO && p.colore == fen::Colore::nero) ? PEDONE_NERO : t;
}

constexpr std::int16_t Parte(const fen::Pezzo& p) { return p.colore == fen::Colore::bianco ? BIANCO : NERO; }

// A FEN's letter of each of the stepper's types, Black's; White's are capitals.
constexpr std::array<char, NUMERO_TIPI_PEZZO> lettera_tipo = {'k', 'n', 'q', 'r', 'b', 'p', 'p'};

// The number of every piece of the description, in its order.
struct Numeri {
  std::array<std::int16_t, 2 * PEZZI_PER_PARTE> numero{};  // by index into pezzi
  std::array<bool, NUMERO_PEZZI> libero{};

  // Gives piece i the number n if both are free.
  void Prova(std::size_t i, std::int16_t n) {
    if (numero[i] != VUOTO || !libero[static_cast<std::size_t>(n)]) return;
    libero[static_cast<std::size_t>(n)] = false;
    numero[i] = n;
  }
};

Numeri Numera(const fen::Descrizione& d) {
  Numeri n;
  n.numero.fill(VUOTO);
  n.libero.fill(true);
  const std::size_t quanti = d.pezzi.size();
  // The kings first: the walk of a side ends at its lowest number.
  for (std::size_t i = 0; i < quanti; ++i)
    if (d.pezzi[i].figura == fen::Figura::re) n.Prova(i, Parte(d.pezzi[i]));
  // A piece on a starting square of its own type and side keeps that number.
  for (std::size_t i = 0; i < quanti; ++i) {
    const std::int16_t iniziale = scacchierainiziale[static_cast<std::size_t>(d.pezzi[i].casa)];
    if (iniziale != VUOTO && (iniziale & NERO) == Parte(d.pezzi[i]) &&
        tipoiniziale[static_cast<std::size_t>(iniziale)] == Tipo(d.pezzi[i]))
      n.Prova(i, iniziale);
  }
  // A pawn the number of its file, any other piece a number of its type.
  for (std::size_t i = 0; i < quanti; ++i) {
    const fen::Pezzo& p = d.pezzi[i];
    const std::int16_t parte = Parte(p);
    if (p.figura == fen::Figura::pedone) {
      n.Prova(i, static_cast<std::int16_t>(parte + 8 + (p.casa & 0x07)));
      continue;
    }
    for (std::int16_t numero = parte; numero < parte + PEZZI_PER_PARTE; ++numero)
      if (tipoiniziale[static_cast<std::size_t>(numero)] == Tipo(p)) n.Prova(i, numero);
  }
  // What is left (promoted pieces, pawns beyond their file's number) takes
  // any free number of its side.
  for (std::size_t i = 0; i < quanti; ++i) {
    const std::int16_t parte = Parte(d.pezzi[i]);
    for (std::int16_t numero = parte; numero < parte + PEZZI_PER_PARTE; ++numero) n.Prova(i, numero);
  }
  return n;
}

}  // namespace

std::int16_t ScriviPosizione(const fen::Descrizione& d) {
  const Numeri n = Numera(d);
  AzzeraPosizione();
  for (std::size_t pezzo = 0; pezzo < NUMERO_PEZZI; ++pezzo) {
    tipo[pezzo] = tipoiniziale[pezzo];
    posizione[pezzo] = PRESO;
  }
  posizione[VUOTO] = 0;  // the scratch slot
  for (std::size_t i = 0; i < d.pezzi.size(); ++i) {
    const std::int16_t numero = n.numero[i];
    scacchiera[static_cast<std::size_t>(d.pezzi[i].casa)] = numero;
    posizione[static_cast<std::size_t>(numero)] = d.pezzi[i].casa;
    tipo[static_cast<std::size_t>(numero)] = Tipo(d.pezzi[i]);
  }
  return d.tratto == fen::Colore::bianco ? BIANCO : NERO;
}

std::int16_t CaricaFen(std::string_view testo) { return ScriviPosizione(fen::Leggi(testo)); }

std::string ScriviFen(std::int16_t lato, std::uint32_t semimosse, std::uint32_t mossa) {
  std::string fen;
  for (int traversa = 7; traversa >= 0; --traversa) {
    int vuote = 0;
    for (int colonna = 0; colonna < 8; ++colonna) {
      const std::int16_t pezzo = scacchiera[static_cast<std::size_t>(casa::Casa(traversa, colonna))];
      if (pezzo == VUOTO) {
        ++vuote;
        continue;
      }
      if (vuote > 0) fen += static_cast<char>('0' + vuote);
      vuote = 0;
      const char lettera = lettera_tipo[static_cast<std::size_t>(tipo[static_cast<std::size_t>(pezzo)])];
      fen += pezzo < NERO ? static_cast<char>(lettera - 'a' + 'A') : lettera;
    }
    if (vuote > 0) fen += static_cast<char>('0' + vuote);
    if (traversa > 0) fen += '/';
  }
  fen += lato == BIANCO ? " w - - " : " b - - ";
  fen += std::to_string(semimosse) + ' ' + std::to_string(mossa);
  return fen;
}

}  // namespace stepper
