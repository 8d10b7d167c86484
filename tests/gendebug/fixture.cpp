/*
 * Builds test positions in the generator's global tables and reads them back. Setup treats
 * posizione as the source and derives scacchiera from it; the check then compares the two in both
 * directions. The move readers use only the cursor, so they describe the latest generator call.
 */
#include "tests/gendebug/fixture.h"

#include <sstream>

#include "console/console.h"
#include "console/script.h"
#include "gendebug/scinit.h"

namespace gendebug::prova {

void Inizio() {
  AzzeraPosizione();
  AzzeraGeneratore();
  console::script::Avvia({});
  RiponiScacchiera();
}

void Posizione(const std::vector<Pezzo>& pezzi) {
  Inizio();
  for (int s = 0; s < CASE_SCACCHIERA; ++s) scacchiera[s] = VUOTO;
  for (int p = 0; p < 32; ++p) posizione[p] = PRESO;
  for (int p = 0; p < NUMERO_PEZZI; ++p) mosse[p] = 1;
  posizione[0] = CasaDaNome("e1");
  posizione[16] = CasaDaNome("e8");
  for (const Pezzo& p : pezzi) posizione[p.numero] = CasaDaNome(p.casa);
  // Filled last, so a king named elsewhere leaves nothing on e1 or e8: {0, "a1"} puts 0 on a1
  // only. If two pieces share a square, the higher number stays.
  for (int p = 0; p < 32; ++p)
    if (posizione[p] != PRESO) scacchiera[posizione[p]] = static_cast<std::int16_t>(p);
}

std::string Incoerenza() {
  std::ostringstream out;
  if (tavola[0] != VUOTO) out << "guard entry not VUOTO; ";
  for (int s = 0; s < CASE_SCACCHIERA; ++s) {
    const std::int16_t p = scacchiera[s];
    if (casa::FuoriScacchiera(static_cast<std::int16_t>(s))) {
      if (p != VUOTO) out << "off-board entry " << s << " holds " << p << "; ";
    } else if (p != VUOTO && (p < 0 || p > 31 || posizione[p] != s)) {
      out << "square " << NomeCasa(static_cast<std::int16_t>(s)) << " holds " << p << "; ";
    }
  }
  // The first pass misses a piece whose square is empty or holds another valid piece; this one
  // finds it.
  for (int p = 0; p < 32; ++p) {
    const std::int16_t s = posizione[p];
    if (s == PRESO) continue;
    if (casa::FuoriScacchiera(s) || scacchiera[s] != p) out << "piece " << p << " at " << s << "; ";
  }
  return out.str();
}

Mossa MossaAttuale() { return {LeggiPosIniziale(), LeggiPosAttuale()}; }

// Castling reads as king square then rook corner, "e1h1", though the king lands on g1.
std::string TestoMossa() {
  std::string testo = NomeCasa(LeggiPosIniziale());
  testo += NomeCasa(LeggiPosAttuale());
  return testo;
}

}  // namespace gendebug::prova
