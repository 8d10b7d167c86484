// The table of counts through its own interface: what the last ply's
// entries keep and refuse, and counts where the last ply has most moves.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "perft/tabella.h"
#include "tests/perft/fixture.h"

namespace perft::prova {
namespace {

// A position one ply from the end: its count found again under its own key
// only (the key with its lowest bit changed picks the same entry), and a count
// too large for the entry left out rather than cut.
TEST(UltimoPly, TieneIlConteggioDellaSuaChiaveEDiNessunAltra) {
  const TabellaCondivisa tabella(1);
  const std::uint64_t chiave = 0x9E3779B97F4A7C15u;
  std::uint64_t conteggio = 0;
  EXPECT_FALSE(CercaUltimoPly(chiave, conteggio));
  RegistraUltimoPly(chiave, CONTEGGIO_ULTIMO_PLY_MASSIMO);
  ASSERT_TRUE(CercaUltimoPly(chiave, conteggio));
  EXPECT_EQ(conteggio, CONTEGGIO_ULTIMO_PLY_MASSIMO);
  EXPECT_FALSE(CercaUltimoPly(chiave ^ 1, conteggio));
  RegistraUltimoPly(chiave ^ 1, 0);
  ASSERT_TRUE(CercaUltimoPly(chiave ^ 1, conteggio));
  EXPECT_EQ(conteggio, 0u);
  EXPECT_FALSE(CercaUltimoPly(chiave, conteggio)) << "the entry now holds the other key";
  RegistraUltimoPly(chiave, CONTEGGIO_ULTIMO_PLY_MASSIMO + 1);
  ASSERT_TRUE(CercaUltimoPly(chiave ^ 1, conteggio)) << "a count too large leaves the entry as it was";
  EXPECT_FALSE(CercaUltimoPly(chiave, conteggio));
  const UsoTabella uso = LeggiUsoTabella();
  EXPECT_EQ(uso.ultimo_ply.cercate, 7u);
  EXPECT_EQ(uso.ultimo_ply.trovate, 3u);
  EXPECT_EQ(uso.ultimo_ply.sostituite, 1u);
}

// Fourteen queens: about 166 moves at each White ply, the counts the last
// ply's entries hold nearest their limit.  The same lines with either table
// size and with several processes as in one process without the table.
TEST(UltimoPly, PosizioneAffollataStesseRighe) {
  const char* fen = "k7/8/2QQQQ2/1Q4Q1/1Q4Q1/1Q4Q1/2QQQQ2/K7 b - - 0 1";
  const Esito semplice = Esegui({"--pseudo", "-j", "1", "--hash", "0", "4", fen});
  ASSERT_EQ(semplice.stato, 0) << semplice.errori;
  ASSERT_TRUE(semplice.uscita.ends_with("\n\n481097\n")) << semplice.uscita;
  for (const char* processi : {"1", "3"})
    for (const char* megabyte : {"1", "16"}) {
      const Esito e = Esegui({"--pseudo", "-j", processi, "--hash", megabyte, "4", fen});
      EXPECT_EQ(e.uscita, semplice.uscita) << "-j " << processi << " --hash " << megabyte;
    }
}

}  // namespace
}  // namespace perft::prova
