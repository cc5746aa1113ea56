/*
 * Builds the screen to draw from the machine's 25-row screen, adapting it when the terminal has
 * fewer rows. update() copies the rows that changed since its last call into view_; each goes
 * through copy_row, which takes it as a one-row region, edits the cells and puts them at their
 * destination. In a short terminal the view's row 24 holds either the machine's row 24 with a
 * hint, or the key help of row 25. New settings show only at the update() after set().
 */
#include "hosts/terminal/terminal_view.hpp"

#include <algorithm>
#include <string_view>

#include "text/sjis_literal.hpp"

namespace nuerata {

namespace {

constexpr int HELP_ROW = SCREEN_ROWS;
constexpr int LAST_ROW_OF_24 = SCREEN_ROWS - 1;

constexpr std::string_view SHIFT_RETURN = "SHIFT+RET";
constexpr std::string_view TAB = "TAB";

// The hint, set into the bottom edge between two of its ─ (two columns each).
const char* const HINT = " ?:ヘルプ "_sjis;
// Columns count from 1, so the hint covers 67 to 76; set_hint checks them in pairs, which needs an
// even width.
constexpr int HINT_COLUMN = 67;
constexpr int HINT_COLUMNS = 10;
const char* const EDGE = "─"_sjis;

using RowCells = ScreenRegion;

RowCells cells_of(const TextScreen& screen, int row) {
    RowCells cells;
    screen.save_region(1, row, SCREEN_COLUMNS, row, cells);
    return cells;
}

void put_row(TextScreen& screen, RowCells cells, int row) {
    cells.top = cells.bottom = row;
    screen.restore_region(cells);
}

// "SHIFT+RET" replaced by "TAB", the cells after it moved up and blanks at the end.
void show_tab_for_shift_return(RowCells& cells) {
    const auto text_at = [&cells](int at, std::string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const Cell& cell = cells.cells[static_cast<std::size_t>(at) + i];
            if (cell.part != CellPart::single || cell.byte != static_cast<uint8_t>(text[i])) {
                return false;
            }
        }
        return true;
    };
    const int last_start = SCREEN_COLUMNS - static_cast<int>(SHIFT_RETURN.size());
    for (int at = 0; at <= last_start; ++at) {
        if (!text_at(at, SHIFT_RETURN)) {
            continue;
        }
        const int gap = static_cast<int>(SHIFT_RETURN.size() - TAB.size());
        auto* const begin = cells.cells.begin();
        for (std::size_t i = 0; i < TAB.size(); ++i) {
            begin[at + static_cast<int>(i)].byte = static_cast<uint8_t>(TAB[i]);
        }
        const int after = at + static_cast<int>(SHIFT_RETURN.size());
        // With the text found at index 10, cells 19 to 79 move to 13 and the last 6 become blank.
        // The ranges overlap, which a forward copy allows because the destination comes first.
        std::copy(begin + after, begin + SCREEN_COLUMNS, begin + after - gap);
        std::fill(begin + SCREEN_COLUMNS - gap, begin + SCREEN_COLUMNS, Cell{});
        return;
    }
}

// The hint set into the bottom edge of the work box, where the edge runs under it.
void set_hint(RowCells& cells) {
    const Cell* const edge = &cells.cells[HINT_COLUMN - 1];
    // All five ─ must be whole, or the row stays as it is: whatever covers the edge there is kept,
    // and no two-column character is cut in half.
    for (int i = 0; i < HINT_COLUMNS; i += 2) {
        if (edge[i].byte != static_cast<uint8_t>(EDGE[0]) || edge[i].part != CellPart::lead ||
            edge[i + 1].byte != static_cast<uint8_t>(EDGE[1])) {
            return;
        }
    }
    TextScreen hint;
    hint.move_to(HINT_COLUMN, 1);
    hint.write(HINT, edge->style, true);
    const RowCells written = cells_of(hint, 1);
    std::copy_n(&written.cells[HINT_COLUMN - 1], HINT_COLUMNS, &cells.cells[HINT_COLUMN - 1]);
}

}  // namespace

bool row_is_blank(const TextScreen& screen, int row) {
    for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
        if (screen.cell(column, row).byte != ' ') {
            return false;
        }
    }
    return true;
}

void TerminalView::set(const ViewSettings& settings) {
    if (settings != settings_) {
        settings_ = settings;
        // The settings change how rows are copied, so rows already seen must be taken again even
        // if the machine's screen stays the same.
        seen_.reset();
    }
}

bool TerminalView::showing_help_in_row_24() const {
    return settings_.rows < SCREEN_ROWS && settings_.help_shown && !help_row_empty_;
}

const TextScreen& TerminalView::update(const TextScreen& machine) {
    const RowSet changed = machine.take_changed_rows(seen_);
    const auto has_changed = [changed](int row) {
        return (changed & (RowSet{1} << (row - 1))) != 0;
    };
    for (int row = 1; row < LAST_ROW_OF_24; ++row) {
        if (has_changed(row)) {
            copy_row(machine, row, row);
        }
    }
    if (has_changed(HELP_ROW)) {
        // Must be known before row 24 is chosen below: an empty help row leaves the machine's own
        // row 24 in view.
        help_row_empty_ = row_is_blank(machine, HELP_ROW);
        copy_row(machine, HELP_ROW, HELP_ROW);
    }
    // Either row can alter this one, since help that appears or vanishes in row 25 switches the
    // source.
    if (has_changed(LAST_ROW_OF_24) || has_changed(HELP_ROW)) {
        copy_row(machine, showing_help_in_row_24() ? HELP_ROW : LAST_ROW_OF_24, LAST_ROW_OF_24);
    }
    return view_;
}

void TerminalView::copy_row(const TextScreen& machine, int from, int to) {
    RowCells cells = cells_of(machine, from);
    // Tested on the source row, so the help reads the same in row 25 and in row 24.
    if (from == HELP_ROW && settings_.tab_for_shift_return) {
        show_tab_for_shift_return(cells);
    }
    if (to == LAST_ROW_OF_24 && from == LAST_ROW_OF_24 && settings_.rows < SCREEN_ROWS) {
        set_hint(cells);
    }
    put_row(view_, cells, to);
}

}  // namespace nuerata
