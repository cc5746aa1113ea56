// What a terminal shows of the machine's screen, where that is not the screen cell for cell.
//
// Where the terminal has 24 rows, the key help on row 25 has no room of its own: row 24 shows
// the machine's row 24 with a hint " ?:ヘルプ " set into the work box's bottom edge, or, while the
// help is shown, the key help in its place (a row 25 that holds nothing leaves row 24 as it
// is).  Where the terminal cannot tell SHIFT+RETURN from RETURN, the key help's "SHIFT+RET"
// reads "TAB", the key that stands for it there, and the rest of the row closes up behind it.
// The machine's screen is never changed: only the copy the terminal is drawn from.
//
// Pure: it turns one screen into another; the renderer draws that.
#pragma once

#include "pc98/text_screen.hpp"

namespace nuerata {

struct ViewSettings {
    int rows = SCREEN_ROWS;   // the terminal's rows drawn: 24 or 25
    bool help_shown = false;  // with 24 rows: the key help in place of row 24
    bool tab_for_shift_return = false;

    bool operator==(const ViewSettings&) const = default;
};

class TerminalView {
  public:
    // Changes what is shown; the next update looks at every row again.
    void set(const ViewSettings& settings);
    const ViewSettings& settings() const { return settings_; }

    // The screen to draw for `machine`; only the rows changed since the last update are copied.
    const TextScreen& update(const TextScreen& machine);

    // Whether the key help is what row 24 shows now.
    bool showing_help_in_row_24() const;

  private:
    void copy_row(const TextScreen& machine, int from, int to);

    ViewSettings settings_;
    TextScreen view_;
    ScreenChangeMark seen_;
    bool help_row_empty_ = true;
};

// Whether `row` of `screen` holds only blanks.
bool row_is_blank(const TextScreen& screen, int row);

}  // namespace nuerata
