// The perft command line: options, position, moves, the count and its output.
#include "perft/programma.h"

#include <signal.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <iomanip>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>

#include "errori/errori.h"
#include "fen/citato.h"
#include "fen/fen.h"
#include "fen/parole.h"
#include "gendebug/posizione_fen.h"
#include "gendebug/scmain_dati.h"
#include "perft/confronto/confronta.h"
#include "perft/confronto/motore/protocolli.h"
#include "perft/confronto/suite.h"
#include "perft/confronto/tempi.h"
#include "perft/conteggio/conta.h"
#include "perft/conteggio/errore.h"
#include "perft/conteggio/legalita.h"
#include "perft/conteggio/numeri.h"
#include "perft/conteggio/tabella.h"
#include "perft/processi/memoria.h"
#include "perft/processi/parallelo.h"
#include "perft/processi/tabella_condivisa.h"
#include "perft/uci/uci.h"
#include "versione/versione.h"

namespace perft {

namespace {

constexpr std::size_t MAX_POSIZIONALI = 3;  // DEPTH, FEN, MOVES

// Processes: each holds two pipes, and the descriptors of this one must stay
// within the usual limit of 1024.
constexpr int PROCESSI_MASSIMI = 256;
constexpr std::int64_t SECONDI_MASSIMI = 86400;
constexpr std::uint64_t CASUALI_MASSIME = 1'000'000'000;
// A seed is a number a user can type again: 32 bits.
constexpr std::uint64_t SEME_MASSIMO = 0xFFFFFFFF;

// The help, with the numbers that constants hold written from them.
std::string Aiuto() {
  return std::string(
    "uso: perft [--pseudo] [--stats] [-j N] [--hash MB] PROFONDITÀ [FEN [MOSSE]]\n"
    "     perft (--confronta COMANDO | --confronta-uci PROGRAMMA) [--attesa S]\n"
    "           [--pagina URL] [-j N] [--hash MB] PROFONDITÀ [FEN [MOSSE]]\n"
    "     perft (--confronta COMANDO | --confronta-uci PROGRAMMA) --casuali N\n"
    "           [--seme S] [--attesa S] [--pagina URL] [-j N] [--hash MB] PROFONDITÀ\n"
    "     perft [-j N] [--hash MB] --uci\n"
    "     perft [--confronta COMANDO | --confronta-uci PROGRAMMA] [OPZIONI]\n"
    "           --epd FILE [PROFONDITÀ]\n"
    "     perft (--confronta COMANDO | --confronta-uci PROGRAMMA) [OPZIONI]\n"
    "           --suite PROFONDITÀ\n"
    "     perft --help | --version\n"
    "\n"
    "Conta le sequenze di mosse lunghe PROFONDITÀ (da 0 a ") +
         std::to_string(PROFONDITA_MASSIMA) +
         ") a partire dalla\n"
    "posizione FEN (sei campi, o i primi quattro, in un solo argomento tra\n"
    "virgolette; per difetto quella iniziale), dopo aver giocato le MOSSE date\n"
    "in notazione a coordinate (e2e4, e1g1 per un arrocco, a7a8q per una\n"
    "promozione). Campi e mosse sono separati da spazi, tabulazioni o a capo.\n"
    "Per ogni mossa, nell'ordine del generatore, scrive la mossa e il suo\n"
    "conteggio, appena contate lei e quelle prima; poi una riga vuota e il\n"
    "totale (a profondità 0 soltanto 1).\n"
    "\n"
    "La FEN non può avere: un diritto d'arrocco senza il re e la torre sulle\n"
    "loro case iniziali; una casa en passant che l'ultima mossa, un passo doppio\n"
    "del lato che non ha il tratto, non può aver lasciato; pedoni sulla prima o\n"
    "sull'ottava traversa; più di 16 pezzi o un numero di re diverso da uno per\n"
    "lato; e, per un conteggio legale, il re del lato che non ha il tratto\n"
    "sotto scacco.\n"
    "\n"
    "  --pseudo   conta tutte le mosse del generatore, senza test di legalità\n"
    "  --stats    aggiunge su standard error nodi, secondi e nodi al secondo, le\n"
    "             mosse fatte dal generatore, i processi, i conteggi presi dalla\n"
    "             tabella e le sue voci date a un'altra posizione, le mosse fatte\n"
    "             al secondo da ogni processo e, per le due parti della tabella\n"
    "             (le posizioni a due mosse o più dalla fine e quelle all'ultima),\n"
    "             la dimensione e quante ricerche vi hanno trovato un conteggio\n"
    "  -j, --jobs N\n"
    "             conta in N processi (per difetto uno per processore disponibile);\n"
    "             -j 1 conta in questo processo\n"
    "  --hash MB  la tabella dei conteggi già fatti, MB megabyte in tutto,\n"
    "             comune a tutti i processi; 0 la toglie; non più della memoria\n"
    "             che il processo può avere, con un avviso oltre quella\n"
    "             disponibile ora. Per difetto cresce con la profondità: " +
         std::to_string(MEGABYTE_DI_RIFERIMENTO) +
         " MB\n"
         "             a " +
         std::to_string(PROFONDITA_DI_RIFERIMENTO) +
         ", otto volte tanto a ogni livello in più e un ottavo a ogni\n"
    "             livello in meno (almeno 1 MB), mai oltre metà della memoria\n"
    "             disponibile al momento; sotto un limite dello spazio di\n"
    "             indirizzi (ulimit -v) ne lascia " +
         std::to_string(SPAZIO_RISERVATO >> 20) +
         " MB al resto del processo e,\n"
    "             se non resta 1 MB, conta senza tabella\n"
    "  --confronta COMANDO\n"
    "             confronta i conteggi con quelli di un altro motore: COMANDO,\n"
    "             diviso agli spazi, è eseguito senza shell con PROFONDITÀ, FEN e\n"
    "             MOSSE come ultimi tre argomenti, e scrive una riga 'MOSSA\n"
    "             CONTEGGIO' per mossa, una riga vuota e il totale; dove i\n"
    "             conteggi differiscono scende, un livello alla volta, fino alla\n"
    "             prima posizione in cui le due liste di mosse differiscono, e dice\n"
    "             perché ogni mossa che c'è in una sola lista è giusta o sbagliata\n"
    "  --confronta-uci PROGRAMMA\n"
    "             lo stesso con un motore UCI, avviato una volta sola e interrogato\n"
    "             con 'go perft N'\n"
    "  --casuali N\n"
    "             confronta, invece della posizione data, N posizioni casuali:\n"
    "             ognuna è la fine di una partita di mosse legali a caso dalla\n"
    "             posizione iniziale, data all'altro motore come la posizione\n"
    "             iniziale e le mosse della partita; alla prima che differisce\n"
    "             ne scrive il numero e la partita, e da lì scende come per una\n"
    "             posizione data\n"
    "  --seme S   il seme delle posizioni casuali, da 0 a " +
         std::to_string(SEME_MASSIMO) +
         " (per\n"
    "             difetto uno nuovo); scritto nella prima riga, ridà le stesse\n"
    "             posizioni\n"
    "  --epd FILE controlla i conteggi di un file di posizioni, una per riga\n"
    "             come 'FEN ;D1 20 ;D2 400' (righe vuote e con # saltate), fino\n"
    "             a PROFONDITÀ se data: una riga per ogni conteggio che non è il\n"
    "             nostro; con un altro motore confronta poi ogni posizione, dalla\n"
    "             profondità più bassa, e scende dalla prima differenza\n"
    "  --suite    lo stesso sulle posizioni di perft, scelte perché ogni regola\n"
    "             si veda entro profondità 3, 4 per il diritto d'arrocco dopo la\n"
    "             torre presa sul suo angolo, fino a PROFONDITÀ\n"
    "  --attesa S limita a S secondi ogni risposta dell'altro motore\n"
    "  --pagina URL\n"
    "             l'indirizzo della pagina, messo davanti a quello della posizione\n"
    "  --uci      risponde come un motore UCI, su standard input e output: uci,\n"
    "             isready, setoption name Hash|Threads value N, position\n"
    "             startpos|fen FEN [moves MOSSE], go perft N (le righe 'MOSSA:\n"
    "             CONTEGGIO', una riga vuota e 'Nodes searched: N'), quit\n"
    "  --help     mostra questo aiuto\n"
    "  --version  mostra la versione\n"
    "\n"
    "Su un terminale, standard error mostra l'avanzamento di un conteggio lungo.\n"
    "Nei confronti e con --uci, un conteggio piccolo (meno di circa un milione\n"
    "di sequenze) si fa in questo processo, senza tabella.\n"
    "\n"
    "Stato d'uscita: 0 a conteggio fatto, 1 se lo standard output non si può\n"
    "scrivere (per esempio un disco pieno), 2 per un errore negli argomenti.\n"
    "Con --confronta e --confronta-uci: 0 se i conteggi sono uguali, 1 se\n"
    "differiscono, 2 per un errore negli argomenti o dell'altro motore; l'ultima\n"
    "riga dà il tempo di ciascun motore. Con --epd e --suite: 0 se ogni conteggio\n"
    "del file è il nostro e i motori concordano, 1 altrimenti, 2 per un errore\n"
    "(anche una riga del file illeggibile).\n"
    "Con --uci: 0 a quit o alla fine dello standard input, 1 se lo standard\n"
    "output non si può scrivere.\n";
}

struct Richiesta {
  bool aiuto = false;
  bool versione = false;
  bool statistiche = false;
  Regole regole = Regole::legali;
  int processi = 0;  // 0: one per processor
  std::optional<std::size_t> megabyte;  // none: MegabytePerDifetto of the depth
  std::vector<std::string_view> posizionali;
  // The comparison: the other engine, if any.
  std::optional<std::string_view> confronta;
  bool uci = false;
  std::optional<std::chrono::milliseconds> attesa;
  std::string_view pagina;
  // Random positions instead of the given one: how many, and the seed.
  std::optional<std::uint64_t> casuali;
  std::optional<std::uint64_t> seme;
  bool dialogo_uci = false;  // --uci: perft as a UCI engine
  // A list of positions in place of FEN and MOVES.
  std::optional<std::string_view> epd;
  bool suite = false;
};

// A bound of at most a day in seconds, with up to three decimals: "2", "0.5".
std::chrono::milliseconds LeggiSecondi(std::string_view testo) {
  constexpr std::size_t CIFRE_INTERE = 5;
  // The thousandths that a unit of the fraction is worth, by its digits.
  constexpr std::uint64_t MILLESIMI_PER_UNITA[] = {0, 100, 10, 1};
  constexpr std::size_t CIFRE_DECIMALI = std::size(MILLESIMI_PER_UNITA) - 1;
  const std::size_t punto = testo.find('.');
  const std::string_view decimali = punto == std::string_view::npos ? "" : testo.substr(punto + 1);
  std::uint64_t interi = 0;
  std::uint64_t frazione = 0;
  const bool valido = Cifre(testo.substr(0, punto), CIFRE_INTERE, interi) &&
                      (punto == std::string_view::npos || Cifre(decimali, CIFRE_DECIMALI, frazione));
  // 0, refused below, for a text that is not a number.
  const std::uint64_t millesimi = valido ? interi * 1000 + frazione * MILLESIMI_PER_UNITA[decimali.size()] : 0;
  if (millesimi == 0 || millesimi > static_cast<std::uint64_t>(SECONDI_MASSIMI) * 1000)
    throw Errore("attesa " + fen::Citato(testo) + " non valida: attesi i secondi, da 0.001 a " +
                 std::to_string(SECONDI_MASSIMI));
  return std::chrono::milliseconds(millesimi);
}

// The value of an option given as "-j N", "-jN", "--jobs N" or "--jobs=N":
// the rest of this argument after nome, or the next one.
bool ValoreDiOpzione(const std::vector<std::string_view>& argomenti, std::size_t& i, std::string_view nome,
                     std::string_view& valore) {
  const std::string_view a = argomenti[i];
  if (a.substr(0, nome.size()) != nome) return false;
  std::string_view resto = a.substr(nome.size());
  if (nome.size() > 2 && !resto.empty()) {
    if (resto[0] != '=') return false;
    resto.remove_prefix(1);
  }
  if (!resto.empty() || a.back() == '=') {
    valore = resto;
    return true;
  }
  if (i + 1 == argomenti.size()) throw Errore("manca il valore di " + std::string(nome) + " (perft --help per l'uso)");
  valore = argomenti[++i];
  return true;
}

// "-x..." is an option, unless it looks like a (negative) number.
bool Opzione(std::string_view a) { return a.size() >= 2 && a[0] == '-' && !(a[1] >= '0' && a[1] <= '9'); }

Richiesta LeggiArgomenti(const std::vector<std::string_view>& argomenti) {
  Richiesta r;
  for (std::size_t i = 0; i < argomenti.size(); ++i) {
    const std::string_view a = argomenti[i];
    std::string_view valore;
    if (!Opzione(a)) {
      r.posizionali.push_back(a);
    } else if (a == "--help") {
      r.aiuto = true;
    } else if (a == "--version") {
      r.versione = true;
    } else if (a == "--pseudo") {
      r.regole = Regole::pseudolegali;
    } else if (a == "--stats") {
      r.statistiche = true;
    } else if (ValoreDiOpzione(argomenti, i, "-j", valore) || ValoreDiOpzione(argomenti, i, "--jobs", valore)) {
      r.processi = static_cast<int>(LeggiNumero(valore, "numero di processi", 1, PROCESSI_MASSIMI));
    } else if (ValoreDiOpzione(argomenti, i, "--hash", valore)) {
      r.megabyte = LeggiNumero(valore, "numero di megabyte", 0, MEGABYTE_MASSIMI);
    } else if (ValoreDiOpzione(argomenti, i, "--confronta-uci", valore) ||
               ValoreDiOpzione(argomenti, i, "--confronta", valore)) {
      if (r.confronta) throw Errore("un solo altro motore per confronto (perft --help per l'uso)");
      r.confronta = valore;
      r.uci = a.rfind("--confronta-uci", 0) == 0;
    } else if (ValoreDiOpzione(argomenti, i, "--casuali", valore)) {
      r.casuali = LeggiNumero(valore, "numero di posizioni casuali", 1, CASUALI_MASSIME);
    } else if (ValoreDiOpzione(argomenti, i, "--seme", valore)) {
      r.seme = LeggiNumero(valore, "seme", 0, SEME_MASSIMO);
    } else if (a == "--uci") {
      r.dialogo_uci = true;
    } else if (ValoreDiOpzione(argomenti, i, "--epd", valore)) {
      r.epd = valore;
    } else if (a == "--suite") {
      r.suite = true;
    } else if (ValoreDiOpzione(argomenti, i, "--attesa", valore)) {
      r.attesa = LeggiSecondi(valore);
    } else if (ValoreDiOpzione(argomenti, i, "--pagina", valore)) {
      r.pagina = valore;
    } else {
      throw Errore("opzione sconosciuta " + fen::Citato(a) + " (perft --help per l'uso)");
    }
  }
  return r;
}

// "12 trovate su 40 ricerche (30.0 %)".
std::string Riuscita(const Uso& uso) {
  std::ostringstream testo;
  testo << uso.trovate << " trovate su " << uso.cercate << " ricerche (" << std::fixed << std::setprecision(1)
        << (uso.cercate > 0 ? 100.0 * static_cast<double>(uso.trovate) / static_cast<double>(uso.cercate) : 0.0)
        << " %)";
  return testo.str();
}

// The end of the --stats line: the moves made per second in each process and,
// with a table, each of its two parts with its size and how often a lookup
// found a count.
void ScriviAttivita(std::ostream& errori, const Resoconto& resoconto, std::size_t megabyte, double secondi) {
  const double per_processo = secondi > 0 ? static_cast<double>(resoconto.mosse_fatte) / secondi /
                                                static_cast<double>(std::max(resoconto.processi, 1))
                                          : 0;
  errori << ", mosse fatte al secondo per processo " << std::fixed << std::setprecision(0) << per_processo;
  if (megabyte > 0) {
    constexpr double BYTE_PER_MEGABYTE = 1 << 20;
    const Dimensioni d = DimensioniTabelle(megabyte);
    errori << std::defaultfloat << std::setprecision(6) << ", tabella profonda " << static_cast<double>(d.profonda) / BYTE_PER_MEGABYTE
           << " MB: " << Riuscita(resoconto.uso.profonda) << ", tabella dell'ultimo ply "
           << static_cast<double>(d.ultimo_ply) / BYTE_PER_MEGABYTE << " MB: " << Riuscita(resoconto.uso.ultimo_ply);
  }
  errori << '\n';
}

// The other engine the command line names, started.
std::unique_ptr<AltroMotore> AltroChiesto(const Richiesta& r) {
  return r.uci ? MotoreUci(*r.confronta, r.attesa) : MotoreScript(*r.confronta, r.attesa);
}

// Our count in a comparison from profondita down: a small one in this
// process, a larger one with the processes and the table.
NostraDivisione NostraChiesta(const Richiesta& r, int profondita) {
  if (profondita == 0) throw Errore("un confronto va da profondità 1 in su: a profondità 0 non c'è nessuna mossa");
  Impostazioni impostazioni;
  impostazioni.processi = r.processi > 0 ? r.processi : ProcessoriDisponibili();
  impostazioni.megabyte = r.megabyte ? *r.megabyte : MegabytePerDifetto(profondita);
  return [impostazioni](int d, std::int16_t lato) { return DividiDoveConviene(d, lato, impostazioni); };
}

// A comparison with the other engine that r names, each engine timed: the
// last line gives the two times.
template <typename Cammino>
int Cronometrato(const Richiesta& r, const NostraDivisione& nostra, std::ostream& uscita, Cammino cammino) {
  const std::unique_ptr<AltroMotore> altro = AltroChiesto(r);
  Tempi tempi;
  AltroCronometrato cronometrato(*altro, tempi);
  const int stato = cammino(Confronto{cronometrato, Cronometrata(nostra, tempi), std::string(r.pagina)});
  uscita << RigaTempi(tempi) << '\n';
  return stato;
}

// The comparison with another engine, on the position perft has checked.
int ConfrontoDi(const Richiesta& r, int profondita, std::ostream& uscita) {
  const NostraDivisione nostra = NostraChiesta(r, profondita);
  const std::string_view fen = r.posizionali.size() >= 2 ? r.posizionali[1] : std::string_view();
  const std::string_view mosse = r.posizionali.size() >= 3 ? r.posizionali[2] : std::string_view();
  return Cronometrato(r, nostra, uscita,
                      [&](const Confronto& c) { return Confronta(c, profondita, fen, mosse, uscita); });
}

std::string LeggiFile(std::string_view nome) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(std::string(nome).c_str(), "rb"), std::fclose);
  std::string testo;
  char blocco[4096];
  std::size_t letti = 0;
  while (file && (letti = std::fread(blocco, 1, sizeof blocco, file.get())) > 0) testo.append(blocco, letti);
  if (!file || std::ferror(file.get()) != 0)
    throw Errore("impossibile leggere il file EPD " + fen::Citato(nome) + ": " + errori::Testo(errno));
  return testo;
}

