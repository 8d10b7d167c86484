/*
 * Starts a program from command-line arguments inside a test and checks the screens its run
 * records. Prepara yields the start state; the other helpers read the console script's recorded
 * screens, so a run must precede the comparisons. Callers pass the run and comparison functions as
 * pointers.
 */
#include "tests/opzioni/partenze.h"

#include <sstream>

#include "console/script.h"

namespace prova_partenze {

using console::Schermata;
using console::script::Schermate;

opzioni::Avvio Prepara(const opzioni::Programma& programma, const std::vector<std::string>& argomenti) {
  const std::string nome(programma.nome);
  // These pointers borrow from `nome` and `argomenti`, which must stay unchanged until the call
  // returns.
  std::vector<const char*> argv = {nome.c_str()};
  for (const std::string& a : argomenti) argv.push_back(a.c_str());
  std::ostringstream uscita;
  std::ostringstream errori;
  const opzioni::Avvio avvio =
      opzioni::Prepara(programma, static_cast<int>(argv.size()), argv.data(), uscita, errori);
  // EXPECT rather than ASSERT, which cannot be used in a function returning a value.
  EXPECT_EQ(avvio.stato, opzioni::PROSEGUI) << errori.str();
  EXPECT_EQ(uscita.str(), "");
  EXPECT_EQ(errori.str(), "");
  return avvio;
}

void PrintTo(const Partenza& partenza, std::ostream* uscita) { *uscita << partenza.nome; }

void ConfrontaRigheAttese(const std::vector<Riga>& righe,
                          void (*confronta)(const Schermata& schermata, const Riga& riga)) {
  for (const Riga& r : righe) {
    // Of 5 screens, 0 back is index 4 and 4 back index 0; 5 stops here, before the unsigned
    // subtraction wraps.
    ASSERT_LT(static_cast<std::size_t>(r.indietro), Schermate().size());
    SCOPED_TRACE("screen " + std::to_string(r.indietro) + " back");
    confronta(Schermate()[Schermate().size() - 1 - static_cast<std::size_t>(r.indietro)], r);
  }
}

void PrintTo(const Mosse& mosse, std::ostream* uscita) { *uscita << mosse.nome; }

void MosseComeTasti(const Mosse& m, Avvia avvia, StessoSchermo stesso_schermo) {
  std::vector<std::string> fen;
  if (!m.fen.empty()) fen = {"--fen", m.fen};
  avvia(fen, m.tasti);
  ASSERT_FALSE(Schermate().empty());
  // Copied because the second run records its own screens.
  const Schermata con_i_tasti = Schermate().back();
  std::vector<std::string> argomenti = fen;
  argomenti.insert(argomenti.end(), {"--mosse", m.mosse});
  avvia(argomenti, "");
  // Without keys, the single screen must already show the moves played.
  ASSERT_EQ(Schermate().size(), 1u);
  stesso_schermo(con_i_tasti, Schermate()[0]);
}

void StesseSchermate(const std::vector<Schermata>& attese, StessoSchermo stesso_schermo) {
  ASSERT_EQ(Schermate().size(), attese.size());
  for (std::size_t i = 0; i < attese.size(); ++i) {
    SCOPED_TRACE("screen " + std::to_string(i));
    stesso_schermo(attese[i], Schermate()[i]);
  }
}

}  // namespace prova_partenze
