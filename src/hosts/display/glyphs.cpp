/*
 * Turns the Shift-JIS cells of the text screen into Unicode characters and UTF-8 text. Two-byte
 * codes are looked up in a table that iconv fills at the first lookup; single bytes are mapped by
 * range. char_at() decides from a cell and its neighbour which character shows there and how many
 * columns it takes. glyph_at() encodes that result, and screen_text() and row_text() join the
 * glyphs along a row.
 */
#include "hosts/display/glyphs.hpp"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <vector>

#include "text/sjis.hpp"
#include "text/utf8.hpp"

namespace nuerata {

namespace {

// Every two-byte code, converted once.
class PairTable {
  public:
    PairTable() : codes_(65536, 0) {
        iconv_t converter = iconv_open("UTF-32LE", "CP932");
        // Without a converter the whole table stays 0, and double_byte_char() then gives the wide
        // placeholder for every pair.
        if (converter == reinterpret_cast<iconv_t>(-1)) {
            return;
        }
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (!is_lead_byte(static_cast<unsigned char>(lead))) {
                continue;
            }
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                if (is_trail_byte(static_cast<unsigned char>(trail))) {
                    codes_[lead << 8 | trail] = convert(converter, lead, trail);
                }
            }
        }
        iconv_close(converter);
        // The NEC box-drawing row, which CP932 does not know.
        for (int n = 0; n <= 0x4B; ++n) {
            // Written after the conversion loop, so that these entries replace whatever it left
            // there: n = 0 puts U+2500 at 0x86A2, n = 0x4B puts U+254B at 0x86ED.
            codes_[0x86A2 + n] = static_cast<char32_t>(0x2500 + n);
        }
    }

    char32_t operator[](int code) const { return codes_[code]; }

  private:
    static char32_t convert(iconv_t converter, int lead, int trail) {
        char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        unsigned char out[8] = {};
        char* in_pointer = in;
        char* out_pointer = reinterpret_cast<char*>(out);
        size_t in_left = 2;
        size_t out_left = sizeof out;
        // Puts the converter back in its initial state, so that a pair that failed leaves nothing
        // behind for the next one.
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        // Only a result of exactly one UTF-32 unit, 4 bytes, counts; an error or any other length
        // means no character.
        if (iconv(converter, &in_pointer, &in_left, &out_pointer, &out_left) ==
                static_cast<size_t>(-1) ||
            sizeof out - out_left != 4) {
            return 0;
        }
        // Lowest byte first, as UTF-32LE has it: 42 30 00 00 gives U+3042.
        return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
    }

    std::vector<char32_t> codes_;
};

const PairTable& pair_table() {
    static const PairTable table;
    return table;
}

// Code points a terminal would act on instead of showing.
bool is_control(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
}

bool is_private_use(char32_t cp) {
    return cp >= 0xE000 && cp <= 0xF8FF;
}

}  // namespace

// Returns 0 for a pair with no character to show. An unmapped entry is 0 already and counts as a
// control, so it stays 0.
char32_t sjis_pair_to_unicode(uint8_t lead, uint8_t trail) {
    const char32_t cp = pair_table()[lead << 8 | trail];
    return is_control(cp) || is_private_use(cp) ? 0 : cp;
}

char32_t single_byte_char(uint8_t byte) {
    if (byte < 0x20 || byte == 0x7F) {
        return U' ';
    }
    if (byte < 0x7F) {
        return byte;
    }
    if (byte >= 0xA1 && byte <= 0xDF) {  // half-width katakana
        // 0xB1 is 0x10 above 0xA1 and so gives U+FF71.
        return static_cast<char32_t>(0xFF61 + (byte - 0xA1));
    }
    return PLACEHOLDER_NARROW_CHAR;
}

char32_t double_byte_char(uint8_t lead, uint8_t trail) {
    const char32_t cp = sjis_pair_to_unicode(lead, trail);
    return cp == 0 ? PLACEHOLDER_WIDE_CHAR : cp;
}

// A half without its partner shows as one blank column, and a whole pair counts 2 for its lead and
// 0 for its trail. The columns of a row therefore always add up to SCREEN_COLUMNS.
CellChar char_at(const TextScreen& screen, int column, int row) {
    const Cell& cell = screen.cell(column, row);
    switch (cell.part) {
        case CellPart::single:
            return {single_byte_char(cell.byte), 1};
        case CellPart::lead:
            if (column < SCREEN_COLUMNS && screen.cell(column + 1, row).part == CellPart::trail) {
                return {double_byte_char(cell.byte, screen.cell(column + 1, row).byte), 2};
            }
            return {U' ', 1};
        case CellPart::trail:
            if (column > 1 && screen.cell(column - 1, row).part == CellPart::lead) {
                return {0, 0};
            }
            return {U' ', 1};
    }
    return {U' ', 1};
}

Glyph glyph_at(const TextScreen& screen, int column, int row) {
    const CellChar c = char_at(screen, column, row);
    return {c.columns == 0 ? std::string() : utf8(c.code_point), c.columns};
}

std::string screen_text(const TextScreen& screen, int column, int row, int width) {
    std::string text;
    // One past the last column, cut at the screen's right edge: a width that runs over it gives a
    // shorter text, not a padded one.
    const int end = std::min(column + width, SCREEN_COLUMNS + 1);
    for (int c = column; c < end; ++c) {
        const Glyph glyph = glyph_at(screen, c, row);
        if (glyph.columns == 2 && c + 1 >= end) {
            text += " ";  // only the left half is inside the range
        } else if (glyph.columns == 0 && c == column) {
            text += " ";  // only the right half is inside the range
        } else {
            text += glyph.text;
        }
    }
    return text;
}

std::string row_text(const TextScreen& screen, int row) {
    return screen_text(screen, 1, row, SCREEN_COLUMNS);
}

}  // namespace nuerata
