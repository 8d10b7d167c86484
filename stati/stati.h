// The exit statuses of the four programs, the README's tables as names: every
// program ends with one of these, and the tests expect them by name.
#pragma once

#include <csignal>

namespace stati {

// ESC at the pause; --help and --version written; perft's count written.
inline constexpr int OK = 0;
// gendebug's internal error report ("ERRORE INTERNO: PEZZO INESISTENTE").
inline constexpr int ERRORE_INTERNO = 1;
// perft's counts could not be written (a full disk).
inline constexpr int CONTEGGIO_NON_SCRITTO = 1;
// perft --confronta: the two engines' counts differ (as cmp says it).
inline constexpr int CONTEGGI_DIVERSI = 1;
// perft --epd: a count of the file is not ours (with another engine too,
// when the engines agree).
inline constexpr int CONTEGGIO_DEL_FILE_DIVERSO = 1;
// A bad command line, FEN or move: one line on standard error, nothing on
// standard output, the terminal untouched.  For perft also a table, a process
// or a pipe it cannot have, a counting process that stops, or the other
// engine of a comparison that fails.
inline constexpr int ARGOMENTI_ERRATI = 2;
// The input ended, the terminal went away, or the screen (or the text of
// --help and --version) cannot be written.
inline constexpr int FLUSSO_INTERROTTO = 3;
// Ended by signal n: what a shell shows for it.
constexpr int PerSegnale(int segnale) { return 128 + segnale; }
// Ctrl-\, the terminal's quit key: the status a shell shows for SIGQUIT,
// the signal the key sends in a terminal's usual modes.
inline constexpr int CTRL_BARRA = PerSegnale(SIGQUIT);

}  // namespace stati
