// gendebug with another entry hint, for the page's tests: the page folds its
// address by what the program tells, so a message written otherwise folds
// the same keys the same way.
#include "gendebug/testi.h"

namespace gendebug {

const char intestazione[] = "  { 0   1   2   3   4   5   6   7 }  Debug del generatore mosse\n\r";
const char suggerimento[] = "scrivi la mossa, come E2 E4; l'arrocco con le case di Re e Torre, E1 H1";
const char nomeprogramma[] = "gendebug";

}  // namespace gendebug
