// Expected screens for the drawing and move-entry tests: rows written as the
// glyphs they show, turned into code page 437 bytes and padded to 80 columns,
// and a row-by-row comparison with the screen model.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/script.h"
#include "gendebug/scmain.h"
#include "tests/gendebug/fixture.h"

namespace gendebug::prova {

// The glyphs the board uses, with their code page 437 bytes.
struct Glifo {
  std::string_view utf8;
  unsigned char byte;
};
inline constexpr Glifo glifi[] = {
    {"│", 0xB3}, {"─", 0xC4}, {"┌", 0xDA}, {"┬", 0xC2}, {"┐", 0xBF}, {"├", 0xC3},
    {"┼", 0xC5}, {"┤", 0xB4}, {"└", 0xC0}, {"┴", 0xC1}, {"┘", 0xD9}, {"·", 0xFA},
};

// UTF-8 text of box-drawing glyphs, middle dots and ASCII -> code page 437.
inline std::string Cp437(std::string_view testo) {
  std::string bytes;
  while (!testo.empty()) {
    bool trovato = false;
    for (const Glifo& g : glifi) {
      if (testo.starts_with(g.utf8)) {
        bytes += static_cast<char>(g.byte);
        testo.remove_prefix(g.utf8.size());
        trovato = true;
        break;
      }
    }
    if (!trovato) {
      bytes += testo.front();
      testo.remove_prefix(1);
    }
  }
  return bytes;
}

// A whole row of the model: `testo` from column 1, then `riempi` to column 80.
inline std::string Riga(std::string_view testo, char riempi = ' ') {
  std::string riga = Cp437(testo);
  if (riga.size() < console::COLONNE) riga.append(console::COLONNE - riga.size(), riempi);
  return riga;
}

// The board borders, columns 1 to 35.
inline constexpr const char* SOPRA = "  ┌───┬───┬───┬───┬───┬───┬───┬───┐";
inline constexpr const char* TRA = "  ├───┼───┼───┼───┼───┼───┼───┼───┤";
inline constexpr const char* SOTTO = "  └───┴───┴───┴───┴───┴───┴───┴───┘";

// Rows 2 to 19 of the starting position (index 0 is row 2): the board, the
// piece table on the border rows and the file letters.
inline std::vector<std::string> RigheIniziali() {
  return {
      SOPRA,
      "8 │ T │ C │ A │ D │ R │ A │ C │ T │ 7 ",
      std::string(TRA) + "    O_1c__64  O_1d__65  O_1e__66  O_1f__67 ",
      "7 │ O │ O │ O │ O │ O │ O │ O │ O │ 6 ",
      std::string(TRA) + "    O_18__60  O_19__61  O_1a__62  O_1b__63 ",
      "6 │ · │ · │ · │ · │ · │ · │ · │ · │ 5 ",
      std::string(TRA) + "    A_14__72  A_15__75  C_16__71  C_17__76 ",
      "5 │ · │ · │ · │ · │ · │ · │ · │ · │ 4 ",
      std::string(TRA) + "    R_10__74  D_11__73  T_12__70  T_13__77 ",
      "4 │ · │ · │ · │ · │ · │ · │ · │ · │ 3 ",
      std::string(TRA) + "    o_ c__14  o_ d__15  o_ e__16  o_ f__17 ",
      "3 │ · │ · │ · │ · │ · │ · │ · │ · │ 2 ",
      std::string(TRA) + "    o_ 8__10  o_ 9__11  o_ a__12  o_ b__13 ",
      "2 │ o │ o │ o │ o │ o │ o │ o │ o │ 1 ",
      std::string(TRA) + "    a_ 4__02  a_ 5__05  c_ 6__01  c_ 7__06 ",
      "1 │ t │ c │ a │ d │ r │ a │ c │ t │ 0 ",
      std::string(SOTTO) + "    r_ 0__04  d_ 1__03  t_ 2__00  t_ 3__07 ",
      "    a   b   c   d   e   f   g   h",
  };
}

// Intensity rows: 'H' high, '.' low.
inline constexpr const char* BASSA = "";
inline constexpr const char* TRAVERSA_BIANCA = "....HH..HH..HH..HH..HH..HH..HH..HH....";
inline constexpr const char* QUATTRO_BIANCHI =
    "......................................HH........HH........HH........HH........";
inline constexpr const char* MESSAGGIO_ALTO =
    "HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH";

// Intensities of rows 2 to 19 of the starting position (index 0 is row 2).
inline std::vector<std::string> IntensitaIniziali() {
  return {BASSA, BASSA, BASSA, BASSA, BASSA, BASSA,          BASSA,           BASSA,           BASSA,
          BASSA, QUATTRO_BIANCHI, BASSA, QUATTRO_BIANCHI, TRAVERSA_BIANCA, QUATTRO_BIANCHI,
          TRAVERSA_BIANCA, QUATTRO_BIANCHI, BASSA};
}

// Rows `prima` onwards of `schermo` against `testo` (glyphs, padded with
// `riempi`) and `intensita` (padded with '.').
inline void ConfrontaRighe(const console::Schermata& schermo, int prima, const std::vector<std::string>& testo,
                           const std::vector<std::string>& intensita, char riempi = ' ') {
  ASSERT_EQ(testo.size(), intensita.size());
  for (std::size_t i = 0; i < testo.size(); ++i) {
    const int r = prima + static_cast<int>(i);
    std::string livelli = intensita[i];
    livelli.resize(console::COLONNE, '.');
    EXPECT_EQ(schermo.Riga(r), Riga(testo[i], riempi))
        << "row " << r << "\n  expected: " << testo[i] << "\n  found:    " << schermo.RigaUtf8(r);
    EXPECT_EQ(schermo.Intensita(r), livelli) << "intensity of row " << r;
  }
}

// The text of row `r` only, against `testo` padded with blanks.
inline void ConfrontaTesto(const console::Schermata& schermo, int r, const std::string& testo) {
  EXPECT_EQ(schermo.Riga(r), Riga(testo))
      << "row " << r << "\n  expected: " << testo << "\n  found:    " << schermo.RigaUtf8(r);
}

// A whole screen, rows 1 to 25.
inline void ConfrontaSchermo(const console::Schermata& schermo, const std::vector<std::string>& testo,
                             const std::vector<std::string>& intensita) {
  ASSERT_EQ(testo.size(), static_cast<std::size_t>(console::RIGHE));
  ConfrontaRighe(schermo, 1, testo, intensita);
}

// gendebug's header on row 1 and the texts of its message line (gendebug-b
// has a shorter header and its own hint).
inline constexpr const char* INTESTAZIONE = "  { 0   1   2   3   4   5   6   7 }  Debug del generatore mosse";
inline constexpr const char* SUGGERIMENTO = "( esempio: E2 E4 // arrocco: casa Re casa Torre, es. E1 H1)";
inline constexpr const char* CONFERMA = "ENTER per confermare | SPAZIO per prossima mossa | ALTRO ripete";
inline constexpr const char* PAUSA = "ESCAPE PER FINIRE";

// The message line: "__ ", the text right-aligned in 73 columns, " __".
inline std::string RigaMessaggio(const std::string& messaggio) {
  return "__ " + std::string(73 - messaggio.size(), ' ') + messaggio + " __";
}

// How a scripted run of the program ended.
enum class Fine { RITORNO, FINE_INPUT, TERMINA };
struct Esito {
  Fine fine;  // main returned, the keys ran out while it waited for one, or Termina
  int stato;  // main's result or Termina's status; -1 when the keys ran out
};

// Program start, then gendebug::main on the scripted keys in `blocchi` (the
// bytes of one block arrive together, as a terminal sends one key).
inline Esito Esegui(std::vector<std::string> blocchi) {
  Inizio();
  console::script::Avvia(std::move(blocchi));
  try {
    return {Fine::RITORNO, gendebug::main()};
  } catch (const console::script::FineInput&) {
    return {Fine::FINE_INPUT, -1};
  } catch (const console::script::Terminato& terminato) {
    return {Fine::TERMINA, terminato.stato};
  }
}

// The same with every byte of `tasti` a key of its own.
inline Esito EseguiTasti(const std::string& tasti) {
  std::vector<std::string> blocchi;
  for (char byte : tasti) blocchi.emplace_back(1, byte);
  return Esegui(std::move(blocchi));
}

}  // namespace gendebug::prova
