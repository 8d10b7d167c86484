// The table of counts through its own interface: what the last ply's
// entries keep and refuse, counts where the last ply has most moves, and the
// sizes the table takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "perft/conteggio/tabella.h"
#include "perft/processi/memoria.h"
#include "perft/processi/tabella_condivisa.h"
#include "stati/stati.h"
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
  ASSERT_EQ(semplice.stato, stati::OK) << semplice.errori;
  ASSERT_TRUE(semplice.uscita.ends_with("\n\n481097\n")) << semplice.uscita;
  for (const char* processi : {"1", "3"})
    for (const char* megabyte : {"1", "16"}) {
      const Esito e = Esegui({"--pseudo", "-j", processi, "--hash", megabyte, "4", fen});
      EXPECT_EQ(e.uscita, semplice.uscita) << "-j " << processi << " --hash " << megabyte;
    }
}

// The default size: 64 MB at depth 7, eight times as much a ply deeper and
// an eighth a ply shallower, at least 1 MB, below half the memory free now
// (looked at around the calls: it changes while others run).
TEST(Dimensioni, PerDifettoCresconoConLaProfonditaEStannoNellaMemoria) {
  constexpr std::size_t MB = std::size_t{1} << 20;
  const Memoria prima = LeggiMemoria();
  ASSERT_NE(prima.disponibile, 0u);
  const std::size_t per_7 = MegabytePerDifetto(7);
  const std::size_t per_8 = MegabytePerDifetto(8);
  const std::size_t per_30 = MegabytePerDifetto(30);
  const Memoria dopo = LeggiMemoria();
  ASSERT_NE(dopo.disponibile, 0u);
  const std::size_t tetto = std::max(prima.disponibile, dopo.disponibile) / 2 / MB;
  if (tetto >= 512) {
    EXPECT_EQ(per_7, 64u);
    EXPECT_EQ(per_8, 512u);
  }
  EXPECT_EQ(MegabytePerDifetto(6), std::min<std::size_t>(8, std::max<std::size_t>(tetto, 1)));
  EXPECT_EQ(MegabytePerDifetto(5), 1u);
  EXPECT_EQ(MegabytePerDifetto(0), 1u);
  EXPECT_LE(per_30, std::max<std::size_t>(tetto, 1));
  EXPECT_LE(per_30, MEGABYTE_MASSIMI);
}

// The two parts fill the mapping; the deep one is half of it, in whole cache
// lines.
TEST(Dimensioni, MetaProfondaIlRestoAllUltimoPly) {
  constexpr std::size_t MB = std::size_t{1} << 20;
  for (const std::size_t megabyte : {std::size_t{1}, std::size_t{3}, std::size_t{256}}) {
    const Dimensioni d = DimensioniTabelle(megabyte);
    EXPECT_EQ(d.profonda + d.ultimo_ply, megabyte * MB);
    EXPECT_EQ(d.profonda % 64, 0u);
    EXPECT_LE(megabyte * MB / 2 - d.profonda, 64u);
  }
}

// Without --hash the count takes the default for its depth and says so.
TEST(Dimensioni, StatsDiceLaTabellaScelta) {
  const Esito e = Esegui({"--stats", "-j", "1", "3"});
  EXPECT_EQ(e.stato, stati::OK) << e.errori;
  EXPECT_NE(e.errori.find(", tabella 1 MB, "), std::string::npos) << e.errori;
  EXPECT_NE(e.errori.find(", tabella profonda 0.5 MB: "), std::string::npos) << e.errori;
  EXPECT_NE(e.errori.find(", tabella dell'ultimo ply 0.5 MB: "), std::string::npos) << e.errori;
}

}  // namespace
}  // namespace perft::prova
