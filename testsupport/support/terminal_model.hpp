// A terminal of 80 x 25 columns in memory, for reading back what a host sends: the one model
// the tests and the renderer's fuzz target check the renderer's output on.
//
// It draws cursor moves (absolute and relative: CSI H, A-G and d), clearing the whole screen
// (CSI 2J, in the colours in force, as xterm's background-colour erase has it), attributes
// (colours, bright colours, reverse video and their resets) and printable UTF-8 as a real
// terminal would: a character is as wide as glibc's wcwidth says (the caller sets a UTF-8 locale
// such as C.UTF-8), and in a terminal with wide ambiguous characters every other non-ASCII
// character except half-width katakana is two columns (the ambiguous ones are all a Shift-JIS
// screen can hold).  Overwriting either half of a two-column character blanks the other half,
// in attributes not known (terminals differ there).
// Whatever a real terminal would not show as text is a fault, reported to the handler: control
// bytes, invalid or overlong UTF-8, C1 controls, escapes other than CSI, a write past the last
// column (which would wrap), a move off the screen, a move along the row while the cursor waits
// in the last column (terminals differ there); when strict, any other escape sequence as well.
// When not strict, other CSI sequences are recorded.
//
// Debian's libvterm would be a real terminal here, but it knows only narrow ambiguous
// characters, and the renderer draws for terminals of either kind.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace nuerata::testing_support {

class TerminalModel {
  public:
    enum class Ambiguous { narrow, wide };
    // Told what a real terminal would not show as the sender means it.
    using FaultHandler = std::function<void(const std::string& fault)>;

    // What a character is drawn with.  The colours are SGR codes, 0 for the default (SGR 39
    // and 49 included).  `known` is false until a reset (SGR 0) says what the terminal's state
    // is, whatever it was before the program started.
    struct Attributes {
        bool known = false;
        int foreground = 0;  // the SGR code; 38 (48 for the background) for a 24-bit colour
        int background = 0;
        uint32_t foreground_rgb = 0;  // 0xRRGGBB of a 24-bit colour
        uint32_t background_rgb = 0;
        bool reverse = false;
        bool underline = false;
        bool operator==(const Attributes&) const = default;
    };

    TerminalModel(Ambiguous ambiguous, bool strict, FaultHandler on_fault);

    void feed(std::string_view bytes);
    // While autowrap is off (CSI ? 7 l), a character past the right edge is cut off, as a real
    // terminal does, instead of being a fault: for a frame drawn before the program learnt how
    // wide this terminal draws ambiguous characters.
    void allow_clipping() { clipping_allowed_ = true; }
    // Whether the bytes fed so far end inside an escape sequence or a character.
    bool cut_short() const { return !pending_.empty(); }

    // The text drawn in `width` columns from (column, row); the second column of a two-column
    // character adds nothing.
    std::string text(int column, int row, int width) const;
    std::string row(int row) const { return text(1, row, 80); }
    // Whether `expected` is drawn from (column, row).
    bool shows(int column, int row, const std::string& expected) const;
    // How often a character was drawn starting in this column since the screen was cleared.
    int times_drawn(int column, int row) const { return at(column, row).times_drawn; }
    // Whether a character starts in this column (and not in the one before it).
    bool starts_character(int column, int row) const { return !at(column, row).covered; }
    const Attributes& attributes(int column, int row) const { return at(column, row).attributes; }
    // The same as one sequence that sets them from the default: "\x1b[0;97;40;7m" for bright
    // white on black in reverse, "\x1b[0;38;2;0;0;255;48;2;0;0;0m" for 24-bit blue on black,
    // "\x1b[0;7;4m" for reverse video underlined in the terminal's own colours.
    std::string style(int column, int row) const;
    // Whether any SGR sequence so far set a colour, of the 16, the 256 or 24-bit, foreground or
    // background (30-38, 40-48, 90-97, 100-107; the default colours, 39 and 49, are none).
    bool colour_was_set() const { return colour_was_set_; }
    // The CSI sequences other than the moves, J and m, and the device control strings, in the
    // order they came (not strict only).
    const std::vector<std::string>& other_sequences() const { return other_sequences_; }
    std::string dump() const;

    // The columns a UTF-8 text takes in this terminal.
    int width_of(const std::string& text) const;
    // The attributes a full SGR sequence ("\x1b[0;7m") sets, from the default.
    Attributes attributes_of(std::string_view sgr_sequence) const;

  private:
    struct Cell {
        std::string text = " ";
        bool covered = false;  // the second column of a two-column character
        Attributes attributes;
        int times_drawn = 0;
    };

    Cell& at(int column, int row);
    const Cell& at(int column, int row) const;
    int columns_of(char32_t cp) const;
    std::size_t escape(std::string_view bytes, std::size_t start);
    // ESC P ... ESC \, such as a query, which draws nothing.
    std::size_t device_control_string(std::string_view bytes, std::size_t start);
    std::vector<int> numbers_of(const std::string& parameters) const;
    void move_cursor(char final, const std::string& parameters);
    Attributes with_sgr(Attributes attributes, const std::string& parameters) const;
    std::size_t character(std::string_view bytes, std::size_t start);
    void put(std::string_view text, int columns);
    void fault(const std::string& what) const { on_fault_(what); }

    Ambiguous ambiguous_;
    bool strict_;
    FaultHandler on_fault_;
    std::vector<Cell> cells_;
    std::vector<std::string> other_sequences_;
    std::string pending_;  // an escape sequence or character cut at the end of a feed
    int row_ = 1;
    int column_ = 1;
    bool wrap_pending_ = false;
    bool autowrap_ = true;
    bool clipping_allowed_ = false;
    Attributes attributes_;
    bool colour_was_set_ = false;
};

}  // namespace nuerata::testing_support
