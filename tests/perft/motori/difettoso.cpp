// A fixture engine for perft's comparison: our own generator, answering the
// perft-script protocol (DEPTH FEN MOVES as its last three arguments) or UCI
// (--uci) wrongly in one chosen way.
//
//   difettoso [--regola R] [--aggiungi MOSSA] [--gonfia MOSSA] [--due-punti] [--maiuscole]
//             [--re-prende-torre] [--doppia] [--totale-sbagliato]
//             [--spazzatura] [--righe N] [--muto] [--stato N] [--segnale]
//             [--senza-totale] [--totale-illeggibile] [--dopo-il-totale] [--trabocca]
//             [--fiume] [--goccia] [--chiudi-ingresso] [--chiudi-uscita]
//             [--dormi S] [--pid FILE] [--figlio FILE] (DEPTH FEN MOVES | --uci)
//
// --regola breaks one rule everywhere in the tree:
//   senza-arrocco-corto, senza-arrocco-lungo, senza-en-passant,
//   senza-promozione-q (r, b, n), senza-passo-doppio, senza-prese,
//   senza-mosse-re                      leave those moves out;
//   inchiodati                          lets a pinned piece move off its line;
//   arrocco-dallo-scacco, arrocco-attraverso, arrocco-verso
//                                       castle out of, through or into check;
//   en-passant-traversa                 takes en passant as if the taken pawn
//                                       still shielded the king's rank;
//   re-accanto-al-re                    a king's move leaves out the other
//                                       king when it looks for attackers;
//   en-passant-tardi                    a double step can still be taken en
//                                       passant a turn later, when the pawn
//                                       stands and no newer double step does;
//   arrocco-torre-presa                 a rook taken on its corner keeps its
//                                       side's right: a rook of that side
//                                       back on the corner may castle.
// The last two need the moves before a position: those given with it, and
// those of the walk below it.
// --aggiungi lists MOSSA, counted 1, in the position asked for; --gonfia
// counts one more for MOSSA there, when no move was played to reach it (an
// engine that contradicts itself one level down); the others
// change how the answer is written, or how the engine ends (--stato N and
// --segnale: a script after its answer, a UCI engine instead of it):
//   --senza-totale, --totale-illeggibile ("molti"), --dopo-il-totale (a line
//   "ancora" after it)                  the end of the answer;
//   --trabocca                          the first two moves counted
//                                       9999999999999999999 each, the total
//                                       their sum modulo 2^64;
//   --fiume, --goccia                   instead of an answer, 'x' without a
//                                       newline for ever, as fast as it goes
//                                       or one every 10 ms;
//   --chiudi-ingresso                   UCI: closes its standard input before
//                                       "readyok", and ends after it;
//   --chiudi-uscita                     a script: closes its standard output
//                                       after the answer and sleeps 30 s;
//   --figlio FILE                       starts a child that sleeps 1000 s
//                                       holding the engine's descriptors,
//                                       and writes its process number to FILE.
// Started with any of the descriptors 0-2 closed, it ends at once with
// status 4: perft must hand an engine open ones.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "casa/arrocchi.h"
#include "casa/casa.h"
#include "fen/parole.h"
#include "gendebug/cursore.h"
#include "gendebug/notazione.h"
#include "gendebug/posizione_fen.h"
#include "gendebug/scmain_dati.h"
#include "gendebug/scmove.h"
#include "perft/conteggio/conta.h"
#include "perft/conteggio/legalita.h"

