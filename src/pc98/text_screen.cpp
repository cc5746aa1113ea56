/*
 * Writes bytes into a grid of cells as a console does, wrapping and scrolling, and counts the
 * changes by row. Bytes pass from write through put_byte, where joiner_ pairs lead and trail
 * bytes, to put_single or put_double, which store cells with set_cell. Code that alters cells_
 * must also mark the rows, as take_changed_rows finds them only by comparing these counts with the
 * consumer's mark.
 */
#include "pc98/text_screen.hpp"

#include <algorithm>
#include <atomic>

namespace nuerata {

namespace {

uint64_t new_screen_id() {
    // Counting starts at 1, so the 0 of a fresh ScreenChangeMark matches no screen and its first
    // take gives all rows.
    static std::atomic<uint64_t> screens{0};
    return ++screens;
}

}  // namespace

TextScreen::TextScreen() : id_(new_screen_id()) {
    clear();
}

TextScreen::TextScreen(const TextScreen& other) : TextScreen() {
    *this = other;
}

TextScreen& TextScreen::operator=(const TextScreen& other) {
    // id_ and changes_ are not copied: this screen keeps its identity, and marking the rows makes
    // its own consumers see the new content.
    if (this != &other) {
        cursor_visible = other.cursor_visible;
        function_row_visible = other.function_row_visible;
        cells_ = other.cells_;
        column_ = other.column_;
        row_ = other.row_;
        wrap_pending_ = other.wrap_pending_;
        joiner_ = other.joiner_;
        mark_all_changed();
    }
    return *this;
}

RowSet TextScreen::take_changed_rows(ScreenChangeMark& mark) const {
    RowSet rows = 0;
    if (mark.screen_ != id_) {
        rows = ALL_ROWS;
    } else {
        for (int row = 1; row <= SCREEN_ROWS; ++row) {
            // A mark that has seen 7 gets row 3 when that row's count is 8, as bit 2 of the set.
            if (row_changes_[row - 1] > mark.seen_) {
                rows |= RowSet{1} << (row - 1);
            }
        }
    }
    mark.screen_ = id_;
    mark.seen_ = changes_;
    return rows;
}

void TextScreen::mark_all_changed() {
    row_changes_.fill(++changes_);
}

void TextScreen::clear() {
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        const auto first = cells_.begin() + (row - 1) * SCREEN_COLUMNS;
        // Rows already blank are left unmarked, so clearing an empty screen changes no count.
        if (std::any_of(first, first + SCREEN_COLUMNS, [](const Cell& c) { return c != Cell{}; })) {
            std::fill(first, first + SCREEN_COLUMNS, Cell{});
            mark_changed(row);
        }
    }
    column_ = 1;
    row_ = 1;
    wrap_pending_ = false;
    joiner_.drop_lead();
}

void TextScreen::move_to(int column, int row) {
    column_ = std::clamp(column, 1, SCREEN_COLUMNS);
    row_ = std::clamp(row, 1, SCREEN_ROWS);
    wrap_pending_ = false;
    joiner_.drop_lead();  // half a character never joins text written elsewhere
}

void TextScreen::write(std::string_view bytes, uint16_t style, bool newline_returns) {
    for (const char byte : bytes) {
        put_byte(static_cast<uint8_t>(byte), style, newline_returns);
    }
}

void TextScreen::put_byte(uint8_t byte, uint16_t style, bool newline_returns) {
    // A lead byte waits for its second byte; when no character begins with the pair, the lead
    // byte is dropped and the byte goes on alone, so a newline or a control never becomes half
    // of a character.
    const std::optional<uint16_t> code = joiner_.take(byte);
    if (!code) {
        return;
    }
    if (is_two_byte_code(*code)) {
        put_double(static_cast<uint8_t>(*code >> 8), static_cast<uint8_t>(*code & 0xFF), style);
        return;
    }
    if (*code == '\n') {
        // After column 80 the newline takes the place of the waiting wrap; otherwise a full row
        // would be followed by an empty one.
        wrap_pending_ = false;
        if (newline_returns) {
            column_ = 1;
        }
        line_feed();
        return;
    }
    put_single(byte, style);
}

void TextScreen::put_single(uint8_t byte, uint16_t style) {
    resolve_pending_wrap();
    set_cell(column_, byte, CellPart::single, style);
    // The cursor stays in column 80 and the wrap waits for the next character, so filling the last
    // cell of row 25 does not scroll yet.
    if (column_ == SCREEN_COLUMNS) {
        wrap_pending_ = true;
    } else {
        ++column_;
    }
}

void TextScreen::put_double(uint8_t lead, uint8_t trail, uint16_t style) {
    resolve_pending_wrap();
    if (column_ == SCREEN_COLUMNS) {  // it would straddle the edge: start the next row
        column_ = 1;
        line_feed();
    }
    set_cell(column_, lead, CellPart::lead, style);
    set_cell(column_ + 1, trail, CellPart::trail, style);
    if (column_ + 1 == SCREEN_COLUMNS) {
        column_ = SCREEN_COLUMNS;
        wrap_pending_ = true;
    } else {
        column_ += 2;
    }
}

void TextScreen::set_cell(int column, uint8_t byte, CellPart part, uint16_t style) {
    Cell& cell = cells_[index(column, row_)];
    const Cell written{byte, part, style};
    if (cell != written) {
        cell = written;
        mark_changed(row_);
    }
}

void TextScreen::resolve_pending_wrap() {
    if (wrap_pending_) {
        wrap_pending_ = false;
        column_ = 1;
        line_feed();
    }
}

void TextScreen::line_feed() {
    if (row_ == SCREEN_ROWS) {
        scroll_up();
    } else {
        ++row_;
    }
}

void TextScreen::scroll_up() {
    // Cells move here without set_cell, so all rows have to be marked afterwards; row_ stays on
    // the last row.
    std::copy(cells_.begin() + SCREEN_COLUMNS, cells_.end(), cells_.begin());
    std::fill(cells_.end() - SCREEN_COLUMNS, cells_.end(), Cell{});
    mark_all_changed();
}

void TextScreen::save_region(int left, int top, int right, int bottom, ScreenRegion& region) const {
    // The clamped bounds are stored, since restore_region uses them directly as indexes. Cells are
    // packed row by row at the region's own width; when right is less than left, nothing is
    // copied.
    region.left = std::clamp(left, 1, SCREEN_COLUMNS);
    region.top = std::clamp(top, 1, SCREEN_ROWS);
    region.right = std::clamp(right, 1, SCREEN_COLUMNS);
    region.bottom = std::clamp(bottom, 1, SCREEN_ROWS);
    int k = 0;
    for (int row = region.top; row <= region.bottom; ++row) {
        for (int column = region.left; column <= region.right; ++column) {
            region.cells[k++] = cell(column, row);
        }
    }
}

void TextScreen::restore_region(const ScreenRegion& region) {
    int k = 0;
    // Walks in the same order as save_region, so k meets the same cells. A default ScreenRegion
    // ends before it starts and restores nothing; the cursor is not touched.
    for (int row = region.top; row <= region.bottom; ++row) {
        for (int column = region.left; column <= region.right; ++column) {
            Cell& cell = cells_[index(column, row)];
            if (cell != region.cells[k]) {
                cell = region.cells[k];
                mark_changed(row);
            }
            ++k;
        }
    }
}

}  // namespace nuerata