// The positions of an EPD file or of the suite: our counts against theirs,
// then, with another engine, each position against it.
int SuiteDi(const Richiesta& r, std::ostream& uscita) {
  if (r.suite && !r.confronta) throw Errore("--suite va con --confronta o --confronta-uci");
  if (r.posizionali.size() > 1)
    throw Errore("con --epd e --suite non si danno FEN e MOSSE: le posizioni sono quelle del file o della suite");
  if (r.suite && r.posizionali.empty()) throw Errore("manca la profondità: --suite confronta fino a PROFONDITÀ");
  const int massima = r.posizionali.empty() ? 0 : LeggiProfondita(r.posizionali[0]);
  if (!r.posizionali.empty() && massima == 0)
    throw Errore("un confronto va da profondità 1 in su: a profondità 0 non c'è nessuna mossa");
  const Posizioni posizioni = r.suite ? DellaSuite() : DalFile(LeggiFile(*r.epd));
  // The table's default size is the deepest count's.
  int piu_profonda = 1;
  for (const RigaEpd& riga : posizioni.righe)
    for (const ConteggioNoto& c : riga.conteggi)
      if (massima == 0 || c.profondita <= massima) piu_profonda = std::max(piu_profonda, c.profondita);
  const NostraDivisione nostra = NostraChiesta(r, piu_profonda);
  const int stato =
      ControllaConteggi(posizioni, massima, nostra, uscita) == 0 ? stati::OK : stati::CONTEGGIO_DEL_FILE_DIVERSO;
  if (!r.confronta) return stato;
  const int esito = Cronometrato(
      r, nostra, uscita, [&](const Confronto& c) { return ConfrontaPosizioni(c, posizioni, massima, uscita); });
  return esito == stati::OK ? stato : esito;
}

