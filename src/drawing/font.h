// The 8 x 16 code page 437 font: glyph g at fontGlyphs[16 * g], 16 rows from
// the top, bit 0 of each row byte the leftmost pixel.
#pragma once

#include <array>
#include <cstdint>

extern const std::array<std::uint8_t, 4096> fontGlyphs;