namespace difettoso {

namespace {

using gendebug::posizione;
using gendebug::scacchiera;
using gendebug::tipo;

struct Opzioni {
  std::string regola;
  std::string aggiungi;
  std::string gonfia;
  bool due_punti = false;
  bool maiuscole = false;
  bool re_prende_torre = false;
  bool doppia = false;
  bool totale_sbagliato = false;
  bool spazzatura = false;
  int righe = 0;
  bool muto = false;
  int stato = 0;
  bool segnale = false;
  bool senza_totale = false;
  bool totale_illeggibile = false;
  bool dopo_il_totale = false;
  bool trabocca = false;
  bool fiume = false;
  bool goccia = false;
  bool chiudi_ingresso = false;
  bool chiudi_uscita = false;
  double dormi = 0;
  bool uci = false;
};
Opzioni opzioni;

// What the move now made is, read off the board and the cursor.
struct Fatta {
  bool arrocco;
  bool corto;
  bool enpassant;
  char promozione;  // 0 or the letter
  bool doppio;
  bool presa;       // any piece taken, en passant included
  bool del_re;
};

struct Prima {
  std::uint32_t pedoni;  // bit n: piece n of the side was a pawn
  int presi;             // enemy pieces already taken
};

int Presi(std::int16_t nemico) {
  int n = 0;
  for (std::int16_t p = nemico; p < gendebug::Primopezzo(nemico); ++p) n += posizione[p] == gendebug::PRESO;
  return n;
}

Fatta Leggi(const perft::Nodo& nodo, const Prima& prima, std::int16_t lato) {
  const std::int16_t da = gendebug::LeggiPosIniziale();
  const int passo_re = posizione[lato] - nodo.casa_re;
  Fatta f{};
  f.del_re = passo_re != 0;
  f.arrocco = passo_re == 2 || passo_re == -2;
  f.corto = passo_re == 2;
  if (f.arrocco) return f;
  const std::int16_t a = gendebug::LeggiPosAttuale();
  const std::int16_t pezzo = scacchiera[a];
  const bool era_pedone = pezzo != gendebug::VUOTO && ((prima.pedoni >> (pezzo - lato)) & 1U) != 0;
  f.enpassant = era_pedone && a == nodo.enpassant;
  if (era_pedone && !gendebug::Pedone(tipo[pezzo])) f.promozione = "?rbnq"[tipo[pezzo]];
  f.doppio = era_pedone && (a - da == 32 || da - a == 32);
  f.presa = Presi(nodo.nemico) > prima.presi;
  return f;
}

// After a fault has let a king be left in check, the other side could take
// it; an engine that never takes a king does not list that move.
bool PrendeIlRe(std::int16_t lato) { return posizione[gendebug::Avversario(lato)] == gendebug::PRESO; }

// What a position owes to the moves before it, for the faults that depend
// on them: the en passant squares of the two positions before it, and the
// castlings whose right a rook taken on its corner has kept.
struct Storia {
  std::int16_t tardi = gendebug::NESSUNA_CASA;     // handed over two plies ago, to this side
  std::int16_t prima = gendebug::NESSUNA_CASA;     // handed over a ply ago, to the other
  std::uint8_t tenuti = 0;                         // bit per castling, as in arrocchi
};

// Each castling's king and rook squares, White's short and long, then Black's.
struct Arrocco {
  std::int16_t lato;
  std::int16_t re;
  std::int16_t torre;
};
constexpr Arrocco arrocchi[] = {{gendebug::BIANCO, casa::CORTO_BIANCO.re, casa::CORTO_BIANCO.torre},
                                {gendebug::BIANCO, casa::LUNGO_BIANCO.re, casa::LUNGO_BIANCO.torre},
                                {gendebug::NERO, casa::CORTO_NERO.re, casa::CORTO_NERO.torre},
                                {gendebug::NERO, casa::LUNGO_NERO.re, casa::LUNGO_NERO.torre}};
constexpr std::uint8_t Bit(std::size_t i) { return static_cast<std::uint8_t>(1U << i); }

bool TorreDelLato(std::int16_t pezzo, std::int16_t lato) {
  return pezzo != gendebug::VUOTO && (pezzo & gendebug::NERO) == lato && tipo[pezzo] == gendebug::TORRE;
}

// The castling still has its right on the board, or kept by the fault.
bool ConDiritto(const Arrocco& a, bool tenuto) {
  const std::int16_t torre = scacchiera[a.torre];
  return posizione[a.lato] == a.re && gendebug::mosse[a.lato] == 0 && TorreDelLato(torre, a.lato) &&
         (gendebug::mosse[torre] == 0 || tenuto);
}

// The en passant square of two plies ago, if its pawn still stands beside it
// and nothing has come onto it: the capture is then one the generator makes.
bool Tardiva(std::int16_t casa, std::int16_t lato) {
  if (casa == gendebug::NESSUNA_CASA || scacchiera[casa] != gendebug::VUOTO) return false;
  const std::int16_t pedone = scacchiera[casa ^ 0x10];
  const std::int16_t numero =
      static_cast<std::int16_t>(gendebug::Avversario(lato) + 8 + casa::Colonna(casa));
  return pedone == numero && gendebug::Pedone(tipo[pedone]);
}

// What a node knows of its history before its moves: the en passant square
// the last move handed over, and the other side's castlings that still have
// their right.
struct Passo {
  std::int16_t arrivo;
  bool nemici_con_diritto[std::size(arrocchi)];
};

Passo Guarda(const Storia& storia, std::int16_t lato) {
  Passo p{gendebug::EnPassantInArrivo(), {}};
  for (std::size_t i = 0; i < std::size(arrocchi); ++i)
    p.nemici_con_diritto[i] = arrocchi[i].lato != lato && ConDiritto(arrocchi[i], (storia.tenuti & Bit(i)) != 0);
  return p;
}

// The history below the move da-a from that node, which took a piece (presa):
// a move from a king's or rook's square ends a kept right, a capture on the
// corner of a castling that had its right keeps it.
Storia StoriaDopo(const Passo& p, const Storia& storia, std::int16_t da, std::int16_t a, bool presa) {
  Storia s{storia.prima, p.arrivo, storia.tenuti};
  for (std::size_t i = 0; i < std::size(arrocchi); ++i) {
    if (da == arrocchi[i].torre || da == arrocchi[i].re) s.tenuti &= static_cast<std::uint8_t>(~Bit(i));
    if (presa && a == arrocchi[i].torre && p.nemici_con_diritto[i]) s.tenuti |= Bit(i);
  }
  return s;
}

// A node's changes to the model that its faults need, made before its
// generation and undone after it: the late en passant square handed over,
// the rooks of kept castlings made to look unmoved (the generator castles
// with a rook whose counter is 0).
class Preparazione {
 public:
  Preparazione(const Storia& storia, std::int16_t lato) : passo_(Guarda(storia, lato)) {
    if (opzioni.regola == "en-passant-tardi" && passo_.arrivo == gendebug::NESSUNA_CASA && Tardiva(storia.tardi, lato))
      gendebug::SetEnPassantOut(storia.tardi);
    if (opzioni.regola != "arrocco-torre-presa") return;
    for (std::size_t i = 0; i < std::size(arrocchi); ++i) {
      const Arrocco& a = arrocchi[i];
      if (a.lato != lato || (storia.tenuti & Bit(i)) == 0 || !ConDiritto(a, true)) continue;
      torri_[i] = scacchiera[a.torre];
      contatori_[i] = gendebug::mosse[torri_[i]];
      gendebug::mosse[torri_[i]] = 0;
    }
  }
  ~Preparazione() {
    for (std::size_t i = 0; i < std::size(arrocchi); ++i)
      if (torri_[i] != gendebug::VUOTO) gendebug::mosse[torri_[i]] = contatori_[i];
  }
  Preparazione(const Preparazione&) = delete;
  Preparazione& operator=(const Preparazione&) = delete;

