// The machine's memory from sysconf and /proc/meminfo, the control group's
// from its files (cgroup v2: memory.max and memory.current; v1:
// memory.limit_in_bytes and memory.usage_in_bytes), each group above this
// process's looked at, since any of them may hold the limit; the address
// space from getrlimit and /proc/self/status.
#include "perft/processi/memoria.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "perft/conteggio/errore.h"

namespace perft {

namespace {

constexpr std::uint64_t BYTE_PER_MEGABYTE = std::uint64_t{1} << 20;
constexpr std::uint64_t BYTE_PER_KB = 1024;

// The number a file starts with; false for a file missing or holding "max".
bool LeggiNumero(const std::string& percorso, std::uint64_t& numero) {
  std::ifstream f(percorso);
  return static_cast<bool>(f >> numero);
}

// The smaller of two sizes where 0 stands for "not known".
std::uint64_t Minore(std::uint64_t a, std::uint64_t b) {
  if (a == 0) return b;
  if (b == 0) return a;
  return std::min(a, b);
}

// The folder of each group of the memory controller this process is in, its
// own first and then those above it.
std::vector<std::string> Gruppi() {
  std::vector<std::string> cartelle;
  std::ifstream f("/proc/self/cgroup");
  for (std::string riga; std::getline(f, riga);) {
    const std::size_t primo = riga.find(':');
    const std::size_t secondo = riga.find(':', primo + 1);
    if (primo == std::string::npos || secondo == std::string::npos) continue;
    const std::string controllori = riga.substr(primo + 1, secondo - primo - 1);
    std::string percorso = riga.substr(secondo + 1);
    std::string radice;
    if (controllori.empty()) {
      radice = "/sys/fs/cgroup";  // v2
    } else if (("," + controllori + ",").find(",memory,") != std::string::npos) {
      radice = "/sys/fs/cgroup/memory";  // v1
    } else {
      continue;
    }
    for (;;) {
      cartelle.push_back(radice + (percorso == "/" ? "" : percorso));
      if (percorso.empty() || percorso == "/") break;
      percorso.resize(std::max<std::size_t>(percorso.rfind('/'), 1));
    }
  }
  return cartelle;
}

// What RLIMIT_AS leaves of the address space beyond what this process has
// mapped already (VmSize); 0 for no limit.
std::uint64_t SpazioRimasto() {
  rlimit limite{};
  if (getrlimit(RLIMIT_AS, &limite) != 0 || limite.rlim_cur == RLIM_INFINITY) return 0;
  std::uint64_t usato = 0;
  std::ifstream stato("/proc/self/status");
  for (std::string nome; stato >> nome;) {
    if (nome == "VmSize:") {
      stato >> usato;
      usato *= BYTE_PER_KB;
      break;
    }
    stato.ignore(256, '\n');
  }
  const std::uint64_t massimo = limite.rlim_cur;
  return massimo > usato ? massimo - usato : 1;
}

}  // namespace

Memoria LeggiMemoria() {
  Memoria memoria{0, 0};
  const long pagine = sysconf(_SC_PHYS_PAGES);
  const long pagina = sysconf(_SC_PAGESIZE);
  if (pagine > 0 && pagina > 0) memoria.massima = static_cast<std::uint64_t>(pagine) * static_cast<std::uint64_t>(pagina);
  std::ifstream meminfo("/proc/meminfo");
  for (std::string nome; meminfo >> nome;) {
    std::uint64_t kb = 0;
    if (!(meminfo >> kb)) break;
    if (nome == "MemAvailable:") memoria.disponibile = kb * BYTE_PER_KB;
    meminfo.ignore(64, '\n');
  }
  for (const std::string& cartella : Gruppi()) {
    std::uint64_t limite = 0;
    std::uint64_t uso = 0;
    if (!LeggiNumero(cartella + "/memory.max", limite) && !LeggiNumero(cartella + "/memory.limit_in_bytes", limite))
      continue;
    // v1 writes "no limit" as a number near 2^63.
    if (memoria.massima != 0 && limite >= memoria.massima) continue;
    memoria.massima = Minore(memoria.massima, limite);
    if (LeggiNumero(cartella + "/memory.current", uso) || LeggiNumero(cartella + "/memory.usage_in_bytes", uso))
      memoria.disponibile = Minore(memoria.disponibile, limite > uso ? limite - uso : 1);
  }
  memoria.spazio = SpazioRimasto();
  memoria.disponibile = Minore(memoria.disponibile, memoria.spazio);
  return memoria;
}

std::string ControllaMemoria(std::size_t megabyte, const Memoria& memoria) {
  const std::uint64_t byte = static_cast<std::uint64_t>(megabyte) * BYTE_PER_MEGABYTE;
  if (memoria.spazio != 0 && byte + SPAZIO_RISERVATO > memoria.spazio)
    throw Errore("tabella di " + std::to_string(megabyte) +
                 " MB troppo grande per lo spazio di indirizzi che resta a questo processo (" +
                 std::to_string(memoria.spazio / BYTE_PER_MEGABYTE) + " MB sotto il suo limite, ulimit -v)");
  if (memoria.massima != 0 && byte > memoria.massima)
    throw Errore("tabella di " + std::to_string(megabyte) +
                 " MB pi\u00f9 grande della memoria che questo processo pu\u00f2 avere (" +
                 std::to_string(memoria.massima / BYTE_PER_MEGABYTE) + " MB)");
  if (memoria.disponibile != 0 && byte > memoria.disponibile)
    return "attenzione: la tabella di " + std::to_string(megabyte) + " MB supera la memoria disponibile ora (" +
           std::to_string(memoria.disponibile / BYTE_PER_MEGABYTE) + " MB)";
  return "";
}

void ControllaMemoria(std::size_t megabyte, std::ostream& avvisi) {
  const std::string avviso = ControllaMemoria(megabyte, LeggiMemoria());
  if (!avviso.empty()) avvisi << "perft: " << avviso << '\n';
}

}  // namespace perft
