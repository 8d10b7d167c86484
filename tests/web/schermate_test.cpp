// The expected screens the browser tests compare the web page with, checked
// here against the scripted console: the same keys, one block each, must give
// the same 25 rows and the same intensity, so that one file says what both the
// terminal program and the page show.
//
// A file of tests/web/schermate holds the program, optionally its --fen and
// --mosse, the keys by name and the screen at the last key read, each row
// between bars:
//
//   programma: gendebug
//   fen: r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1
//   mosse: e1g1
//   tasti: E 2 e 4 SPAZIO
//   schermo:
//   |...80 cells...|        (25 rows)
//   intensita:
//   |H...|                  (25 rows: H high intensity, . low)
//
// With SCACCHI_AGGIORNA_SCHERMATE=1 in the environment the screens are written
// from the scripted run instead, for a change that is meant.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/script.h"
#include "tests/web/programma.h"

namespace {

namespace fs = std::filesystem;

// The key names a file may use besides single characters, with their bytes;
// tests/web/pagina_test.py types the same names as the same keys.
struct NomeTasto {
  const char* nome;
  const char* byte;
};
constexpr NomeTasto nomitasti[] = {
    {"SPAZIO", " "},     {"INVIO", "\r"},      {"ESC", "\x1b"},      {"SU", "\x1b[A"},
    {"GIU", "\x1b[B"},   {"DESTRA", "\x1b[C"}, {"SINISTRA", "\x1b[D"}, {"F1", "\x1bOP"},
    {"CTRL_BARRA", "\x1c"},
};

struct Caso {
  fs::path file;
  std::string programma;
  std::string fen;    // empty: no --fen
  std::string mosse;  // empty: no --mosse
  std::vector<std::string> tasti;  // by name, as written
  std::vector<std::string> schermo;
  std::vector<std::string> intensita;
};

// In test names and failures a case is its file.
void PrintTo(const Caso& caso, std::ostream* uscita) { *uscita << caso.file.filename().string(); }

std::string Dopo(const std::string& riga, const std::string& etichetta) {
  return riga.starts_with(etichetta) ? riga.substr(etichetta.size()) : std::string();
}

std::vector<std::string> Parole(const std::string& testo) {
  std::istringstream flusso(testo);
  std::vector<std::string> parole;
  for (std::string parola; flusso >> parola;) parole.push_back(parola);
  return parole;
}

// The rows that follow `etichetta`, without their bars.
std::vector<std::string> Righe(const std::vector<std::string>& linee, const std::string& etichetta) {
  std::vector<std::string> righe;
  auto linea = std::find(linee.begin(), linee.end(), etichetta);
  if (linea == linee.end()) return righe;
  for (++linea; linea != linee.end() && linea->starts_with("|") && linea->ends_with("|"); ++linea)
    righe.push_back(linea->substr(1, linea->size() - 2));
  return righe;
}

Caso Leggi(const fs::path& file) {
  Caso caso;
  caso.file = file;
  std::ifstream flusso(file);
  std::vector<std::string> linee;
  for (std::string linea; std::getline(flusso, linea);) linee.push_back(linea);
  for (const std::string& linea : linee) {
    if (linea.starts_with("programma: ")) caso.programma = Dopo(linea, "programma: ");
    if (linea.starts_with("fen: ")) caso.fen = Dopo(linea, "fen: ");
    if (linea.starts_with("mosse: ")) caso.mosse = Dopo(linea, "mosse: ");
    if (linea.starts_with("tasti:")) caso.tasti = Parole(Dopo(linea, "tasti:"));
  }
  caso.schermo = Righe(linee, "schermo:");
  caso.intensita = Righe(linee, "intensita:");
  return caso;
}

std::vector<Caso> CasiDelProgramma() {
  std::vector<Caso> casi;
  for (const fs::directory_entry& voce : fs::directory_iterator(SCHERMATE_DIR)) {
    if (voce.path().extension() != ".txt") continue;
    Caso caso = Leggi(voce.path());
    if (caso.programma == prova_web::nomeprogramma) casi.push_back(std::move(caso));
  }
  std::sort(casi.begin(), casi.end(), [](const Caso& a, const Caso& b) { return a.file < b.file; });
  return casi;
}

// A key name's bytes; an unknown name is an empty block, which the test
// reports.
std::string Byte(const std::string& nome) {
  for (const NomeTasto& n : nomitasti)
    if (nome == n.nome) return n.byte;
  return nome.size() == 1 ? nome : std::string();
}

// The program as the page runs it: its command line read by the program's
// own reader, then its loop on the keys.
console::Schermata Esegui(const Caso& caso) {
  prova_web::RiportaAllAvvio();
  std::vector<std::string> blocchi;
  for (const std::string& nome : caso.tasti) blocchi.push_back(Byte(nome));
  console::script::Avvia(blocchi, false);
  std::vector<const char*> argv = {prova_web::nomeprogramma};
  if (!caso.fen.empty()) argv.insert(argv.end(), {"--fen", caso.fen.c_str()});
  if (!caso.mosse.empty()) argv.insert(argv.end(), {"--mosse", caso.mosse.c_str()});
  std::ostringstream uscita;
  std::ostringstream errori;
  const opzioni::Avvio avvio =
      opzioni::Prepara(prova_web::Opzioni(), static_cast<int>(argv.size()), argv.data(), uscita, errori);
  EXPECT_EQ(avvio.stato, opzioni::PROSEGUI) << errori.str();
  try {
    if (avvio.stato == opzioni::PROSEGUI) prova_web::Gioca(avvio.lato);
  } catch (const console::script::FineInput&) {
  } catch (const console::script::Terminato&) {
  }
  return console::Schermo();
}

void Scrivi(const Caso& caso, const console::Schermata& schermata) {
  std::ifstream lettura(caso.file);
  std::string testa;
  for (std::string linea; std::getline(lettura, linea) && linea != "schermo:";) testa += linea + "\n";
  std::ofstream scrittura(caso.file);
  scrittura << testa << "schermo:\n";
  for (int riga = 1; riga <= console::RIGHE; ++riga) scrittura << '|' << schermata.RigaUtf8(riga) << "|\n";
  scrittura << "intensita:\n";
  for (int riga = 1; riga <= console::RIGHE; ++riga) scrittura << '|' << schermata.Intensita(riga) << "|\n";
}

class Schermate : public testing::TestWithParam<Caso> {};

TEST_P(Schermate, LoScriptDaLaSchermataAttesa) {
  const Caso& caso = GetParam();
  for (const std::string& nome : caso.tasti) ASSERT_FALSE(Byte(nome).empty()) << "unknown key name " << nome;
  const console::Schermata schermata = Esegui(caso);
  if (std::getenv("SCACCHI_AGGIORNA_SCHERMATE") != nullptr) {
    Scrivi(caso, schermata);
    GTEST_SKIP() << "written " << caso.file;
  }
  ASSERT_EQ(caso.schermo.size(), static_cast<std::size_t>(console::RIGHE)) << caso.file;
  ASSERT_EQ(caso.intensita.size(), static_cast<std::size_t>(console::RIGHE)) << caso.file;
  for (int riga = 1; riga <= console::RIGHE; ++riga) {
    EXPECT_EQ(schermata.RigaUtf8(riga), caso.schermo[riga - 1]) << caso.file << ", row " << riga;
    EXPECT_EQ(schermata.Intensita(riga), caso.intensita[riga - 1]) << caso.file << ", row " << riga;
  }
}

std::string NomeDelCaso(const testing::TestParamInfo<Caso>& info) {
  std::string nome = info.param.file.stem().string();
  std::replace_if(nome.begin(), nome.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return nome;
}

INSTANTIATE_TEST_SUITE_P(Web, Schermate, testing::ValuesIn(CasiDelProgramma()), NomeDelCaso);

}  // namespace
