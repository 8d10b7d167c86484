// Files through which the tests talk with the shells they start: read and
// written whole, and waited for.
#pragma once

#include <optional>
#include <string>

namespace prova_tmux {

// The whole file; empty if it cannot be read.
std::string LeggiFile(const std::string& percorso);
void ScriviFile(const std::string& percorso, const std::string& testo);
// Polls for a file that its writer puts in place whole (through mv), and
// reads it; nothing if it is not there within `ms` milliseconds.
std::optional<std::string> AttendiFile(const std::string& percorso, int ms);

}  // namespace prova_tmux
