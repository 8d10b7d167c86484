// Reading an EPD file of perft counts line by line.
#include "perft/confronto/epd.h"

#include <stdexcept>

#include "fen/citato.h"
#include "fen/parole.h"
#include "gendebug/posizione_fen.h"
#include "perft/confronto/confronta_elenco.h"
#include "perft/conteggio/errore.h"
#include "perft/conteggio/legalita.h"
#include "perft/conteggio/numeri.h"

namespace perft {

namespace {

// Turns EPD text into positions with their known counts, stopping at the first bad line. LeggiEpd
// cuts and numbers the lines, LeggiRiga loads each FEN into the shared model and splits the fields
// after it, and LeggiCampo checks one depth and count. Trimming at each cut also removes the '\r'
// of a CRLF ending.
std::string_view Spogliato(std::string_view testo) {
  constexpr std::string_view BIANCHI = " \t\r\n";
  const std::size_t inizio = testo.find_first_not_of(BIANCHI);
  if (inizio == std::string_view::npos) return {};
  // In "  ab " the first character kept is at 2 and the last at 3, so the length is 3 - 2 + 1 = 2.
  return testo.substr(inizio, testo.find_last_not_of(BIANCHI) - inizio + 1);
}

[[noreturn]] void Sbagliata(std::size_t numero, const std::string& perche) {
  throw Errore("riga " + std::to_string(numero) + " del file EPD: " + perche);
}

// "D3 8902": the depth after D, then the count.
ConteggioNoto LeggiCampo(std::string_view campo, std::size_t numero) {
  const std::vector<std::string_view> parole = fen::Parole(campo);
  constexpr std::size_t CIFRE_DELLA_PROFONDITA = 2;
  std::uint64_t profondita = 0;
  // The order matters: parole[0] is indexed only after the sizes have been tested.
  const bool valido = parole.size() == 2 && parole[0].size() >= 2 && parole[0][0] == 'D' &&
                      Cifre(parole[0].substr(1), CIFRE_DELLA_PROFONDITA, profondita);
  std::uint64_t sequenze = 0;
  // parole[1] is sure to exist only when valido holds, so that is tested first.
  if (!valido || !LeggiConteggio(parole[1], sequenze))
    Sbagliata(numero, "il campo " + fen::Citato(campo) + " non è 'D<profondità> <conteggio>'");
  // Two digits still let D0 and D99 through; they are refused here, before the narrowing to int.
  if (profondita < 1 || profondita > static_cast<std::uint64_t>(PROFONDITA_MASSIMA))
    Sbagliata(numero, "la profondità di " + fen::Citato(campo) + " non va da 1 a " +
                          std::to_string(PROFONDITA_MASSIMA));
  return {static_cast<int>(profondita), sequenze};
}

RigaEpd LeggiRiga(std::string_view riga, std::size_t numero) {
  RigaEpd r{numero, {}, {}};
  // Without a ';' this is npos: the whole line is taken as the FEN, the loop below is skipped and
  // the line is refused for having no count.
  std::size_t punto = riga.find(';');
  r.fen = std::string(Spogliato(riga.substr(0, punto)));
  try {
    ControllaReFermo(gendebug::CaricaFen(r.fen));
  } catch (const std::runtime_error& e) {  // the FEN's reader's, or Errore
    Sbagliata(numero, e.what());
  }
  while (punto != std::string_view::npos) {
    const std::size_t inizio = punto + 1;
    punto = riga.find(';', inizio);
    const std::string_view campo = Spogliato(riga.substr(inizio, punto == std::string_view::npos ? punto : punto - inizio));
    // A ';' at the end of the line or two in a row leave an empty field, which is no error.
    if (campo.empty()) continue;
    const ConteggioNoto c = LeggiCampo(campo, numero);
    for (const ConteggioNoto& prima : r.conteggi)
      if (prima.profondita == c.profondita)
        Sbagliata(numero, "la profondità " + std::to_string(c.profondita) + " ha già un conteggio");
    r.conteggi.push_back(c);
  }
  if (r.conteggi.empty()) Sbagliata(numero, "nessun conteggio: attesi campi come ';D1 20'");
  return r;
}

}  // namespace

std::vector<RigaEpd> LeggiEpd(std::string_view testo) {
  std::vector<RigaEpd> righe;
  std::size_t numero = 0;
  while (!testo.empty()) {
    const std::size_t fine = testo.find('\n');
    const std::string_view riga = Spogliato(testo.substr(0, fine));
    // The last line may lack its '\n'. The text is then emptied explicitly, because npos + 1 wraps
    // to 0 and the same line would be read for ever.
    testo = fine == std::string_view::npos ? std::string_view() : testo.substr(fine + 1);
    // Counted before blank and '#' lines are skipped, so that the number is the one in the file.
    ++numero;
    if (riga.empty() || riga[0] == '#') continue;
    righe.push_back(LeggiRiga(riga, numero));
  }
  if (righe.empty()) throw Errore("il file EPD non ha nessuna posizione");
  return righe;
}

}  // namespace perft
