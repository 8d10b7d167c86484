// What the debugger tells its console's driver: every wait for a key and
// every move played, with the position as a FEN.  Whole turns told exactly;
// real games through castlings, en passant captures and promotions against
// their FENs; and over random key histories, every key read at the wait the
// screen shows, and the moves told, given to --mosse, reaching the position
// told last.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/script.h"
#include "gendebug/cronaca.h"
#include "gendebug/opzioni.h"
#include "gendebug/scmain.h"
#include "gendebug/scmain_dati.h"
#include "tests/gendebug/fixture.h"
#include "tests/gendebug/schermo_atteso.h"
#include "tests/opzioni/partenze.h"

namespace console::script {
void PrintTo(const Annunciato& a, std::ostream* uscita) {
  *uscita << "{fase " << static_cast<int>(a.fase) << (a.nero ? ", Nero" : ", Bianco") << ", mossa \"" << a.mossa
          << "\", battuti \"" << a.battuti << "\", fen \"" << a.fen << "\"}";
}
}  // namespace console::script

namespace gendebug::prova {
namespace {

using console::Fase;
using console::script::Annunciato;
using console::script::Annunci;

constexpr const char* INIZIALE = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
constexpr const char* DOPO_E4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";
constexpr const char* KIWIPETE = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
constexpr const char* PROMOZIONI = "r3k2r/1P4P1/8/8/8/8/1p4p1/R3K2R w KQkq - 0 1";
constexpr const char* NERO_AL_TRATTO = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";

constexpr bool B = false;  // White
constexpr bool N = true;   // Black

// The command line (after the program's name), then the main loop on
// `blocchi` until they run out or ESC ends it; what was told.
std::vector<Annunciato> Annunciati(const std::vector<std::string>& argomenti, std::vector<std::string> blocchi) {
  Inizio();
  const opzioni::Avvio avvio = prova_partenze::Prepara(programma, argomenti);
  if (avvio.stato != opzioni::PROSEGUI) return {};
  console::script::Avvia(std::move(blocchi));
  try {
    Gioca(avvio.lato);
  } catch (const console::script::FineInput&) {
  }
  return Annunci();
}

std::vector<std::string> UnoPerBlocco(const std::string& tasti) {
  std::vector<std::string> blocchi;
  for (const char c : tasti) blocchi.emplace_back(1, c);
  return blocchi;
}

// ===================================================================
// A turn, told wait by wait
// ===================================================================

// A move not found (a1a1), a key the entry ignores, then e2e4 confirmed:
// the entry before each key taken, once for the keys it ignores, the
// confirmation with the move shown, the move played and Black's entry.
TEST(Annunci, OgniAttesaDiUnTurnoELaMossaGiocata) {
  const std::vector<Annunciato> attesi = {
      {Fase::INSERIMENTO, B, "", "", INIZIALE},    {Fase::INSERIMENTO, B, "", "a", INIZIALE},
      {Fase::INSERIMENTO, B, "", "a1", INIZIALE},  {Fase::INSERIMENTO, B, "", "a1a", INIZIALE},
      {Fase::INSERIMENTO, B, "", "", INIZIALE},    {Fase::INSERIMENTO, B, "", "e", INIZIALE},
      {Fase::INSERIMENTO, B, "", "e2", INIZIALE},  {Fase::INSERIMENTO, B, "", "e2e", INIZIALE},
      {Fase::CONFERMA, B, "e2e4", "", INIZIALE},   {Fase::GIOCATA, B, "e2e4", "", DOPO_E4},
      {Fase::INSERIMENTO, N, "", "", DOPO_E4},
  };
  EXPECT_EQ(Annunciati({}, UnoPerBlocco("a1a1x9e2E4\r")), attesi);
}

// SPACE shows the generator's next moves at the confirmation, each told; any
// other key there starts the entry again, from the same position.
TEST(Annunci, LaConfermaDiceLaMossaMostrata) {
  const std::vector<Annunciato> annunci = Annunciati({"--fen", PROMOZIONI}, UnoPerBlocco("b7b8   x"));
  std::vector<std::string> mostrate;
  for (const Annunciato& a : annunci)
    if (a.fase == Fase::CONFERMA) mostrate.push_back(a.mossa);
  // Queen, knight, bishop, rook; then the generator's next move, whatever it is.
  ASSERT_EQ(mostrate.size(), 4u);
  EXPECT_EQ(mostrate[0], "b7b8q");
  EXPECT_EQ(mostrate[1], "b7b8n");
  EXPECT_EQ(mostrate[2], "b7b8b");
  EXPECT_EQ(mostrate[3], "b7b8r");
  ASSERT_FALSE(annunci.empty());
  EXPECT_EQ(annunci.back(), (Annunciato{Fase::INSERIMENTO, B, "", "", PROMOZIONI}));
}

// ===================================================================
// Real games
// ===================================================================

struct Partita {
  const char* nome;
  std::vector<std::string> argomenti;
  std::string tasti;
  // What the game tells besides its waits at the entry and the confirmation.
  std::vector<Annunciato> giocate;
};

void PrintTo(const Partita& p, std::ostream* uscita) { *uscita << p.nome; }

class Partite : public testing::TestWithParam<Partita> {};

TEST_P(Partite, MosseEPosizioniDette) {
  const Partita& p = GetParam();
  std::vector<Annunciato> giocate;
  for (const Annunciato& a : Annunciati(p.argomenti, UnoPerBlocco(p.tasti)))
    if (a.fase == Fase::GIOCATA || a.fase == Fase::PAUSA) giocate.push_back(a);
  EXPECT_EQ(giocate, p.giocate);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, Partite,
    testing::Values(
        // The short castling, typed as king and rook square, told as the
        // king's move; the halfmove count runs through the knights' and
        // bishops' moves.
        Partita{"ArroccoCorto",
                {},
                "e2e4\re7e5\r g1f3\rb8c6\r f1c4\rg8f6\r e1h1\r",
                {
                    {Fase::GIOCATA, B, "e2e4", "", DOPO_E4},
                    {Fase::GIOCATA, N, "e7e5", "", "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2"},
                    {Fase::PAUSA, B, "", "", "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2"},
                    {Fase::GIOCATA, B, "g1f3", "", "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2"},
                    {Fase::GIOCATA, N, "b8c6", "", "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3"},
                    {Fase::PAUSA, B, "", "", "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3"},
                    {Fase::GIOCATA, B, "f1c4", "", "r1bqkbnr/pppp1ppp/2n5/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3"},
                    {Fase::GIOCATA, N, "g8f6", "", "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4"},
                    {Fase::PAUSA, B, "", "", "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4"},
                    {Fase::GIOCATA, B, "e1g1", "", "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQ1RK1 b kq - 5 4"},
                }},
        // Black's long castling, from a FEN, after White's pawn step.
        Partita{"ArroccoLungoDelNero",
                {"--fen", KIWIPETE},
                "a2a3\re8a8\r",
                {
                    {Fase::GIOCATA, B, "a2a3", "", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/P1N2Q1p/1PPBBPPP/R3K2R b KQkq - 0 1"},
                    {Fase::GIOCATA, N, "e8c8", "", "2kr3r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/P1N2Q1p/1PPBBPPP/R3K2R w KQ - 1 2"},
                    {Fase::PAUSA, B, "", "", "2kr3r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/P1N2Q1p/1PPBBPPP/R3K2R w KQ - 1 2"},
                }},
        // The double step offers the capture, which takes the pawn beside.
        Partita{"EnPassant",
                {},
                "e2e4\ra7a6\r e4e5\rd7d5\r e5d6\r",
                {
                    {Fase::GIOCATA, B, "e2e4", "", DOPO_E4},
                    {Fase::GIOCATA, N, "a7a6", "", "rnbqkbnr/1ppppppp/p7/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2"},
                    {Fase::PAUSA, B, "", "", "rnbqkbnr/1ppppppp/p7/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2"},
                    {Fase::GIOCATA, B, "e4e5", "", "rnbqkbnr/1ppppppp/p7/4P3/8/8/PPPP1PPP/RNBQKBNR b KQkq - 0 2"},
                    {Fase::GIOCATA, N, "d7d5", "", "rnbqkbnr/1pp1pppp/p7/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3"},
                    {Fase::PAUSA, B, "", "", "rnbqkbnr/1pp1pppp/p7/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3"},
                    {Fase::GIOCATA, B, "e5d6", "", "rnbqkbnr/1pp1pppp/p2P4/8/8/8/PPPP1PPP/RNBQKBNR b KQkq - 0 3"},
                }},
        // A capture starts the halfmove count again.
        Partita{"Cattura",
                {},
                "g1f3\rg8f6\r f3e5\rf6e4\r e5d7\r",
                {
                    {Fase::GIOCATA, B, "g1f3", "", "rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R b KQkq - 1 1"},
                    {Fase::GIOCATA, N, "g8f6", "", "rnbqkb1r/pppppppp/5n2/8/8/5N2/PPPPPPPP/RNBQKB1R w KQkq - 2 2"},
                    {Fase::PAUSA, B, "", "", "rnbqkb1r/pppppppp/5n2/8/8/5N2/PPPPPPPP/RNBQKB1R w KQkq - 2 2"},
                    {Fase::GIOCATA, B, "f3e5", "", "rnbqkb1r/pppppppp/5n2/4N3/8/8/PPPPPPPP/RNBQKB1R b KQkq - 3 2"},
                    {Fase::GIOCATA, N, "f6e4", "", "rnbqkb1r/pppppppp/8/4N3/4n3/8/PPPPPPPP/RNBQKB1R w KQkq - 4 3"},
                    {Fase::PAUSA, B, "", "", "rnbqkb1r/pppppppp/8/4N3/4n3/8/PPPPPPPP/RNBQKB1R w KQkq - 4 3"},
                    {Fase::GIOCATA, B, "e5d7", "", "rnbqkb1r/pppNpppp/8/8/4n3/8/PPPPPPPP/RNBQKB1R b KQkq - 0 3"},
                }},
        // The promotions found first are to a queen; SPACE steps on to the
        // knight and the bishop, which are played and told with their
        // letters.  The pieces taken on a8 and h1 take their castling rights.
        Partita{"Promozioni",
                {"--fen", PROMOZIONI},
                "b7a8 \rg2h1  \r",
                {
                    {Fase::GIOCATA, B, "b7a8n", "", "N3k2r/6P1/8/8/8/8/1p4p1/R3K2R b KQk - 0 1"},
                    {Fase::GIOCATA, N, "g2h1b", "", "N3k2r/6P1/8/8/8/8/1p6/R3K2b w Qk - 0 2"},
                    {Fase::PAUSA, B, "", "", "N3k2r/6P1/8/8/8/8/1p6/R3K2b w Qk - 0 2"},
                }},
        // From Black to move, moves given on the command line: the counters
        // run on from the FEN's through them.
        Partita{"NeroAlTrattoConMosse",
                {"--fen", NERO_AL_TRATTO, "--mosse", "e7e5 g1f3"},
                "b8c6\r",
                {
                    {Fase::GIOCATA, N, "b8c6", "", "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3"},
                    {Fase::PAUSA, B, "", "", "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3"},
                }}),
    [](const testing::TestParamInfo<Partita>& info) { return std::string(info.param.nome); });

// ===================================================================
// Random key histories
// ===================================================================

// Row 21 holds the message, row 25 the entry's prompt and echo.
constexpr int RIGA_MESSAGGIO = 21;
constexpr int RIGA_INGRESSO = 25;

// The keys as the entry echoes them: "e2 e4".
std::string Eco(const std::string& battuti) {
  return battuti.size() <= 2 ? battuti : battuti.substr(0, 2) + " " + battuti.substr(2);
}

// At every key read: the last thing told is the wait the screen shows.
void ControllaAttesa() {
  const std::vector<Annunciato>& annunci = Annunci();
  ASSERT_FALSE(annunci.empty()) << "a key read before anything was told";
  const Annunciato& a = annunci.back();
  const console::Schermata& schermo = console::Schermo();
  const std::string messaggio = schermo.Riga(RIGA_MESSAGGIO);
  if (messaggio.find(CONFERMA) != std::string::npos) {
    EXPECT_EQ(a.fase, Fase::CONFERMA);
  } else if (messaggio.find(PAUSA) != std::string::npos) {
    EXPECT_EQ(a.fase, Fase::PAUSA);
  } else {
    ASSERT_NE(messaggio.find(SUGGERIMENTO), std::string::npos) << schermo.RigaUtf8(RIGA_MESSAGGIO);
    ASSERT_EQ(a.fase, Fase::INSERIMENTO);
    const std::string prompt = std::string("Mossa ") + (a.nero ? "Nero" : "Bianco") + " : " + Eco(a.battuti);
    EXPECT_EQ(schermo.Riga(RIGA_INGRESSO), Riga(prompt));
  }
}

// Keys shaped like a game, as a user types them: for each side a typed move,
// some of them found in each starting position (many of them after moves), SPACEs to step on, ENTER or
// another key; a key at the pause; now and then a key the entry ignores, an
// extended key (two codes) or ESC.
std::vector<std::string> StoriaACaso(std::mt19937& caso) {
  // Either side's, so that an entry that missed a move does not leave the
  // rest of the history typed for the other side.
  static const std::vector<std::string> mosse = {
      "e2e4", "d2d4", "g1f3", "b1c3", "c2c4", "e1h1", "e1a1", "b7b8", "g7g8", "b7a8", "a2a3", "f1c4",
      "e5f7", "d5e6", "e2a6", "e4e5", "h2h3", "b2b4", "e7e5", "d7d5", "g8f6", "b8c6", "c7c5", "e8h8",
      "e8a8", "b2b1", "g2g1", "b2a1", "h7h6", "f8c5", "b4b3", "h3g2", "a6e2", "e6d5", "a7a5", "g7g5",
      "f2f4", "f7f5", "g2g3", "g7g6", "f1g2", "f8g7", "b1a3", "b8a6", "d1h5", "d8h4", "a1a2", "a8a7"};
  static const std::vector<std::string> altri = {"x", " ", "5", "a", "\x1b[A", "\r", "\x1bOP", "q"};
  const auto scegli = [&](const std::vector<std::string>& tra) {
    return tra[std::uniform_int_distribution<std::size_t>(0, tra.size() - 1)(caso)];
  };
  const auto probabile = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(caso) < p; };
  std::vector<std::string> blocchi;
  const auto turno = [&](const std::vector<std::string>& mosse) {
    for (const char c : scegli(mosse)) blocchi.emplace_back(1, c);
    const int spazi = std::uniform_int_distribution<int>(0, 8)(caso);
    for (int i = 0; i < spazi; ++i) blocchi.emplace_back(" ");
    blocchi.push_back(probabile(0.85) ? std::string("\r") : scegli({"x", "\x1b", "\x1b[A", " "}));
  };
  const int lunghezza = std::uniform_int_distribution<int>(10, 400)(caso);
  while (static_cast<int>(blocchi.size()) < lunghezza) {
    if (probabile(0.8)) {
      turno(mosse);
      turno(mosse);
      blocchi.push_back(scegli(altri));
    } else if (probabile(0.9)) {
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
  const char* const partenze[] = {INIZIALE, KIWIPETE, PROMOZIONI, NERO_AL_TRATTO};
  console::script::Osserva(ControllaAttesa);
  for (int storia = 0; storia < 200; ++storia) {
    const char* fen = partenze[storia % 4];
    SCOPED_TRACE("history " + std::to_string(storia) + " from " + fen);
    const std::vector<Annunciato> annunci = Annunciati({"--fen", fen}, StoriaACaso(caso));
    ASSERT_FALSE(annunci.empty());
    // The moves told, given to --mosse, reach the position told last.
    std::vector<std::string> giocate;
    std::string ultima = fen;
    for (const Annunciato& a : annunci) {
      if (a.fase == Fase::GIOCATA) giocate.push_back(a.mossa);
      if (a.fase != Fase::CONFERMA) ultima = a.fen;
    }
    Inizio();
    const opzioni::Avvio avvio = prova_partenze::Prepara(programma, {"--fen", fen, "--mosse", Unite(giocate)});
    ASSERT_EQ(avvio.stato, opzioni::PROSEGUI);
    EXPECT_EQ(PrimaDellaMossa(avvio.lato).fen, ultima) << Unite(giocate);
    if (HasFatalFailure() || HasNonfatalFailure()) break;
  }
  console::script::Osserva(nullptr);
}

}  // namespace
}  // namespace gendebug::prova
