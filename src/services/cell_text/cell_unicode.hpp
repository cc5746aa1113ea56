// How the cells of the emulated screen look as Unicode text.
//
// A host shows each character in as many columns as it has Shift-JIS bytes, whatever width a
// terminal or font would give the converted text.  The conversion is the text layer's
// (text/sjis_to_utf8.hpp) with the screen's placeholders: nothing that comes out of here is a
// control character, control bytes become blanks and bytes without a character become a visible
// placeholder.
#pragma once

#include <string>

#include "pc98/text_screen.hpp"

namespace nuerata {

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

// The cells from `column`, `width` columns, as UTF-8 text.
std::string screen_text(const TextScreen& screen, int column, int row, int width);
// A whole row as UTF-8 text, 80 columns, trailing blanks kept.
std::string row_text(const TextScreen& screen, int row);

}  // namespace nuerata
