// perft in the web page: the functions the page's Web Worker calls, in one
// process with a table of its own.  Every answer is a JSON text that stays
// valid until the next call.
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "fen/fen.h"
#include "fen/mosse.h"
#include "fen/parole.h"
#include "gendebug/posizione_fen.h"
#include "perft/confronto/confronta_elenco.h"
#include "perft/confronto/confronta_posizione.h"
#include "perft/conteggio/cammino_tabella.h"
#include "perft/conteggio/conta.h"
#include "perft/conteggio/legalita.h"
#include "perft/conteggio/tabella.h"
#include "perft/confronto/ragioni.h"
#include "perft/confronto/storia.h"

namespace perft {

namespace {

// Each worker's table (the page runs one worker a core): with the
// worker's stack and data, within perft_pagina.cmake's INITIAL_MEMORY.
constexpr std::size_t MEGABYTE_PAGINA = 16;

std::string risposta;

bool tabella_pronta = false;

// The table's memory, zeroed and on a cache line, taken at the first count
// and kept for the page's life.
void PreparaTabella() {
  if (tabella_pronta) return;
  constexpr std::size_t PAROLE = MEGABYTE_PAGINA * BYTE_PER_MEGABYTE / sizeof(std::uint64_t);
  constexpr std::size_t RIGA_DI_CACHE = 64;
  UsaTabella(new (std::align_val_t{RIGA_DI_CACHE}) std::uint64_t[PAROLE](), MEGABYTE_PAGINA);
  tabella_pronta = true;
}

std::string Json(std::string_view testo) {
  std::string j = "\"";
  for (const char c : testo) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      j += '\\';
      j += c;
    } else if (byte < 0x20) {
      constexpr char cifre[] = "0123456789abcdef";
      j += "\\u00";
      j += cifre[byte >> 4];
      j += cifre[byte & 0x0F];
    } else {
      j += c;
    }
  }
  return j + '"';
}

const char* RispostaErrore(const std::string& messaggio) {
  risposta = "{\"errore\":" + Json(messaggio) + "}";
  return risposta.c_str();
}

std::vector<std::string> Mosse(std::string_view testo) {
  std::vector<std::string> mosse;
  for (const std::string_view m : fen::Parole(testo)) mosse.emplace_back(m);
  return mosse;
}

// Whether the line has a move line's shape, a word (a colon after it or
// not) and a count: the reader then takes it, or refuses it naming what is
// wrong with its move.
bool DiMossa(std::string_view riga) {
  const std::vector<std::string_view> parole = fen::Parole(riga);
  std::uint64_t conteggio = 0;
  return parole.size() == 2 && LeggiConteggio(parole[1], conteggio);
}

// The position of fen after mosse in the model, checked as perft checks it.
Raggiunta Posizione(std::string_view fen, std::string_view mosse) {
  const std::string testo(fen.empty() ? fen::INIZIALE : fen);
  ControllaReFermo(Raggiungi(testo, {}).lato);
  return Raggiungi(testo, Mosse(mosse));
}

}  // namespace

}  // namespace perft

