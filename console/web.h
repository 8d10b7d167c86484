// A cell of the screen as the web page's driver hands it to the page: the
// cell's Unicode glyph in the low 16 bits, WEB_ALTA above them for high
// intensity; and the names the driver gives the page for what the programs
// tell of their game.  The page takes them all from web/costanti.cpp's module.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "console/console.h"

namespace console {

inline constexpr std::uint32_t WEB_GLIFO = 0xFFFF;
inline constexpr std::uint32_t WEB_ALTA = WEB_GLIFO + 1;

// The phases of Annuncio, by Fase, and the two sides, as the page names them.
inline constexpr std::array<const char*, static_cast<std::size_t>(Fase::GIOCATA) + 1> WEB_FASI = {
    "inserimento", "conferma", "turno", "pausa", "giocata"};
inline constexpr const char* WEB_BIANCO = "bianco";
inline constexpr const char* WEB_NERO = "nero";

}  // namespace console
