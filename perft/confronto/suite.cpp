// The built-in suite and the two passes over a list of positions.
#include "perft/confronto/suite.h"

#include <algorithm>
#include <cstdint>

#include "perft/confronto/confronta_posizione.h"

namespace perft {

namespace {

// Checks move counts over a list of positions, which comes either from the text of a file or from
// the table below. DalFile and DellaSuite both build a Posizioni: the parsed rows, a printable
// name for each row, and a phrase that tells the reader where the counts come from.
// ControllaConteggi then sets our own totals against the counts written in the rows and goes on
// past differences, while ConfrontaPosizioni uses the rows only for their positions and depths and
// stops at the first comparison that fails. Both take the same depth limit and write their results
// to the caller's stream.
struct PosizioneDellaSuite {
  // The FEN comes first, then one field per depth: ";D3 8902" says that 8902 move sequences of
  // length 3 start from the position. LeggiEpd parses this text exactly as it parses a file's.
  const char* epd;     // the position and our own counts of it
  // Printed in brackets after the position's number, so it is part of the output and is in Italian
  // like the rest of it.
  const char* mostra;  // the rule it shows
};

// Each count was made by our generator (perft/README.md says how each
// position was chosen) and agrees with Stockfish's.  Castlings, then en
// passant, promotions, pins, double check, the kings, mate and stalemate.
constexpr PosizioneDellaSuite SUITE[] = {
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 ;D1 20 ;D2 400 ;D3 8902",
     "la posizione iniziale: passi doppi, nessuna presa"},
    {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1 ;D1 48 ;D2 2039 ;D3 97862",
     "Kiwipete: quattro arrocchi, en passant, promozioni nell'albero"},
    {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1 ;D1 14 ;D2 191 ;D3 2812",
     "il finale di torri: en passant che scopre il re sulla traversa, scacchi di pedone"},
    {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1 ;D1 6 ;D2 264 ;D3 9467",
     "promozioni con presa e scacco, arrocchi del Nero sotto attacco"},
    {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8 ;D1 44 ;D2 1486 ;D3 62379",
     "promozioni con presa, arrocco corto con case attaccate"},
    {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1 ;D1 26 ;D2 568 ;D3 13744",
     "i quattro arrocchi, il Bianco al tratto"},
    {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1 ;D1 26 ;D2 568 ;D3 13744",
     "i quattro arrocchi, il Nero al tratto"},
    {"r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1 ;D1 24 ;D2 482 ;D3 11522",
     "re e torri a casa senza diritti: la FEN non li dà"},
    {"r3k2r/8/8/8/8/8/8/R3KB1R w KQkq - 0 1 ;D1 30 ;D2 644 ;D3 18528",
     "arrocco corto con un pezzo in f1"},
    {"r3k2r/8/8/8/8/8/8/R3K1NR w KQkq - 0 1 ;D1 26 ;D2 573 ;D3 14439",
     "arrocco corto con un pezzo in g1"},
    {"r3k2r/8/8/8/8/8/8/RN2K2R w KQkq - 0 1 ;D1 25 ;D2 547 ;D3 13678",
     "arrocco lungo con un pezzo in b1"},
    {"r3k2r/8/8/8/8/8/8/R1B1K2R w KQkq - 0 1 ;D1 30 ;D2 664 ;D3 19109",
     "arrocco lungo con un pezzo in c1"},
    {"r3k2r/8/8/8/8/8/8/R2QK2R w KQkq - 0 1 ;D1 39 ;D2 712 ;D3 27508",
     "arrocco lungo con un pezzo in d1"},
    {"rn2k1nr/8/8/8/8/8/8/R3K2R b KQkq - 0 1 ;D1 25 ;D2 552 ;D3 14605",
     "il Nero: pezzi in b8 e g8"},
    {"r3k2r/8/8/8/4r3/8/8/R3K2R w KQkq - 0 1 ;D1 4 ;D2 156 ;D3 3360",
     "arrocco con il re sotto scacco"},
    {"r3k2r/8/b7/8/8/8/8/R3K2R w KQkq - 0 1 ;D1 21 ;D2 502 ;D3 11566",
     "arrocco corto attraverso f1 attaccata"},
    {"r3k2r/8/8/7b/8/8/8/R3K2R w KQkq - 0 1 ;D1 20 ;D2 476 ;D3 10679",
     "arrocco lungo attraverso d1 attaccata"},
    {"r3k2r/b7/8/8/8/8/8/R3K2R w KQkq - 0 1 ;D1 23 ;D2 531 ;D3 12303",
     "arrocco corto verso g1 attaccata"},
    {"r3k2r/8/7b/8/8/8/8/R3K2R w KQkq - 0 1 ;D1 22 ;D2 529 ;D3 12108",
     "arrocco lungo verso c1 attaccata"},
    {"r3k2r/8/8/8/8/n7/8/R3K2R w KQkq - 0 1 ;D1 21 ;D2 502 ;D3 10900",
     "arrocco lungo legale con b1 attaccata: la torre vi passa, il re no"},
    {"r3k2r/8/8/8/8/8/6b1/R3K2R b KQkq - 0 1 ;D1 34 ;D2 714 ;D3 22268",
     "la torre in h1 presa sul suo angolo: il diritto si perde"},
    {"4k3/1b6/8/8/8/8/8/4KR1R b K - 0 1 ;D1 12 ;D2 225 ;D3 2689 ;D4 64252",
     "la torre in h1 presa e ripresa da una torre: il diritto non torna"},
    {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1 ;D1 7 ;D2 38 ;D3 276",
     "en passant del Bianco dalla casa della FEN"},
    {"4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1 ;D1 7 ;D2 38 ;D3 276",
     "en passant del Nero dalla casa della FEN"},
    {"4k3/8/8/4Pp2/8/8/8/4K3 w - f6 0 1 ;D1 7 ;D2 38 ;D3 276",
     "en passant una mossa troppo tardi"},
    {"4k3/5p2/8/4P3/8/8/8/4K3 b - - 0 1 ;D1 6 ;D2 38 ;D3 258",
     "passo doppio accanto a un pedone: en passant nell'albero"},
    {"8/8/8/KPp4r/8/8/8/6k1 w - c6 0 1 ;D1 4 ;D2 68 ;D3 317",
     "en passant che scopre il proprio re sulla traversa"},
    {"8/8/8/3pP3/4K3/8/8/7k w - d6 0 1 ;D1 8 ;D2 28 ;D3 198",
     "en passant che prende il pedone che dà scacco"},
    {"8/3p4/8/4P3/2K5/8/8/7k b - - 0 1 ;D1 5 ;D2 45 ;D3 290",
     "passo doppio che dà scacco, en passant come risposta"},
    {"8/8/8/k2pP2R/8/8/8/7K w - d6 0 1 ;D1 13 ;D2 71 ;D3 1105",
     "en passant che dà scacco di scoperta"},
    {"8/7k/8/8/3Pp3/8/8/1B2K3 b - d3 0 1 ;D1 6 ;D2 57 ;D3 353",
     "en passant del pedone inchiodato in diagonale, lungo la linea"},
    {"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1 ;D1 9 ;D2 40 ;D3 497",
     "le quattro promozioni, due con scacco"},
    {"n1n1k3/1P6/8/8/8/8/8/4K3 w - - 0 1 ;D1 17 ;D2 135 ;D3 1928",
     "promozioni con presa a destra e a sinistra"},
    {"4k3/8/8/8/8/8/1p6/4K3 b - - 0 1 ;D1 9 ;D2 40 ;D3 497",
     "le promozioni del Nero, due con scacco"},
    {"4k3/8/8/8/8/8/1p6/N1N1K3 b - - 0 1 ;D1 17 ;D2 135 ;D3 1928",
     "promozioni del Nero con presa"},
    {"r6K/1P6/8/8/8/8/8/k7 w - - 0 1 ;D1 10 ;D2 78 ;D3 775",
     "promozioni che parano lo scacco o prendono chi lo dà"},
    {"5k2/3P4/8/8/8/8/8/4K3 w - - 0 1 ;D1 9 ;D2 33 ;D3 409",
     "promozione in d8: a donna e a torre scacco, a cavallo no"},
    {"4k3/4r3/8/8/8/8/4R3/4K3 w - - 0 1 ;D1 9 ;D2 65 ;D3 759",
     "inchiodatura sulla colonna: la torre resta sulla colonna"},
    {"k7/8/8/8/r2B2K1/8/8/8 w - - 0 1 ;D1 8 ;D2 88 ;D3 1420",
     "inchiodatura sulla traversa: l'alfiere non si muove"},
    {"7k/8/8/8/3b4/8/1Q6/K7 w - - 0 1 ;D1 4 ;D2 25 ;D3 420",
     "inchiodatura sulla diagonale: la donna va solo lungo la linea"},
    {"b6k/8/8/8/8/5n2/6P1/7K w - - 0 1 ;D1 3 ;D2 38 ;D3 84",
     "inchiodatura sull'altra diagonale: il pedone prende solo lungo la linea"},
    {"4r2k/8/8/8/8/8/4P3/4K3 w - - 0 1 ;D1 6 ;D2 87 ;D3 528",
     "pedone inchiodato sulla colonna: avanza"},
    {"4k3/8/8/8/1b6/8/2N5/r3K3 w - - 0 1 ;D1 2 ;D2 56 ;D3 574",
     "scacco doppio: si muove solo il re"},
    {"8/8/8/3k4/8/3K4/8/8 w - - 0 1 ;D1 5 ;D2 36 ;D3 257",
     "re in opposizione: nessuno va accanto all'altro"},
    {"k7/8/1K6/8/8/8/8/8 w - - 0 1 ;D1 6 ;D2 13 ;D3 71",
     "re vicini nell'angolo"},
    {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1 ;D1 0 ;D2 0 ;D3 0",
     "stallo: il Nero non ha mosse"},
    {"7k/6Q1/6K1/8/8/8/8/8 b - - 0 1 ;D1 0 ;D2 0 ;D3 0",
     "matto: il Nero non ha mosse"},
    {"6k1/8/5QK1/8/8/8/8/8 w - - 0 1 ;D1 27 ;D2 29 ;D3 774",
     "matti e stalli nell'albero"},
    {"4k3/8/8/8/8/8/8/4K3 w - - 0 1 ;D1 5 ;D2 25 ;D3 170",
     "soltanto i due re"},
    {"4k3/8/8/8/8/8/8/R3K2R b KQ - 0 1 ;D1 5 ;D2 130 ;D3 782",
     "il Nero con il solo re contro gli arrocchi del Bianco"},
};

// A massima of 0 means no limit. With 3, an entry that goes up to D4 is used for D1, D2 and D3 and
// its D4 is skipped.
bool Compresa(const ConteggioNoto& c, int massima) { return massima == 0 || c.profondita <= massima; }

// The total for a position is the sum over its first moves: at depth 2 the initial position has 20
// of them with 20 replies each, which gives 400. An empty list gives 0, the count the mate and
// stalemate entries carry.
std::uint64_t Somma(const std::vector<Ramo>& rami) {
  std::uint64_t n = 0;
  for (const Ramo& r : rami) n += r.conteggio;
  return n;
}

}  // namespace