// The comparison on random positions, from the seed given or a new one.
int CasualiDi(const Richiesta& r, std::ostream& uscita) {
  if (r.posizionali.empty()) throw Errore("manca la profondità (perft --help per l'uso)");
  if (r.posizionali.size() > 1)
    throw Errore("con --casuali le posizioni sono casuali: si dà soltanto la PROFONDITÀ, senza FEN e MOSSE");
  const int profondita = LeggiProfondita(r.posizionali[0]);
  const NostraDivisione nostra = NostraChiesta(r, profondita);
  const Casuali casuali{*r.casuali, r.seme ? *r.seme : std::random_device{}() & SEME_MASSIMO};
  return Cronometrato(r, nostra, uscita,
                      [&](const Confronto& c) { return ConfrontaCasuali(c, casuali, profondita, uscita); });
}

// Standard output failed, with the errno of the failure.
struct UscitaNonScritta {
  int errore;
};

// The count for perft --uci: a small one in this process, a larger one with
// the processes and the table the command line or setoption gave.
void ContaPerDialogo(int profondita, std::int16_t lato, const Scelta& scelta, const RamoPronto& pronto,
                     const Avviso& avviso) {
  if (ContoPiccolo(profondita, lato)) {
    Dividi(profondita, lato, Regole::legali, pronto);
    return;
  }
  Impostazioni impostazioni;
  impostazioni.processi = scelta.processi.value_or(ProcessoriDisponibili());
  impostazioni.megabyte = scelta.megabyte.value_or(MegabytePerDifetto(profondita));
  impostazioni.pronto = pronto;
  if (impostazioni.megabyte > 0) {
    const std::string testo = ControllaMemoria(impostazioni.megabyte, LeggiMemoria());
    if (!testo.empty()) avviso(testo);
  }
  DividiInParallelo(profondita, lato, Regole::legali, impostazioni);
}