extern "C" {

// The legal moves of the position, in the generator's order, and its FEN:
// {"fen": "...", "mosse": ["e2e4", ...]} or {"errore": "..."}.
const char* perft_radici(const char* fen, const char* mosse) {
  using namespace perft;
  try {
    const Raggiunta r = Posizione(fen, mosse);
    std::string elenco;
    for (const Ramo& ramo : Dividi(1, r.lato, Regole::legali)) elenco += (elenco.empty() ? "" : ",") + Json(ramo.mossa);
    risposta = "{\"fen\":" + Json(gendebug::ScriviFen(r.lato, r.semimosse, r.mossa)) + ",\"mosse\":[" + elenco + "]}";
    return risposta.c_str();
  } catch (const std::exception& e) {
    return RispostaErrore(e.what());
  }
}

// The count of the position at profondita, with the page's table:
// {"conteggio": "N"} (a string: N may pass 2^53) or {"errore": "..."}.
const char* perft_conta(const char* fen, const char* mosse, int profondita) {
  using namespace perft;
  try {
    const Raggiunta r = Posizione(fen, mosse);
    PreparaTabella();
    const std::uint64_t n =
        profondita <= 0 ? 1 : ContaConTabella(profondita, r.lato, Regole::legali, false, true).sequenze;
    risposta = "{\"conteggio\":\"" + std::to_string(n) + "\"}";
    return risposta.c_str();
  } catch (const std::exception& e) {
    return RispostaErrore(e.what());
  }
}

// Another engine's divide pasted into the page (its lines as
// perft::Forma::incollata reads them, and any line before the first move,
// passed over and counted in "saltate") against our moves, space-separated:
// {"voci": [["e2e4", "20"], ...], "saltate": 2, "re_prende_torre": false,
// "solo_qui": [["e1g1", "arrocco corto"], ...], "solo_altro": [...]} or
// {"errore": "..."} for a line that is none of those.
const char* perft_incollato(const char* fen, const char* mosse, const char* testo, const char* nostre) {
  using namespace perft;
  try {
    const Raggiunta r = Posizione(fen, mosse);
    // The breadcrumb's moves, for the reasons that name the move that took a
    // castling's right away or the double step an en passant comes late for.
    const Storia storia = Ricostruisci(std::string_view(fen).empty() ? fen::INIZIALE : fen, Mosse(mosse));
    LettoreDivisione lettore("incollato", r.lato, Forma::incollata);
    std::string_view resto(testo);
    bool letta_una_mossa = false;
    int saltate = 0;
    while (!resto.empty()) {
      const std::size_t fine = resto.find('\n');
      std::string_view riga = resto.substr(0, fine);
      resto = fine == std::string_view::npos ? std::string_view() : resto.substr(fine + 1);
      if (!riga.empty() && riga.back() == '\r') riga.remove_suffix(1);
      // What an engine writes before its divide (Stockfish's banner, its
      // info lines) is passed over, and told: every line but an empty one
      // up to the first with a move line's shape.
      if (!letta_una_mossa) {
        if (fen::Parole(riga).empty()) continue;
        if (!DiMossa(riga)) {
          ++saltate;
          continue;
        }
        letta_una_mossa = true;
      }
      lettore.Leggi(riga);
    }
    const Divisione& loro = lettore.Fine();
    const std::vector<std::string> nostri = Mosse(nostre);
    const auto in = [](const std::string& m, const auto& elenco, auto nome) {
      for (const auto& x : elenco)
        if (nome(x) == m) return true;
      return false;
    };
    std::string voci;
    std::string solo_altro;
    for (const Ramo& ramo : loro.rami) {
      voci += (voci.empty() ? "[" : ",[") + Json(ramo.mossa) + ",\"" + std::to_string(ramo.conteggio) + "\"]";
      if (!in(ramo.mossa, nostri, [](const std::string& s) { return s; }))
        solo_altro += (solo_altro.empty() ? "[" : ",[") + Json(ramo.mossa) + "," +
                      Json(PercheNo(fen::LeggiMossa(ramo.mossa), r.lato, storia)) + "]";
    }
    std::string solo_qui;
    for (const std::string& m : nostri)
      if (!in(m, loro.rami, [](const Ramo& x) { return x.mossa; }))
        solo_qui += (solo_qui.empty() ? "[" : ",[") + Json(m) + "," + Json(Genere(fen::LeggiMossa(m), r.lato)) + "]";
    risposta = "{\"voci\":[" + voci + "],\"saltate\":" + std::to_string(saltate) +
               ",\"re_prende_torre\":" + (loro.re_prende_torre ? "true" : "false") +
               ",\"solo_qui\":[" + solo_qui + "],\"solo_altro\":[" + solo_altro + "]}";
    return risposta.c_str();
  } catch (const std::exception& e) {
    return RispostaErrore(e.what());
  }
}

}  // extern "C"
