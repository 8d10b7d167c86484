// Loading a FEN: parse and check it whole, give every piece its number, then
// write the position model and hand the en passant square over.
#include "perft/fen.h"

#include <array>
#include <string>
#include <vector>

#include "gendebug/scmain.h"
#include "gendebug/scmove.h"
#include "perft/errore.h"

namespace perft {

using gendebug::ALFIERE;
using gendebug::BIANCO;
using gendebug::CAVALLO;
using gendebug::DONNA;
using gendebug::NERO;
using gendebug::NESSUNA_CASA;
using gendebug::PEDONE_BIANCO;
using gendebug::PEDONE_NERO;
using gendebug::PRESO;
using gendebug::RE;
using gendebug::TORRE;
using gendebug::VUOTO;

namespace {

constexpr int PEZZI_PER_LATO = 16;
constexpr int TRAVERSE = 8;
constexpr int COLONNE = 8;
constexpr std::int16_t NESSUNO = -1;  // a square of the parsed board with no piece

// What the placement field says about one piece, and the number it gets.
struct PezzoFen {
  std::int16_t casa;
  std::int16_t tipo;
  std::int16_t lato;  // BIANCO or NERO
  std::int16_t numero;
};

// The FEN as read, before anything is written into the model.
struct Fen {
  std::vector<PezzoFen> pezzi;
  std::array<std::int16_t, 128> indice;  // square -> index into pezzi, or NESSUNO
  std::int16_t lato = BIANCO;
  std::string_view arrocchi;
  std::int16_t enpassant = NESSUNA_CASA;
};

constexpr int Traversa(std::int16_t casa) { return casa >> 4; }
constexpr int Colonna(std::int16_t casa) { return casa & 0x07; }
constexpr std::int16_t Casa(int traversa, int colonna) {
  return static_cast<std::int16_t>(16 * traversa + colonna);
}

std::string NomeCasa(std::int16_t casa) {
  return {static_cast<char>('a' + Colonna(casa)), static_cast<char>('1' + Traversa(casa))};
}

const char* NomeLato(std::int16_t lato) { return lato == BIANCO ? "il Bianco" : "il Nero"; }

[[noreturn]] void Rifiuta(const std::string& motivo) { throw Errore("FEN non valida: " + motivo); }

// "1 campo", "3 campi".
std::string Quanti(std::size_t n, const char* uno, const char* molti) {
  return std::to_string(n) + ' ' + (n == 1 ? uno : molti);
}

std::vector<std::string_view> Dividi(std::string_view testo, char separatore) {
  std::vector<std::string_view> parti;
  std::size_t inizio = 0;
  for (;;) {
    const std::size_t fine = testo.find(separatore, inizio);
    parti.push_back(testo.substr(inizio, fine - inizio));
    if (fine == std::string_view::npos) return parti;
    inizio = fine + 1;
  }
}

// The fields separated by runs of blanks.
std::vector<std::string_view> Campi(std::string_view testo) {
  std::vector<std::string_view> campi;
  std::size_t i = 0;
  while (i < testo.size()) {
    if (testo[i] == ' ' || testo[i] == '\t') {
      ++i;
      continue;
    }
    const std::size_t inizio = i;
    while (i < testo.size() && testo[i] != ' ' && testo[i] != '\t') ++i;
    campi.push_back(testo.substr(inizio, i - inizio));
  }
  return campi;
}

bool Numero(std::string_view testo) {
  if (testo.empty()) return false;
  for (const char c : testo)
    if (c < '0' || c > '9') return false;
  return true;
}

// Type code of a FEN piece letter of the given side, or -1.
std::int16_t TipoDaLettera(char minuscola, std::int16_t lato) {
  switch (minuscola) {
    case 'k': return RE;
    case 'q': return DONNA;
    case 'r': return TORRE;
    case 'b': return ALFIERE;
    case 'n': return CAVALLO;
    case 'p': return lato == BIANCO ? PEDONE_BIANCO : PEDONE_NERO;
    default: return -1;
  }
}

void LeggiDisposizione(std::string_view campo, Fen& fen) {
  fen.indice.fill(NESSUNO);
  const std::vector<std::string_view> traverse = Dividi(campo, '/');
  if (traverse.size() != TRAVERSE)
    Rifiuta("la disposizione dei pezzi ha " + Quanti(traverse.size(), "traversa", "traverse") +
            " invece di 8");
  for (int i = 0; i < TRAVERSE; ++i) {
    const int traversa = TRAVERSE - 1 - i;  // the field lists rank 8 first
    const std::string_view testo = traverse[static_cast<std::size_t>(i)];
    const std::string nome = "la traversa " + std::to_string(traversa + 1) + " ('" +
                             std::string(testo) + "')";
    int colonna = 0;
    for (const char c : testo) {
      if (c >= '1' && c <= '8') {
        colonna += c - '0';
        if (colonna > COLONNE) Rifiuta(nome + " ha più di 8 case");
        continue;
      }
      const bool bianco = c >= 'A' && c <= 'Z';
      const std::int16_t lato = bianco ? BIANCO : NERO;
      const std::int16_t tipo = TipoDaLettera(bianco ? static_cast<char>(c - 'A' + 'a') : c, lato);
      if (tipo < 0) Rifiuta(nome + " contiene il carattere '" + std::string(1, c) + "'");
      if (colonna >= COLONNE) Rifiuta(nome + " ha più di 8 case");
      const std::int16_t casa = Casa(traversa, colonna++);
      fen.indice[static_cast<std::size_t>(casa)] = static_cast<std::int16_t>(fen.pezzi.size());
      fen.pezzi.push_back({casa, tipo, lato, VUOTO});
    }
    if (colonna != COLONNE)
      Rifiuta(nome + " ha " + Quanti(static_cast<std::size_t>(colonna), "casa", "case") + " invece di 8");
  }
}

const PezzoFen* PezzoIn(const Fen& fen, std::int16_t casa) {
  const std::int16_t i = fen.indice[static_cast<std::size_t>(casa)];
  return i == NESSUNO ? nullptr : &fen.pezzi[static_cast<std::size_t>(i)];
}

bool E(const Fen& fen, std::int16_t casa, std::int16_t tipo, std::int16_t lato) {
  const PezzoFen* p = PezzoIn(fen, casa);
  return p != nullptr && p->tipo == tipo && p->lato == lato;
}

void ControllaPezzi(const Fen& fen) {
  for (const std::int16_t lato : {BIANCO, NERO}) {
    int pezzi = 0;
    int re = 0;
    for (const PezzoFen& p : fen.pezzi) {
      if (p.lato != lato) continue;
      ++pezzi;
      if (p.tipo == RE) ++re;
    }
    if (pezzi > PEZZI_PER_LATO)
      Rifiuta(std::string(NomeLato(lato)) + " ha " + std::to_string(pezzi) + " pezzi, al massimo 16");
    if (re != 1)
      Rifiuta(std::string(NomeLato(lato)) + " ha " + std::to_string(re) +
              " re, ne serve esattamente uno");
  }
  for (const PezzoFen& p : fen.pezzi) {
    const int traversa = Traversa(p.casa);
    if ((p.tipo == PEDONE_BIANCO || p.tipo == PEDONE_NERO) && (traversa == 0 || traversa == 7))
      Rifiuta("pedone in " + NomeCasa(p.casa) + ", sulla prima o sull'ottava traversa");
  }
}

// Each letter K, Q, k, q at most once; every right needs its king and rook
// on their starting squares.
void ControllaArrocchi(const Fen& fen) {
  if (fen.arrocchi == "-") return;
  std::string visti;
  for (const char c : fen.arrocchi) {
    if (std::string_view("KQkq").find(c) == std::string_view::npos || visti.find(c) != std::string::npos)
      Rifiuta("arrocchi '" + std::string(fen.arrocchi) +
              "': attesi '-' o lettere distinte fra K, Q, k, q");
    visti += c;
  }
  for (const char c : fen.arrocchi) {
    const std::int16_t lato = (c == 'K' || c == 'Q') ? BIANCO : NERO;
    const std::int16_t base = lato == BIANCO ? 0x00 : 0x70;
    const std::int16_t casa_re = static_cast<std::int16_t>(base + 4);
    const std::int16_t casa_torre = static_cast<std::int16_t>((c == 'K' || c == 'k') ? base + 7 : base);
    if (!E(fen, casa_re, RE, lato) || !E(fen, casa_torre, TORRE, lato))
      Rifiuta("arrocco '" + std::string(1, c) + "' senza il re in " + NomeCasa(casa_re) +
              " e la torre in " + NomeCasa(casa_torre));
  }
}

// The square must be one that the other side's last move, a double step,
// has just passed over.
void ControllaEnPassant(std::string_view campo, Fen& fen) {
  if (campo == "-") return;
  const std::int16_t casa = CasaDaNome(campo);
  if (casa < 0) Rifiuta("casa en passant '" + std::string(campo) + "': attesa '-' o una casa come e3");
  const bool bianco = fen.lato == BIANCO;
  const std::string nome = "casa en passant " + NomeCasa(casa) + " impossibile: ";
  if (Traversa(casa) != (bianco ? 5 : 2))
    Rifiuta(nome + (bianco ? "con il Bianco al tratto deve stare sulla sesta traversa"
                           : "con il Nero al tratto deve stare sulla terza traversa"));
  const std::int16_t partenza = static_cast<std::int16_t>(bianco ? casa + 16 : casa - 16);
  const std::int16_t arrivo = static_cast<std::int16_t>(bianco ? casa - 16 : casa + 16);
  if (PezzoIn(fen, casa) != nullptr) Rifiuta(nome + "la casa non è vuota");
  if (PezzoIn(fen, partenza) != nullptr) Rifiuta(nome + NomeCasa(partenza) + " non è vuota");
  const std::int16_t avversario = bianco ? NERO : BIANCO;
  if (!E(fen, arrivo, bianco ? PEDONE_NERO : PEDONE_BIANCO, avversario))
    Rifiuta(nome + "in " + NomeCasa(arrivo) + (bianco ? " non c'è un pedone nero" : " non c'è un pedone bianco"));
  fen.enpassant = casa;
}

Fen Leggi(std::string_view testo) {
  const std::vector<std::string_view> campi = Campi(testo);
  if (campi.size() != 6 && campi.size() != 4)
    Rifiuta("ha " + Quanti(campi.size(), "campo", "campi") + ", ne servono 6 (o i primi 4)");
  Fen fen;
  LeggiDisposizione(campi[0], fen);
  if (campi[1] != "w" && campi[1] != "b")
    Rifiuta("lato al tratto '" + std::string(campi[1]) + "': atteso w o b");
  fen.lato = campi[1] == "w" ? BIANCO : NERO;
  fen.arrocchi = campi[2];
  if (campi.size() == 6) {
    if (!Numero(campi[4]))
      Rifiuta("contatore delle semimosse '" + std::string(campi[4]) + "': atteso un numero");
    if (!Numero(campi[5]))
      Rifiuta("numero della mossa '" + std::string(campi[5]) + "': atteso un numero");
  }
  ControllaPezzi(fen);
  ControllaArrocchi(fen);
  ControllaEnPassant(campi[3], fen);
  return fen;
}

// ===================================================================
// Piece numbers
// ===================================================================

std::int16_t CasaIniziale(std::int16_t numero) {
  for (std::int16_t casa = 0; casa < 128; ++casa)
    if (gendebug::scacchierainiziale[casa] == numero) return casa;
  return NESSUNA_CASA;
}

constexpr bool Scura(std::int16_t casa) { return ((Traversa(casa) + Colonna(casa)) & 1) == 0; }

class Numeri {
 public:
  explicit Numeri(Fen& fen) : fen_(fen) { libero_.fill(true); }