  Storia Dopo(const Storia& storia, std::int16_t da, std::int16_t a, bool presa) const {
    return StoriaDopo(passo_, storia, da, a, presa);
  }

 private:
  Passo passo_;
  std::int16_t torri_[std::size(arrocchi)] = {gendebug::VUOTO, gendebug::VUOTO, gendebug::VUOTO, gendebug::VUOTO};
  std::int16_t contatori_[std::size(arrocchi)] = {};
};

bool Omessa(const Fatta& f) {
  const std::string& r = opzioni.regola;
  if (r == "senza-arrocco-corto") return f.arrocco && f.corto;
  if (r == "senza-arrocco-lungo") return f.arrocco && !f.corto;
  if (r == "senza-en-passant") return f.enpassant;
  if (r.rfind("senza-promozione-", 0) == 0) return f.promozione != 0 && f.promozione == r.back();
  if (r == "senza-passo-doppio") return f.doppio;
  if (r == "senza-prese") return f.presa && !f.enpassant && f.promozione == 0;
  if (r == "senza-mosse-re") return f.del_re && !f.arrocco && !f.presa;
  return false;
}

// The legality test with its one chosen fault.
bool Accettata(const perft::Nodo& nodo, const Fatta& f, std::int16_t lato) {
  const std::string& r = opzioni.regola;
  const std::int16_t re = posizione[lato];
  if (f.arrocco) {
    const bool dallo = nodo.scacco;
    const bool attraverso = perft::Attaccata(static_cast<std::int16_t>((nodo.casa_re + re) / 2), nodo.nemico);
    const bool verso = perft::Attaccata(re, nodo.nemico);
    return (!dallo || r == "arrocco-dallo-scacco") && (!attraverso || r == "arrocco-attraverso") &&
           (!verso || r == "arrocco-verso");
  }
  if (f.enpassant && r == "en-passant-traversa") {
    // The taken pawn's square as if it were still held.
    const int presa = nodo.enpassant + (lato == gendebug::BIANCO ? -16 : 16);
    scacchiera[presa] = gendebug::NERO - 1;
    const bool libero = !perft::Attaccata(re, nodo.nemico);
    scacchiera[presa] = gendebug::VUOTO;
    return libero;
  }
  if (r == "inchiodati" && !f.del_re && !nodo.scacco) return true;
  if (r == "re-accanto-al-re" && f.del_re) {
    const std::int16_t altro_re = posizione[nodo.nemico];
    posizione[nodo.nemico] = gendebug::PRESO;
    const bool libero = !perft::Attaccata(re, nodo.nemico);
    posizione[nodo.nemico] = altro_re;
    return libero;
  }
  return perft::Legale(nodo);
}

Prima Fotografa(std::int16_t lato) {
  Prima p{0, Presi(gendebug::Avversario(lato))};
  for (std::int16_t n = 0; n < 16; ++n)
    if (posizione[lato + n] != gendebug::PRESO && gendebug::Pedone(tipo[lato + n])) p.pedoni |= 1U << n;
  return p;
}

std::uint64_t Conta(int profondita, std::int16_t lato, const Storia& storia) {
  if (profondita == 0) return 1;
  const Preparazione preparazione(storia, lato);
  perft::Nodo nodo{};
  perft::PreparaNodo(nodo, lato, gendebug::EnPassantInArrivo());
  const Prima prima = Fotografa(lato);
  gendebug::pezzobase = lato;
  std::uint64_t n = 0;
  for (std::int16_t r = gendebug::PrimaMossa(gendebug::Primopezzo(lato)); r != gendebug::ESAURITO;
       r = gendebug::ProssimaMossa()) {
    const Fatta f = Leggi(nodo, prima, lato);
    if (PrendeIlRe(lato) || Omessa(f) || !Accettata(nodo, f, lato)) continue;
    const Storia sotto = preparazione.Dopo(storia, gendebug::LeggiPosIniziale(), gendebug::LeggiPosAttuale(), f.presa);
    const gendebug::CopiaCursore cursore = gendebug::SalvaCursore();
    n += Conta(profondita - 1, gendebug::Avversario(lato), sotto);
    gendebug::RipristinaCursore(cursore);
  }
  return n;
}

struct Voce {
  std::string mossa;
  std::uint64_t conteggio;
};

std::vector<Voce> Dividi(int profondita, std::int16_t lato, const Storia& storia) {
  std::vector<Voce> voci;
  const Preparazione preparazione(storia, lato);
  perft::Nodo nodo{};
  perft::PreparaNodo(nodo, lato, gendebug::EnPassantInArrivo());
  const Prima prima = Fotografa(lato);
  const gendebug::Tipi tipi = gendebug::CopiaTipi();
  gendebug::pezzobase = lato;
  for (std::int16_t r = gendebug::PrimaMossa(gendebug::Primopezzo(lato)); r != gendebug::ESAURITO;
       r = gendebug::ProssimaMossa()) {
    const Fatta f = Leggi(nodo, prima, lato);
    if (PrendeIlRe(lato) || Omessa(f) || !Accettata(nodo, f, lato)) continue;
    const std::string mossa = gendebug::Notazione(gendebug::MossaFatta(lato, tipi));
    const Storia sotto = preparazione.Dopo(storia, gendebug::LeggiPosIniziale(), gendebug::LeggiPosAttuale(), f.presa);
    const gendebug::CopiaCursore cursore = gendebug::SalvaCursore();
    voci.push_back({mossa, Conta(profondita - 1, gendebug::Avversario(lato), sotto)});
    gendebug::RipristinaCursore(cursore);
  }
  gendebug::RipristinaEnPassant();
  if (!opzioni.aggiungi.empty()) voci.push_back({opzioni.aggiungi, 1});
  return voci;
}

std::string Scritta(std::string mossa) {
  if (opzioni.maiuscole && mossa.size() == 5) mossa[4] = static_cast<char>(mossa[4] - 'a' + 'A');
  if (opzioni.re_prende_torre) {
    for (const char* traversa : {"1", "8"}) {
      const std::string re = std::string("e") + traversa;
      if (mossa == re + "g" + traversa) return re + "h" + traversa;
      if (mossa == re + "c" + traversa) return re + "a" + traversa;
    }
  }
  return mossa;
}

// The answer for one position, in either protocol's form.
// A script ends badly after a whole answer; a UCI engine instead of one.
void Termina() {
  std::cout.flush();
  if (opzioni.chiudi_uscita) {
    close(STDOUT_FILENO);
    std::this_thread::sleep_for(std::chrono::seconds(30));
  }
  if (opzioni.segnale) kill(getpid(), SIGUSR1);
  if (opzioni.stato != 0) std::exit(opzioni.stato);
}

void Rispondi(int profondita, std::string_view fen, std::string_view mosse, bool uci) {
  if (opzioni.dormi > 0) std::this_thread::sleep_for(std::chrono::duration<double>(opzioni.dormi));
  if (uci) Termina();
  if (opzioni.fiume || opzioni.goccia) {
    const std::string blocco(opzioni.fiume ? 4096 : 1, 'x');
    for (;;) {
      if (write(STDOUT_FILENO, blocco.data(), blocco.size()) < 0) std::exit(1);
      if (opzioni.goccia) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  if (opzioni.muto) {
    std::cout.flush();
    std::exit(opzioni.stato);
  }
  std::int16_t lato = gendebug::CaricaFen(fen);
  // One move at a time, for the history the faults read.
  Storia storia;
  for (const std::string_view testo : fen::Parole(mosse)) {
    const fen::MossaScritta m = fen::LeggiMossa(testo);
    const bool presa = scacchiera[m.a] != gendebug::VUOTO;
    storia = StoriaDopo(Guarda(storia, lato), storia, m.da, m.a, presa);
    lato = perft::GiocaMosse(testo, lato, perft::Regole::legali);
  }
  std::vector<Voce> voci = Dividi(profondita, lato, storia);
  if (fen::Parole(mosse).empty())
    for (Voce& v : voci)
      if (v.mossa == opzioni.gonfia) ++v.conteggio;
  constexpr std::uint64_t ENORME = 9'999'999'999'999'999'999U;
  for (std::size_t i = 0; opzioni.trabocca && i < 2 && i < voci.size(); ++i) voci[i].conteggio = ENORME;
  if (opzioni.spazzatura) std::cout << "ciao\x1b[31m mondo\n";
  for (int i = 0; i < opzioni.righe; ++i) std::cout << (uci ? "info string riga " : "riga ") << i << '\n';
  if (uci) std::cout << "info depth " << profondita << '\n';
  std::uint64_t totale = 0;
  const char* separatore = opzioni.due_punti || uci ? ": " : " ";
  for (std::size_t i = 0; i < voci.size(); ++i) {
    std::cout << Scritta(voci[i].mossa) << separatore << voci[i].conteggio << '\n';
    if (i == 0 && opzioni.doppia) std::cout << Scritta(voci[i].mossa) << separatore << voci[i].conteggio << '\n';
    totale += voci[i].conteggio;  // modulo 2^64
  }
  if (opzioni.totale_sbagliato) ++totale;
  std::cout << '\n';
  if (!opzioni.senza_totale) {
    std::cout << (uci ? "Nodes searched: " : "");
    if (opzioni.totale_illeggibile)
      std::cout << "molti";
    else
      std::cout << totale;
    std::cout << '\n';
  }
  if (opzioni.dopo_il_totale) std::cout << "ancora\n";
  if (uci) std::cout << '\n';
  Termina();
}

void Uci() {
  std::string riga;
  std::string fen;
  std::string mosse;
  while (std::getline(std::cin, riga)) {
    const std::vector<std::string_view> parole = fen::Parole(riga);
    if (parole.empty()) continue;
    if (parole[0] == "uci") {
      std::cout << "id name difettoso\nuciok" << std::endl;
    } else if (parole[0] == "isready") {
      if (opzioni.chiudi_ingresso) close(STDIN_FILENO);
      std::cout << "readyok" << std::endl;
      if (opzioni.chiudi_ingresso) std::exit(0);
    } else if (parole[0] == "position" && parole.size() >= 2 && parole[1] == "fen") {
      fen.clear();
      mosse.clear();
      std::size_t i = 2;
      for (; i < parole.size() && parole[i] != "moves"; ++i) fen += std::string(parole[i]) + " ";
      for (++i; i < parole.size(); ++i) mosse += std::string(parole[i]) + " ";
    } else if (parole[0] == "go" && parole.size() == 3 && parole[1] == "perft") {
      Rispondi(std::stoi(std::string(parole[2])), fen, mosse, true);
    } else if (parole[0] == "quit") {
      return;
    }
  }
}

constexpr int STATO_DESCRITTORE_CHIUSO = 4;

// A child that outlives nothing on its own: it sleeps holding the engine's
// descriptors, its output among them, until whoever ends the engine ends it.
void Figlio(const std::string& file) {
  std::cout.flush();
  const pid_t pid = fork();
  if (pid == 0) {
    std::this_thread::sleep_for(std::chrono::seconds(1000));
    _exit(0);
  }
  std::ofstream(file) << pid << '\n';
}

}  // namespace

int Principale(int argc, char** argv) {
  for (const int descrittore : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
    if (fcntl(descrittore, F_GETFD) < 0) return STATO_DESCRITTORE_CHIUSO;
  std::vector<std::string> posizionali;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const auto valore = [&] { return i + 1 < argc ? std::string(argv[++i]) : std::string(); };
    if (a == "--regola") opzioni.regola = valore();
    else if (a == "--aggiungi") opzioni.aggiungi = valore();
    else if (a == "--gonfia") opzioni.gonfia = valore();
    else if (a == "--due-punti") opzioni.due_punti = true;
    else if (a == "--maiuscole") opzioni.maiuscole = true;
    else if (a == "--re-prende-torre") opzioni.re_prende_torre = true;
    else if (a == "--doppia") opzioni.doppia = true;
    else if (a == "--totale-sbagliato") opzioni.totale_sbagliato = true;
    else if (a == "--spazzatura") opzioni.spazzatura = true;
    else if (a == "--righe") opzioni.righe = std::stoi(valore());
    else if (a == "--muto") opzioni.muto = true;
    else if (a == "--stato") opzioni.stato = std::stoi(valore());
    else if (a == "--segnale") opzioni.segnale = true;
    else if (a == "--senza-totale") opzioni.senza_totale = true;
    else if (a == "--totale-illeggibile") opzioni.totale_illeggibile = true;
    else if (a == "--dopo-il-totale") opzioni.dopo_il_totale = true;
    else if (a == "--trabocca") opzioni.trabocca = true;
    else if (a == "--fiume") opzioni.fiume = true;
    else if (a == "--goccia") opzioni.goccia = true;
    else if (a == "--chiudi-ingresso") opzioni.chiudi_ingresso = true;
    else if (a == "--chiudi-uscita") opzioni.chiudi_uscita = true;
    else if (a == "--figlio") Figlio(valore());
    else if (a == "--dormi") opzioni.dormi = std::stod(valore());
    else if (a == "--pid") std::ofstream(valore()) << getpid() << '\n';
    else if (a == "--uci") opzioni.uci = true;
    else posizionali.push_back(a);
  }
  if (opzioni.uci) {
    Uci();
    return 0;
  }
  if (posizionali.size() != 3) {
    std::cerr << "uso: difettoso [OPZIONI] PROFONDITÀ FEN MOSSE | --uci\n";
    return 2;
  }
  Rispondi(std::stoi(posizionali[0]), posizionali[1], posizionali[2], false);
  return 0;
}

}  // namespace difettoso

// perft kills this engine as soon as its answer is wrong, often while it is
// ending; in the sanitizer build that is the moment of the leak check, whose
// helper then prints its own complaint on the error stream it shares with
// perft.  A fixture's leaks are of no interest: no check at its end.
// NOLINTNEXTLINE(bugprone-reserved-identifier,readability-identifier-naming)
extern "C" int __lsan_is_turned_off() { return 1; }

int main(int argc, char** argv) { return difettoso::Principale(argc, argv); }
