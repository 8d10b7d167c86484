// The whole perft program apart from the process: arguments in, text and an
// exit status out, so that tests can run it without a process of its own.
#pragma once

#include <chrono>
#include <istream>
#include <ostream>
#include <string_view>
#include <vector>

#include "perft/conteggio/numeri.h"  // PROFONDITA_MASSIMA, which the page takes too
#include "stati/stati.h"

namespace perft {

// How long a count runs before its progress line appears.
inline constexpr std::chrono::milliseconds ATTESA_AVANZAMENTO{1000};

// perft [--pseudo] [--stats] [-j N] [--hash MB] DEPTH [FEN [MOVES]], --help,
// --version.  argomenti excludes the program name.  Writes the counts on
// uscita, each root move's line as soon as it and the ones before it are
// counted, a message or the --stats line on errori; on an error found before
// the count nothing goes to uscita, and one during the count (a counting
// process that dies) leaves the lines written so far and no total.  With
// avanzamento (errori is a terminal), a count that lasts more than attesa
// also keeps a progress line on errori, cut to the width of the terminal
// terminale (errori's descriptor; -1: not cut), wiped at its end.  An uscita
// that fails (a full disk) gives stati::CONTEGGIO_NON_SCRITTO and one line on
// errori, and so does an errori that does not take the --stats line; a pipe
// whose reader has gone ends the process by SIGPIPE, as it does any Unix tool.
// With --uci, the UCI commands are read from ingresso (none: no command).
int Esegui(const std::vector<std::string_view>& argomenti, std::ostream& uscita, std::ostream& errori,
           bool avanzamento = false, std::chrono::milliseconds attesa = ATTESA_AVANZAMENTO, int terminale = -1,
           std::istream* ingresso = nullptr);

}  // namespace perft
