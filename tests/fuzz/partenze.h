// Where a key-stream harness's input starts, and what a command line read by
// opzioni::Prepara may give back.  Shared by the fuzzers, the soak runs and the
// seed tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "opzioni/opzioni.h"
#include "stati/stati.h"
#include "tests/fuzz/blocchi.h"

namespace prova_fuzz {

// A start the programs reach through their own command line: --fen (none: the
// starting position), then --mosse (none: no moves).
struct Partenza {
  const char* nome;
  const char* fen;
  const char* mosse;
};

// Each reaches a rule that a game from the starting position takes many keys
// to get to; the moves are the same for the debuggers and the stepper.
inline constexpr Partenza PARTENZE[] = {
    {"iniziale", nullptr, nullptr},
    // Both castlings of both sides, nothing in between; Black to move.
    {"arrocchi", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", nullptr},
    // White's e5 takes f5 en passant, on f6.
    {"en_passant_bianco", "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3", nullptr},
    // Black's c4 takes d4 en passant, on d3; Black to move.
    {"en_passant_nero", "rnbqkbnr/pp1ppppp/8/8/2pPP3/8/PPP2PPP/RNBQKBNR b KQkq d3 0 3", nullptr},
    // Pawns one step from promotion on both sides, by a step or a capture.
    {"promozioni", "r1n1k3/1P4P1/8/8/8/8/1p4p1/R1N1K3 w - - 0 1", nullptr},
    // Black to move without its king (the queen has taken it), and a game on.
    {"senza_re", nullptr, "e2e4 f7f6 d1h5 a7a6 h5e8"},
    // White to move with no move at all: its king taken, its pawn blocked.
    {"senza_mosse", "8/8/8/8/p7/P7/8/k3K2r b - - 0 1", "h1e1"},
    // All 32 pieces, in contact in the middle, every castling right kept.
    {"affollata", "r1b1k2r/ppppqppp/2n2n2/2b1p3/2B1P3/2N2N2/PPPPQPPP/R1B1K2R w KQkq - 6 5", nullptr},
    // The two kings alone.
    {"nuda", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", nullptr},
};
inline constexpr std::size_t NUMERO_PARTENZE = std::size(PARTENZE);
// The first byte's choice that reads a FEN before the keys.
inline constexpr std::size_t SCELTA_FEN = NUMERO_PARTENZE;

// The command line after the program's name for one start.
inline std::vector<std::string> Argomenti(const Partenza& partenza) {
  std::vector<std::string> argomenti;
  if (partenza.fen != nullptr) argomenti.insert(argomenti.end(), {"--fen", partenza.fen});
  if (partenza.mosse != nullptr) argomenti.insert(argomenti.end(), {"--mosse", partenza.mosse});
  return argomenti;
}

// A key-stream harness's input: its command line and its keys.
struct Ingresso {
  std::vector<std::string> argomenti;
  std::vector<std::string> blocchi;
};

// The first byte, modulo NUMERO_PARTENZE + 1, chooses a start of PARTENZE,
// or (SCELTA_FEN) --fen with the bytes up to the first newline; the rest are
// key blocks (Blocchi).  No byte at all: the starting position, no key.
inline Ingresso Leggi(const std::uint8_t* dati, std::size_t n) {
  Ingresso ingresso;
  if (n == 0) return ingresso;
  const std::size_t scelta = dati[0] % (NUMERO_PARTENZE + 1);
  std::size_t chiavi = 1;
  if (scelta == SCELTA_FEN) {
    const void* a_capo = std::memchr(dati + 1, '\n', n - 1);
    const std::size_t lunghezza =
        a_capo == nullptr ? n - 1 : static_cast<std::size_t>(static_cast<const std::uint8_t*>(a_capo) - (dati + 1));
    ingresso.argomenti = {"--fen", std::string(reinterpret_cast<const char*>(dati + 1), lunghezza)};
    chiavi = a_capo == nullptr ? n : lunghezza + 2;
  } else {
    ingresso.argomenti = Argomenti(PARTENZE[scelta]);
  }
  ingresso.blocchi = Blocchi(dati + chiavi, n - chiavi);
  return ingresso;
}

// argv for opzioni::Prepara: the program's name, then the arguments (each ends
// at its first NUL, as a C string does).
struct Argv {
  Argv(std::string_view nome, const std::vector<std::string>& argomenti) : nome_(nome) {
    puntatori_.push_back(nome_.c_str());
    for (const std::string& a : argomenti) puntatori_.push_back(a.c_str());
    puntatori_.push_back(nullptr);
  }
  int argc() const { return static_cast<int>(puntatori_.size()) - 1; }
  const char* const* argv() const { return puntatori_.data(); }

 private:
  std::string nome_;
  std::vector<const char*> puntatori_;
};

[[noreturn]] inline void Guasto(const std::string& cosa, const std::string& uscita, const std::string& errori) {
  std::fprintf(stderr, "%s\nstdout:\n%s\nstderr:\n%s\n", cosa.c_str(), uscita.c_str(), errori.c_str());
  std::abort();
}

// A standard output that takes nothing, as a full disk: every write fails.
class UscitaPiena : public std::streambuf {
 protected:
  int_type overflow(int_type) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

// What the README promises of a command line: the program runs with nothing
// written; --help or --version is text on standard output alone, status 0,
// or, when standard output takes nothing (piena), status 3 and one line on
// standard error; a bad one is one line on standard error, nothing on
// standard output, status 2.  A line on standard error starts with the
// program's name and holds no control character.
inline void ControllaAvvio(std::string_view nome, int stato, const std::string& uscita, const std::string& errori,
                           bool piena = false) {
  if (stato == opzioni::PROSEGUI) {
    if (!uscita.empty() || !errori.empty()) Guasto("a program that runs wrote something first", uscita, errori);
    return;
  }
  if (stato == stati::OK && !piena) {
    if (uscita.empty() || !errori.empty()) Guasto("--help or --version not on standard output alone", uscita, errori);
    return;
  }
  if (stato != stati::ARGOMENTI_ERRATI && !(stato == stati::FLUSSO_INTERROTTO && piena))
    Guasto("an unexpected exit status " + std::to_string(stato), uscita, errori);
  if (!uscita.empty()) Guasto("an error with standard output", uscita, errori);
  const std::string inizio = std::string(nome) + ": ";
  if (errori.compare(0, inizio.size(), inizio) != 0 || errori.size() == inizio.size() + 1 || errori.back() != '\n')
    Guasto("an error that is not one line after the program's name", uscita, errori);
  for (std::size_t i = 0; i + 1 < errori.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(errori[i]);
    if (c < 0x20 || c == 0x7f) Guasto("a control character in the error line", uscita, errori);
  }
}

}  // namespace prova_fuzz
