// The screen model: what every write does to the cells, the cursor and the
// intensity.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "console/console.h"
#include "console/script.h"

namespace {

using console::Cursore;
using console::RIGHE;
using console::Schermo;
using console::Scrivi;

class Schermo_ : public ::testing::Test {
 protected:
  // Avvia with no key blocks leaves a blank screen, the cursor at column 1, row 1, and low
  // intensity, so a TEST_F body can write at once and check row 1 without placing the cursor.
  void SetUp() override { console::script::Avvia({}); }
};

// `testo` at the start of an otherwise blank row.
std::string Riga(const std::string& testo) { return testo + std::string(console::COLONNE - testo.size(), ' '); }

// ===================================================================
// Conversions
// ===================================================================

struct Conversione {
  const char* nome;
  // A lambda without captures converts to this plain pointer, so each case keeps its own format
  // and argument types inside its own Scrivi call.
  void (*scrivi)();
  // Expected cells from column 1. The length also gives the expected cursor advance, so the text
  // must hold one byte per cell and stay under 80 characters, or the cursor would wrap.
  const char* atteso;
};

// gtest names a case by its name, not by its bytes.
void PrintTo(const Conversione& caso, std::ostream* uscita) { *uscita << caso.nome; }

// The numeric cases differ in width: %d shows 65535 whole, while %x keeps only the low 16 bits, so
// -17 gives ffef and 0x12345 gives 2345. A width or precision pads but does not cut: %2x of 0x100
// is still 100.
const Conversione conversioni[] = {
    {"d_positivo", [] { Scrivi("%d", 42); }, "42"},
    {"d_negativo", [] { Scrivi("%d", -17); }, "-17"},
    {"d_zero", [] { Scrivi("%d", 0); }, "0"},
    {"i_e_u", [] { Scrivi("%i %u", -3, 40000u); }, "-3 40000"},
    {"d_estremi", [] { Scrivi("%d %d", -32768, 65535); }, "-32768 65535"},
    {"c", [] { Scrivi("%c%c", 'a', 0xFA); }, "a\xFA"},
    {"c_byte_alto_negativo", [] { Scrivi("%c", static_cast<char>(0xB3)); }, "\xB3"},
    {"s", [] { Scrivi("<%s>", "testo"); }, "<testo>"},
    {"s_larghezza", [] { Scrivi("<%8s>", "abc"); }, "<     abc>"},
    {"s_mai_tagliato", [] { Scrivi("<%3s>", "abcdef"); }, "<abcdef>"},
    {"s_vuoto_in_larghezza", [] { Scrivi("<%4s>", ""); }, "<    >"},
    {"s_a_sinistra", [] { Scrivi("<%-5s>", "ab"); }, "<ab   >"},
    {"x", [] { Scrivi("%x %x %x", 0, 0x2a, 0x88); }, "0 2a 88"},
    {"x_negativi_a_16_bit", [] { Scrivi("%x %x %x", -1, -17, -16); }, "ffff ffef fff0"},
    {"x_oltre_0x1000", [] { Scrivi("%x %x %x", 0x1000, 0x8000, 0xffff); }, "1000 8000 ffff"},
    {"x_solo_i_16_bit_bassi", [] { Scrivi("%x", 0x12345); }, "2345"},
    {"2x_uno_spazio", [] { Scrivi("[%2x][%2x]", 4, 0x1c); }, "[ 4][1c]"},
    {"2x_piu_lungo_intero", [] { Scrivi("[%2x][%2x][%2x]", 0x100, -1, -13); }, "[100][ffff][fff3]"},
    {"punto2x_zeri", [] { Scrivi("[%.2x][%.2x][%.2x]", 4, 0xff, 0); }, "[04][ff][00]"},
    {"punto2x_piu_lungo", [] { Scrivi("[%.2x][%.2x]", 0x123, -1); }, "[123][ffff]"},
    {"percento", [] { Scrivi("100%%"); }, "100%"},
    {"riga_dei_pezzi", [] { Scrivi(" %c_%2x__%.2x ", 'r', 0, 4); }, " r_ 0__04 "},
    // The rest of printf's forms the header promises, as printf gives them.
    {"flag_zero_e_meno", [] { Scrivi("[%05d][%-4d][%04x]", -42, 7, 0x1c); }, "[-0042][7   ][001c]"},
    {"precisione_sui_numeri", [] { Scrivi("[%.0d][%.3d][%5.3d][%-3c|]", 0, -7, 12, 'z'); }, "[][-007][  012][z  |]"},
};

class Conversioni : public ::testing::TestWithParam<Conversione> {};

TEST_P(Conversioni, ScriveIlTestoAttesoEAvanzaIlCursore) {
  // This fixture has no SetUp of its own, so the reset happens here; without it a case would start
  // from the cursor and cells left by the one before.
  console::script::Avvia({});
  GetParam().scrivi();
  const std::string atteso = GetParam().atteso;
  EXPECT_EQ(Schermo().Riga(1), Riga(atteso));
  // For riga_dei_pezzi the text is 10 characters long, so the cursor must stand in column 11.
  EXPECT_EQ(Schermo().colonna, 1 + static_cast<int>(atteso.size()));
  EXPECT_EQ(Schermo().riga, 1);
}

// The nome of each case becomes part of the test name, so it must be unique in the table and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Scrivi, Conversioni, ::testing::ValuesIn(conversioni),
                         [](const auto& info) { return std::string(info.param.nome); });