  // Gives p the number n if n is free; says whether it did.
  bool Prova(PezzoFen& p, std::int16_t n) {
    if (p.numero != VUOTO || !libero_[static_cast<std::size_t>(n)]) return false;
    libero_[static_cast<std::size_t>(n)] = false;
    p.numero = n;
    return true;
  }

  void Assegna() {
    const auto pedone = [](const PezzoFen& p) { return p.tipo == PEDONE_BIANCO || p.tipo == PEDONE_NERO; };
    // The numbers the generator relies on: the kings, the pawn that has just
    // made the double step, and (below, with every piece on its own starting
    // square) the pawns on their starting rank.
    for (PezzoFen& p : fen_.pezzi)
      if (p.tipo == RE) Prova(p, p.lato);
    if (fen_.enpassant != NESSUNA_CASA) {
      // It stands on the square in front of the one it passed over.
      const std::int16_t casa = static_cast<std::int16_t>(fen_.enpassant ^ 0x10);
      PezzoFen& p = fen_.pezzi[static_cast<std::size_t>(fen_.indice[static_cast<std::size_t>(casa)])];
      Prova(p, PerColonna(p));
    }
    // A piece on its own starting square keeps its starting number; for a
    // pawn on its starting rank that is the number of its file.
    for (PezzoFen& p : fen_.pezzi) {
      const std::int16_t n = gendebug::scacchierainiziale[p.casa];
      if (n != VUOTO && gendebug::tipoiniziale[n] == p.tipo && (n & NERO) == p.lato) Prova(p, n);
    }
    // Then the usual numbers of the type: a bishop first the one that starts
    // on a square of its colour.
    for (PezzoFen& p : fen_.pezzi) {
      if (pedone(p)) continue;
      for (std::int16_t n = p.lato; n < p.lato + PEZZI_PER_LATO; ++n)
        if (gendebug::tipoiniziale[n] == p.tipo && (p.tipo != ALFIERE || Scura(CasaIniziale(n)) == Scura(p.casa)))
          Prova(p, n);
      for (std::int16_t n = p.lato; n < p.lato + PEZZI_PER_LATO; ++n)
        if (gendebug::tipoiniziale[n] == p.tipo) Prova(p, n);
    }
    for (PezzoFen& p : fen_.pezzi) {
      if (!pedone(p)) continue;
      Prova(p, PerColonna(p));
      for (std::int16_t n = p.lato + 8; n < p.lato + PEZZI_PER_LATO; ++n) Prova(p, n);
    }
    // Whatever is left (promoted pieces) takes any free number of its side.
    for (PezzoFen& p : fen_.pezzi)
      for (std::int16_t n = p.lato; n < p.lato + PEZZI_PER_LATO; ++n) Prova(p, n);
  }

