// Draws the emulated 80 x 25 screen in a terminal: the bytes that change what the terminal shows
// into what the screen holds, only for the cells that changed since the last frame.
//
// Every character takes as many columns as it has Shift-JIS bytes, whatever width the terminal
// gives its Unicode form.  Characters of East Asian Wide width are two columns everywhere; the
// others a two-byte code can give (box drawing, "…", Greek, Cyrillic, most symbols) are
// "ambiguous": one column in most terminals, two in some.  In a terminal that draws them one
// column wide, a box-drawing character is drawn as two narrow ones that keep the lines joined
// (the character, then the line that leaves it to the right, or a blank), and any other
// ambiguous character is followed by a blank.
//
// It sends as few bytes as it can: only the characters that changed, each reached by the
// shortest cursor move (absolute, relative, or by writing again the few characters in between)
// and drawn after the shortest change of attributes from those the terminal is in.
//
// Colours: in a terminal that has 24-bit colour, the palette's own colours (38;2;R;G;B on a
// black of 0;0;0), as the window draws them; in any other, the terminal's 16 colours, whose
// brighter half (90-97) stands for the bright palette, and for the bright bit of the PC-98
// palette's styles.  Without colours (the player set NO_COLOR), no colour at all: the
// terminal's own foreground and background, reverse video kept, and text in any colour but
// white (the used phrases' blue) underlined.  Underline rather than faint: every terminal draws
// it, while some ignore faint or draw it as a dimmer colour; it keeps the text's full contrast;
// it stays distinct in reverse video; and the PC-98's own attribute has an underline bit.
//
// Pure: it turns a TextScreen into bytes; the caller writes them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "hosts/terminal/ambiguous_width.hpp"
#include "pc98/text_screen.hpp"
#include "services/pixels/palette.hpp"
#include "text/utf8.hpp"

namespace nuerata {

// Whether every terminal draws `cp` two columns wide (East Asian Wide or Fullwidth).
bool is_east_asian_wide(char32_t cp);

// What starts in one column of the terminal, as the renderer draws it.
struct TerminalCell {
    // The UTF-8 text sent for the character that starts in this column (two characters for a
    // box-drawing one in a narrow terminal); empty in the second column of a two-column one.
    std::array<char, 2 * UTF8_MAX_LENGTH> text{};
    uint8_t length = 0;
    uint16_t style = STYLE_NORMAL;

    bool operator==(const TerminalCell&) const = default;
};

using TerminalFrame = std::array<TerminalCell, SCREEN_COLUMNS * SCREEN_ROWS>;

// What the terminal should show for `screen`.
TerminalFrame frame_of(const TextScreen& screen, AmbiguousWidth width);
// The same for one row, into `cells` (80 of them).
void row_of(const TextScreen& screen, int row, AmbiguousWidth width, TerminalCell* cells);
// The same for one cell; `style_before` is the style of the cell before it, which the second
// half of a two-column character takes.
TerminalCell cell_of(const TextScreen& screen, int column, int row, AmbiguousWidth width,
                     uint16_t style_before);

// How the terminal is given colours.
struct TerminalColours {
    PaletteChoice palette = PaletteChoice::pc98;
    bool true_colour = false;  // 24-bit SGR; the 16 colours otherwise
    bool none = false;         // no colour at all (NO_COLOR), whatever the terminal has

    bool operator==(const TerminalColours&) const = default;
};

// The select-graphic-rendition sequence that sets a style whatever the terminal's attributes
// were: white, blue, reverse video and so on, on the black of the PC-98's screen (without
// colours: reverse video and underline only).
std::string style_sequence(uint16_t style, TerminalColours colours = {});
// The shortest sequence from style `from` (-1: not known) to `to`; empty when they are the same.
std::string style_change(int from, uint16_t to, TerminalColours colours = {});

// Where the terminal's cursor is; 0 where that is not known (a column is not known once a
// character was drawn in the last column: the cursor waits there for a wrap).
struct TerminalCursor {
    int column = 0;
    int row = 0;
};
// The shortest sequence that moves the cursor from `from` to (column, row); empty when it is
// there.
std::string cursor_move(TerminalCursor from, int column, int row);

class Renderer {
  public:
    explicit Renderer(AmbiguousWidth width = AmbiguousWidth::narrow, TerminalColours colours = {})
        : width_(width), colours_(colours) {}

    // Changes how ambiguous characters are drawn; the next frame is drawn whole.
    void set_ambiguous_width(AmbiguousWidth width);
    AmbiguousWidth ambiguous_width() const { return width_; }
    // Changes how colours are sent; the next frame is drawn whole.
    void set_colours(TerminalColours colours);
    TerminalColours colours() const { return colours_; }
    // Draws only the screen's first `rows` rows (a terminal of 24 rows); the next frame is drawn
    // whole.
    void set_rows(int rows);
    // Forgets what the terminal shows (it was resized, cleared or given back): the next frame
    // clears the terminal and draws every cell.
    void invalidate();

    // Appends to `out` the bytes that make the terminal show `screen`: nothing when nothing
    // changed.  Only the rows the screen reports changed are looked at.  The cursor is left
    // wherever the last cell was drawn; no other output may reach the terminal until the next
    // call, or invalidate() must be called first.
    void render(const TextScreen& screen, std::string& out);

  private:
    void draw_whole(const TextScreen& screen, std::string& out);
    // Draws the characters of `row` whose cells changed since they were drawn.
    void draw_changes(const TextScreen& screen, int row, std::string& out);
    // Draws the character of the row `next` that starts at (column, row), `columns` wide.
    void draw(const TerminalCell* next, int column, int row, int columns, std::string& out);
    void set_style(uint16_t style, std::string& out);
    // Bytes it takes to write again the characters from the cursor, on its row, up to
    // `column` and then to change to `style`; -1 when that is no way there, or no cheaper
    // than `limit`.
    int rewrite_cost(const TerminalCell* next, int column, uint16_t style, int limit) const;

    AmbiguousWidth width_;
    TerminalColours colours_;
    int rows_ = SCREEN_ROWS;
    TerminalFrame shown_{};                                         // what the terminal shows
    std::array<Cell, SCREEN_COLUMNS * SCREEN_ROWS> cells_shown_{};  // the cells it shows
    bool shown_valid_ = false;
    ScreenChangeMark seen_;
    TerminalCursor cursor_;
    int style_sent_ = -1;  // the style the terminal is in, or -1 when unknown
};

}  // namespace nuerata