// A 73-column field never cuts a longer message: the text runs on, wrapping.
TEST_F(Schermo_, CampoDiLarghezzaNonTagliaEAndaACapo) {
  // Three columns of prefix and 76 letters fill 79, the following blank takes column 80, and the
  // closing "__" lands on row 2, leaving the cursor in column 3.
  const std::string lungo(76, 'm');
  Scrivi("__ %73s __", lungo.c_str());
  EXPECT_EQ(Schermo().Riga(1), "__ " + lungo + " ");
  EXPECT_EQ(Schermo().Riga(2), Riga("__"));
  EXPECT_EQ(Schermo().colonna, 3);
  EXPECT_EQ(Schermo().riga, 2);
}

TEST_F(Schermo_, CampoDi73ColonneLasciaIlCursoreInColonna80) {
  Scrivi("__ %73s __", "ESCAPE PER FINIRE");
  // The 17-character message is padded on the left with 56 blanks to make 73. With 3 columns
  // before and 3 after, 79 are written, one short of a wrap.
  EXPECT_EQ(Schermo().Riga(1), std::string("__ ") + std::string(56, ' ') + "ESCAPE PER FINIRE __ ");
  EXPECT_EQ(Schermo().colonna, 80);
  EXPECT_EQ(Schermo().riga, 1);
}

// ===================================================================
// Cursor movement, wrap and scroll
// ===================================================================

TEST_F(Schermo_, AcapoScendeNellaStessaColonnaEIlRitornoVaAllaPrima) {
  // "\n" alone keeps the column, so "def" starts in column 4, below the end of "abc".
  Scrivi("abc\ndef");
  EXPECT_EQ(Schermo().Riga(1), Riga("abc"));
  EXPECT_EQ(Schermo().Riga(2), Riga("   def"));
  Scrivi("\rg\n\r");
  EXPECT_EQ(Schermo().Riga(2), Riga("g  def"));
  EXPECT_EQ(Schermo().colonna, 1);
  EXPECT_EQ(Schermo().riga, 3);
}

TEST_F(Schermo_, Colonna80VaACapoSubito) {
  // The wrap comes with the write to column 80 itself, not with the next character: after "b" the
  // cursor is already at column 1 of row 4.
  Cursore(79, 3);
  Scrivi("ab");
  EXPECT_EQ(Schermo().a(79, 3).carattere, 'a');
  EXPECT_EQ(Schermo().a(80, 3).carattere, 'b');
  EXPECT_EQ(Schermo().colonna, 1);
  EXPECT_EQ(Schermo().riga, 4);
  Scrivi("c");
  EXPECT_EQ(Schermo().a(1, 4).carattere, 'c');
}

TEST_F(Schermo_, SottoLaRiga25LoSchermoScorre) {
  for (int riga = 1; riga <= RIGHE; ++riga) {
    Cursore(1, riga);
    Scrivi("riga %d", riga);
  }
  // The scroll moves each row up by one and drops the first, so "riga 2" becomes row 1 and "riga
  // 25" row 24, which frees row 25 for the new text.
  Scrivi("\n\rnuova");  // "\n" on row 25 scrolls
  EXPECT_EQ(Schermo().Riga(1), Riga("riga 2"));
  EXPECT_EQ(Schermo().Riga(24), Riga("riga 25"));
  EXPECT_EQ(Schermo().Riga(25), Riga("nuova"));
  EXPECT_EQ(Schermo().riga, 25);
}

