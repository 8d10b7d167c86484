// The whole perft program apart from the process: arguments in, text and an
// exit status out, so that tests can run it without a process of its own.
#pragma once

#include <ostream>
#include <string_view>
#include <vector>

namespace perft {

inline constexpr int STATO_OK = 0;
inline constexpr int STATO_ERRORE = 2;

// perft [--pseudo] [--stats] DEPTH [FEN [MOVES]], --help, --version.
// argomenti excludes the program name.  Writes the counts on uscita, a
// message or the --stats line on errori; on an error nothing goes to uscita.
int Esegui(const std::vector<std::string_view>& argomenti, std::ostream& uscita, std::ostream& errori);

}  // namespace perft
