// The standard descriptors of a program started with some of them closed.
// The first file or pipe it opens would take the lowest number free, one of
// 0-2, and then be read or written as standard input, output or error: a
// pipe to a child would receive the program's messages, or be handed to a
// child as its standard input.  So a program reserves them first, before it
// opens anything.
#pragma once

namespace descrittori {

// Whether descrittore is closed.
bool Chiuso(int descrittore);

// Puts /dev/null on descrittore when it is closed (read-only on 0, write-only
// otherwise); true when it was closed.  Async-signal-safe.
bool NullaSeChiuso(int descrittore);

}  // namespace descrittori
