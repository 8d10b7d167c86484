/*
 * Builds positions piece by piece, photographs the generator's shared state and checks it after
 * every move, and supplies the expected text of the screen. The board and the piece positions are
 * two views of one position, so code that sets up a case changes both and comparisons cover both.
 * A side is run by taking one snapshot, then testing each move shown against that snapshot, since
 * each call is expected to take the previous move back first. The screen helpers pad rows to full
 * width so that they can be compared cell for cell.
 */
#include "tests/stepper/fixture.h"

#include <ostream>

#include "casa/casa.h"
#include "stepper/generatore.h"
#include "stepper/turno.h"

namespace prova_stepper {

using stepper::posizione;
using stepper::PRESO;
using stepper::scacchiera;
using stepper::VUOTO;

// PRESO is not a square, so it is caught before the lookup of a square's name.
std::string Nome(std::int16_t casa) {
  if (casa == PRESO) return "preso";
  return casa::NomeCasa(casa);
}

std::string Nome(const Mossa& mossa) { return Nome(mossa.da) + Nome(mossa.a); }

std::ostream& operator<<(std::ostream& uscita, const Mossa& mossa) {
  uscita << "pezzo " << mossa.pezzo << " " << Nome(mossa);
  if (mossa.preso != VUOTO) uscita << " prende " << mossa.preso;
  return uscita;
}

Foto Fotografa() { return {scacchiera, posizione}; }

testing::AssertionResult StessaPosizione(const Foto& attesa, const Foto& vera) {
  // Rows are 16 codes apart (h2 is 0x17, h3 is 0x27) but only eight squares wide; the codes
  // between them are skipped.
  for (int codice = 0; codice < stepper::CASE_INIZIALI; ++codice) {
    if (casa::FuoriScacchiera(static_cast<std::int16_t>(codice))) continue;
    if (attesa.scacchiera[codice] != vera.scacchiera[codice]) {
      return testing::AssertionFailure()
             << "casa " << Nome(static_cast<std::int16_t>(codice)) << ": "
             << vera.scacchiera[codice] << " invece di " << attesa.scacchiera[codice];
    }
  }
  for (int pezzo = 0; pezzo < 32; ++pezzo) {
    if (attesa.posizione[pezzo] != vera.posizione[pezzo]) {
      return testing::AssertionFailure() << "posizione del pezzo " << pezzo << ": "
                                         << Nome(vera.posizione[pezzo]) << " invece di "
                                         << Nome(attesa.posizione[pezzo]);
    }
  }
  return testing::AssertionSuccess();
}

void PosizioneVuota() {
  // The starting setup has to come first: Togli finds the square to empty through posizione.
  stepper::RiportaAllAvvio();
  stepper::RiponiScacchiera();
  for (int pezzo = 0; pezzo < 32; ++pezzo) Togli(static_cast<std::int16_t>(pezzo));
}

// Neither the piece's old square nor a piece already on the new one is updated, so the piece must
// be off the board and the square empty.
void Metti(std::int16_t pezzo, const char* nome) {
  scacchiera[Casa(nome)] = pezzo;
  posizione[pezzo] = Casa(nome);
}

void Togli(std::int16_t pezzo) {
  // A captured piece has no square to clear, so taking it off twice changes nothing.
  if (posizione[pezzo] != PRESO) scacchiera[posizione[pezzo]] = VUOTO;
  posizione[pezzo] = PRESO;
}

Mossa MossaFatta() {
  return {stepper::pezzoattuale, stepper::posizioneiniziale, stepper::posizioneattuale,
          stepper::catturato};
}

testing::AssertionResult UnaMossaFatta(const Foto& prima) {
  const Mossa mossa = MossaFatta();
  // The range test comes first because the number then indexes the snapshot.
  if (mossa.pezzo < 0 || mossa.pezzo >= 32 || prima.posizione[mossa.pezzo] != mossa.da) {
    return testing::AssertionFailure() << mossa << ": il pezzo non stava sulla casa di partenza";
  }
  if (casa::FuoriScacchiera(mossa.a) || prima.scacchiera[mossa.a] != mossa.preso) {
    return testing::AssertionFailure() << mossa << ": catturato non e' il contenuto della casa";
  }
  // For h2h3 the expected state has 0x17 empty, piece 15 on 0x27 and posizione[15] at 0x27.
  // Comparing everything else too exposes leftovers of an earlier move.
  Foto attesa = prima;
  attesa.scacchiera[mossa.da] = VUOTO;
  attesa.scacchiera[mossa.a] = mossa.pezzo;
  attesa.posizione[mossa.pezzo] = mossa.a;
  if (mossa.preso != VUOTO) attesa.posizione[mossa.preso] = PRESO;
  testing::AssertionResult esito = StessaPosizione(attesa, Fotografa());
  if (!esito) esito << " dopo " << mossa;
  return esito;
}

std::vector<Mossa> Parte(std::int16_t primopezzo) {
  // No side of a real position has this many moves; more means a loop.
  constexpr std::size_t TROPPE = 400;
  const Foto prima = Fotografa();
  std::vector<Mossa> mosse;
  std::int16_t esito = stepper::PrimaMossa(primopezzo);
  // The cap turns an endless generator into a failed expectation below instead of a hang.
  while (esito != stepper::ESAURITO && mosse.size() < TROPPE) {
    EXPECT_EQ(esito, stepper::MOSSA_FATTA);
    EXPECT_TRUE(UnaMossaFatta(prima));
    const Mossa mossa = MossaFatta();
    // An argument of 16 admits pieces 0 to 15, and 32 admits 16 to 31.
    const int parte = primopezzo - 16;
    EXPECT_TRUE(mossa.pezzo >= parte && mossa.pezzo < primopezzo) << mossa;
    mosse.push_back(mossa);
    esito = stepper::ProssimaMossa();
  }
  EXPECT_LT(mosse.size(), TROPPE);
  EXPECT_TRUE(StessaPosizione(prima, Fotografa())) << " alla fine della parte";
  return mosse;
}

std::string Riga80(const std::string& utf8) {
  int celle = 0;
  for (const char byte : utf8) {
    // UTF-8 continuation bytes have the form 10xxxxxx and add no cell: "│" is three bytes but
    // counts once.
    if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) ++celle;
  }
  // A row already 80 cells or longer comes back unchanged, never cut.
  return utf8 + std::string(celle < 80 ? 80 - celle : 0, ' ');
}

