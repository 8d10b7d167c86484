// The operating system's errors told in Italian: the text that follows
// "what failed: " in a program's message, for the errors a user of these
// programs can meet, and the system's own text for any other.
#pragma once

namespace errori {

// The text for the error number `codice` (an errno): a fixed Italian text for
// the errors listed in errori.cpp, strerror's for the others.  The fixed
// texts live as long as the program; strerror's until its next call.
const char* Testo(int codice);

}  // namespace errori
