// Subtrees handed out to forked processes, the walk over the table of
// counts, and the progress line.
#include "perft/parallelo.h"

#include <limits.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iomanip>
#include <sstream>
#include <string>

#include "gendebug/cursore.h"
#include "gendebug/scmain_dati.h"
#include "gendebug/scmove.h"
#include "perft/errore.h"
#include "perft/lato.h"
#include "perft/legalita.h"
#include "perft/tabella.h"
#include "perft/zobrist.h"

namespace perft {

namespace {

using gendebug::CopiaCursore;
using Orologio = std::chrono::steady_clock;

// Positions with this many plies still to count, or more, are looked up in
// the table and stored in it; a smaller count costs less than the lookup's
// trip to memory.
constexpr int PROFONDITA_MINIMA_TABELLA = 2;

// Subtrees per counting process, at least: with many small pieces of work
// handed out one at a time, the processes finish at about the same moment
// however unequal the subtrees are (e2e4 alone is about a tenth of perft 7).
constexpr std::size_t COMPITI_PER_PROCESSO = 16;

// Subtrees sent to a process ahead of its answers.
constexpr int COMPITI_IN_ANTICIPO = 2;

constexpr std::chrono::milliseconds INTERVALLO_AVANZAMENTO{200};

// ---------------------------------------------------------------------------
// The walk over the table
// ---------------------------------------------------------------------------

// Cammina's walk, with each position that has PROFONDITA_MINIMA_TABELLA plies
// or more to go looked up first and its count stored after.  A count found
// makes no move; every count stored was made by the generator's moves.
template <bool legali, bool contamosse>
Lavoro CamminaConTabella(int profondita, std::int16_t lato) {
  constexpr Regole regole = legali ? Regole::legali : Regole::pseudolegali;
  const std::int16_t enpassant = EnPassantInArrivo();
  const std::uint64_t chiave = ChiaveZobrist(lato, enpassant, regole);
  std::uint64_t trovato = 0;
  if (Cerca(chiave, profondita, trovato)) return {trovato, 0};
  Lavoro lavoro{0, 0};
  if (profondita == PROFONDITA_MINIMA_TABELLA) {
    lavoro = ContaLavoro(profondita, lato, regole, contamosse);
  } else {
    Nodo nodo;
    if constexpr (legali) PreparaNodo(nodo, lato, enpassant);
    gendebug::pezzobase = lato;
    for (std::int16_t r = gendebug::PrimaMossa(Primopezzo(lato)); r != 0; r = gendebug::ProssimaMossa()) {
      if constexpr (contamosse) ++lavoro.mosse_fatte;
      if (legali && !Legale(nodo)) continue;
      const CopiaCursore cursore = gendebug::SalvaCursore();
      const Lavoro sotto = CamminaConTabella<legali, contamosse>(profondita - 1, Avversario(lato));
      gendebug::RipristinaCursore(cursore);
      lavoro.sequenze += sotto.sequenze;
      lavoro.mosse_fatte += sotto.mosse_fatte;
    }
  }
  Registra(chiave, profondita, lavoro.sequenze);
  return lavoro;
}

// The count below the position in the model, with the table when there is one.
Lavoro ContaConTabella(int profondita, std::int16_t lato, Regole regole, bool contamosse, bool tabella) {
  if (!tabella || profondita < PROFONDITA_MINIMA_TABELLA) return ContaLavoro(profondita, lato, regole, contamosse);
  const CopiaCursore cursore = gendebug::SalvaCursore();
  Lavoro lavoro{0, 0};
  if (regole == Regole::legali)
    lavoro = contamosse ? CamminaConTabella<true, true>(profondita, lato)
                        : CamminaConTabella<true, false>(profondita, lato);
  else
    lavoro = contamosse ? CamminaConTabella<false, true>(profondita, lato)
                        : CamminaConTabella<false, false>(profondita, lato);
  gendebug::RipristinaCursore(cursore);
  return lavoro;
}

// ---------------------------------------------------------------------------
// Subtrees
// ---------------------------------------------------------------------------

// A subtree: the moves that lead to it from the root, each named by its place
// among the moves the count takes there (legal ones only for a legal count),
// in the generator's order.
struct Compito {
  std::size_t radice;                   // the first move's place: the line of the split it adds to
  std::vector<std::uint16_t> percorso;  // one place per ply, the first move's included
};

// Runs the generation of lato and calls visita(place) with each move the count
// takes made on the board and the generation paused; returns the moves the
// generator made, illegal ones included.
template <typename Visita>
std::uint64_t PerOgniMossa(std::int16_t lato, Regole regole, Visita&& visita) {
  Nodo nodo{};
  const bool legali = regole == Regole::legali;
  if (legali) PreparaNodo(nodo, lato, EnPassantInArrivo());
  gendebug::pezzobase = lato;
  std::uint64_t fatte = 0;
  std::uint16_t posto = 0;
  for (std::int16_t r = gendebug::PrimaMossa(Primopezzo(lato)); r != 0; r = gendebug::ProssimaMossa()) {
    ++fatte;
    if (legali && !Legale(nodo)) continue;
    const CopiaCursore cursore = gendebug::SalvaCursore();
    visita(posto++);
    gendebug::RipristinaCursore(cursore);
  }
  return fatte;
}

void Elenca(int ply, int fino, std::int16_t lato, Regole regole, std::vector<std::uint16_t>& percorso,
            std::vector<Compito>& compiti, std::uint64_t& fatte) {
  if (ply == fino) {
    compiti.push_back({percorso[0], percorso});
    return;
  }
  fatte += PerOgniMossa(lato, regole, [&](std::uint16_t posto) {
    percorso.push_back(posto);
    Elenca(ply + 1, fino, Avversario(lato), regole, percorso, compiti, fatte);
    percorso.pop_back();
  });
}

// Every subtree fino plies below the root, in the generator's order, and the
// moves the generator made to reach them.
std::vector<Compito> ElencaCompiti(int fino, std::int16_t lato, Regole regole, std::uint64_t& fatte) {
  std::vector<Compito> compiti;
  std::vector<std::uint16_t> percorso;
  fatte = 0;
  const CopiaCursore cursore = gendebug::SalvaCursore();
  Elenca(0, fino, lato, regole, percorso, compiti, fatte);
  gendebug::RipristinaCursore(cursore);
  return compiti;
}

// Plays the moves of percorso from the root; returns the cursor as it was
// before each ply's generation, for Disfa.
std::vector<CopiaCursore> Gioca(const std::vector<std::uint16_t>& percorso, std::int16_t& lato, Regole regole) {
  std::vector<CopiaCursore> prima;
  for (const std::uint16_t cercato : percorso) {
    prima.push_back(gendebug::SalvaCursore());
    Nodo nodo{};
    const bool legali = regole == Regole::legali;
    if (legali) PreparaNodo(nodo, lato, EnPassantInArrivo());
    gendebug::pezzobase = lato;
    std::uint16_t posto = 0;
    std::int16_t r = gendebug::PrimaMossa(Primopezzo(lato));
    for (; r != 0; r = gendebug::ProssimaMossa()) {
      if (legali && !Legale(nodo)) continue;
      if (posto++ == cercato) break;
    }
    if (r == 0) throw Errore("errore interno: il percorso di un sottoalbero non si ritrova");
    lato = Avversario(lato);
  }
  return prima;
}

// Takes back what Gioca played: each generation run to its end, then the
// cursor of the ply above as it was.
void Disfa(const std::vector<CopiaCursore>& prima) {
  for (std::size_t i = prima.size(); i-- > 0;) {
    while (gendebug::ProssimaMossa() != 0) {
    }
    gendebug::RipristinaCursore(prima[i]);
  }
}

// What one subtree gave; sent through a pipe in one write.
struct Risultato {
  std::uint64_t compito;
  std::uint64_t sequenze;
  std::uint64_t mosse_fatte;
  std::uint64_t trovate;
  std::uint64_t sostituite;
};
static_assert(sizeof(Risultato) <= PIPE_BUF, "a result is written in one piece");

struct Lavori {
  std::vector<Compito> compiti;
  int rimanenti;  // plies below each subtree's position
  std::int16_t lato;
  Regole regole;
  bool contamosse;
  bool tabella;
};

Risultato EseguiCompito(const Lavori& lavori, std::size_t indice) {
  const UsoTabella prima = LeggiUsoTabella();
  std::int16_t lato = lavori.lato;
  const std::vector<CopiaCursore> cursori = Gioca(lavori.compiti[indice].percorso, lato, lavori.regole);
  const Lavoro lavoro = ContaConTabella(lavori.rimanenti, lato, lavori.regole, lavori.contamosse, lavori.tabella);
  Disfa(cursori);
  const UsoTabella dopo = LeggiUsoTabella();
  return {indice, lavoro.sequenze, lavoro.mosse_fatte, dopo.trovate - prima.trovate,
          dopo.sostituite - prima.sostituite};
}

// ---------------------------------------------------------------------------
// The progress line
// ---------------------------------------------------------------------------

struct Avanzamento {
  std::ostream* uscita;
  Orologio::time_point inizio;
  Orologio::time_point prossimo;  // when the line is next written
  bool scritto;
};

Avanzamento IniziaAvanzamento(const Impostazioni& impostazioni) {
  const Orologio::time_point adesso = Orologio::now();
  return {impostazioni.avanzamento, adesso, adesso + impostazioni.attesa, false};
}

// The line, written over itself: root moves done, moves made, moves per second.
void Aggiorna(Avanzamento& a, std::size_t finite, std::size_t radici, std::uint64_t fatte) {
  if (a.uscita == nullptr) return;
  const Orologio::time_point adesso = Orologio::now();
  if (adesso < a.prossimo) return;
  a.prossimo = adesso + INTERVALLO_AVANZAMENTO;
  const std::chrono::duration<double> trascorsi = adesso - a.inizio;
  const double al_secondo = trascorsi.count() > 0 ? static_cast<double>(fatte) / trascorsi.count() : 0;
  std::ostringstream riga;
  riga << "\rperft: radice " << finite << '/' << radici << ", mosse fatte " << fatte << ", mosse al secondo "
       << std::fixed << std::setprecision(0) << al_secondo << "\033[K";
  *a.uscita << riga.str() << std::flush;
  a.scritto = true;
}

void Cancella(const Avanzamento& a) {
  if (a.scritto) *a.uscita << "\r\033[K" << std::flush;
}

// Time until the line is due, for poll; -1 (no limit) without a line.
int AttesaPoll(const Avanzamento& a) {
  if (a.uscita == nullptr) return -1;
  const auto resto = std::chrono::duration_cast<std::chrono::milliseconds>(a.prossimo - Orologio::now());
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(resto.count(), 0) + 1);
}

// ---------------------------------------------------------------------------
// The processes
// ---------------------------------------------------------------------------

struct Operaio {
  pid_t pid;
  int compiti;     // our end of the pipe of subtree numbers
  int risultati;   // our end of the pipe of results
  int in_corso;    // subtrees sent and not yet answered
};

bool ScriviTutto(int fd, const void* dati, std::size_t n) {
  const char* p = static_cast<const char*>(dati);
  while (n > 0) {
    const ssize_t scritti = write(fd, p, n);
    if (scritti < 0 && errno == EINTR) continue;
    if (scritti <= 0) return false;
    p += scritti;
    n -= static_cast<std::size_t>(scritti);
  }
  return true;
}

// False at the end of the stream (or an error) before n bytes.
bool LeggiTutto(int fd, void* dati, std::size_t n) {
  char* p = static_cast<char*>(dati);
  while (n > 0) {
    const ssize_t letti = read(fd, p, n);
    if (letti < 0 && errno == EINTR) continue;
    if (letti <= 0) return false;
    p += letti;
    n -= static_cast<std::size_t>(letti);
  }
  return true;
}

// A counting process: subtree numbers in, results out, until its input ends.
[[noreturn]] void Lavora(int compiti, int risultati, const Lavori& lavori) {
  int stato = 0;
  try {
    std::uint64_t indice = 0;
    while (LeggiTutto(compiti, &indice, sizeof indice)) {
      const Risultato r = EseguiCompito(lavori, static_cast<std::size_t>(indice));
      if (!ScriviTutto(risultati, &r, sizeof r)) {
        stato = 1;
        break;
      }
    }
  } catch (...) {
    stato = 1;
  }
  // Nothing of this process's copy of the program may run on: no buffers
  // flushed, no handlers.
  _exit(stato);
}

// Closes our ends of the pipes (a process whose input ends stops), ends the
// processes at once when uccidi, and waits for every one.
void Ferma(std::vector<Operaio>& operai, bool uccidi) {
  for (Operaio& o : operai) {
    if (o.compiti >= 0) close(o.compiti);
    if (o.risultati >= 0) close(o.risultati);
    o.compiti = o.risultati = -1;
    if (uccidi) kill(o.pid, SIGKILL);
  }
  for (const Operaio& o : operai) {
    int stato = 0;
    while (waitpid(o.pid, &stato, 0) < 0 && errno == EINTR) {
    }
  }
  operai.clear();
}

std::string Motivo(const char* cosa) { return std::string(cosa) + ": " + std::strerror(errno); }

// A process gone before its work was done, whichever way it shows: the end of
// its results, or a write of its next subtree that finds no reader.
constexpr char PROCESSO_FERMATO[] = "un processo di conteggio si è fermato prima di finire il suo lavoro";

// While subtrees are handed out, a write to a process that has died must come
// back as EPIPE, not end this process by SIGPIPE: that would leave the others
// counting with no one to stop them, and give no message.  perft keeps
// SIGPIPE's default for its own output, so the signal is blocked for the
// count alone, and one raised meanwhile is taken back before the mask is.
class SigpipeBloccato {
 public:
  SigpipeBloccato() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigprocmask(SIG_BLOCK, &pipe_, &prima_);
  }
  ~SigpipeBloccato() {
    const timespec subito{0, 0};
    while (sigtimedwait(&pipe_, nullptr, &subito) > 0) {
    }
    sigprocmask(SIG_SETMASK, &prima_, nullptr);
  }
  SigpipeBloccato(const SigpipeBloccato&) = delete;
  SigpipeBloccato& operator=(const SigpipeBloccato&) = delete;