// perft --uci over ingresso (none: an input already at its end).
int DialogoDi(const Richiesta& r, std::istream* ingresso, std::ostream& uscita) {
  if (!r.posizionali.empty())
    throw Errore("--uci non prende PROFONDITÀ, FEN o MOSSE: le posizioni arrivano su standard input, con position");
  DatiUci dati;
  dati.nome = "perft " + std::string(versione::TESTO);
  if (r.processi > 0) dati.scelta.processi = r.processi;
  dati.scelta.megabyte = r.megabyte;
  dati.processi_per_difetto = ProcessoriDisponibili();
  // Hash's default for UCI must be one number: the table's at the depth its
  // default is reckoned from, though until it is set each count takes its
  // own depth's.
  dati.megabyte_per_difetto = MegabytePerDifetto(PROFONDITA_DI_RIFERIMENTO);
  dati.processi_massimi = PROCESSI_MASSIMI;
  if (ingresso == nullptr) return stati::OK;
  const int errore = DialogoUci(*ingresso, uscita, dati, ContaPerDialogo);
  if (!uscita) throw UscitaNonScritta{errore};
  return stati::OK;
}

int Conteggio(const Richiesta& r, std::ostream& uscita, std::ostream& errori, std::ostream* avanzamento,
              std::chrono::milliseconds attesa, int terminale) {
  if (r.casuali) return CasualiDi(r, uscita);
  if (r.epd || r.suite) return SuiteDi(r, uscita);
  if (r.posizionali.empty()) throw Errore("manca la profondità (perft --help per l'uso)");
  // A FEN left unquoted reaches us split by the shell: its placement alone,
  // then the other fields as further arguments.
  if (r.posizionali.size() > 2 && r.posizionali[1].find('/') != std::string_view::npos &&
      fen::Parole(r.posizionali[1]).size() == 1)
    throw Errore("la FEN " + fen::Citato(r.posizionali[1]) +
                 " è divisa in più argomenti: va tra virgolette, come perft 3 \"4k3/8/8/8/8/8/8/4K3 w - - 0 1\"");
  if (r.posizionali.size() > MAX_POSIZIONALI)
    throw Errore("troppi argomenti: attesi PROFONDITÀ [FEN [MOSSE]] (le mosse vanno in un solo argomento)");
  const int profondita = LeggiProfondita(r.posizionali[0]);
  std::int16_t lato = gendebug::CaricaFen(r.posizionali.size() >= 2 ? r.posizionali[1] : fen::INIZIALE);
  if (r.regole == Regole::legali) ControllaReFermo(lato);
  if (r.posizionali.size() == MAX_POSIZIONALI) lato = GiocaMosse(r.posizionali[2], lato, r.regole);
  if (r.confronta) return ConfrontoDi(r, profondita, uscita);

  // Depth 0 counts the one empty sequence, with no move to split by.  One
  // process without the table and nothing to report but the count: the plain
  // walk, as fast as the generator goes.
  const int processi = r.processi > 0 ? r.processi : ProcessoriDisponibili();
  const std::size_t megabyte = r.megabyte ? *r.megabyte : MegabytePerDifetto(profondita);
  const bool semplice = processi == 1 && megabyte == 0 && !r.statistiche && avanzamento == nullptr;
  if (profondita > 0 && megabyte > 0) ControllaMemoria(megabyte, errori);
  const auto inizio = std::chrono::steady_clock::now();
  // Each line goes out as soon as it is known, so that a reader can follow
  // the split; one that cannot be written ends the count.
  std::uint64_t totale = profondita > 0 ? 0 : 1;
  const RamoPronto scrivi = [&](const Ramo& ramo) {
    uscita << ramo.mossa << ' ' << ramo.conteggio << '\n' << std::flush;
    if (!uscita) throw UscitaNonScritta{errno};
    totale += ramo.conteggio;
  };
  Resoconto resoconto;
  if (profondita == 0) {
    resoconto.processi = 1;
  } else if (semplice) {
    resoconto.rami = Dividi(profondita, lato, r.regole, scrivi);
  } else {
    Impostazioni impostazioni;
    impostazioni.processi = processi;
    impostazioni.megabyte = megabyte;
    impostazioni.contamosse = r.statistiche || avanzamento != nullptr;
    impostazioni.avanzamento = avanzamento;
    impostazioni.attesa = attesa;
    impostazioni.terminale = terminale;
    impostazioni.pronto = scrivi;
    resoconto = DividiInParallelo(profondita, lato, r.regole, impostazioni);
  }
  const std::chrono::duration<double> durata = std::chrono::steady_clock::now() - inizio;
  uscita << '\n' << totale << '\n';
  if (r.statistiche) {
    const double secondi = durata.count();
    const double al_secondo = secondi > 0 ? static_cast<double>(totale) / secondi : 0;
    errori << "nodi " << totale << ", secondi " << std::fixed << std::setprecision(3) << secondi
           << ", nodi al secondo " << std::setprecision(0) << al_secondo << ", mosse fatte "
           << resoconto.mosse_fatte << ", processi " << resoconto.processi << ", tabella " << megabyte
           << " MB, conteggi presi dalla tabella " << resoconto.uso.profonda.trovate + resoconto.uso.ultimo_ply.trovate
           << ", voci sostituite " << resoconto.uso.profonda.sostituite + resoconto.uso.ultimo_ply.sostituite;
    ScriviAttivita(errori, resoconto, megabyte, secondi);
    // Statistics asked for and lost are a failed run, as lost counts are; the
    // line that says so is tried once (with standard error closed, the status
    // alone tells it).
    if (!errori.flush()) {
      const int errore = errno;
      errori.clear();
      errori << "perft: impossibile scrivere le statistiche su standard error: " << errori::Testo(errore) << '\n';
      return stati::CONTEGGIO_NON_SCRITTO;
    }
  }
  return stati::OK;
}