// A row is named by the number it carries, not by its index in righe, so the name is right even
// where the two differ.
Posizioni DalFile(std::string_view testo) {
  Posizioni p{LeggiEpd(testo), {}, "del file"};
  // nomi must stay parallel to righe, one name per row in the same order, because both passes
  // index the two with the same i.
  for (const RigaEpd& r : p.righe) p.nomi.push_back("riga " + std::to_string(r.numero));
  return p;
}

// The table is joined into one text, one entry to a line, so that the suite goes through the same
// parser as a file.
Posizioni DellaSuite() {
  std::string testo;
  for (const PosizioneDellaSuite& s : SUITE) testo += std::string(s.epd) + '\n';
  Posizioni p{LeggiEpd(testo), {}, "della suite"};
  // SUITE is indexed by the row's place, which relies on LeggiEpd giving one row for each entry,
  // in table order. An entry that yielded no row would shift the descriptions of those after it.
  for (std::size_t i = 0; i < p.righe.size(); ++i)
    p.nomi.push_back("posizione " + std::to_string(i + 1) + " (" + SUITE[i].mostra + ")");
  return p;
}

// Returns how many counts differ, so 0 means agreement, and also comes back when the limit leaves
// nothing to count.
std::size_t ControllaConteggi(const Posizioni& posizioni, int massima, const NostraDivisione& nostra,
                              std::ostream& uscita) {
  std::size_t contati = 0;
  std::size_t diversi = 0;
  for (std::size_t i = 0; i < posizioni.righe.size(); ++i) {
    const RigaEpd& riga = posizioni.righe[i];
    for (const ConteggioNoto& c : riga.conteggi) {
      if (!Compresa(c, massima)) continue;
      // nostra is given a depth and a side but no position, so the position has to be set up
      // first. It is loaded again for each count, so no count depends on what the one before it
      // left behind.
      const Raggiunta r = Raggiungi(riga.fen, {});
      const std::uint64_t nostri = Somma(nostra(c.profondita, r.lato));
      ++contati;
      if (nostri == c.sequenze) continue;
      ++diversi;
      // Flushed at once, since the deeper counts that follow can take long and a difference should
      // be seen meanwhile.
      uscita << posizioni.nomi[i] << ": il conteggio " << posizioni.fonte << " a profondità " << c.profondita << " è "
             << c.sequenze << ", qui " << nostri << '\n'
             << std::flush;
    }
  }
  // The number of positions is that of all the rows, including a row whose depths all lie beyond
  // massima.
  uscita << "conteggi " << posizioni.fonte << " uguali ai nostri: " << contati - diversi << " su " << contati
         << ", in " << posizioni.righe.size() << (posizioni.righe.size() == 1 ? " posizione" : " posizioni") << '\n';
  return diversi;
}

