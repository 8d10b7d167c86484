// Reading the command line: options and their texts, a message for every way
// it can be wrong, and the position it asks for.
#include "opzioni/opzioni.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "fen/citato.h"
#include "fen/parole.h"
#include "stati/stati.h"
#include "versione/versione.h"

namespace opzioni {

namespace {

struct Richiesta {
  bool aiuto = false;
  bool versione = false;
  std::optional<std::string_view> fen;    // the text after --fen
  std::optional<std::string_view> mosse;  // the text after --mosse
};

[[noreturn]] void Rifiuta(const std::string& messaggio) { throw std::runtime_error(messaggio); }

// What the argument before a stray one was: a stray argument right after the
// text of --fen or --mosse is most likely the rest of it, split by the shell.
enum class Prima { altro, fen, mosse };

[[noreturn]] void Inatteso(std::string_view programma, std::string_view argomento, Prima prima,
                           std::string_view testo_fen) {
  std::string messaggio = "argomento inatteso " + fen::Citato(argomento);
  if (prima == Prima::fen && testo_fen.find(' ') == std::string_view::npos)
    messaggio += ": la FEN va tra virgolette, come --fen \"4k3/8/8/8/8/8/8/4K3 w - - 0 1\"";
  else if (prima == Prima::mosse)
    messaggio += ": le mosse vanno tra virgolette, in un solo argomento, come --mosse \"e2e4 e7e5\"";
  else if (argomento.find('/') != std::string_view::npos)
    messaggio += ": la posizione si dà con --fen, tra virgolette";
  else
    messaggio += " (" + std::string(programma) + " --help per l'uso)";
  Rifiuta(messaggio);
}

Richiesta Leggi(std::string_view programma, int argc, const char* const* argv) {
  Richiesta r;
  Prima prima = Prima::altro;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--fen" || a == "--mosse") {
      const bool posizione = a == "--fen";
      std::optional<std::string_view>& testo = posizione ? r.fen : r.mosse;
      if (testo) Rifiuta("opzione " + std::string(a) + " data due volte");
      if (i + 1 == argc) Rifiuta(posizione ? "manca la FEN dopo --fen" : "mancano le mosse dopo --mosse");
      testo = argv[++i];
      prima = posizione ? Prima::fen : Prima::mosse;
      continue;
    }
    if (a == "--help") {
      r.aiuto = true;
    } else if (a == "--version") {
      r.versione = true;
    } else if (a.size() >= 2 && a[0] == '-') {
      Rifiuta("opzione sconosciuta " + fen::Citato(a) + " (" + std::string(programma) + " --help per l'uso)");
    } else {
      Inatteso(programma, a, prima, r.fen.value_or(""));
    }
    prima = Prima::altro;
  }
  return r;
}

}  // namespace

Avvio Prepara(const Programma& programma, int argc, const char* const* argv, std::ostream& uscita,
              std::ostream& errori) {
  try {
    const Richiesta r = Leggi(programma.nome, argc, argv);
    if (r.aiuto || r.versione) {
      if (r.aiuto)
        programma.aiuto(uscita);
      else
        uscita << programma.nome << ' ' << versione::TESTO << '\n';
      // A text that never arrived is not a success: a full disk or a closed
      // pipe shows only when the stream is flushed.
      if (uscita.flush()) return {stati::OK, 0};
      errori << programma.nome << ": impossibile scrivere sullo standard output\n";
      return {stati::FLUSSO_INTERROTTO, 0};
    }
    std::int16_t lato = r.fen ? programma.carica(*r.fen) : programma.riponi();
    for (const std::string_view mossa : fen::Parole(r.mosse.value_or(""))) lato = programma.gioca(mossa, lato);
    return {PROSEGUI, lato};
  } catch (const std::runtime_error& e) {
    errori << programma.nome << ": " << e.what() << '\n';
    return {stati::ARGOMENTI_ERRATI, 0};
  }
}

}  // namespace opzioni
