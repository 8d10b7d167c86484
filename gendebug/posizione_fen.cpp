// Writing a FEN's description into the position model: give every piece its
// number, then write the tables and hand the en passant square over; and the
// model written back as a FEN.
#include "gendebug/posizione_fen.h"

#include <array>
#include <vector>

#include "casa/arrocchi.h"
#include "casa/casa.h"
#include "gendebug/scmain_dati.h"
#include "gendebug/scmove.h"

namespace gendebug {

namespace {

// One piece of the description in the model's terms, and the number it gets.
struct PezzoFen {
  std::int16_t casa;
  std::int16_t tipo;
  std::int16_t lato;  // BIANCO or NERO
  std::int16_t numero;
};

std::int16_t Lato(fen::Colore colore) { return colore == fen::Colore::bianco ? BIANCO : NERO; }

std::int16_t Tipo(fen::Figura figura, std::int16_t lato) {
  switch (figura) {
    case fen::Figura::re: return RE;
    case fen::Figura::donna: return DONNA;
    case fen::Figura::torre: return TORRE;
    case fen::Figura::alfiere: return ALFIERE;
    case fen::Figura::cavallo: return CAVALLO;
    case fen::Figura::pedone: break;
  }
  return lato == BIANCO ? PEDONE_BIANCO : PEDONE_NERO;
}

std::int16_t CasaIniziale(std::int16_t numero) {
  for (std::int16_t casa = 0; casa < 128; ++casa)
    if (scacchierainiziale[casa] == numero) return casa;
  return NESSUNA_CASA;
}

constexpr bool Scura(std::int16_t casa) { return ((casa::Traversa(casa) + casa::Colonna(casa)) & 1) == 0; }

class Numeri {
 public:
  Numeri(std::vector<PezzoFen>& pezzi, std::int16_t enpassant) : pezzi_(pezzi), enpassant_(enpassant) {
    libero_.fill(true);
  }

  // Gives p the number n if n is free; says whether it did.
  bool Prova(PezzoFen& p, std::int16_t n) {
    if (p.numero != VUOTO || !libero_[static_cast<std::size_t>(n)]) return false;
    libero_[static_cast<std::size_t>(n)] = false;
    p.numero = n;
    return true;
  }

  void Assegna() {
    // The numbers the generator relies on: the kings, the pawn that has just
    // made the double step, and (below, with every piece on its own starting
    // square) the pawns on their starting rank.
    for (PezzoFen& p : pezzi_)
      if (p.tipo == RE) Prova(p, p.lato);
    if (enpassant_ != NESSUNA_CASA) {
      // It stands on the square in front of the one it passed over.
      const std::int16_t casa = static_cast<std::int16_t>(enpassant_ ^ 0x10);
      for (PezzoFen& p : pezzi_)
        if (p.casa == casa) Prova(p, PerColonna(p));
    }
    // A piece on its own starting square keeps its starting number; for a
    // pawn on its starting rank that is the number of its file.
    for (PezzoFen& p : pezzi_) {
      const std::int16_t n = scacchierainiziale[p.casa];
      if (n != VUOTO && tipoiniziale[n] == p.tipo && (n & NERO) == p.lato) Prova(p, n);
    }
    // Then the usual numbers of the type: a bishop first the one that starts
    // on a square of its colour.
    for (PezzoFen& p : pezzi_) {
      if (Pedone(p.tipo)) continue;
      for (std::int16_t n = p.lato; n < Primopezzo(p.lato); ++n)
        if (tipoiniziale[n] == p.tipo && (p.tipo != ALFIERE || Scura(CasaIniziale(n)) == Scura(p.casa)))
          Prova(p, n);
      for (std::int16_t n = p.lato; n < Primopezzo(p.lato); ++n)
        if (tipoiniziale[n] == p.tipo) Prova(p, n);
    }
    for (PezzoFen& p : pezzi_) {
      if (!Pedone(p.tipo)) continue;
      Prova(p, PerColonna(p));
      for (std::int16_t n = p.lato + 8; n < Primopezzo(p.lato); ++n) Prova(p, n);
    }
    // Whatever is left (promoted pieces) takes any free number of its side.
    for (PezzoFen& p : pezzi_)
      for (std::int16_t n = p.lato; n < Primopezzo(p.lato); ++n) Prova(p, n);
  }

