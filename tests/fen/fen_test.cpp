// The FEN reader: what the description holds for each field, and that every
// kind of fault is refused with its message.  The messages themselves, one
// per fault, are checked through perft's command line (tests/perft).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "casa/casa.h"
#include "fen/fen.h"

namespace fen {
namespace {

using casa::Casa;
using casa::CasaDaNome;
using casa::Colonna;
using casa::NESSUNA_CASA;
using casa::NomeCasa;
using casa::Traversa;

TEST(Case, NomiECodici) {
  EXPECT_EQ(CasaDaNome("a1"), 0x00);
  EXPECT_EQ(CasaDaNome("e4"), 0x34);
  EXPECT_EQ(CasaDaNome("h8"), 0x77);
  for (const char* nome : {"", "e", "e44", "i1", "a9", "a0", "E4", "4e"}) EXPECT_EQ(CasaDaNome(nome), -1) << nome;
  for (int traversa = 0; traversa < 8; ++traversa)
    for (int colonna = 0; colonna < 8; ++colonna) {
      const std::int16_t casa = Casa(traversa, colonna);
      EXPECT_EQ(Traversa(casa), traversa);
      EXPECT_EQ(Colonna(casa), colonna);
      EXPECT_EQ(CasaDaNome(NomeCasa(casa)), casa);
    }
  EXPECT_EQ(NomeCasa(0x08), "??");
  EXPECT_EQ(NomeCasa(NESSUNA_CASA), "??");
}

// Every code a generator can reach, the negative ones included, is on the
// board exactly when it is rank and file 0 to 7.
TEST(Case, FuoriScacchiera) {
  for (int codice = -40; codice < 0x100; ++codice) {
    const bool sulla = codice >= 0 && codice < 0x80 && (codice & 0x0F) < 8;
    EXPECT_EQ(casa::FuoriScacchiera(static_cast<std::int16_t>(codice)), !sulla) << codice;
  }
}

TEST(Leggi, LaPosizioneInizialePezzoPerPezzo) {
  const Descrizione d = Leggi(INIZIALE);
  ASSERT_EQ(d.pezzi.size(), 32u);
  // Rank 8 first, each rank from the a-file.
  EXPECT_EQ(d.pezzi[0], (Pezzo{CasaDaNome("a8"), Figura::torre, Colore::nero}));
  EXPECT_EQ(d.pezzi[4], (Pezzo{CasaDaNome("e8"), Figura::re, Colore::nero}));
  EXPECT_EQ(d.pezzi[8], (Pezzo{CasaDaNome("a7"), Figura::pedone, Colore::nero}));
  EXPECT_EQ(d.pezzi[27], (Pezzo{CasaDaNome("d1"), Figura::donna, Colore::bianco}));
  EXPECT_EQ(d.pezzi[31], (Pezzo{CasaDaNome("h1"), Figura::torre, Colore::bianco}));
  EXPECT_EQ(d.tratto, Colore::bianco);
  EXPECT_EQ(d.arrocchi, (Arrocchi{true, true, true, true}));
  EXPECT_EQ(d.enpassant, NESSUNA_CASA);
  EXPECT_EQ(d.semimosse, 0u);
  EXPECT_EQ(d.mossa, 1u);
  ASSERT_NE(PezzoIn(d, CasaDaNome("g8")), nullptr);
  EXPECT_EQ(PezzoIn(d, CasaDaNome("g8"))->figura, Figura::cavallo);
  EXPECT_EQ(PezzoIn(d, CasaDaNome("e4")), nullptr);
}

TEST(Leggi, TrattoArrocchiEnPassantEContatori) {
  const struct {
    const char* fen;
    Colore tratto;
    Arrocchi arrocchi;
    const char* enpassant;  // nullptr: none
    std::uint32_t semimosse;
    std::uint32_t mossa;
  } casi[] = {
      {"r3k2r/8/8/8/8/8/8/R3K2R b Kq - 7 42", Colore::nero, {true, false, false, true}, nullptr, 7, 42},
      {"r3k2r/8/8/8/8/8/8/R3K2R w Qk -", Colore::bianco, {false, true, true, false}, nullptr, 0, 1},
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 3", Colore::bianco, {}, "d6", 0, 3},
      {"4k3/8/8/8/5pP1/8/8/4K3 b - g3 0 1", Colore::nero, {}, "g3", 0, 1},
      // Blanks and tabs between fields, before and after.
      {" \t4k3/8/8/8/8/8/8/4K3 \t b  -  -  12\t100 ", Colore::nero, {}, nullptr, 12, 100},
      // A counter too large for 32 bits reads as the largest one.
      {"4k3/8/8/8/8/8/8/4K3 w - - 99999999999 4294967296", Colore::bianco, {}, nullptr, 4294967295u,
       4294967295u},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.fen);
    const Descrizione d = Leggi(c.fen);
    EXPECT_EQ(d.tratto, c.tratto);
    EXPECT_EQ(d.arrocchi, c.arrocchi);
    EXPECT_EQ(d.enpassant, c.enpassant == nullptr ? NESSUNA_CASA : CasaDaNome(c.enpassant));
    EXPECT_EQ(d.semimosse, c.semimosse);
    EXPECT_EQ(d.mossa, c.mossa);
  }
}

TEST(Leggi, OgniSbaglioEUnErroreConIlSuoMotivo) {
  const struct {
    const char* fen;
    const char* motivo;
  } casi[] = {
      {"4k3/8/8/8/8/8/8/4K3 w - - 0", "ha 5 campi"},
      {"4k3/8/8/8/8/8/4K3 w - - 0 1", "7 traverse"},
      {"4k3/8/8/3x4/8/8/8/4K3 w - - 0 1", "la traversa 5 ('3x4') contiene il carattere 'x'"},
      {"4k3/8/8/8/8/8/8/4K3 x - - 0 1", "lato al tratto 'x'"},
      {"4k3/8/8/8/8/8/8/4K3 w - - 0 y", "numero della mossa 'y'"},
      {"k3k3/8/8/8/8/8/8/4K3 w - - 0 1", "il Nero ha 2 re"},
      {"P3k3/8/8/8/8/8/8/4K3 w - - 0 1", "pedone in a8"},
      {"r3k2r/8/8/8/8/8/8/R3K3 w K - 0 1", "arrocco 'K' senza il re in e1 e la torre in h1"},
      {"4k3/8/8/4P3/8/8/8/4K3 w - d6 0 1", "in d5 non c'è un pedone nero"},
  };
  for (const auto& c : casi) {
    try {
      Leggi(c.fen);
      ADD_FAILURE() << c.fen << ": read without an error";
    } catch (const Errore& e) {
      const std::string messaggio = e.what();
      EXPECT_EQ(messaggio.rfind("FEN non valida: ", 0), 0u) << messaggio;
      EXPECT_NE(messaggio.find(c.motivo), std::string::npos) << messaggio;
    }
  }
}

}  // namespace
}  // namespace fen
