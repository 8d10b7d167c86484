// libFuzzer harness for the command line of the interactive programs: the
// input is the arguments after the program's name, each ended by a NUL byte
// (any other byte may stand in one).  The debugger and the stepper read it with
// their own opzioni::Prepara: what they write is what the README says, a
// position they put in place holds together and its generations restore it,
// the pieces of a FEN given alone stand where the FEN puts them, --help and
// --version end with 3 when standard output takes nothing, and without
// --mosse the two programs agree on the status (their FEN rules are the same).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fen/fen.h"
#include "opzioni/opzioni.h"
#include "stati/stati.h"
#include "tests/fuzz/controlli_gendebug.h"
#include "tests/fuzz/controlli_stepper.h"
#include "tests/fuzz/partenze.h"

namespace {

std::vector<std::string> Argomenti(const std::uint8_t* dati, std::size_t n) {
  std::vector<std::string> argomenti(1);
  for (std::size_t i = 0; i < n; ++i) {
    if (dati[i] == 0)
      argomenti.emplace_back();
    else
      argomenti.back() += static_cast<char>(dati[i]);
  }
  if (argomenti.back().empty()) argomenti.pop_back();
  return argomenti;
}

// The text of --fen and whether --mosse is there, as the reader walks the
// arguments: an option's text is the argument after it, whatever it holds.
struct Lettura {
  std::optional<std::string> fen;
  bool mosse = false;
};

Lettura Leggi(const std::vector<std::string>& argomenti) {
  Lettura lettura;
  for (std::size_t i = 0; i < argomenti.size(); ++i) {
    const bool fen = argomenti[i] == "--fen";
    if (!fen && argomenti[i] != "--mosse") continue;
    if (fen && i + 1 < argomenti.size() && !lettura.fen) lettura.fen = argomenti[i + 1];
    if (!fen) lettura.mosse = true;
    ++i;
  }
  return lettura;
}

// A FEN given alone: its pieces on its squares, its side to move first.
void Confronta(const char* programma, const opzioni::Avvio& avvio, const std::string& differenze,
               const fen::Descrizione& descrizione) {
  const std::int16_t lato = descrizione.tratto == fen::Colore::nero ? 16 : 0;
  if (avvio.lato != lato) prova_fuzz::Guasto(std::string(programma) + ": the FEN's side does not move first", "", "");
  if (!differenze.empty()) prova_fuzz::Guasto(std::string(programma) + ": not the FEN's board: " + differenze, "", "");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
  const std::vector<std::string> argomenti = Argomenti(dati, n);
  const Lettura lettura = Leggi(argomenti);
  const bool sola_fen = lettura.fen && !lettura.mosse;

  const opzioni::Avvio gendebug = gendebug::controllo::Prepara(argomenti);
  if (gendebug.stato == opzioni::PROSEGUI && sola_fen) {
    const fen::Descrizione descrizione = fen::Leggi(*lettura.fen);
    Confronta("gendebug", gendebug, gendebug::controllo::DiversaDa(descrizione), descrizione);
  }
  if (gendebug.stato == stati::OK && gendebug::controllo::Prepara(argomenti, true).stato != stati::FLUSSO_INTERROTTO)
    prova_fuzz::Guasto("gendebug: --help or --version lost on a full standard output", "", "");
  const opzioni::Avvio stepper = stepper::controllo::Prepara(argomenti);
  if (stepper.stato == opzioni::PROSEGUI && sola_fen) {
    const fen::Descrizione descrizione = fen::Leggi(*lettura.fen);
    Confronta("stepper", stepper, stepper::controllo::DiversaDa(descrizione), descrizione);
  }
  if (stepper.stato == stati::OK && stepper::controllo::Prepara(argomenti, true).stato != stati::FLUSSO_INTERROTTO)
    prova_fuzz::Guasto("stepper: --help or --version lost on a full standard output", "", "");
  if (!lettura.mosse && gendebug.stato != stepper.stato)
    prova_fuzz::Guasto("gendebug ends with " + std::to_string(gendebug.stato) + ", the stepper with " +
                           std::to_string(stepper.stato),
                       "", "");
  return 0;
}
