// perft ended by a signal: the counting processes ended and reaped, the
// progress line wiped, and then the signal's own end, so that a shell sees
// 128 + n as for any program it stops.
#pragma once

namespace perft {

// Catches every signal that ends a program by default and can be caught
// (SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGALRM, SIGUSR1, ...), except
// one that this process was started with ignored.
void PreparaSegnali();

}  // namespace perft
