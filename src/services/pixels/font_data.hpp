// The glyph tables the build makes from the bitmap fonts (cmake/font-to-cpp.py writes their
// definitions).  A glyph is GLYPH_ROWS rows, top first; in each row bit 15 is the leftmost pixel.
// A one-byte character's glyph is 8 pixels wide and uses bits 15-8.
#pragma once

#include <cstddef>
#include <cstdint>

namespace nuerata::font_data {

inline constexpr int GLYPH_ROWS = 16;
// JIS X 0208 codes are row << 8 | cell, each of row and cell from JIS_FIRST to JIS_FIRST + 93.
inline constexpr int JIS_FIRST = 0x21;
inline constexpr int JIS_SIDE = 94;

// The 8 x 16 glyphs of JIS X 0201, by byte.  Bytes without a glyph in the font are blank here.
extern const uint16_t NARROW_GLYPHS[256][GLYPH_ROWS];

// The 16 x 16 glyphs of JIS X 0208, in code order, each as its left half (the high byte of its
// rows) and its right half, and for each code (row - JIS_FIRST) * JIS_SIDE + (cell - JIS_FIRST)
// a bit (bit n % 8 of byte n / 8) set when it has a glyph: a code's glyph is the number of
// codes with a glyph before it.  The halves lie apart, and the codes are bits rather than a
// table of glyph numbers, because they compress better so (the page moves them compressed);
// wide_font_glyphs joins the halves.
extern const std::size_t WIDE_GLYPH_COUNT;
extern const uint8_t WIDE_LEFT_HALVES[][GLYPH_ROWS];
extern const uint8_t WIDE_RIGHT_HALVES[][GLYPH_ROWS];
extern const uint8_t WIDE_PRESENT[(JIS_SIDE * JIS_SIDE + 7) / 8];

}  // namespace nuerata::font_data
