// The random numbers behind the keys, fixed at compile time, the key computed
// from the piece list, and the key followed through one move.
#include "perft/conteggio/zobrist.h"

#include <array>
#include <cstddef>

#include "casa/arrocchi.h"
#include "gendebug/scmain_dati.h"

namespace perft {

namespace {

using gendebug::mosse;
using gendebug::posizione;
using gendebug::scacchiera;
using gendebug::tipo;

// Square codes of the 0x88 board, the off-board half included: the tables are
// indexed by the code without a conversion.
constexpr int CODICI_CASA = 128;
// Colour (piece number / 16) times this, plus the type, gives the table row.
constexpr int TIPI_PER_COLORE = 8;
constexpr int RIGHE_PEZZI = 2 * TIPI_PER_COLORE;
// A bit for each castling of casa::ARROCCHI, in its order.
constexpr std::size_t ARROCCHI = casa::ARROCCHI.size();
constexpr unsigned INSIEMI_DI_ARROCCHI = 1u << ARROCCHI;

struct Numeri {
  std::array<std::array<std::uint64_t, CODICI_CASA>, RIGHE_PEZZI> pezzo;
  std::array<std::uint64_t, CODICI_CASA> enpassant;
  std::array<std::uint64_t, ARROCCHI> arrocco;
  std::uint64_t nero;
  std::uint64_t pseudolegale;
};

// SplitMix64: a well-mixed sequence from a plain counter, simple enough for
// the compiler to run.
constexpr std::uint64_t Prossimo(std::uint64_t& stato) {
  stato += 0x9E3779B97F4A7C15u;
  std::uint64_t z = stato;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

constexpr Numeri Genera() {
  Numeri n{};
  std::uint64_t stato = 0x7065726674u;  // any fixed seed: the keys only have to differ
  for (auto& riga : n.pezzo)
    for (std::uint64_t& x : riga) x = Prossimo(stato);
  for (std::uint64_t& x : n.enpassant) x = Prossimo(stato);
  for (std::uint64_t& x : n.arrocco) x = Prossimo(stato);
  n.nero = Prossimo(stato);
  n.pseudolegale = Prossimo(stato);
  return n;
}

constexpr Numeri numeri = Genera();

// The castlings' numbers for every set of them, so that the castlings lost in
// a move come off the key in one step.
constexpr std::array<std::uint64_t, INSIEMI_DI_ARROCCHI> InsiemiDiArrocchi() {
  std::array<std::uint64_t, INSIEMI_DI_ARROCCHI> insiemi{};
  for (unsigned insieme = 0; insieme < INSIEMI_DI_ARROCCHI; ++insieme)
    for (unsigned i = 0; i < ARROCCHI; ++i)
      if ((insieme >> i & 1u) != 0) insiemi[insieme] ^= numeri.arrocco[i];
  return insiemi;
}
constexpr std::array<std::uint64_t, INSIEMI_DI_ARROCCHI> insiemi_di_arrocchi = InsiemiDiArrocchi();

inline std::uint64_t Pezzo(std::int16_t colore, std::int16_t t, std::int16_t casa) {
  const int riga = colore * TIPI_PER_COLORE + t;
  return numeri.pezzo[static_cast<std::size_t>(riga)][static_cast<std::size_t>(casa)];
}

inline std::uint64_t EnPassant(std::int16_t casa) {
  return casa == gendebug::NESSUNA_CASA ? 0 : numeri.enpassant[static_cast<std::size_t>(casa)];
}

// A castling keeps its right while the pieces on its king's and its rook's
// squares have never moved (both read through the board, as the generator
// reads them).  A counter of 0 is only ever held by a king or rook that has
// never moved, and such a piece stands on its home square; an empty square
// reads the counter of VUOTO, 1.
inline unsigned Arrocchi() {
  unsigned insieme = 0;
  for (std::size_t i = 0; i < ARROCCHI; ++i)
    if (mosse[scacchiera[casa::ARROCCHI[i].re]] == 0 && mosse[scacchiera[casa::ARROCCHI[i].torre]] == 0)
      insieme |= 1u << i;
  return insieme;
}

// The en passant square casa as the key holds it, lato to move: the square
// when one of lato's pawns could take there, NESSUNA_CASA otherwise.  The
// pawn that made the double step stands on casa ^ 0x10; the squares beside
// it off the board hold VUOTO.
inline std::int16_t EnPassantUtile(std::int16_t casa, std::int16_t lato) {
  if (casa == gendebug::NESSUNA_CASA) return casa;
  const std::int16_t pedone = lato == gendebug::BIANCO ? gendebug::PEDONE_BIANCO : gendebug::PEDONE_NERO;
  const auto accanto = static_cast<std::int16_t>(casa ^ 0x10);
  if (tipo[scacchiera[accanto - 1]] == pedone || tipo[scacchiera[accanto + 1]] == pedone) return casa;
  return gendebug::NESSUNA_CASA;
}

constexpr bool ReOTorre(std::int16_t t) { return t == gendebug::RE || t == gendebug::TORRE; }

}  // namespace

Chiave ChiaveCompleta(std::int16_t lato, std::int16_t enpassant, Regole regole) {
  std::uint64_t chiave = 0;
  if (lato == gendebug::NERO) chiave ^= numeri.nero;
  if (regole == Regole::pseudolegali) chiave ^= numeri.pseudolegale;
  for (std::int16_t pezzo = 0; pezzo < gendebug::VUOTO; ++pezzo) {
    const std::int16_t casa = posizione[pezzo];
    if (casa == gendebug::PRESO) continue;
    chiave ^= Pezzo(static_cast<std::int16_t>(pezzo / gendebug::NERO), tipo[pezzo], casa);
  }
  const std::int16_t contato = EnPassantUtile(enpassant, lato);
  chiave ^= EnPassant(contato);
  const unsigned insieme = Arrocchi();
  return {chiave ^ insiemi_di_arrocchi[insieme], insieme, contato};
}

Chiave ChiaveDopo(const Chiave& padre, const gendebug::CopiaCursore& mossa) {
  const std::int16_t pezzo = mossa.pezzoattuale;
  const auto colore = static_cast<std::int16_t>(pezzo / gendebug::NERO);
  const std::int16_t dopo = tipo[pezzo];
  const std::int16_t arrivo = posizione[pezzo];
  std::int16_t prima = dopo;
  if (!gendebug::Pedone(dopo) && gendebug::InPromozione(mossa))
    prima = colore == 0 ? gendebug::PEDONE_BIANCO : gendebug::PEDONE_NERO;
  std::uint64_t chiave = padre.zobrist ^ numeri.nero ^ Pezzo(colore, prima, mossa.posizioneiniziale) ^
                         Pezzo(colore, dopo, arrivo) ^ EnPassant(padre.enpassant);
  // The child's side to move is the other side of the piece that moved.
  const std::int16_t contato =
      EnPassantUtile(mossa.enpassant_out, gendebug::Avversario(static_cast<std::int16_t>(pezzo & gendebug::NERO)));
  chiave ^= EnPassant(contato);
  const std::int16_t altro = mossa.catturato;
  if (altro != gendebug::VUOTO) {
    const auto suo = static_cast<std::int16_t>(altro / gendebug::NERO);
    const std::int16_t t = tipo[altro];
    if (suo == colore) {
      // A castling: the rook from its corner to the square beside the king.
      chiave ^= Pezzo(suo, t, mossa.posizioneattuale) ^ Pezzo(suo, t, posizione[altro]);
    } else {
      // Taken where the piece went, or beside it for en passant.
      const bool enpassant = arrivo == mossa.enpassant_in && gendebug::Pedone(dopo);
      chiave ^= Pezzo(suo, t, static_cast<std::int16_t>(enpassant ? mossa.posizioneattuale ^ 0x10 : mossa.posizioneattuale));
    }
  }
  // Castlings are only ever lost, and only by a move of a king or a rook
  // (whose generation raises its counter) or the capture of one; with none
  // left there is nothing to look at.
  if (padre.arrocchi == 0) return {chiave, 0, contato};
  if (!ReOTorre(dopo) && (altro == gendebug::VUOTO || !ReOTorre(tipo[altro]))) return {chiave, padre.arrocchi, contato};
  const unsigned insieme = Arrocchi();
  return {chiave ^ insiemi_di_arrocchi[padre.arrocchi ^ insieme], insieme, contato};
}

}  // namespace perft
