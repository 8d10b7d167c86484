// The table's size against the memory there is: refused above what this
// process may have, a warning above what is available now.
#include "perft/processi/memoria.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <string>

#include "perft/conteggio/errore.h"
#include "stati/stati.h"
#include "tests/perft/fixture.h"

namespace perft::prova {
namespace {

constexpr std::uint64_t MB = std::uint64_t{1} << 20;

TEST(Memoria, RifiutataOltreLaMassimaAvvisoOltreLaDisponibile) {
  struct Caso {
    std::size_t megabyte;
    Memoria memoria;
    bool rifiutata;
    const char* avviso;
  };
  const Caso casi[] = {
      {64, {24576 * MB, 19000 * MB}, false, ""},
      {19000, {24576 * MB, 19000 * MB}, false, ""},
      {19001, {24576 * MB, 19000 * MB}, false,
       "attenzione: la tabella di 19001 MB supera la memoria disponibile ora (19000 MB)"},
      {24576, {24576 * MB, 19000 * MB}, false,
       "attenzione: la tabella di 24576 MB supera la memoria disponibile ora (19000 MB)"},
      {24577, {24576 * MB, 19000 * MB}, true, ""},
      // A control group's limit below the machine's memory.
      {2048, {1024 * MB, 512 * MB}, true, ""},
      // Nothing known: nothing refused, nothing said.
      {65536, {0, 0}, false, ""},
      // The address space left under its limit, with room beside the table.
      {484, {24576 * MB, 500 * MB, 500 * MB}, false, ""},
      {485, {24576 * MB, 500 * MB, 500 * MB}, true, ""},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.megabyte);
    if (caso.rifiutata) {
      EXPECT_THROW(ControllaMemoria(caso.megabyte, caso.memoria), Errore);
    } else {
      EXPECT_EQ(ControllaMemoria(caso.megabyte, caso.memoria), caso.avviso);
    }
  }
}

TEST(Memoria, LaMacchinaLaDaIlMessaggioLoDice) {
  const Memoria memoria = LeggiMemoria();
  ASSERT_GT(memoria.massima, 0u);
  ASSERT_GT(memoria.disponibile, 0u);
  EXPECT_LE(memoria.disponibile, memoria.massima);
  if (memoria.massima >= 65536 * MB) GTEST_SKIP() << "this machine has room for the largest table";
  const Esito rifiuto = Lancia({"-j", "1", "--hash", "65536", "3"});
  EXPECT_EQ(rifiuto.stato, stati::ARGOMENTI_ERRATI);
  EXPECT_EQ(rifiuto.uscita, "");
  EXPECT_TRUE(std::regex_match(rifiuto.errori,
                               std::regex("perft: tabella di 65536 MB più grande della memoria che questo processo "
                                          "può avere \\([0-9]+ MB\\)\n")))
      << rifiuto.errori;
  // Halfway between the memory available and the most there is: taken, with
  // the warning once.  The table is mapped, not written, by a count of one ply.
  if (memoria.massima - memoria.disponibile < 1024 * MB) GTEST_SKIP() << "too little memory in use to fall between";
  const std::string mezzo = std::to_string((memoria.massima + memoria.disponibile) / 2 / MB);
  const Esito avviso = Lancia({"-j", "1", "--hash", mezzo, "1"});
  EXPECT_EQ(avviso.stato, stati::OK);
  EXPECT_TRUE(std::regex_match(avviso.errori, std::regex("perft: attenzione: la tabella di " + mezzo +
                                                         " MB supera la memoria disponibile ora \\([0-9]+ MB\\)\n")))
      << avviso.errori;
  EXPECT_EQ(avviso.uscita, Esegui({"-j", "1", "1"}).uscita);
}

}  // namespace
}  // namespace perft::prova
