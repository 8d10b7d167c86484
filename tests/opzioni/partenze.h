// Helpers for the start-up tests of gendebug and the stepper through the
// scripted console: the command line read as main reads it, tables of runs
// from a command line with rows of the screens they draw, and --mosse
// against the same moves made with the keys.  Each program's tests bring
// their own start and their own comparison of screens.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "console/console.h"
#include "opzioni/opzioni.h"

namespace prova_partenze {

// `argomenti` (after the program's name) through opzioni::Prepara, with the
// expectation that the program goes on and nothing is written.
opzioni::Avvio Prepara(const opzioni::Programma& programma, const std::vector<std::string>& argomenti);

// The program started from `argomenti`, then run on `tasti` (one key per
// block) until the keys run out.
using Avvia = void (*)(const std::vector<std::string>& argomenti, const std::string& tasti);
// Two screens compared as the program's tests compare them.
using StessoSchermo = void (*)(const console::Schermata& attesa, const console::Schermata& vera);

// One row expected on one of the screens of a run.
struct Riga {
  int indietro;  // screens back from the last one: 0 is the last
  int numero;    // 1 to 25
  std::string testo;
};

// A run from a command line, and rows of the screens it draws.
struct Partenza {
  const char* nome;
  std::vector<std::string> argomenti;
  std::string tasti;
  std::vector<Riga> righe;
};
void PrintTo(const Partenza& partenza, std::ostream* uscita);

// Each of `righe` against its screen of console::script::Schermate(), through
// `confronta`, with the screen named in the failure.
void ConfrontaRigheAttese(const std::vector<Riga>& righe,
                          void (*confronta)(const console::Schermata& schermata, const Riga& riga));

// Moves given with --mosse, and the same moves made with the program's keys.
struct Mosse {
  const char* nome;
  std::string fen;    // empty: the starting position
  std::string mosse;  // for --mosse
  std::string tasti;  // the same moves made with the keys, up to the next side's turn
};
void PrintTo(const Mosse& mosse, std::ostream* uscita);

// The program run on m.tasti from m.fen, then started again with --mosse
// m.mosse and no keys: its one screen is the last one the keys reached.
void MosseComeTasti(const Mosse& m, Avvia avvia, StessoSchermo stesso_schermo);

// console::script::Schermate() holds as many screens as `attese`, each the
// same as its own.
void StesseSchermate(const std::vector<console::Schermata>& attese, StessoSchermo stesso_schermo);

}  // namespace prova_partenze
