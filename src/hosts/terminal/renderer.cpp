#include "hosts/terminal/renderer.hpp"

#include <cstdio>
#include <string_view>

#include "hosts/display/glyphs.hpp"
#include "text/utf8.hpp"

namespace nuerata {

namespace {

// For each box-drawing character U+2500-U+257F, the line that leaves it to the right: 'l' light,
// 'h' heavy, 'd' double, 's' the character itself (the dashed horizontals), ' ' none.
constexpr std::string_view BOX_RIGHT_ARMS =
    "lh  ss  ss  "      // U+2500-250B: ─ ━ │ ┃ and the dashed lines
    "lhlh    lhlh    "  // U+250C-251B: ┌ ┍ ┎ ┏ ┐ ┑ ┒ ┓ └ ┕ ┖ ┗ ┘ ┙ ┚ ┛
    "lhlllhhh        "  // U+251C-252B: ├ ┝ ┞ ┟ ┠ ┡ ┢ ┣ ┤ ┥ ┦ ┧ ┨ ┩ ┪ ┫
    "llhhllhhllhhllhh"  // U+252C-253B: ┬ ┭ ┮ ┯ ┰ ┱ ┲ ┳ ┴ ┵ ┶ ┷ ┸ ┹ ┺ ┻
    "llhhllllhlhhhlhh"  // U+253C-254B: ┼ ┽ ┾ ┿ ╀ ╁ ╂ ╃ ╄ ╅ ╆ ╇ ╈ ╉ ╊ ╋
    "ss  "              // U+254C-254F: ╌ ╍ ╎ ╏
    "d dld   dld   dl"  // U+2550-255F: ═ ║ ╒ ╓ ╔ ╕ ╖ ╗ ╘ ╙ ╚ ╛ ╜ ╝ ╞ ╟
    "d   dlddlddldl  "  // U+2560-256F: ╠ ╡ ╢ ╣ ╤ ╥ ╦ ╧ ╨ ╩ ╪ ╫ ╬ ╭ ╮ ╯
    "l     l   h h l ";  // U+2570-257F: ╰ ╱ ╲ ╳ ╴ ╵ ╶ ╷ ╸ ╹ ╺ ╻ ╼ ╽ ╾ ╿
static_assert(BOX_RIGHT_ARMS.size() == 0x80);

bool is_box_drawing(char32_t cp) {
    return cp >= 0x2500 && cp <= 0x257F;
}

// What follows `cp` in the second column when the terminal draws it one column wide.
char32_t second_column_of(char32_t cp) {
    if (!is_box_drawing(cp)) {
        return U' ';
    }
    switch (BOX_RIGHT_ARMS[cp - 0x2500]) {
        case 'l':
            return U'\u2500';
        case 'h':
            return U'\u2501';
        case 'd':
            return U'\u2550';
        case 's':
            return cp;
        default:
            return U' ';
    }
}

std::size_t cell_index(int column, int row) {
    return static_cast<std::size_t>((row - 1) * SCREEN_COLUMNS + (column - 1));
}

void append_move(int column, int row, std::string& out) {
    char buffer[16];
    const int length = std::snprintf(buffer, sizeof buffer, "\x1b[%d;%dH", row, column);
    out.append(buffer, static_cast<std::size_t>(length));
}

// The columns the character in `cell` covers: 2 when the next column continues it.
int columns_of(const TerminalFrame& frame, int column, int row) {
    return column < SCREEN_COLUMNS && frame[cell_index(column + 1, row)].length == 0 ? 2 : 1;
}

}  // namespace

bool is_east_asian_wide(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0x303E) ||
           (cp >= 0x3041 && cp <= 0x33FF) || (cp >= 0x3400 && cp <= 0x4DBF) ||
           (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xA000 && cp <= 0xA4CF) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
           (cp >= 0xFFE0 && cp <= 0xFFE6);
}

TerminalFrame frame_of(const TextScreen& screen, AmbiguousWidth width) {
    TerminalFrame frame;
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
            TerminalCell& cell = frame[cell_index(column, row)];
            cell.style = screen.cell(column, row).style;
            const CellChar c = char_at(screen, column, row);
            if (c.columns == 0) {
                // The second half shares the first half's style, so that a change of either
                // shows as a change of the character.
                cell.style = frame[cell_index(column - 1, row)].style;
                continue;
            }
            std::size_t length = encode_utf8(c.code_point, cell.text.data());
            if (c.columns == 2 && width == AmbiguousWidth::narrow &&
                !is_east_asian_wide(c.code_point)) {
                length += encode_utf8(second_column_of(c.code_point), cell.text.data() + length);
            }
            cell.length = static_cast<uint8_t>(length);
        }
    }
    return frame;
}

std::string style_sequence(uint16_t style) {
    // The low four bits are the colour as the console numbers it: blue 1, green 2, red 4,
    // bright 8.  The terminal's codes number red 1, green 2, blue 4.
    const int colour = style & 0x0F;
    const int ansi =
        ((colour & 4) != 0 ? 1 : 0) | ((colour & 2) != 0 ? 2 : 0) | ((colour & 1) != 0 ? 4 : 0);
    std::string sequence = "\x1b[0;" + std::to_string(((colour & 8) != 0 ? 90 : 30) + ansi);
    sequence += ";40";
    if ((style & 0x200) != 0) {
        sequence += ";7";
    }
    return sequence + "m";
}

void Renderer::set_ambiguous_width(AmbiguousWidth width) {
    width_ = width;
    invalidate();
}

void Renderer::invalidate() {
    shown_valid_ = false;
    style_sent_ = -1;
}

void Renderer::render(const TextScreen& screen, std::string& out) {
    const TerminalFrame next = frame_of(screen, width_);
    const bool whole = !shown_valid_;
    if (whole) {
        out += "\x1b[0m\x1b[H\x1b[2J";
        style_sent_ = -1;
    }
    int cursor_column = 0;  // where the terminal's cursor is; 0 when unknown
    int cursor_row = 0;
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
            const std::size_t i = cell_index(column, row);
            const TerminalCell& cell = next[i];
            if (cell.length == 0) {
                continue;  // drawn with the column before
            }
            const int columns = columns_of(next, column, row);
            const bool changed =
                cell != shown_[i] || (columns == 2 && next[i + 1] != shown_[i + 1]);
            if (!whole && !changed) {
                continue;
            }
            if (cursor_row != row || cursor_column != column) {
                append_move(column, row, out);
            }
            if (style_sent_ != cell.style) {
                out += style_sequence(cell.style);
                style_sent_ = cell.style;
            }
            out.append(cell.text.data(), cell.length);
            cursor_row = row;
            // Past the last column the cursor waits for a wrap: its place is not to be trusted.
            cursor_column = column + columns <= SCREEN_COLUMNS ? column + columns : 0;
        }
    }
    shown_ = next;
    shown_valid_ = true;
}

}  // namespace nuerata
