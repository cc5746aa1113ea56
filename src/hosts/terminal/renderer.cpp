#include "hosts/terminal/renderer.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "services/cell_text/cell_unicode.hpp"
#include "services/pixels/pixel_display.hpp"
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

// The columns the character starting in `column` of a row covers: 2 when the next column
// continues it.
int columns_at(const TerminalCell* cells, int column) {
    return column < SCREEN_COLUMNS && cells[column].length == 0 ? 2 : 1;
}

// A control sequence with one parameter, left out when it is 1, the default.
std::string control(int parameter, char final) {
    std::string sequence = "\x1b[";
    if (parameter != 1) {
        sequence += std::to_string(parameter);
    }
    return sequence + final;
}

// The absolute move, with the parameters that are 1 left out.
std::string absolute_move(int column, int row) {
    if (column == 1) {
        return control(row, 'H');
    }
    return "\x1b[" + (row == 1 ? std::string() : std::to_string(row)) + ";" +
           std::to_string(column) + "H";
}

// The shortest move along a row from `from` (0: not known) to `to`.
std::string horizontal_move(int from, int to) {
    if (from == to) {
        return {};
    }
    std::string best = control(to, 'G');
    if (from > 0) {
        std::string relative = to > from ? control(to - from, 'C') : control(from - to, 'D');
        if (relative.size() < best.size()) {
            best = std::move(relative);
        }
    }
    return best;
}

// The shortest move to row `to` that keeps the column.
std::string vertical_move(int from, int to) {
    if (from == to) {
        return {};
    }
    std::string best = control(to, 'd');
    std::string relative = to > from ? control(to - from, 'B') : control(from - to, 'A');
    return relative.size() < best.size() ? relative : best;
}

// The terminal's foreground, background (empty: the terminal's own), reverse video and
// underline of a style.
struct Attributes {
    std::string foreground;
    std::string background;
    bool reverse;
    bool underline = false;
};

std::string rgb_parameters(int selector, Rgb colour) {
    return std::to_string(selector) + ";2;" + std::to_string(colour.red) + ";" +
           std::to_string(colour.green) + ";" + std::to_string(colour.blue);
}

Attributes attributes_of(uint16_t style, TerminalColours colours) {
    const bool reverse = (style & 0x200) != 0;
    if (colours.none) {
        constexpr int WHITE = 7;  // the colour as the console numbers it, without the bright bit
        return {"", "", reverse, (style & WHITE) != WHITE};
    }
    if (colours.true_colour) {
        const Palette& palette = palette_of(colours.palette);
        return {rgb_parameters(38, palette[PixelDisplay::ink_of(style)]),
                rgb_parameters(48, palette[0]), reverse};
    }
    // The low four bits are the colour as the console numbers it: blue 1, green 2, red 4,
    // bright 8.  The terminal's codes number red 1, green 2, blue 4.  The bright palette takes
    // the bright half for every colour but black.
    const int colour = style & 0x0F;
    const int ansi =
        ((colour & 4) != 0 ? 1 : 0) | ((colour & 2) != 0 ? 2 : 0) | ((colour & 1) != 0 ? 4 : 0);
    const bool bright =
        (colour & 8) != 0 || (ansi != 0 && colours.palette == PaletteChoice::bright);
    return {std::to_string((bright ? 90 : 30) + ansi), "40", reverse};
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

TerminalCell cell_of(const TextScreen& screen, int column, int row, AmbiguousWidth width,
                     uint16_t style_before) {
    TerminalCell cell;
    const CellChar c = char_at(screen, column, row);
    if (c.columns == 0) {
        // The second half shares the first half's style, so that a change of either shows as
        // a change of the character.
        cell.style = style_before;
        return cell;
    }
    cell.style = screen.cell(column, row).style;
    std::size_t length = encode_utf8(c.code_point, cell.text.data());
    if (c.columns == 2 && width == AmbiguousWidth::narrow && !is_east_asian_wide(c.code_point)) {
        length += encode_utf8(second_column_of(c.code_point), cell.text.data() + length);
    }
    cell.length = static_cast<uint8_t>(length);
    return cell;
}

void row_of(const TextScreen& screen, int row, AmbiguousWidth width, TerminalCell* cells) {
    for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
        cells[column - 1] =
            cell_of(screen, column, row, width, column > 1 ? cells[column - 2].style : 0);
    }
}

