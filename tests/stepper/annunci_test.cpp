// What the stepper tells its console's driver: every wait for a key and
// every turn ended, with the position as a FEN.  A pair of turns told
// exactly; turns from a FEN against their FENs, a capture, a side with no
// move; and over random key histories, every key read at the wait the screen
// shows, and the moves told, given to --mosse, reaching the position told
// last.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/script.h"
#include "stepper/cronaca.h"
#include "stepper/opzioni.h"
#include "stepper/posizione.h"
#include "stepper/turno.h"
#include "tests/opzioni/partenze.h"
#include "tests/stepper/fixture.h"

namespace console::script {
void PrintTo(const Annunciato& a, std::ostream* uscita) {
  *uscita << "{fase " << static_cast<int>(a.fase) << (a.nero ? ", Nero" : ", Bianco") << ", mossa \"" << a.mossa
          << "\", fen \"" << a.fen << "\"}";
}
}  // namespace console::script

namespace {

using console::Fase;
using console::script::Annunciato;
using console::script::Annunci;

constexpr bool B = false;  // White
constexpr bool N = true;   // Black

constexpr const char* INIZIALE = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1";
constexpr const char* DOPO_H3 = "rnbqkbnr/pppppppp/8/8/8/7P/PPPPPPP1/RNBQKBNR b - - 0 1";
constexpr const char* DOPO_H6 = "rnbqkbnr/ppppppp1/7p/8/8/7P/PPPPPPP1/RNBQKBNR w - - 0 2";

// The command line (after the program's name), then the turn loop on
// `blocchi` until they run out or ESC ends it; what was told.
std::vector<Annunciato> Annunciati(const std::vector<std::string>& argomenti, std::vector<std::string> blocchi) {
  stepper::RiportaAllAvvio();
  const opzioni::Avvio avvio = prova_partenze::Prepara(stepper::programma, argomenti);
  if (avvio.stato != opzioni::PROSEGUI) return {};
  console::script::Avvia(std::move(blocchi));
  try {
    stepper::Gioca(avvio.lato);
  } catch (const console::script::FineInput&) {
  }
  return Annunci();
}

std::vector<std::string> UnoPerBlocco(const std::string& tasti) {
  std::vector<std::string> blocchi;
  for (const char c : tasti) blocchi.emplace_back(1, c);
  return blocchi;
}

// White's h2-h3 and Black's h7-h6, the first moves shown, played; then the
// pause.  The model has no castling and no en passant: both fields are "-".
TEST(Annunci, UnaCoppiaDiTurni) {
  const std::vector<Annunciato> attesi = {
      {Fase::TURNO, B, "h2h3", "", INIZIALE}, {Fase::GIOCATA, B, "h2h3", "", DOPO_H3},
      {Fase::TURNO, N, "h7h6", "", DOPO_H3},  {Fase::GIOCATA, N, "h7h6", "", DOPO_H6},
      {Fase::PAUSA, B, "", "", DOPO_H6},
  };
  EXPECT_EQ(Annunciati({}, UnoPerBlocco("mm")), attesi);
}

// SPACE steps on, a key the turn ignores tells the same wait again.
TEST(Annunci, IlTurnoDiceLaMossaMostrata) {
  const std::vector<Annunciato> attesi = {
      {Fase::TURNO, B, "h2h3", "", INIZIALE},
      {Fase::TURNO, B, "h2h4", "", INIZIALE},
      {Fase::TURNO, B, "h2h4", "", INIZIALE},
  };
  EXPECT_EQ(Annunciati({}, UnoPerBlocco(" x")), attesi);
}

struct Turno {
  const char* nome;
  const char* fen;
  std::string tasti;
  Annunciato giocata;  // the first turn ended
};

void PrintTo(const Turno& t, std::ostream* uscita) { *uscita << t.nome; }

class Turni : public testing::TestWithParam<Turno> {};

TEST_P(Turni, MossaEPosizioneDette) {
  const Turno& t = GetParam();
  const std::vector<Annunciato> annunci = Annunciati({"--fen", t.fen}, UnoPerBlocco(t.tasti));
  const auto giocata = std::find_if(annunci.begin(), annunci.end(),
                                    [](const Annunciato& a) { return a.fase == Fase::GIOCATA; });
  ASSERT_NE(giocata, annunci.end());
  EXPECT_EQ(*giocata, t.giocata);
  // The other side's turn starts from there.
  ASSERT_NE(giocata + 1, annunci.end());
  EXPECT_EQ((giocata + 1)->fen, t.giocata.fen);
  EXPECT_EQ((giocata + 1)->nero, !t.giocata.nero);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, Turni,
    testing::Values(
        // The knight's move counts a halfmove more.
        Turno{"MossaDelCavallo", "4k3/8/8/8/8/8/8/4K1N1 w - - 7 30", "m",
              {Fase::GIOCATA, B, "g1e2", "", "4k3/8/8/8/8/8/4N3/4K3 b - - 8 30"}},
        // The pawn's push, double step, then the capture: the count starts
        // again.
        Turno{"Cattura", "4k3/8/8/8/8/6p1/7P/4K3 w - - 3 10", "  m",
              {Fase::GIOCATA, B, "h2g3", "", "4k3/8/8/8/8/6P1/8/4K3 b - - 0 10"}},
        // Black's pawn steps on past the en passant capture the stepper does
        // not make; Black's move goes on to the next fullmove; the castling
        // right and the en passant square of the FEN are not the model's.
        Turno{"DalNero", "4k2r/8/8/8/3pP3/8/8/4K3 b k e3 5 41", "m",
              {Fase::GIOCATA, N, "d4d3", "", "4k2r/8/8/8/4P3/3p4/8/4K3 w - - 0 42"}}),
    [](const testing::TestParamInfo<Turno>& info) { return std::string(info.param.nome); });

// A side with no move at all: its turn shows none, and "m" ends it with none.
TEST(Annunci, UnLatoSenzaMosse) {
  prova_stepper::PosizioneVuota();
  prova_stepper::Metti(16, "e8");
  prova_stepper::Metti(28, "e7");
  console::script::AvviaTasti("m");
  EXPECT_THROW(stepper::Gioca(stepper::BIANCO), console::script::FineInput);
  ASSERT_GE(Annunci().size(), 3u);
  EXPECT_EQ(Annunci()[0], (Annunciato{Fase::TURNO, B, "", "", "4k3/4p3/8/8/8/8/8/8 w - - 0 1"}));
  EXPECT_EQ(Annunci()[1], (Annunciato{Fase::GIOCATA, B, "", "", "4k3/4p3/8/8/8/8/8/8 b - - 1 1"}));
  EXPECT_EQ(Annunci()[2].fase, Fase::TURNO);
}

// ===================================================================
// Random key histories
// ===================================================================

constexpr int RIGA_MESSAGGIO = 19;

// At every key read: the last thing told is the wait the screen shows.
void ControllaAttesa() {
  const std::vector<Annunciato>& annunci = Annunci();
  ASSERT_FALSE(annunci.empty()) << "a key read before anything was told";
  const std::string messaggio = console::Schermo().Riga(RIGA_MESSAGGIO);
  if (messaggio.starts_with("*** MOSSA ***")) {
    EXPECT_EQ(annunci.back().fase, Fase::TURNO);
  } else {
    EXPECT_TRUE(messaggio.starts_with("*** ESCAPE PER FINIRE ***")) << messaggio;
    EXPECT_EQ(annunci.back().fase, Fase::PAUSA);
  }
}

// SPACEs and m, keys at the pause, now and then another key, ESC or an
// extended key (two codes; Alt-F6's second one is the stepper's m), each key
// a block as a terminal sends it.
std::vector<std::string> StoriaACaso(std::mt19937& caso) {
  static const std::vector<std::string> altri = {"x", " ", "m", "\x1b[A", "1", "M", "\x1b[17;3~"};
  const auto scegli = [&](const std::vector<std::string>& tra) {
    return tra[std::uniform_int_distribution<std::size_t>(0, tra.size() - 1)(caso)];
  };
  std::vector<std::string> blocchi;
  const int lunghezza = std::uniform_int_distribution<int>(10, 200)(caso);
  while (static_cast<int>(blocchi.size()) < lunghezza) {
    const int scelta = std::uniform_int_distribution<int>(0, 19)(caso);
    if (scelta < 15) {
      const int spazi = std::uniform_int_distribution<int>(0, 25)(caso);
      for (int i = 0; i < spazi; ++i) blocchi.emplace_back(" ");
      blocchi.push_back(std::uniform_int_distribution<int>(0, 6)(caso) > 0 ? std::string("m") : scegli({"x", "q"}));
    } else if (scelta < 19) {
      blocchi.push_back(scegli(altri));
    } else {
      blocchi.emplace_back("\x1b");
    }
  }
  return blocchi;
}

std::string Unite(const std::vector<std::string>& mosse) {
  std::string testo;
  for (const std::string& m : mosse) testo += (testo.empty() ? "" : " ") + m;
  return testo;
}

TEST(Annunci, StorieACaso) {
  std::mt19937 caso(24);
  const char* const partenze[] = {INIZIALE, "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b - - 0 1",
                                  "rnbqkbnr/pp1ppppp/8/2p5/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2"};
  console::script::Osserva(ControllaAttesa);
  for (int storia = 0; storia < 200; ++storia) {
    const char* fen = partenze[storia % 3];
    SCOPED_TRACE("history " + std::to_string(storia) + " from " + fen);
    const std::vector<Annunciato> annunci = Annunciati({"--fen", fen}, StoriaACaso(caso));
    ASSERT_FALSE(annunci.empty());
    std::vector<std::string> giocate;
    std::string ultima;
    for (const Annunciato& a : annunci) {
      if (a.fase == Fase::GIOCATA) giocate.push_back(a.mossa);
      ultima = a.fen;
    }
    // A turn ended with no move cannot be given to --mosse.
    if (std::find(giocate.begin(), giocate.end(), "") != giocate.end()) continue;
    stepper::RiportaAllAvvio();
    const opzioni::Avvio avvio =
        prova_partenze::Prepara(stepper::programma, {"--fen", fen, "--mosse", Unite(giocate)});
    ASSERT_EQ(avvio.stato, opzioni::PROSEGUI);
    EXPECT_EQ(stepper::PrimaDellaMossa(avvio.lato), ultima) << Unite(giocate);
    if (HasFailure()) break;
  }
  console::script::Osserva(nullptr);
}

}  // namespace