 private:
  sigset_t pipe_{};
  sigset_t prima_{};
};

void AvviaOperai(std::vector<Operaio>& operai, int quanti, const Lavori& lavori) {
  for (int i = 0; i < quanti; ++i) {
    int verso_operaio[2];
    int dall_operaio[2];
    if (pipe(verso_operaio) != 0) throw Errore(Motivo("impossibile creare una pipe"));
    if (pipe(dall_operaio) != 0) {
      const std::string motivo = Motivo("impossibile creare una pipe");
      close(verso_operaio[0]);
      close(verso_operaio[1]);
      throw Errore(motivo);
    }
    const pid_t pid = fork();
    if (pid < 0) {
      const std::string motivo = Motivo("impossibile creare un processo di conteggio");
      for (const int fd : {verso_operaio[0], verso_operaio[1], dall_operaio[0], dall_operaio[1]}) close(fd);
      throw Errore(motivo);
    }
    if (pid == 0) {
      // The pipes of the processes started before are not this one's: held
      // open here, they would keep the others from seeing their input end.
      for (const Operaio& o : operai) {
        close(o.compiti);
        close(o.risultati);
      }
      close(verso_operaio[1]);
      close(dall_operaio[0]);
      Lavora(verso_operaio[0], dall_operaio[1], lavori);
    }
    close(verso_operaio[0]);
    close(dall_operaio[1]);
    operai.push_back({pid, verso_operaio[1], dall_operaio[0], 0});
  }
}