std::vector<std::string> PrimaSchermata() {
  // Values in the panel are hexadecimal: pezzoattuale f is pawn 15, deltaattuale 10 is 16, and
  // mosso ffff is -1 in 16 bits.
  const std::vector<std::string> righe = {
      "  ┌───┬───┬───┬───┬───┬───┬───┬───┐",
      "7 │ T │ C │ A │ D │ R │ A │ C │ T │     1c │     1d │     1e │     1f │",
      "  ├───┼───┼───┼───┼───┼───┼───┼───┤ O = 64 │ O = 65 │ O = 66 │ O = 67 │",
      "6 │ O │ O │ O │ O │ O │ O │ O │ O │     18 │     19 │     1a │     1b │",
      "  ├───┼───┼───┼───┼───┼───┼───┼───┤ O = 60 │ O = 61 │ O = 62 │ O = 63 │",
      "5 │ · │ · │ · │ · │ · │ · │ · │ · │     14 │     15 │     16 │     17 │",
      "  ├───┼───┼───┼───┼───┼───┼───┼───┤ A = 72 │ A = 75 │ C = 71 │ C = 76 │",
      "4 │ · │ · │ · │ · │ · │ · │ · │ · │     10 │     11 │     12 │     13 │",
      "  ├───┼───┼───┼───┼───┼───┼───┼───┤ R = 74 │ D = 73 │ T = 70 │ T = 77 │",
      "3 │ · │ · │ · │ · │ · │ · │ · │ · │      c │      d │      e │      f │",
      "  ├───┼───┼───┼───┼───┼───┼───┼───┤ o = 14 │ o = 15 │ o = 16 │ o = 27 │",
      "2 │ · │ · │ · │ · │ · │ · │ · │ o │      8 │      9 │      a │      b │",
      "  ├───┼───┼───┼───┼───┼───┼───┼───┤ o = 10 │ o = 11 │ o = 12 │ o = 13 │",
      "1 │ o │ o │ o │ o │ o │ o │ o │ · │      4 │      5 │      6 │      7 │",
      "  ├───┼───┼───┼───┼───┼───┼───┼───┤ a = 02 │ a = 05 │ c = 01 │ c = 06 │",
      "0 │ t │ c │ a │ d │ r │ a │ c │ t │      0 │      1 │      2 │      3 │",
      "  └───┴───┴───┴───┴───┴───┴───┴───┘ r = 04 │ d = 03 │ t = 00 │ t = 07 │",
      "    0   1   2   3   4   5   6   7",
      "*** MOSSA ***",
      "pezzoattuale = f   tipoattuale = 5   mossaattuale = 4   posizioneiniziale = 17  ",
      " posizioneattuale = 27   deltaattuale = 10",
      "nuovaposizione = 27   catturato = 20   pezzopreso = 20   mosso = ffff",
      "",
      "",
      "",
  };
  std::vector<std::string> piene;
  for (const auto& riga : righe) piene.push_back(Riga80(riga));
  return piene;
}

std::vector<std::string> PrimaCon(const std::vector<std::pair<int, std::string>>& cambi) {
  auto righe = PrimaSchermata();
  // If a row number is given twice, the later text wins.
  for (const auto& [riga, testo] : cambi) righe[riga - 1] = Riga80(testo);
  return righe;
}

std::vector<std::string> Righe(const console::Schermata& schermata) {
  std::vector<std::string> righe;
  for (int riga = 1; riga <= console::RIGHE; ++riga) righe.push_back(schermata.RigaUtf8(riga));
  return righe;
}

void ControllaRighe(const std::vector<std::string>& attese, const console::Schermata& schermata) {
  const auto vere = Righe(schermata);
  for (int riga = 0; riga < console::RIGHE; ++riga) {
    // A mismatch does not stop the loop, so one run reports every differing row; `attese` must
    // hold at least RIGHE rows.
    EXPECT_EQ(vere[riga], attese[riga]) << "riga " << riga + 1;
  }
}

}  // namespace prova_stepper