 private:
  static std::int16_t PerColonna(const PezzoFen& p) {
    return static_cast<std::int16_t>(p.lato + 8 + Colonna(p.casa));
  }

  Fen& fen_;
  std::array<bool, gendebug::NUMERO_PEZZI> libero_;
};

// ===================================================================
// Writing the model
// ===================================================================

void Scrivi(const Fen& fen) {
  using namespace gendebug;
  AzzeraPosizione();
  AzzeraGeneratore();
  for (std::int16_t n = 0; n < NUMERO_PEZZI; ++n) {
    posizione[n] = PRESO;
    tipo[n] = tipoiniziale[n];
    valore[n] = valoreiniziale[tipo[n]];
    mosse[n] = 1;
  }
  posizione[VUOTO] = 0;  // the scratch slot
  for (const PezzoFen& p : fen.pezzi) {
    scacchiera[p.casa] = p.numero;
    posizione[p.numero] = p.casa;
    tipo[p.numero] = p.tipo;
    valore[p.numero] = valoreiniziale[p.tipo];
  }
  if (fen.arrocchi != "-") {
    for (const char c : fen.arrocchi) {
      const std::int16_t base = (c == 'K' || c == 'Q') ? 0x00 : 0x70;
      const std::int16_t torre = static_cast<std::int16_t>((c == 'K' || c == 'k') ? base + 7 : base);
      mosse[scacchiera[base + 4]] = 0;
      mosse[scacchiera[torre]] = 0;
    }
  }
  pezzobase = fen.lato;
  SetEnPassantIn(NESSUNA_CASA);
  SetEnPassantOut(fen.enpassant);
}

}  // namespace

std::int16_t CasaDaNome(std::string_view nome) {
  if (nome.size() != 2 || nome[0] < 'a' || nome[0] > 'h' || nome[1] < '1' || nome[1] > '8') return -1;
  return Casa(nome[1] - '1', nome[0] - 'a');
}

std::int16_t CaricaFen(std::string_view testo) {
  Fen fen = Leggi(testo);
  Numeri(fen).Assegna();
  Scrivi(fen);
  return fen.lato;
}

}  // namespace perft
