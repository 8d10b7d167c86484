// The texts of gendebug: the header row of the board, the entry hint and the name.
#include "gendebug/testi.h"

namespace gendebug {

const char intestazione[] = "  { 0   1   2   3   4   5   6   7 }  Debug del generatore mosse\n\r";
const char suggerimento[] = "( esempio: E2 E4 // arrocco: casa Re casa Torre, es. E1 H1)";
const char nomeprogramma[] = "gendebug";

}  // namespace gendebug