 private:
  static std::int16_t PerColonna(const PezzoFen& p) {
    return static_cast<std::int16_t>(p.lato + 8 + casa::Colonna(p.casa));
  }

  std::vector<PezzoFen>& pezzi_;
  std::int16_t enpassant_;
  std::array<bool, NUMERO_PEZZI> libero_;
};

constexpr char lettere[] = "krbnqpp";  // by type code, White's in capitals

// mosse 0 for the king and the rook of a castling right that is kept.
void Fermi(const casa::Arrocco& arrocco) {
  mosse[scacchiera[arrocco.re]] = 0;
  mosse[scacchiera[arrocco.torre]] = 0;
}

}  // namespace

std::int16_t ScriviPosizione(const fen::Descrizione& d) {
  std::vector<PezzoFen> pezzi;
  for (const fen::Pezzo& p : d.pezzi) {
    const std::int16_t lato = Lato(p.colore);
    pezzi.push_back({p.casa, Tipo(p.figura, lato), lato, VUOTO});
  }
  Numeri(pezzi, d.enpassant).Assegna();

  AzzeraPosizione();
  AzzeraGeneratore();
  for (std::int16_t n = 0; n < NUMERO_PEZZI; ++n) {
    posizione[n] = PRESO;
    tipo[n] = tipoiniziale[n];
    valore[n] = valoreiniziale[tipo[n]];
    mosse[n] = 1;
  }
  posizione[VUOTO] = 0;  // the scratch slot
  for (const PezzoFen& p : pezzi) {
    scacchiera[p.casa] = p.numero;
    posizione[p.numero] = p.casa;
    tipo[p.numero] = p.tipo;
    valore[p.numero] = valoreiniziale[p.tipo];
  }
  if (d.arrocchi.corto_bianco) Fermi(casa::CORTO_BIANCO);
  if (d.arrocchi.lungo_bianco) Fermi(casa::LUNGO_BIANCO);
  if (d.arrocchi.corto_nero) Fermi(casa::CORTO_NERO);
  if (d.arrocchi.lungo_nero) Fermi(casa::LUNGO_NERO);
  pezzobase = Lato(d.tratto);
  SetEnPassantIn(NESSUNA_CASA);
  SetEnPassantOut(d.enpassant);
  return pezzobase;
}

std::int16_t CaricaFen(std::string_view testo) { return ScriviPosizione(fen::Leggi(testo)); }

std::string ScriviFen(std::int16_t lato, std::uint32_t semimosse, std::uint32_t mossa) {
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
      fen += pezzo < NERO ? static_cast<char>(lettera - 'a' + 'A') : lettera;
    }
    if (vuote > 0) fen += static_cast<char>('0' + vuote);
    if (traversa > 0) fen += '/';
  }
  fen += lato == BIANCO ? " w " : " b ";
  // A counter of 0 is only ever held by a king or rook that has never
  // moved, on its home square; an empty square reads VUOTO's, 1.
  std::string diritti;
  for (const casa::Arrocco& a : casa::ARROCCHI)
    if (mosse[scacchiera[a.re]] == 0 && mosse[scacchiera[a.torre]] == 0) diritti += a.lettera;
  fen += diritti.empty() ? "-" : diritti;
  const std::int16_t enpassant = EnPassantInArrivo();
  fen += ' ';
  fen += enpassant == NESSUNA_CASA ? std::string("-") : casa::NomeCasa(enpassant);
  fen += ' ' + std::to_string(semimosse) + ' ' + std::to_string(mossa);
  return fen;
}

}  // namespace gendebug
