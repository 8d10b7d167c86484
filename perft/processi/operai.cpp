// The pool of counting processes.  Each is an Operaio that owns its process
// and our ends of its two pipes: however this process leaves the count, the
// pipes are closed and the processes killed if unfinished and reaped.
#include "perft/processi/operai.h"

#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <new>
#include <string>
#include <vector>

#include "descrittori/descrittori.h"
#include "errori/errori.h"
#include "perft/conteggio/errore.h"
#include "perft/processi/processo.h"

namespace perft {

namespace {

// Subtrees sent to a process ahead of its answers, while there are more
// subtrees left to hand out than processes.
constexpr int COMPITI_IN_ANTICIPO = 2;

// A subtree with fewer plies below it is not split: its parts would have too
// little to count to be worth a trip through the pipes.
constexpr int RIMANENTI_PER_DIVIDERE = 3;

// A subtree as a process receives it: its number, for the answer, and the
// moves that lead to it, since subtrees split after the fork are not in the
// process's copy of the list.
struct Richiesta {
  std::uint64_t compito;
  std::uint64_t mosse;
  std::uint16_t posti[PERCORSO_MASSIMO];
};
static_assert(sizeof(Richiesta) <= PIPE_BUF, "a subtree is written in one piece");

std::string Motivo(const char* cosa, int errore) { return std::string(cosa) + ": " + errori::Testo(errore); }

// How many processes wait with nothing to count, in a word shared with
// them: a process that takes from its pipe a subtree worth splitting while
// one waits sends it back to be split instead of counting it, so that no
// subtree is left waiting behind a busy process while another is idle.
using Contatore = std::atomic<int>;
static_assert(Contatore::is_always_lock_free, "a word shared between processes needs no lock");

class Inattivi {
 public:
  Inattivi() {
    void* m = mmap(nullptr, sizeof(Contatore), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED)
      throw Errore(Motivo("impossibile riservare la memoria comune ai processi di conteggio", errno));
    parola_ = new (m) Contatore(0);
  }
  ~Inattivi() { munmap(parola_, sizeof(Contatore)); }
  Inattivi(const Inattivi&) = delete;
  Inattivi& operator=(const Inattivi&) = delete;
  void Poni(int n) { parola_->store(n, std::memory_order_relaxed); }
  bool Qualcuno() const { return parola_->load(std::memory_order_relaxed) > 0; }

 private:
  Contatore* parola_ = nullptr;
};

struct Operaio {
  Processo processo;
  descrittori::Descrittore compiti;    // our end of the pipe of subtree numbers
  descrittori::Descrittore risultati;  // our end of the pipe of results
  int in_corso = 0;                    // subtrees sent and not yet answered
};

// A counting process: subtrees in, results out, until its input ends.
int Lavora(int compiti, int risultati, const Lavori& lavori, const Inattivi& inattivi) {
  Richiesta richiesta{};
  while (descrittori::LeggiTutto(compiti, &richiesta, sizeof richiesta)) {
    if (richiesta.mosse > PERCORSO_MASSIMO) return 1;
    const Compito compito{0, {richiesta.posti, richiesta.posti + richiesta.mosse}};
    // While another process waits with nothing to count, a subtree worth
    // splitting goes back uncounted, for the pool to split among them.
    const bool rimanda = inattivi.Qualcuno() && Rimanenti(lavori, compito) >= RIMANENTI_PER_DIVIDERE;
    const Risultato r = rimanda ? Risultato{richiesta.compito, 0, 0, {}, true}
                                : EseguiCompito(lavori, compito, richiesta.compito);
    if (descrittori::ScriviTutto(risultati, &r, sizeof r) != 0) return 1;
  }
  return 0;
}

// A process gone before its work was done, whichever way it shows (the end
// of its results, or a write of its next subtree that finds no reader), told
// with the way it ended.  Its end has been seen, so Ferma only reaps it.
[[noreturn]] void Fermato(Operaio& o) {
  throw Errore("un processo di conteggio " + Descrivi(o.processo.Ferma()) + " prima di finire il suo lavoro");
}

// The pool at work on one count: its processes, the subtrees handed out and
// those still to hand out, and the results added up as they come.
class Squadra {
 public:
  // Starts quanti processes, each with the list of lavori as it is now.
  Squadra(Lavori& lavori, int quanti, Somma& somma);

  // Hands out every subtree and adds up every result, with dopo() after each.
  void Conta(RigaDiAvanzamento& avanzamento, const std::function<void()>& dopo);

