// What every program's descriptors need: a descriptor with an owner, closed
// once whichever way its owner goes; the whole write and the whole read (a
// write or a read of a pipe or a terminal may take fewer bytes than asked, or
// be interrupted by a signal); and the standard descriptors reserved at the
// start.
#pragma once

#include <cstddef>
#include <utility>

namespace descrittori {

class Descrittore {
 public:
  Descrittore() = default;
  explicit Descrittore(int numero) : numero_(numero) {}
  ~Descrittore() { Chiudi(); }
  Descrittore(Descrittore&& altro) noexcept : numero_(std::exchange(altro.numero_, -1)) {}
  Descrittore& operator=(Descrittore&& altro) noexcept;
  Descrittore(const Descrittore&) = delete;
  Descrittore& operator=(const Descrittore&) = delete;

  int Numero() const { return numero_; }
  bool Aperto() const { return numero_ >= 0; }
  void Chiudi();

 private:
  int numero_ = -1;
};

// How long a descriptor that someone made non-blocking may take nothing
// before ScriviTutto gives up the rest.
inline constexpr int ATTESA_SCRITTURA_MS = 1000;

// What ScriviTutto answers for bytes cut short by a descriptor that took
// nothing for ATTESA_SCRITTURA_MS; any errno is positive.
inline constexpr int TAGLIATO = -1;

// Writes all quanti bytes of dati on numero: 0 when they are written, the
// errno of a failure that no wait can mend (the reader gone, a full disk, a
// closed descriptor), TAGLIATO when it took nothing for ATTESA_SCRITTURA_MS
// (the rest is dropped).  Async-signal-safe.
int ScriviTutto(int numero, const void* dati, std::size_t quanti);

// Reads quanti bytes from numero into dati: false when the stream ends, or
// fails, before all of them have come.  Async-signal-safe.
bool LeggiTutto(int numero, void* dati, std::size_t quanti);

// A program started with some of its standard descriptors closed: the first
// file or pipe it opens would take the lowest number free, one of 0-2, and
// then be read or written as standard input, output or error (a pipe to a
// child would receive the program's messages, or be handed to a child as its
// standard input).  So a program reserves them first, before it opens
// anything.

// Whether descrittore is closed.
bool Chiuso(int descrittore);

// Puts /dev/null on descrittore when it is closed (read-only on 0, write-only
// otherwise); true when it was closed.  Async-signal-safe.
bool NullaSeChiuso(int descrittore);

}  // namespace descrittori