TerminalFrame frame_of(const TextScreen& screen, AmbiguousWidth width) {
    TerminalFrame frame;
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        row_of(screen, row, width, &frame[cell_index(1, row)]);
    }
    return frame;
}

std::string style_sequence(uint16_t style, TerminalColours colours) {
    const Attributes attributes = attributes_of(style, colours);
    std::string sequence = "\x1b[0";
    for (const std::string* colour : {&attributes.foreground, &attributes.background}) {
        if (!colour->empty()) {
            sequence += ";" + *colour;
        }
    }
    if (attributes.reverse) {
        sequence += ";7";
    }
    if (attributes.underline) {
        sequence += ";4";
    }
    return sequence + "m";
}

std::string style_change(int from, uint16_t to, TerminalColours colours) {
    if (from == to) {
        return {};
    }
    if (from < 0) {
        return style_sequence(to, colours);
    }
    const Attributes before = attributes_of(static_cast<uint16_t>(from), colours);
    const Attributes after = attributes_of(to, colours);
    std::string parameters;
    const auto add = [&parameters](std::string_view parameter) {
        parameters += parameters.empty() ? "" : ";";
        parameters += parameter;
    };
    if (before.foreground != after.foreground) {
        add(after.foreground);
    }
    if (before.reverse != after.reverse) {
        add(after.reverse ? "7" : "27");
    }
    if (before.underline != after.underline) {
        add(after.underline ? "4" : "24");
    }
    return parameters.empty() ? std::string() : "\x1b[" + parameters + "m";
}

std::string cursor_move(TerminalCursor from, int column, int row) {
    if (from.row == row && from.column == column) {
        return {};
    }
    std::string best = absolute_move(column, row);
    if (from.row == 0) {
        return best;
    }
    const auto consider = [&best](std::string candidate) {
        if (candidate.size() < best.size()) {
            best = std::move(candidate);
        }
    };
    consider(vertical_move(from.row, row) + horizontal_move(from.column, column));
    if (row != from.row) {
        // To the first column of the row, then along it.
        const std::string line =
            row > from.row ? control(row - from.row, 'E') : control(from.row - row, 'F');
        consider(line + horizontal_move(1, column));
    }
    return best;
}

void Renderer::set_ambiguous_width(AmbiguousWidth width) {
    width_ = width;
    invalidate();
}

void Renderer::set_colours(TerminalColours colours) {
    colours_ = colours;
    invalidate();
}

void Renderer::set_rows(int rows) {
    rows_ = std::clamp(rows, 1, SCREEN_ROWS);
    invalidate();
}

void Renderer::invalidate() {
    shown_valid_ = false;
    seen_.reset();
    cursor_ = {};
    style_sent_ = -1;
}

void Renderer::render(const TextScreen& screen, std::string& out) {
    const RowSet rows = screen.take_changed_rows(seen_);
    if (!shown_valid_) {
        draw_whole(screen, out);
        return;
    }
    for (int row = 1; row <= rows_; ++row) {
        if ((rows & (RowSet{1} << (row - 1))) != 0) {
            draw_changes(screen, row, out);
        }
    }
}

void Renderer::draw_whole(const TextScreen& screen, std::string& out) {
    out += "\x1b[0m\x1b[H\x1b[2J";
    cursor_ = {1, 1};
    style_sent_ = -1;
    for (int row = 1; row <= rows_; ++row) {
        TerminalCell* next = &shown_[cell_index(1, row)];
        row_of(screen, row, width_, next);
        for (int column = 1; column <= SCREEN_COLUMNS;) {
            const int columns = columns_at(next, column);
            draw(next, column, row, columns, out);
            column += columns;
        }
        for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
            cells_shown_[cell_index(column, row)] = screen.cell(column, row);
        }
    }
    shown_valid_ = true;
}

