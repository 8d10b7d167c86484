// The texts that tell gendebug and gendebug-b apart, defined by
// testi_gendebug.cpp or testi_gendebug_b.cpp: each program links one of them.
#pragma once

namespace gendebug {

extern const char intestazione[];   // the header row of the board
extern const char suggerimento[];   // the entry hint
extern const char nomeprogramma[];  // in --help, --version and the messages

}  // namespace gendebug