// What the results add up to, root move by root move.
struct Somma {
  std::vector<std::uint64_t> per_radice;
  std::vector<std::size_t> mancanti;  // subtrees of each root move not yet counted
  std::size_t radici_finite;
  std::uint64_t mosse_fatte;
  std::uint64_t trovate;
  std::uint64_t sostituite;
};

void Aggiungi(Somma& s, const Lavori& lavori, const Risultato& r) {
  const std::size_t radice = lavori.compiti[static_cast<std::size_t>(r.compito)].radice;
  s.per_radice[radice] += r.sequenze;
  if (--s.mancanti[radice] == 0) ++s.radici_finite;
  s.mosse_fatte += r.mosse_fatte;
  s.trovate += r.trovate;
  s.sostituite += r.sostituite;
}

void InQuestoProcesso(const Lavori& lavori, Somma& somma, Avanzamento& avanzamento) {
  for (std::size_t i = 0; i < lavori.compiti.size(); ++i) {
    Aggiungi(somma, lavori, EseguiCompito(lavori, i));
    Aggiorna(avanzamento, somma.radici_finite, somma.per_radice.size(), somma.mosse_fatte);
  }
}

void InPiuProcessi(const Lavori& lavori, int quanti, Somma& somma, Avanzamento& avanzamento) {
  const SigpipeBloccato bloccato;
  std::vector<Operaio> operai;
  try {
    AvviaOperai(operai, quanti, lavori);
    std::uint64_t prossimo = 0;
    std::size_t in_corso = 0;
    const auto Assegna = [&](Operaio& o) {
      if (prossimo < lavori.compiti.size()) {
        if (!ScriviTutto(o.compiti, &prossimo, sizeof prossimo))
          throw Errore(errno == EPIPE ? std::string(PROCESSO_FERMATO)
                                      : Motivo("impossibile passare il lavoro a un processo di conteggio"));
        ++prossimo;
        ++in_corso;
        ++o.in_corso;
      } else if (o.compiti >= 0) {
        close(o.compiti);  // no more work: the process ends after what it has
        o.compiti = -1;
      }
    };
    // Each process has its next subtree waiting in its pipe while it counts
    // one, so it never waits for this process to be scheduled.
    for (int volta = 0; volta < COMPITI_IN_ANTICIPO; ++volta)
      for (Operaio& o : operai) Assegna(o);
    std::vector<pollfd> attese;
    std::vector<Operaio*> di_chi;
    while (in_corso > 0) {
      attese.clear();
      di_chi.clear();
      for (Operaio& o : operai)
        if (o.in_corso > 0) {
          attese.push_back({o.risultati, POLLIN, 0});
          di_chi.push_back(&o);
        }
      const int pronti = poll(attese.data(), attese.size(), AttesaPoll(avanzamento));
      if (pronti < 0 && errno != EINTR) throw Errore(Motivo("errore nell'attesa dei processi di conteggio"));
      for (std::size_t i = 0; pronti > 0 && i < attese.size(); ++i) {
        if (attese[i].revents == 0) continue;
        Operaio& o = *di_chi[i];
        Risultato r{};
        if (!LeggiTutto(o.risultati, &r, sizeof r) || r.compito >= lavori.compiti.size())
          throw Errore(PROCESSO_FERMATO);
        --o.in_corso;
        --in_corso;
        Aggiungi(somma, lavori, r);
        Assegna(o);
      }
      Aggiorna(avanzamento, somma.radici_finite, somma.per_radice.size(), somma.mosse_fatte);
    }
  } catch (...) {
    Ferma(operai, true);
    throw;
  }
  Ferma(operai, false);
}

}  // namespace

