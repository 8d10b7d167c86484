// The deep table: entries of two 64-bit words, four to a 64-byte group: a key
// picks one group, so a lookup reads one cache line.  The first word of an
// entry holds the key XOR the second, the second the count and the remaining
// depth; a reader takes the entry only when the two words give back the key it
// looks for, so an entry whose words come from two different writes (two
// processes storing into it at once, with relaxed atomics and no lock) is
// never taken.
//
// The last ply's table: one 64-bit word an entry, written in one store, so
// never half of one write and half of another.  A key picks one entry, which
// a new count always takes.
#include "perft/conteggio/tabella.h"

#include <atomic>

namespace perft {

namespace {

constexpr std::size_t VOCI_PER_GRUPPO = 4;
constexpr std::size_t PAROLE_PER_VOCE = 2;
constexpr std::size_t PAROLE_PER_GRUPPO = VOCI_PER_GRUPPO * PAROLE_PER_VOCE;
constexpr std::size_t BYTE_PER_GRUPPO = PAROLE_PER_GRUPPO * sizeof(std::uint64_t);
static_assert(BYTE_PER_GRUPPO == 64, "a group is one cache line");

// The second word: the count above the remaining depth.  Depths run to 30,
// so 6 bits hold them, and 0 (never a depth stored) marks an empty entry.
constexpr int BIT_PROFONDITA = 6;
constexpr std::uint64_t MASCHERA_PROFONDITA = (std::uint64_t{1} << BIT_PROFONDITA) - 1;
constexpr std::uint64_t CONTEGGIO_MASSIMO = ~std::uint64_t{0} >> BIT_PROFONDITA;

// The last entry of a group always takes a new count; the others keep the
// deepest counts, which save the most work when found again.
constexpr std::size_t VOCE_DI_RICAMBIO = VOCI_PER_GRUPPO - 1;

// A last ply's entry: the key's low 56 bits above the count.  The entry's
// place comes from the key's high bits, so the bits kept are mostly others;
// 0 is an empty entry.
constexpr int BIT_CONTEGGIO_ULTIMO = 8;
static_assert(CONTEGGIO_ULTIMO_PLY_MASSIMO == (std::uint64_t{1} << BIT_CONTEGGIO_ULTIMO) - 1);

// The deep table has half the mapping, the last ply's the other half: the
// last ply's positions are about ten times as many in a count from the start,
// but its entries are half the size, and a count missed in the deep table
// costs a whole generation of last-ply lookups.
constexpr std::size_t PARTI = 2;

std::uint64_t* parole = nullptr;
std::uint64_t gruppi = 0;
std::uint64_t* ultime = nullptr;  // the last ply's entries, after the deep table's groups
std::uint64_t voci_ultime = 0;
UsoTabella uso{};

#ifdef __cpp_lib_atomic_ref
using Parola = std::atomic_ref<std::uint64_t>;
static_assert(Parola::is_always_lock_free, "the table needs lock-free 64-bit words");
std::uint64_t Leggi(std::uint64_t& parola) { return Parola(parola).load(std::memory_order_relaxed); }
void Scrivi(std::uint64_t& parola, std::uint64_t valore) { Parola(parola).store(valore, std::memory_order_relaxed); }
#else
// The web page's build (emscripten's library has no atomic_ref): one process
// of one thread, which nothing else writes into.
std::uint64_t Leggi(const std::uint64_t& parola) { return parola; }
void Scrivi(std::uint64_t& parola, std::uint64_t valore) { parola = valore; }
#endif

// The group of a key: the key's high half scaled to the number of groups, so
// that any table size works and the low bits stay free of the choice.
std::uint64_t* Gruppo(std::uint64_t chiave) {
  const std::uint64_t alto = chiave >> 32;
  return parole + ((alto * gruppi) >> 32) * PAROLE_PER_GRUPPO;
}

std::uint64_t& VoceUltima(std::uint64_t chiave) { return ultime[((chiave >> 32) * voci_ultime) >> 32]; }

}  // namespace

Dimensioni DimensioniTabelle(std::size_t megabyte) {
  const std::size_t byte = megabyte * BYTE_PER_MEGABYTE;
  const std::size_t profonda = byte / PARTI / BYTE_PER_GRUPPO * BYTE_PER_GRUPPO;
  return {profonda, byte - profonda};
}

void UsaTabella(void* memoria, std::size_t megabyte) {
  parole = static_cast<std::uint64_t*>(memoria);
  const Dimensioni d = DimensioniTabelle(megabyte);
  gruppi = d.profonda / BYTE_PER_GRUPPO;
  ultime = parole + d.profonda / sizeof(std::uint64_t);
  voci_ultime = d.ultimo_ply / sizeof(std::uint64_t);
  uso = {};
}

void SenzaTabella() {
  parole = nullptr;
  gruppi = 0;
  ultime = nullptr;
  voci_ultime = 0;
}

bool Cerca(std::uint64_t chiave, int profondita, std::uint64_t& conteggio) {
  if (parole == nullptr) return false;
  ++uso.profonda.cercate;
  std::uint64_t* gruppo = Gruppo(chiave);
  for (std::size_t v = 0; v < VOCI_PER_GRUPPO; ++v) {
    const std::uint64_t dato = Leggi(gruppo[PAROLE_PER_VOCE * v + 1]);
    if ((Leggi(gruppo[PAROLE_PER_VOCE * v]) ^ dato) == chiave &&
        (dato & MASCHERA_PROFONDITA) == static_cast<std::uint64_t>(profondita)) {
      conteggio = dato >> BIT_PROFONDITA;
      ++uso.profonda.trovate;
      return true;
    }
  }
  return false;
}

void Anticipa(std::uint64_t chiave) {
  if (parole != nullptr) __builtin_prefetch(Gruppo(chiave));
}

void Registra(std::uint64_t chiave, int profondita, std::uint64_t conteggio) {
  if (parole == nullptr || conteggio > CONTEGGIO_MASSIMO) return;
  std::uint64_t* gruppo = Gruppo(chiave);
  // The shallowest of the kept entries, or the spare one when every kept
  // entry is deeper than the new count.
  std::size_t scelta = 0;
  std::uint64_t profondita_scelta = MASCHERA_PROFONDITA + 1;
  for (std::size_t v = 0; v < VOCE_DI_RICAMBIO; ++v) {
    const std::uint64_t p = Leggi(gruppo[PAROLE_PER_VOCE * v + 1]) & MASCHERA_PROFONDITA;
    if (p < profondita_scelta) {
      scelta = v;
      profondita_scelta = p;
    }
  }
  if (profondita_scelta > static_cast<std::uint64_t>(profondita)) {
    scelta = VOCE_DI_RICAMBIO;
    profondita_scelta = Leggi(gruppo[PAROLE_PER_VOCE * scelta + 1]) & MASCHERA_PROFONDITA;
  }
  if (profondita_scelta != 0) ++uso.profonda.sostituite;
  const std::uint64_t dato = conteggio << BIT_PROFONDITA | static_cast<std::uint64_t>(profondita);
  Scrivi(gruppo[PAROLE_PER_VOCE * scelta], chiave ^ dato);
  Scrivi(gruppo[PAROLE_PER_VOCE * scelta + 1], dato);
}

void AnticipaUltimoPly(std::uint64_t chiave) {
  if (ultime != nullptr) __builtin_prefetch(&VoceUltima(chiave));
}

bool CercaUltimoPly(std::uint64_t chiave, std::uint64_t& conteggio) {
  if (ultime == nullptr) return false;
  ++uso.ultimo_ply.cercate;
  const std::uint64_t voce = Leggi(VoceUltima(chiave));
  if (voce == 0 || (voce ^ chiave << BIT_CONTEGGIO_ULTIMO) >> BIT_CONTEGGIO_ULTIMO != 0) return false;
  conteggio = voce & CONTEGGIO_ULTIMO_PLY_MASSIMO;
  ++uso.ultimo_ply.trovate;
  return true;
}

void RegistraUltimoPly(std::uint64_t chiave, std::uint64_t conteggio) {
  if (ultime == nullptr || conteggio > CONTEGGIO_ULTIMO_PLY_MASSIMO) return;
  std::uint64_t& voce = VoceUltima(chiave);
  if (Leggi(voce) != 0) ++uso.ultimo_ply.sostituite;
  Scrivi(voce, chiave << BIT_CONTEGGIO_ULTIMO | conteggio);
}

UsoTabella LeggiUsoTabella() { return uso; }

}  // namespace perft