 private:
  void Avvia(int quanti);
  void Assegna(Operaio& o);
  void Spezza();
  std::vector<Compito> InPezzi(const Compito& compito);
  void Rimanda(std::uint64_t indice);
  void Raccogli(int attesa, const std::function<void()>& dopo);
  void Prendi(Operaio& o);
  void DaiAgliInattivi();
  void Congeda();

  Lavori& lavori_;
  Somma& somma_;
  std::size_t quanti_;
  // While subtrees are handed out, a write to a process that has died must
  // come back as EPIPE, not end this process by SIGPIPE: that would leave the
  // others counting with no one to stop them, and give no message.  perft
  // keeps SIGPIPE's default for its own output, so the signal is blocked for
  // the count alone (from before the first fork to after the last process is
  // reaped), and one raised meanwhile is taken back before the mask is.
  const SigpipeBloccato bloccato_;
  Inattivi inattivi_;
  std::vector<Operaio> operai_;
  std::uint64_t prossimo_ = 0;  // the next subtree of the list to hand out
  std::size_t in_corso_ = 0;    // subtrees handed out and not yet answered
  // What the next poll waits on: the results' pipe of each process with work.
  std::vector<pollfd> attese_;
  std::vector<Operaio*> di_chi_;
};

Squadra::Squadra(Lavori& lavori, int quanti, Somma& somma)
    : lavori_(lavori), somma_(somma), quanti_(static_cast<std::size_t>(quanti)) {
  Avvia(quanti);
}

void Squadra::Avvia(int quanti) {
  operai_.reserve(quanti_);
  for (int i = 0; i < quanti; ++i) {
    Tubo verso_operaio = ApriTubo();
    Tubo dall_operaio = ApriTubo();
    Processo processo("impossibile creare un processo di conteggio", [&] {
      // The pipes of the processes started before are not this one's: held
      // open here, they would keep the others from seeing their input end.
      for (Operaio& o : operai_) {
        o.compiti.Chiudi();
        o.risultati.Chiudi();
      }
      verso_operaio.scrittura.Chiudi();
      dall_operaio.lettura.Chiudi();
      return Lavora(verso_operaio.lettura.Numero(), dall_operaio.scrittura.Numero(), lavori_, inattivi_);
    });
    operai_.push_back({std::move(processo), std::move(verso_operaio.scrittura), std::move(dall_operaio.lettura)});
  }
}

void Squadra::Conta(RigaDiAvanzamento& avanzamento, const std::function<void()>& dopo) {
  // Each process has its next subtree waiting in its pipe while it counts
  // one, so it never waits for this process to be scheduled.
  for (int volta = 0; volta < COMPITI_IN_ANTICIPO; ++volta)
    for (Operaio& o : operai_) Assegna(o);
  while (in_corso_ > 0) {
    Raccogli(avanzamento.AttesaPoll(), dopo);
    DaiAgliInattivi();
    avanzamento.Aggiorna(somma_.radici_finite, somma_.per_radice.size(), somma_.mosse_fatte);
  }
  Congeda();
}

// The next subtree to o, unless near the end it should wait for an idle
// process.  With nothing to hand out the process waits, for a subtree sent
// back by another or for the end of the count.
void Squadra::Assegna(Operaio& o) {
  Spezza();
  const std::size_t da_dare = lavori_.compiti.size() - prossimo_;
  if (da_dare == 0) return;
  // Near the end a subtree waits here rather than in a busy process's pipe,
  // where it could no longer go to the process that falls idle first.
  if (da_dare < quanti_ && o.in_corso > 0) return;
  const Compito& compito = lavori_.compiti[prossimo_];
  Richiesta richiesta{prossimo_, compito.percorso.size(), {}};
  if (compito.percorso.size() > PERCORSO_MASSIMO) throw Errore("errore interno: sottoalbero troppo profondo");
  std::copy(compito.percorso.begin(), compito.percorso.end(), richiesta.posti);
  const int errore = descrittori::ScriviTutto(o.compiti.Numero(), &richiesta, sizeof richiesta);
  if (errore == EPIPE) Fermato(o);
  // A whole subtree is at most PIPE_BUF bytes, written at once to a pipe
  // that blocks: only a reader gone (above) or a fault of this program can
  // make it fail.
  if (errore != 0)
    throw Errore(Motivo("errore interno: impossibile passare il lavoro a un processo di conteggio", errore));
  ++prossimo_;
  ++in_corso_;
  ++o.in_corso;
}

// Towards the end, when fewer subtrees are left to hand out than there are
// processes, the next one is split into the subtrees a ply below it (the
// first takes its place, the others go to the end of the list), so that the
// last pieces of work are small and every process has one to the end.
void Squadra::Spezza() {
  while (prossimo_ < lavori_.compiti.size() && lavori_.compiti.size() - prossimo_ < quanti_ &&
         Rimanenti(lavori_, lavori_.compiti[prossimo_]) >= RIMANENTI_PER_DIVIDERE) {
    std::vector<Compito> figli = InPezzi(lavori_.compiti[prossimo_]);
    if (figli.empty()) break;  // no move below: counted as it is, 0
    lavori_.compiti[prossimo_] = std::move(figli[0]);
    for (std::size_t i = 1; i < figli.size(); ++i) lavori_.compiti.push_back(std::move(figli[i]));
  }
}

// The subtrees a ply below compito, which the count now waits for in its
// place, with the moves made to list them added.
std::vector<Compito> Squadra::InPezzi(const Compito& compito) {
  std::uint64_t fatte = 0;
  std::vector<Compito> figli = DividiCompito(lavori_, compito, fatte);
  if (lavori_.contamosse) somma_.mosse_fatte += fatte;
  if (!figli.empty()) somma_.mancanti[compito.radice] += figli.size() - 1;
  return figli;
}

// A subtree a process sent back uncounted, because another was idle: the
// subtrees a ply below it go to the end of the list in its place.
void Squadra::Rimanda(std::uint64_t indice) {
  std::vector<Compito> figli = InPezzi(lavori_.compiti[indice]);
  if (figli.empty()) Aggiungi(somma_, lavori_, Risultato{indice, 0, 0, {}});  // no move below: it counts 0
  for (Compito& figlio : figli) lavori_.compiti.push_back(std::move(figlio));
}

// Waits up to attesa milliseconds (-1: no bound) for results, and takes each
// one that has come.
void Squadra::Raccogli(int attesa, const std::function<void()>& dopo) {
  attese_.clear();
  di_chi_.clear();
  for (Operaio& o : operai_)
    if (o.in_corso > 0) {
      attese_.push_back({o.risultati.Numero(), POLLIN, 0});
      di_chi_.push_back(&o);
    }
  const int pronti = poll(attese_.data(), attese_.size(), attesa);
  if (pronti < 0 && errno != EINTR) throw Errore(Motivo("errore nell'attesa dei processi di conteggio", errno));
  for (std::size_t i = 0; pronti > 0 && i < attese_.size(); ++i) {
    if (attese_[i].revents == 0) continue;
    Prendi(*di_chi_[i]);
    dopo();
  }
}

// o's next result, added up or, sent back, split; then o's next subtree.
void Squadra::Prendi(Operaio& o) {
  Risultato r{};
  if (!descrittori::LeggiTutto(o.risultati.Numero(), &r, sizeof r)) Fermato(o);
  if (r.compito >= lavori_.compiti.size())
    throw Errore("errore interno: un processo di conteggio d\u00e0 il conteggio di un sottoalbero inesistente");
  --o.in_corso;
  --in_corso_;
  if (r.rimandato)
    Rimanda(r.compito);
  else
    Aggiungi(somma_, lavori_, r);
  Assegna(o);
}

// A subtree for every process with none, and the word that tells the
// processes how many are still left without.
void Squadra::DaiAgliInattivi() {
  int senza_lavoro = 0;
  for (Operaio& o : operai_) {
    if (o.in_corso == 0) Assegna(o);
    if (o.in_corso == 0) ++senza_lavoro;
  }
  inattivi_.Poni(senza_lavoro);
}

// Every result is in: each process, its input closed, ends on its own.
void Squadra::Congeda() {
  for (Operaio& o : operai_) {
    o.compiti.Chiudi();
    o.risultati.Chiudi();
  }
  for (Operaio& o : operai_) {
    const Fine fine = o.processo.Attendi();
    if (fine.segnale || fine.numero != 0)
      throw Errore("un processo di conteggio " + Descrivi(fine) + " alla fine del suo lavoro");
  }
}

}  // namespace

void InPiuProcessi(Lavori& lavori, int quanti, Somma& somma, RigaDiAvanzamento& avanzamento,
                   const std::function<void()>& dopo) {
  Squadra squadra(lavori, quanti, somma);
  squadra.Conta(avanzamento, dopo);
}

}  // namespace perft
