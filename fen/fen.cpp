// Reading a FEN: split it into fields, read each, then check the whole.
#include "fen/fen.h"

#include <limits>
#include <string>

#include "casa/arrocchi.h"
#include "fen/citato.h"
#include "fen/parole.h"

namespace fen {

namespace {

constexpr int PEZZI_PER_LATO = 16;
constexpr int TRAVERSE = 8;
constexpr int COLONNE = 8;

const char* NomeColore(Colore colore) { return colore == Colore::bianco ? "il Bianco" : "il Nero"; }

// Every refusal in the reader ends here, so they all share one prefix and one exception type.
// Since it never returns, the code after a failed check can rely on that check having passed.
[[noreturn]] void Rifiuta(const std::string& motivo) { throw Errore("FEN non valida: " + motivo); }

// "1 campo", "3 campi".
std::string Quanti(std::size_t n, const char* uno, const char* molti) {
  return std::to_string(n) + ' ' + (n == 1 ? uno : molti);
}

// Empty pieces are kept, which lets the caller count them: "8//8" gives "8", "" and "8", and an
// empty text gives one empty piece. The pieces are views into testo, so they are valid only as
// long as its characters are.
std::vector<std::string_view> Dividi(std::string_view testo, char separatore) {
  std::vector<std::string_view> parti;
  std::size_t inizio = 0;
  for (;;) {
    const std::size_t fine = testo.find(separatore, inizio);
    // At the last piece fine is npos, and the length fine - inizio is then at least what remains;
    // substr cuts it to the end of the text.
    parti.push_back(testo.substr(inizio, fine - inizio));
    if (fine == std::string_view::npos) return parti;
    inizio = fine + 1;
  }
}

// An empty text is not a number, and neither is one with a sign: "-1" and "+3" are both refused.
bool Numero(std::string_view testo) {
  if (testo.empty()) return false;
  for (const char c : testo)
    if (c < '0' || c > '9') return false;
  return true;
}

// The value of a string of digits, the largest 32-bit one when it is larger.
std::uint32_t Valore(std::string_view cifre) {
  constexpr std::uint64_t MASSIMO = std::numeric_limits<std::uint32_t>::max();
  std::uint64_t n = 0;
  for (const char c : cifre) {
    n = 10 * n + static_cast<std::uint64_t>(c - '0');
    // Testing after each digit keeps n below about 43 billion, so a text of any length cannot
    // overflow the 64 bits. "4294967296" gives 4294967295.
    if (n > MASSIMO) return static_cast<std::uint32_t>(MASSIMO);
  }
  return static_cast<std::uint32_t>(n);
}

// The figure of a lower-case FEN piece letter; false for any other letter.
bool FiguraDaLettera(char minuscola, Figura& figura) {
  switch (minuscola) {
    case 'k': figura = Figura::re; return true;
    case 'q': figura = Figura::donna; return true;
    case 'r': figura = Figura::torre; return true;
    case 'b': figura = Figura::alfiere; return true;
    case 'n': figura = Figura::cavallo; return true;
    case 'p': figura = Figura::pedone; return true;
    default: return false;
  }
}

// Adds the pieces rank by rank to d.pezzi, with colonna as the next free file of the rank. The
// file only moves forward, so no square can receive two pieces.
void LeggiDisposizione(std::string_view campo, Descrizione& d) {
  const std::vector<std::string_view> traverse = Dividi(campo, '/');
  if (traverse.size() != TRAVERSE)
    Rifiuta("la disposizione dei pezzi ha " + Quanti(traverse.size(), "traversa", "traverse") +
            " invece di 8");
  for (int i = 0; i < TRAVERSE; ++i) {
    const int traversa = TRAVERSE - 1 - i;  // the field lists rank 8 first
    const std::string_view testo = traverse[static_cast<std::size_t>(i)];
    const std::string nome = "la traversa " + std::to_string(traversa + 1) + " (" + Citato(testo) + ")";
    int colonna = 0;
    for (const char c : testo) {
      // '0' and '9' are not counts of empty squares: they fall through to the letter test and are
      // refused there as characters.
      if (c >= '1' && c <= '8') {
        colonna += c - '0';
        if (colonna > COLONNE) Rifiuta(nome + " ha più di 8 case");
        continue;
      }
      const bool bianco = c >= 'A' && c <= 'Z';
      Figura figura{};
      if (!FiguraDaLettera(bianco ? static_cast<char>(c - 'A' + 'a') : c, figura))
        Rifiuta(nome + " contiene il carattere " + Citato(std::string_view(&c, 1)));
      // A piece needs a free file, so this comes before Casa is called: in "8p" colonna is already
      // 8 when the pawn is met.
      if (colonna >= COLONNE) Rifiuta(nome + " ha più di 8 case");
      d.pezzi.push_back({casa::Casa(traversa, colonna++), figura, bianco ? Colore::bianco : Colore::nero});
    }
    // Only a rank that is too short gets here, such as "ppp4" with 7 squares or an empty one with
    // 0.
    if (colonna != COLONNE)
      Rifiuta(nome + " ha " + Quanti(static_cast<std::size_t>(colonna), "casa", "case") + " invece di 8");
  }
}

bool E(const Descrizione& d, std::int16_t casa, Figura figura, Colore colore) {
  const Pezzo* p = PezzoIn(d, casa);
  return p != nullptr && p->figura == figura && p->colore == colore;
}

// Works on the whole list of pieces, so it has to run after LeggiDisposizione has read all the
// ranks.
void ControllaPezzi(const Descrizione& d) {
  for (const Colore colore : {Colore::bianco, Colore::nero}) {
    int pezzi = 0;
    int re = 0;
    for (const Pezzo& p : d.pezzi) {
      if (p.colore != colore) continue;
      ++pezzi;
      if (p.figura == Figura::re) ++re;
    }
    if (pezzi > PEZZI_PER_LATO)
      Rifiuta(std::string(NomeColore(colore)) + " ha " + std::to_string(pezzi) + " pezzi, al massimo 16");
    if (re != 1)
      Rifiuta(std::string(NomeColore(colore)) + " ha " + std::to_string(re) +
              " re, ne serve esattamente uno");
  }
  for (const Pezzo& p : d.pezzi) {
    const int traversa = casa::Traversa(p.casa);
    // Ranks are counted from 0 here, so 0 and 7 are the first and the eighth.
    if (p.figura == Figura::pedone && (traversa == 0 || traversa == 7))
      Rifiuta("pedone in " + casa::NomeCasa(p.casa) + ", sulla prima o sull'ottava traversa");
  }
}

// Each letter K, Q, k, q at most once; every right needs its king and rook
// on their starting squares.
void LeggiArrocchi(std::string_view campo, Descrizione& d) {
  if (campo == "-") return;
  std::string visti;
  for (const char c : campo) {
    // The letters may come in any order, "qK" as well as "Kq", but "KK" is refused because visti
    // already holds the first K. The whole field passes this test before any right is compared
    // with the board.
    if (std::string_view("KQkq").find(c) == std::string_view::npos || visti.find(c) != std::string::npos)
      Rifiuta("arrocchi " + Citato(campo) + ": attesi '-' o lettere distinte fra K, Q, k, q");
    visti += c;
  }
  for (const char c : campo) {
    const Colore colore = (c == 'K' || c == 'Q') ? Colore::bianco : Colore::nero;
    const bool corto = c == 'K' || c == 'k';
    const casa::Arrocco& arrocco = casa::ArroccoDi(colore == Colore::nero, corto);
    const std::int16_t casa_re = arrocco.re;
    const std::int16_t casa_torre = arrocco.torre;
    if (!E(d, casa_re, Figura::re, colore) || !E(d, casa_torre, Figura::torre, colore))
      Rifiuta("arrocco '" + std::string(1, c) + "' senza il re in " + casa::NomeCasa(casa_re) +
              " e la torre in " + casa::NomeCasa(casa_torre));
    // The reference picks the one flag of the four that belongs to this letter; flags whose letter
    // is absent stay false.
    bool& diritto = colore == Colore::bianco ? (corto ? d.arrocchi.corto_bianco : d.arrocchi.lungo_bianco)
                                             : (corto ? d.arrocchi.corto_nero : d.arrocchi.lungo_nero);
    diritto = true;
  }
}

// The square must be one that the other side's last move, a double step,
// has just passed over.
void LeggiEnPassant(std::string_view campo, Descrizione& d) {
  // Relies on d.pezzi and d.tratto being set already, since the same square is possible for one
  // side to move and impossible for the other.
  if (campo == "-") return;
  const std::int16_t casa = casa::CasaDaNome(campo);
  if (casa < 0) Rifiuta("casa en passant " + Citato(campo) + ": attesa '-' o una casa come e3");
  const bool bianco = d.tratto == Colore::bianco;
  const std::string nome = "casa en passant " + casa::NomeCasa(casa) + " impossibile: ";
  if (casa::Traversa(casa) != (bianco ? 5 : 2))
    Rifiuta(nome + (bianco ? "con il Bianco al tratto deve stare sulla sesta traversa"
                           : "con il Nero al tratto deve stare sulla terza traversa"));
  // In 0x88 codes one rank is a step of 16. With White to move and e6 given, partenza is e7, where
  // the black pawn started, and arrivo is e5, where it must stand now. The rank test above keeps
  // both on the board.
  const std::int16_t partenza = static_cast<std::int16_t>(bianco ? casa + 16 : casa - 16);
  const std::int16_t arrivo = static_cast<std::int16_t>(bianco ? casa - 16 : casa + 16);
  if (PezzoIn(d, casa) != nullptr) Rifiuta(nome + "la casa non è vuota");
  if (PezzoIn(d, partenza) != nullptr) Rifiuta(nome + casa::NomeCasa(partenza) + " non è vuota");
  if (!E(d, arrivo, Figura::pedone, bianco ? Colore::nero : Colore::bianco))
    Rifiuta(nome + "in " + casa::NomeCasa(arrivo) + (bianco ? " non c'è un pedone nero" : " non c'è un pedone bianco"));
  // The square is kept even when no pawn of the side to move stands ready to capture there.
  d.enpassant = casa;
}

}  // namespace

// A linear search through the list. The pointer leads into descrizione.pezzi, so it is valid only
// until that vector changes or goes away.
const Pezzo* PezzoIn(const Descrizione& descrizione, std::int16_t casa) {
  for (const Pezzo& p : descrizione.pezzi)
    if (p.casa == casa) return &p;
  return nullptr;
}

Descrizione Leggi(std::string_view testo) {
  const std::vector<std::string_view> campi = Parole(testo);
  // Five fields are refused too: the counters come both or not at all.
  if (campi.size() != 6 && campi.size() != 4)
    Rifiuta("ha " + Quanti(campi.size(), "campo", "campi") + ", ne servono 6 (o i primi 4)");
  Descrizione d;
  LeggiDisposizione(campi[0], d);
  if (campi[1] != "w" && campi[1] != "b")
    Rifiuta("lato al tratto " + Citato(campi[1]) + ": atteso w o b");
  // Must be set before LeggiEnPassant, which reads it to know whose pawn has just moved.
  d.tratto = campi[1] == "w" ? Colore::bianco : Colore::nero;
  if (campi.size() == 6) {
    if (!Numero(campi[4]))
      Rifiuta("contatore delle semimosse " + Citato(campi[4]) + ": atteso un numero");
    if (!Numero(campi[5]))
      Rifiuta("numero della mossa " + Citato(campi[5]) + ": atteso un numero");
    d.semimosse = Valore(campi[4]);
    d.mossa = Valore(campi[5]);
  }
  // The piece checks come before the fields that are compared with the board, so a position with a
  // missing king is reported as such and not as a faulty castling right.
  ControllaPezzi(d);
  LeggiArrocchi(campi[2], d);
  LeggiEnPassant(campi[3], d);
  return d;
}

}  // namespace fen