TEST_F(Schermo_, LUltimaCellaDelloSchermoFaScorrere) {
  Cursore(1, 1);
  Scrivi("prima");
  // Filling the last cell wraps past row 25, so the screen scrolls at once and "z" is found on row
  // 24, still bright.
  Cursore(80, 25);
  console::AltaIntensita();
  Scrivi("z");
  EXPECT_EQ(Schermo().Riga(1), Riga(""));  // "prima" scrolled away
  EXPECT_EQ(Schermo().a(80, 24).carattere, 'z');
  EXPECT_TRUE(Schermo().a(80, 24).alta);
  EXPECT_EQ(Schermo().Intensita(25), std::string(80, '.'));  // the new row is blank, low
  EXPECT_EQ(Schermo().colonna, 1);
  EXPECT_EQ(Schermo().riga, 25);
}

TEST_F(Schermo_, CursoreFuoriSchermoRestaAlBordo) {
  // Each coordinate is clamped by itself: 0 becomes 1, column 200 becomes 80 and row 30 becomes
  // 25.
  Cursore(0, 0);
  EXPECT_EQ(Schermo().colonna, 1);
  EXPECT_EQ(Schermo().riga, 1);
  Cursore(200, 30);
  EXPECT_EQ(Schermo().colonna, 80);
  EXPECT_EQ(Schermo().riga, 25);
}

// ===================================================================
// Intensity, clear, stale cells
// ===================================================================

TEST_F(Schermo_, LIntensitaValePerLeScrittureSuccessive) {
  Scrivi("a");
  console::AltaIntensita();
  Scrivi("BC");
  console::BassaIntensita();
  Scrivi("d");
  // Intensita gives one character per cell, "H" for high and "." for low; cells not written count
  // as low.
  EXPECT_EQ(Schermo().Intensita(1), ".HH." + std::string(76, '.'));
  EXPECT_FALSE(Schermo().alta);
}

TEST_F(Schermo_, PulisciSvuotaTuttoERiportaIlCursore) {
  console::AltaIntensita();
  Cursore(10, 20);
  Scrivi("xyz");
  console::PulisciSchermo();
  // High intensity is still chosen when the screen is cleared, yet the cleared cells must equal a
  // default Cella.
  for (const console::Cella& cella : Schermo().celle) EXPECT_EQ(cella, console::Cella{});
  EXPECT_EQ(Schermo().colonna, 1);
  EXPECT_EQ(Schermo().riga, 1);
  Scrivi("k");  // the intensity the program chose stays chosen
  EXPECT_TRUE(Schermo().a(1, 1).alta);
}

// Nothing erases what is not written over: a shorter value leaves the tail of
// the longer one, intensity included.
TEST_F(Schermo_, LeCelleNonScritteRestanoComeErano) {
  console::AltaIntensita();
  Scrivi("mosso = %2x   ", -1);
  Cursore(1, 1);
  console::BassaIntensita();
  Scrivi("mosso = %2x", 0);
  // The first text is 15 cells wide and the second only 10, so columns 11 to 15 keep "ff   " and
  // their high intensity.
  EXPECT_EQ(Schermo().Riga(1), Riga("mosso =  0ff   "));
  EXPECT_EQ(Schermo().Intensita(1).substr(0, 15), "..........HHHHH");
}

TEST_F(Schermo_, AvviaRiportaAllInizio) {
  console::AltaIntensita();
  Cursore(5, 5);
  Scrivi("x");
  console::script::Avvia({});
  EXPECT_EQ(Schermo().a(5, 5), console::Cella{});
  EXPECT_EQ(Schermo().colonna, 1);
  EXPECT_EQ(Schermo().riga, 1);
  // Unlike PulisciSchermo, Avvia also resets the chosen intensity.
  EXPECT_FALSE(Schermo().alta);
}

TEST_F(Schermo_, RigaUtf8MostraIGlifi) {
  Scrivi("%c%c%c%c%c%c%c%c%c%c%c%c a", 0xB3, 0xB4, 0xBF, 0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xD9, 0xDA, 0xFA);
  // The padding is counted by hand, 12 glyphs and " a" making 14 cells, because Riga pads by bytes
  // and these glyphs take more than one byte each in UTF-8.
  EXPECT_EQ(Schermo().RigaUtf8(1), "│┤┐└┴┬├─┼┘┌· a" + std::string(66, ' '));
}

TEST(Minuscolo, SoloLeMaiuscoleCambiano) {
  const struct {
    int codice, atteso;
  } casi[] = {{'A', 'a'}, {'Z', 'z'}, {'e', 'e'}, {'@', '@'}, {'[', '['}, {0, 0}, {27, 27}, {200, 200}};
  for (const auto& caso : casi) EXPECT_EQ(console::Minuscolo(caso.codice), caso.atteso) << caso.codice;
}

}  // namespace
