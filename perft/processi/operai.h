// The counting processes: forked from this one, each with its own copy of
// the position model and the generator's cursor, they take subtrees one at a
// time through a pipe and send their results back through another.
#pragma once

#include <functional>

#include "perft/processi/avanzamento.h"
#include "perft/processi/sottoalberi.h"

namespace perft {

// Counts every subtree of lavori in quanti processes (2 or more) and adds
// each result to somma; towards the end it splits the subtrees not yet
// handed out, and those a process sends back from its pipe while another is
// idle (adding them to lavori and to somma's subtrees to wait for).  Throws
// Errore when a pipe or a process cannot be had or a process ends before its
// work is done; every process is ended and reaped before it returns or throws.
// dopo() is called after each result is added.
void InPiuProcessi(Lavori& lavori, int quanti, Somma& somma, RigaDiAvanzamento& avanzamento,
                   const std::function<void()>& dopo);

}  // namespace perft