// The counts written in the rows are not looked at here; only their depths matter, as the two
// engines are compared with each other.
int ConfrontaPosizioni(const Confronto& confronto, const Posizioni& posizioni, int massima, std::ostream& uscita) {
  std::size_t confronti = 0;
  for (std::size_t i = 0; i < posizioni.righe.size(); ++i) {
    std::vector<int> profondita;
    for (const ConteggioNoto& c : posizioni.righe[i].conteggi)
      if (Compresa(c, massima)) profondita.push_back(c.profondita);
    // Shallowest first, whatever the order in the row: the walk stops at the first difference, and
    // a smaller depth gives a shorter sequence to look into. A depth listed twice is compared
    // twice.
    std::sort(profondita.begin(), profondita.end());
    for (const int d : profondita) {
      // No line end here: Confronta writes to the same stream, and its text follows the name.
      uscita << posizioni.nomi[i] << ": ";
      ++confronti;
      // Any status other than OK ends the whole walk, later positions included, and is returned as
      // CONTEGGI_DIVERSI.
      if (Confronta(confronto, d, posizioni.righe[i].fen, "", uscita) != stati::OK) return stati::CONTEGGI_DIVERSI;
    }
  }
  // Reached only when no comparison has failed, so the number of comparisons made is also the
  // number that agreed.
  uscita << "uguali nei due motori: " << confronti << (confronti == 1 ? " conteggio" : " conteggi") << " di "
         << posizioni.righe.size() << (posizioni.righe.size() == 1 ? " posizione" : " posizioni") << '\n';
  return stati::OK;
}

}  // namespace perft
