#include "services/cell_text/cell_unicode.hpp"

#include <algorithm>

#include "text/cp932_table.hpp"
#include "text/sjis.hpp"
#include "text/utf8.hpp"

namespace nuerata {

namespace {

// Code points a terminal would act on instead of showing.
bool is_control(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
}

bool is_private_use(char32_t cp) {
    return cp >= 0xE000 && cp <= 0xF8FF;
}

// The NEC box-drawing row, which CP932 does not have: 0x86A2 + n is U+2500 + n.
constexpr uint8_t BOX_LEAD = 0x86;
constexpr uint8_t FIRST_BOX_TRAIL = 0xA2;
constexpr uint8_t LAST_BOX_TRAIL = 0xED;
constexpr char32_t FIRST_BOX_CHAR = 0x2500;

}  // namespace

char32_t sjis_pair_to_unicode(uint8_t lead, uint8_t trail) {
    if (lead == BOX_LEAD && trail >= FIRST_BOX_TRAIL && trail <= LAST_BOX_TRAIL) {
        return FIRST_BOX_CHAR + (trail - FIRST_BOX_TRAIL);
    }
    const char32_t cp = cp932_to_unicode(lead, trail);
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
        return static_cast<char32_t>(0xFF61 + (byte - 0xA1));
    }
    return PLACEHOLDER_NARROW_CHAR;
}

char32_t double_byte_char(uint8_t lead, uint8_t trail) {
    const char32_t cp = sjis_pair_to_unicode(lead, trail);
    return cp == 0 ? PLACEHOLDER_WIDE_CHAR : cp;
}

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

std::string sjis_to_utf8(std::string_view sjis) {
    std::string out;
    for (std::size_t at = 0; at < sjis.size(); ++at) {
        const auto byte = static_cast<uint8_t>(sjis[at]);
        if (byte == '\n' || byte == '\r') {
            out += static_cast<char>(byte);
        } else if (is_lead_byte(byte) && at + 1 < sjis.size() &&
                   is_trail_byte(static_cast<uint8_t>(sjis[at + 1]))) {
            out += utf8(double_byte_char(byte, static_cast<uint8_t>(sjis[++at])));
        } else {
            out += utf8(single_byte_char(byte));
        }
    }
    return out;
}

std::string row_text(const TextScreen& screen, int row) {
    return screen_text(screen, 1, row, SCREEN_COLUMNS);
}

}  // namespace nuerata
