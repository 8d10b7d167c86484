// The debugger's program-wide state, as scmain_dati.cpp defines it: the
// position model and the names the whole program shares.  Every table is
// defined once, there.
#pragma once

#include <cstdint>

#include "casa/casa.h"

namespace gendebug {

// Piece numbers and markers.
inline constexpr std::int16_t VUOTO = 32;          // the empty square, or "no piece"
inline constexpr std::int16_t PRESO = 255;         // posizione of a captured piece
using casa::NESSUNA_CASA;                          // no en passant square (0x88)
inline constexpr int NUMERO_PEZZI = 33;            // 0-15 White, 16-31 Black, 32 VUOTO

// Type codes.
inline constexpr std::int16_t RE = 0;
inline constexpr std::int16_t TORRE = 1;
inline constexpr std::int16_t ALFIERE = 2;
inline constexpr std::int16_t CAVALLO = 3;
inline constexpr std::int16_t DONNA = 4;
inline constexpr std::int16_t PEDONE_BIANCO = 5;
inline constexpr std::int16_t PEDONE_NERO = 6;
inline constexpr std::int16_t TIPO_VUOTO = 7;

constexpr bool Pedone(std::int16_t tipo) { return tipo == PEDONE_BIANCO || tipo == PEDONE_NERO; }

// First piece number of each side, as pezzobase holds it.
inline constexpr std::int16_t BIANCO = 0;
inline constexpr std::int16_t NERO = 16;
inline constexpr int PEZZI_PER_LATO = 16;

// The first piece number above the side's own, as PrimaMossa takes it: 16
// for White, 32 for Black.
constexpr std::int16_t Primopezzo(std::int16_t lato) { return static_cast<std::int16_t>(lato + PEZZI_PER_LATO); }
// The other side: BIANCO for NERO, NERO for BIANCO.
constexpr std::int16_t Avversario(std::int16_t lato) { return static_cast<std::int16_t>(lato ^ NERO); }

// Constant tables.
extern const std::int16_t scacchierainiziale[128];  // by square code
extern const std::int16_t tipoiniziale[NUMERO_PEZZI];
extern const std::uint16_t valoreiniziale[8];       // by type
extern const std::uint16_t deltavalore[4];          // value of type t minus type t + 1

// The board: entry -1 is a guard that holds VUOTO, so a pawn looking off the
// a-file from a2 reads an empty square; entries 0-135 are the 0x88 board.
inline constexpr int CASE_SCACCHIERA = 136;
extern std::int16_t tavola[1 + CASE_SCACCHIERA];
inline constexpr std::int16_t* scacchiera = &tavola[1];

// Per-piece arrays, indexed by piece number; entry 32 belongs to VUOTO.
extern std::int16_t tipo[NUMERO_PEZZI];
extern std::uint16_t valore[NUMERO_PEZZI];
extern std::uint16_t valoreprecedente[NUMERO_PEZZI];  // a pawn's value before promotion
extern std::int16_t posizione[NUMERO_PEZZI];          // square, or PRESO
extern std::int16_t mosse[NUMERO_PEZZI];              // 0: king or rook never moved

// Material won by White (entry 0) and Black (entry 16), modulo 65536.
extern std::uint16_t valore_materiale[17];
// 0 while White is to move, 16 while Black is.
extern std::int16_t pezzobase;

// Side names of the prompt, by colore > 0.
extern const char* const bianconero[2];

// Puts every table of the position back to program start: the board all VUOTO,
// the per-piece arrays, valore_materiale and pezzobase all 0.
void AzzeraPosizione();

}  // namespace gendebug