void Renderer::draw_changes(const TextScreen& screen, int row, std::string& out) {
    // The columns whose cells differ from those last drawn.
    int first = 0;
    int last = 0;
    for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
        Cell& drawn = cells_shown_[cell_index(column, row)];
        if (screen.cell(column, row) != drawn) {
            drawn = screen.cell(column, row);
            first = first == 0 ? column : first;
            last = column;
        }
    }
    if (first == 0) {
        return;
    }
    // A cell's character depends on its neighbours too: a lead byte pairs with the cell after
    // it, a trail byte with the cell before.
    const int from = std::max(1, first - 1);
    const int to = std::min(SCREEN_COLUMNS, last + 1);
    TerminalCell* shown = &shown_[cell_index(1, row)];
    std::array<TerminalCell, SCREEN_COLUMNS> next;
    std::copy(shown, shown + SCREEN_COLUMNS, next.begin());
    for (int column = from; column <= to; ++column) {
        next[column - 1] =
            cell_of(screen, column, row, width_, column > 1 ? next[column - 2].style : 0);
    }
    // From the first column of the character that covers `from`.
    int column = from > 1 && next[from - 1].length == 0 ? from - 1 : from;
    while (column <= to) {
        const int columns = columns_at(next.data(), column);
        if (next[column - 1] != shown[column - 1] ||
            (columns == 2 && next[column] != shown[column])) {
            draw(next.data(), column, row, columns, out);
        }
        column += columns;
    }
    std::copy(next.begin() + (from - 1), next.begin() + to, shown + (from - 1));
}

void Renderer::draw(const TerminalCell* next, int column, int row, int columns, std::string& out) {
    const TerminalCell& cell = next[column - 1];
    if (cursor_.row != row || cursor_.column != column) {
        const std::string move = cursor_move(cursor_, column, row);
        const int move_cost =
            static_cast<int>(move.size() + style_change(style_sent_, cell.style, colours_).size());
        const int rewrite =
            cursor_.row == row ? rewrite_cost(next, column, cell.style, move_cost) : -1;
        if (rewrite < 0) {
            out += move;
        } else {
            for (int c = cursor_.column; c < column; c += columns_at(next, c)) {
                const TerminalCell& kept = next[c - 1];
                set_style(kept.style, out);
                out.append(kept.text.data(), kept.length);
            }
        }
    }
    set_style(cell.style, out);
    out.append(cell.text.data(), cell.length);
    cursor_.row = row;
    // Past the last column the cursor waits for a wrap: its column is not to be trusted.
    cursor_.column = column + columns <= SCREEN_COLUMNS ? column + columns : 0;
}

void Renderer::set_style(uint16_t style, std::string& out) {
    if (style != style_sent_) {
        out += style_change(style_sent_, style, colours_);
        style_sent_ = style;
    }
}

int Renderer::rewrite_cost(const TerminalCell* next, int column, uint16_t style, int limit) const {
    // Only forward along the cursor's row, from a character's first column.  Everything
    // between the cursor and `column` shows what `next` holds: the row is drawn left to right.
    if (cursor_.column == 0 || cursor_.column > column || next[cursor_.column - 1].length == 0) {
        return -1;
    }
    int cost = 0;
    int style_now = style_sent_;
    for (int c = cursor_.column; c < column; c += columns_at(next, c)) {
        const TerminalCell& kept = next[c - 1];
        if (kept.style != style_now) {
            cost += static_cast<int>(style_change(style_now, kept.style, colours_).size());
            style_now = kept.style;
        }
        cost += kept.length;
        if (cost >= limit) {
            return -1;
        }
    }
    cost += static_cast<int>(style_change(style_now, style, colours_).size());
    return cost < limit ? cost : -1;
}

}  // namespace nuerata