int ProcessoriDisponibili() {
  cpu_set_t insieme;
  CPU_ZERO(&insieme);
  if (sched_getaffinity(0, sizeof insieme, &insieme) == 0) return std::max(1, CPU_COUNT(&insieme));
  return static_cast<int>(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
}

Resoconto DividiInParallelo(int profondita, std::int16_t lato, Regole regole, const Impostazioni& impostazioni) {
  Avanzamento avanzamento = IniziaAvanzamento(impostazioni);
  Resoconto resoconto;
  // The lines of the split, their moves named as Dividi names them.
  resoconto.rami = Dividi(1, lato, regole);
  for (Ramo& r : resoconto.rami) r.conteggio = 0;

  // The shallowest split that gives every process enough subtrees, each
  // with at least one ply to count below it.
  const std::size_t voluti = COMPITI_PER_PROCESSO * static_cast<std::size_t>(std::max(impostazioni.processi, 1));
  Lavori lavori{{}, 0, lato, regole, impostazioni.contamosse, impostazioni.megabyte > 0};
  std::uint64_t fatte_sopra = 0;
  int fino = 1;
  lavori.compiti = ElencaCompiti(fino, lato, regole, fatte_sopra);
  while (lavori.compiti.size() < voluti && fino + 1 < profondita) {
    ++fino;
    lavori.compiti = ElencaCompiti(fino, lato, regole, fatte_sopra);
  }
  lavori.rimanenti = profondita - fino;

  Somma somma{std::vector<std::uint64_t>(resoconto.rami.size(), 0), std::vector<std::size_t>(resoconto.rami.size(), 0),
              0, impostazioni.contamosse ? fatte_sopra : 0, 0, 0};
  for (const Compito& c : lavori.compiti) ++somma.mancanti[c.radice];
  for (const std::size_t m : somma.mancanti)
    if (m == 0) ++somma.radici_finite;

  const int quanti = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(impostazioni.processi),
                                                            lavori.compiti.size()));
  if (lavori.tabella) CreaTabella(impostazioni.megabyte);
  try {
    if (quanti <= 1)
      InQuestoProcesso(lavori, somma, avanzamento);
    else
      InPiuProcessi(lavori, quanti, somma, avanzamento);
  } catch (...) {
    Cancella(avanzamento);
    ChiudiTabella();
    throw;
  }
  Cancella(avanzamento);
  ChiudiTabella();

  for (std::size_t i = 0; i < resoconto.rami.size(); ++i) resoconto.rami[i].conteggio = somma.per_radice[i];
  resoconto.mosse_fatte = somma.mosse_fatte;
  resoconto.trovate = somma.trovate;
  resoconto.sostituite = somma.sostituite;
  resoconto.processi = std::max(quanti, 1);
  return resoconto;
}

}  // namespace perft
