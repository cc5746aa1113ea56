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
// Pure: it turns a TextScreen into bytes; the caller writes them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "hosts/terminal/ambiguous_width.hpp"
#include "platform/text_screen.hpp"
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

// The select-graphic-rendition sequence of a style: white, blue, reverse video and so on, on
// the black of the PC-98's screen.
std::string style_sequence(uint16_t style);

class Renderer {
  public:
    explicit Renderer(AmbiguousWidth width = AmbiguousWidth::narrow) : width_(width) {}

    // Changes how ambiguous characters are drawn; the next frame is drawn whole.
    void set_ambiguous_width(AmbiguousWidth width);
    // Forgets what the terminal shows (it was resized, cleared or given back): the next frame
    // clears the terminal and draws every cell.
    void invalidate();

    // Appends to `out` the bytes that make the terminal show `screen`: nothing when nothing
    // changed.  The cursor is left wherever the last cell was drawn.
    void render(const TextScreen& screen, std::string& out);

  private:
    AmbiguousWidth width_;
    TerminalFrame shown_{};
    bool shown_valid_ = false;
    int style_sent_ = -1;  // the style the terminal is in, or -1 when unknown
};

}  // namespace nuerata
