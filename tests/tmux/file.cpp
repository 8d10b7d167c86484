/*
 * Streams are opened and closed within each call, so no state is kept between calls; the wait
 * polls for the name, then uses the plain read.
 */
#include "tests/tmux/file.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace prova_tmux {

namespace {

constexpr int PAUSA_MS = 10;

}  // namespace

std::string LeggiFile(const std::string& percorso) {
  std::ifstream file(percorso, std::ios::binary);
  std::ostringstream testo;
  testo << file.rdbuf();
  return testo.str();
}

void ScriviFile(const std::string& percorso, const std::string& testo) {
  std::ofstream file(percorso, std::ios::binary);
  // Flushed and closed on return, so a shell started next finds the text.
  file << testo;
}

std::optional<std::string> AttendiFile(const std::string& percorso, int ms) {
  const auto scadenza = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    if (std::filesystem::exists(percorso)) return LeggiFile(percorso);
    // Tested after the look-up, so ms = 0 still looks once; 25 looks near 0, 10, 20 and 30.
    if (std::chrono::steady_clock::now() >= scadenza) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(PAUSA_MS));
  }
}

}  // namespace prova_tmux
