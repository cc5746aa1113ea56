/*
 * Reads cells of the emulated screen as Unicode. char_at joins a lead and a trail cell into one
 * code point with its column count, and glyph_at encodes that as UTF-8. screen_text strings glyphs
 * together along a row, putting a blank where the range cuts a character in half.
 */
#include "services/cell_text/cell_unicode.hpp"

#include <algorithm>

#include "text/sjis_to_utf8.hpp"
#include "text/utf8.hpp"

namespace nuerata {

namespace {

char32_t single_byte_char(uint8_t byte) {
    return shown_code_point(byte, AS_THE_SCREEN_SHOWS);
}

char32_t double_byte_char(uint8_t lead, uint8_t trail) {
    return shown_code_point(static_cast<uint16_t>(lead << 8 | trail), AS_THE_SCREEN_SHOWS);
}

}  // namespace

CellChar char_at(const TextScreen& screen, int column, int row) {
    const Cell& cell = screen.cell(column, row);
    switch (cell.part) {
        case CellPart::single:
            return {single_byte_char(cell.byte), 1};
        case CellPart::lead:
            // The column test comes first, so that the last column never looks for a trail cell
            // beyond the row.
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
    // One past the last column read: column 70 with width 20 gives min(90, 81) = 81, so columns 70
    // to 80.
    const int end = std::min(column + width, SCREEN_COLUMNS + 1);
    for (int c = column; c < end; ++c) {
        const Glyph glyph = glyph_at(screen, c, row);
        if (glyph.columns == 2 && c + 1 >= end) {
            text += " ";  // only the left half is inside the range
        } else if (glyph.columns == 0 && c == column) {
            text += " ";  // only the right half is inside the range
        } else {
            // A trail cell past the first column adds an empty text here, its lead having already
            // added the whole character.
            text += glyph.text;
        }
    }
    return text;
}

std::string row_text(const TextScreen& screen, int row) {
    return screen_text(screen, 1, row, SCREEN_COLUMNS);
}

}  // namespace nuerata
