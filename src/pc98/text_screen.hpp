// The emulated PC-98 text screen: 80 x 25 cells, each holding one byte of Shift-JIS and a
// style, with the console's cursor.  A two-byte character spans two cells, its lead byte on the
// left.  The game writes here; hosts read the cells and present them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "text/sjis_chars.hpp"

namespace nuerata {

inline constexpr int SCREEN_COLUMNS = 80;
inline constexpr int SCREEN_ROWS = 25;

// Text styles, with the console's attribute values.
enum Style : uint16_t {
    STYLE_USED = 1,          // blue
    STYLE_NORMAL = 15,       // white
    STYLE_HIGHLIGHT = 0x20F  // white in reverse video
};

// Which part of a character a cell holds.
enum class CellPart : uint8_t { single, lead, trail };

struct Cell {
    uint8_t byte = ' ';
    CellPart part = CellPart::single;
    uint16_t style = STYLE_NORMAL;

    bool operator==(const Cell&) const = default;
};

// A set of rows: bit (row - 1) stands for `row`.
using RowSet = uint32_t;
inline constexpr RowSet ALL_ROWS = (RowSet{1} << SCREEN_ROWS) - 1;

// How far one consumer of a screen (a renderer, a pixel display) has seen its changes.  Each
// consumer keeps its own; a new one, or one last used with another screen, has seen nothing.
class ScreenChangeMark {
  public:
    // Forgets what was seen: the next take gives every row.
    void reset() { *this = ScreenChangeMark{}; }

  private:
    friend class TextScreen;
    uint64_t screen_ = 0;  // the screen it was last used with
    uint64_t seen_ = 0;    // that screen's change count at that time
};

// A saved rectangle of cells, as save_region copies it out.
struct ScreenRegion {
    int left = 1, top = 1, right = 0, bottom = 0;
    std::array<Cell, SCREEN_COLUMNS * SCREEN_ROWS> cells{};
};

class TextScreen {
  public:
    TextScreen();
    // A copy is a screen of its own: a consumer that has seen the original sees every row of
    // the copy anew, and assigning marks every row changed.
    TextScreen(const TextScreen& other);
    TextScreen& operator=(const TextScreen& other);

    // Blanks every cell in the normal style and homes the cursor.
    void clear();
    // Later output starts at (column, row), 1-based; values off the screen are brought onto it.
    void move_to(int column, int row);
    // Writes bytes at the cursor in `style`.  "\n" starts the next row, at the left edge when
    // `newline_returns` is set, in the same column otherwise.  A lead byte at the end of `bytes`
    // is held until the next byte arrives; when that byte cannot end a character, or the
    // cursor moves first, the lead byte is dropped.
    void write(std::string_view bytes, uint16_t style, bool newline_returns);

    void save_region(int left, int top, int right, int bottom, ScreenRegion& region) const;
    void restore_region(const ScreenRegion& region);

    const Cell& cell(int column, int row) const { return cells_[index(column, row)]; }
    int cursor_column() const { return column_; }
    int cursor_row() const { return row_; }

    // Change tracking, for hosts that redraw only what changed.  Each consumer keeps a
    // ScreenChangeMark; when it presents, it takes the rows changed since its last take and
    // redraws those, and `mark` moves to now.  Consumers never disturb one another, and a take
    // with nothing changed costs next to nothing.  A row changed when one of its cells got
    // another byte, part or style: a cell written again with what it held is no change.  The
    // cursor and the two flags below are not tracked.
    RowSet take_changed_rows(ScreenChangeMark& mark) const;

    bool cursor_visible = true;
    bool function_row_visible = true;

  private:
    static int index(int column, int row) { return (row - 1) * SCREEN_COLUMNS + (column - 1); }
    void put_byte(uint8_t byte, uint16_t style, bool newline_returns);
    void put_single(uint8_t byte, uint16_t style);
    void put_double(uint8_t lead, uint8_t trail, uint16_t style);
    void set_cell(int column, uint8_t byte, CellPart part, uint16_t style);
    void mark_changed(int row) { row_changes_[row - 1] = ++changes_; }
    void mark_all_changed();
    void resolve_pending_wrap();
    void line_feed();
    void scroll_up();

    std::array<Cell, SCREEN_COLUMNS * SCREEN_ROWS> cells_{};
    int column_ = 1;
    int row_ = 1;
    bool wrap_pending_ = false;  // a character was written in column 80; the next one wraps
    SjisByteJoiner joiner_;      // holds a lead byte until its second byte comes

    uint64_t id_;  // this screen among all screens, for the marks of its consumers
    // A count of the changes made; each row holds the count of its latest change.
    uint64_t changes_ = 0;
    std::array<uint64_t, SCREEN_ROWS> row_changes_{};
};

}  // namespace nuerata
