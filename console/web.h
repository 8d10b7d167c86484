// A cell of the screen as the web page's driver hands it to the page: the
// cell's Unicode glyph in the low 16 bits, WEB_ALTA above them for high
// intensity.  The page takes both from web/costanti.cpp's module.
#pragma once

#include <cstdint>

namespace console {

inline constexpr std::uint32_t WEB_GLIFO = 0xFFFF;
inline constexpr std::uint32_t WEB_ALTA = WEB_GLIFO + 1;

}  // namespace console