// Each of --uci, --casuali, --epd and --suite says where the positions come
// from, and only one of them can be obeyed: two are refused, naming the first
// two given in this order, since running one would leave the other unread.
void UnSoloModo(const Richiesta& r) {
  const struct {
    bool chiesto;
    const char* opzione;
  } modi[] = {{r.dialogo_uci, "--uci"}, {r.casuali.has_value(), "--casuali"}, {r.epd.has_value(), "--epd"},
              {r.suite, "--suite"}};
  const char* primo = nullptr;
  for (const auto& m : modi) {
    if (!m.chiesto) continue;
    if (primo != nullptr) throw Errore(std::string(primo) + " e " + m.opzione + " non vanno insieme");
    primo = m.opzione;
  }
}

}  // namespace

int Esegui(const std::vector<std::string_view>& argomenti, std::ostream& uscita, std::ostream& errori,
           bool avanzamento, std::chrono::milliseconds attesa, int terminale, std::istream* ingresso) {
  try {
    const Richiesta r = LeggiArgomenti(argomenti);
    int stato = stati::OK;
    if (r.aiuto) {
      uscita << Aiuto();
    } else if (r.versione) {
      uscita << "perft " << versione::TESTO << '\n';
    } else {
      UnSoloModo(r);
      if ((r.confronta || r.epd || r.suite) && (r.regole == Regole::pseudolegali || r.statistiche))
        throw Errore("--pseudo e --stats non vanno con un confronto, che conta le mosse legali");
      if (!r.confronta && (r.attesa || !r.pagina.empty()))
        throw Errore("--attesa e --pagina vanno con --confronta o --confronta-uci");
      if (r.casuali && !r.confronta) throw Errore("--casuali va con --confronta o --confronta-uci");
      if (r.seme && !r.casuali) throw Errore("--seme va con --casuali");
      if (r.dialogo_uci && (r.confronta || r.regole == Regole::pseudolegali || r.statistiche))
        throw Errore("--uci non va con un confronto, --pseudo o --stats: risponde a go perft con le mosse legali");
      stato = r.dialogo_uci ? DialogoDi(r, ingresso, uscita)
                            : Conteggio(r, uscita, errori, avanzamento ? &errori : nullptr, attesa, terminale);
    }
    // A result that never reached its file must not look like one that did.
    if (!uscita.flush()) throw UscitaNonScritta{errno};
    return stato;
  } catch (const UscitaNonScritta& e) {
    // A reader gone ends perft as it ends any tool (a write to a counting
    // process's pipe blocks SIGPIPE while the count runs).
    if (e.errore == EPIPE) raise(SIGPIPE);
    errori << "perft: impossibile scrivere sullo standard output";
    if (e.errore != 0) errori << ": " << errori::Testo(e.errore);
    errori << '\n';
    return stati::CONTEGGIO_NON_SCRITTO;
  } catch (const std::runtime_error& e) {  // Errore, or the FEN's or a move's from fen/
    errori << "perft: " << e.what() << '\n';
    return stati::ARGOMENTI_ERRATI;
  }
}

}  // namespace perft
