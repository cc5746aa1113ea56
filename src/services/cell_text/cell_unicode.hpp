// How the cells of the emulated screen look as Unicode text.
//
// A host shows each character in as many columns as it has Shift-JIS bytes, whatever width a
// terminal or font would give the converted text.  The conversion is CP932 (the C library's, as
// a table made when the program is built: text/cp932_table.hpp), with the NEC box-drawing row
// 0x86A2-0x86ED mapped to U+2500-U+254B.  Nothing that comes out of here is a control character:
// control bytes become blanks and bytes without a character become a visible placeholder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pc98/text_screen.hpp"

namespace nuerata {

// Shown for a byte or byte pair that has no character.
inline constexpr char32_t PLACEHOLDER_NARROW_CHAR = U'?';
inline constexpr char32_t PLACEHOLDER_WIDE_CHAR = U'\u3013';  // 〓, the geta mark

// The Unicode code point of a two-byte Shift-JIS character, or 0 when it has none.  The
// user-defined area (0xF040-0xF9FC) has none: its private-use code points show as nothing
// useful anywhere.
char32_t sjis_pair_to_unicode(uint8_t lead, uint8_t trail);

// The code point shown for a one-byte character (one column), placeholders included.
char32_t single_byte_char(uint8_t byte);
// The code point shown for a two-byte character (two columns), placeholders included.
char32_t double_byte_char(uint8_t lead, uint8_t trail);

// The character that starts at (column, row): its UTF-8 text and the columns it covers (1 or
// 2).  The second cell of a two-byte character gives an empty text and 0 columns.  Half of a
// character whose other half was overwritten shows as a blank.
struct Glyph {
    std::string text;
    int columns;
};
Glyph glyph_at(const TextScreen& screen, int column, int row);

// The same as a code point, for hosts that encode or measure it themselves; the second cell
// of a two-byte character gives code point 0 and 0 columns.
struct CellChar {
    char32_t code_point;
    int columns;
};
CellChar char_at(const TextScreen& screen, int column, int row);

// A Shift-JIS text (a file's) as UTF-8, each character as the screen shows it (the NEC
// box-drawing row included), line breaks as they are, any other control byte as a blank.
std::string sjis_to_utf8(std::string_view sjis);

// The cells from `column`, `width` columns, as UTF-8 text.
std::string screen_text(const TextScreen& screen, int column, int row, int width);
// A whole row as UTF-8 text, 80 columns, trailing blanks kept.
std::string row_text(const TextScreen& screen, int row);

}  // namespace nuerata
