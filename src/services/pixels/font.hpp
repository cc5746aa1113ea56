// The PC-98's character glyphs: which bitmap a one-byte or two-byte Shift-JIS character shows.
//
// One-byte characters are the 8 x 16 glyphs of JIS X 0201: ASCII with 0x5C as the yen sign and
// 0x7E as the overline, and half-width katakana 0xA1-0xDF.  Two-byte characters are the 16 x 16
// glyphs of JIS X 0208, reached from Shift-JIS by arithmetic.  The NEC box-drawing row
// 0x86A2-0x86ED is in no font and is drawn here by rule.  Control bytes are blank; every other
// byte or pair without a glyph (the user-defined area, NEC's and IBM's extra rows, bytes that
// open no character) shows the geta mark, 〓, so that it is seen and never shows as garbage.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "services/pixels/font_data.hpp"

namespace nuerata {

// A glyph's font_data::GLYPH_ROWS rows, top first, bit 15 the leftmost pixel; a one-byte
// character's glyph uses bits 15-8.  Every glyph lives as long as the program, so the pointer
// also names the glyph.
using GlyphRows = const uint16_t*;

// The JIS X 0208 code (row << 8 | cell) of a two-byte Shift-JIS character, or 0 when the pair
// lies outside 0x2121-0x7E7E or `trail` cannot end a character.
int jis_code(uint8_t lead, uint8_t trail);

// The glyph of a one-byte character.
GlyphRows narrow_glyph(uint8_t byte);
// The glyph of a two-byte character.
GlyphRows wide_glyph(uint8_t lead, uint8_t trail);

// The font's glyph for a JIS X 0208 code, or null when the font has none.
GlyphRows font_glyph(int jis);

// The font's 16 x 16 glyphs, in the order of their codes, as rows: its two halves
// joined, as font_glyph reads them.
std::vector<std::array<uint16_t, font_data::GLYPH_ROWS>> wide_font_glyphs();

// An empty cell.
GlyphRows blank_glyph();
// What a byte or pair without a glyph shows: 〓 and its half-width counterpart.
GlyphRows narrow_placeholder();
GlyphRows wide_placeholder();

}  // namespace nuerata
