// The bytes the renderer sends for changes of the emulated screen, read back by a fake terminal
// that draws them as a real one would and fails on anything it would not show.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "hosts/display/glyphs.hpp"
#include "hosts/terminal/renderer.hpp"
#include "hosts/terminal/terminal_host.hpp"
#include "platform/text_screen.hpp"
#include "support/fake_terminal.hpp"
#include "text/utf8.hpp"

namespace nuerata {
namespace {

using testing_support::FakeTerminal;

// The fake terminal of the same kind as the renderer's.
FakeTerminal terminal_of(AmbiguousWidth width) {
    return FakeTerminal(width == AmbiguousWidth::wide ? FakeTerminal::Ambiguous::wide
                                                      : FakeTerminal::Ambiguous::narrow);
}

class RendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_locale_ = std::setlocale(LC_CTYPE, nullptr);
        ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    }
    void TearDown() override { std::setlocale(LC_CTYPE, previous_locale_.c_str()); }

    // Renders `screen` and feeds the bytes to `terminal`; returns the bytes.
    static std::string show(Renderer& renderer, const TextScreen& screen, FakeTerminal& terminal) {
        std::string bytes;
        renderer.render(screen, bytes);
        terminal.feed(bytes);
        return bytes;
    }

    static void write_at(TextScreen& screen, int column, int row, const std::string& bytes,
                         uint16_t style = STYLE_NORMAL) {
        screen.move_to(column, row);
        screen.write(bytes, style, false);
    }

    // Every character of the screen starts in the terminal where it starts on the screen.
    static void expect_aligned(const TextScreen& screen, const FakeTerminal& terminal) {
        for (int row = 1; row <= SCREEN_ROWS; ++row) {
            for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
                const CellChar c = char_at(screen, column, row);
                if (c.columns > 0) {
                    ASSERT_TRUE(terminal.starts_character(column, row))
                        << "row " << row << ", column " << column << ": " << terminal.row(row);
                    ASSERT_EQ(terminal.text(column, row, 1).substr(0, utf8(c.code_point).size()),
                              utf8(c.code_point))
                        << "row " << row << ", column " << column;
                }
            }
        }
    }

    std::string previous_locale_;
};

const std::string A = "\x82\xA0";                                  // あ
const std::string KA = "\x82\xA9";                                 // か
const std::string HORIZONTAL = "\x86\xA2", VERTICAL = "\x86\xA4";  // ─ │
const std::string TOP_LEFT = "\x86\xAE", TOP_RIGHT = "\x86\xB2";   // ┌ ┐
const std::string ELLIPSIS = "\x81\x63", ALPHA = "\x83\xBF";       // … α
const std::string NORMAL = "\x1b[0;97;40m";

TEST_F(RendererTest, FirstFrameClearsAndDrawsEveryCell) {
    TextScreen screen;
    write_at(screen, 1, 1, "nuerata");
    Renderer renderer;
    FakeTerminal terminal = terminal_of(AmbiguousWidth::narrow);
    const std::string bytes = show(renderer, screen, terminal);
    EXPECT_EQ(bytes.rfind("\x1b[0m\x1b[H\x1b[2J\x1b[1;1H" + NORMAL + "nuerata ", 0), 0u);
    EXPECT_EQ(terminal.row(1), "nuerata" + std::string(73, ' '));
    EXPECT_EQ(terminal.row(25), std::string(80, ' '));
    EXPECT_EQ(terminal.style(80, 25), NORMAL);  // the black background reaches every cell
}

TEST_F(RendererTest, OnlyChangedCellsAreSent) {
    TextScreen screen;
    Renderer renderer;
    FakeTerminal terminal = terminal_of(AmbiguousWidth::narrow);
    show(renderer, screen, terminal);

    EXPECT_EQ(show(renderer, screen, terminal), "") << "nothing changed";

    write_at(screen, 10, 5, "AB");
    EXPECT_EQ(show(renderer, screen, terminal), "\x1b[5;10HAB");

    write_at(screen, 10, 5, "A");  // written again, the same
    EXPECT_EQ(show(renderer, screen, terminal), "");

    write_at(screen, 3, 7, "x");
    write_at(screen, 70, 7, "y");
    write_at(screen, 1, 8, "z");
    EXPECT_EQ(show(renderer, screen, terminal), "\x1b[7;3Hx\x1b[7;70Hy\x1b[8;1Hz");
    EXPECT_EQ(terminal.text(1, 7, 3), "  x");
}

TEST_F(RendererTest, StylesAreSentWhenTheyChange) {
    EXPECT_EQ(style_sequence(STYLE_NORMAL), "\x1b[0;97;40m");       // white
    EXPECT_EQ(style_sequence(STYLE_HIGHLIGHT), "\x1b[0;97;40;7m");  // reverse video
    EXPECT_EQ(style_sequence(STYLE_USED), "\x1b[0;34;40m");         // blue

    TextScreen screen;
    Renderer renderer;
    FakeTerminal terminal = terminal_of(AmbiguousWidth::narrow);
    show(renderer, screen, terminal);
    write_at(screen, 1, 3, "ab", STYLE_HIGHLIGHT);
    write_at(screen, 3, 3, "c", STYLE_USED);
    write_at(screen, 4, 3, "d");
    EXPECT_EQ(show(renderer, screen, terminal),
              "\x1b[3;1H\x1b[0;97;40;7mab\x1b[0;34;40mc\x1b[0;97;40md");
    // A change of style alone redraws the cell.
    write_at(screen, 4, 3, "d", STYLE_HIGHLIGHT);
    EXPECT_EQ(show(renderer, screen, terminal), "\x1b[3;4H\x1b[0;97;40;7md");
}

TEST_F(RendererTest, DoubleByteCellsAndLoneHalves) {
    TextScreen screen;
    Renderer renderer;
    FakeTerminal terminal = terminal_of(AmbiguousWidth::narrow);
    show(renderer, screen, terminal);

    write_at(screen, 10, 5, A + KA);
    EXPECT_EQ(show(renderer, screen, terminal), "\x1b[5;10Hあか");
    EXPECT_EQ(terminal.text(10, 5, 4), "あか");

    // A single byte over the right half of あ: the left half is a lone lead, shown blank.
    write_at(screen, 11, 5, "b");
    EXPECT_EQ(show(renderer, screen, terminal), "\x1b[5;10H b");
    EXPECT_EQ(terminal.text(10, 5, 4), " bか");

    // A single byte over the left half of か: its right half is a lone trail, shown blank.
    write_at(screen, 12, 5, "c");
    EXPECT_EQ(show(renderer, screen, terminal), "\x1b[5;12Hc ");
    EXPECT_EQ(terminal.text(10, 5, 4), " bc ");

    // A double-byte character across two others.
    write_at(screen, 20, 6, A + A);
    show(renderer, screen, terminal);
    write_at(screen, 21, 6, KA);
    EXPECT_EQ(show(renderer, screen, terminal), "\x1b[6;20H か ");
    expect_aligned(screen, terminal);
}

TEST_F(RendererTest, AmbiguousCharactersInANarrowTerminal) {
    TextScreen screen;
    write_at(screen, 1, 4, TOP_LEFT + HORIZONTAL + TOP_RIGHT + ELLIPSIS + ALPHA + "x");
    write_at(screen, 1, 5, VERTICAL + A + VERTICAL);
    Renderer renderer(AmbiguousWidth::narrow);
    FakeTerminal terminal = terminal_of(AmbiguousWidth::narrow);
    show(renderer, screen, terminal);
    // Each line continues into the second column where it leaves its character to the right;
    // other ambiguous characters are followed by a blank.
    EXPECT_EQ(terminal.text(1, 4, 11), "┌───┐ … α x");
    EXPECT_EQ(terminal.text(1, 5, 6), "│ あ│ ");
    expect_aligned(screen, terminal);
}

TEST_F(RendererTest, AmbiguousCharactersInAWideTerminal) {
    TextScreen screen;
    write_at(screen, 1, 4, TOP_LEFT + HORIZONTAL + TOP_RIGHT + ELLIPSIS + ALPHA + "x");
    write_at(screen, 1, 5, VERTICAL + A + VERTICAL);
    Renderer renderer(AmbiguousWidth::wide);
    FakeTerminal terminal = terminal_of(AmbiguousWidth::wide);
    show(renderer, screen, terminal);
    EXPECT_EQ(terminal.text(1, 4, 11), "┌─┐…αx");
    EXPECT_EQ(terminal.text(1, 5, 6), "│あ│");
    expect_aligned(screen, terminal);

    // Told the terminal is narrow after all: everything is drawn again, the narrow way.
    renderer.set_ambiguous_width(AmbiguousWidth::narrow);
    FakeTerminal narrow = terminal_of(AmbiguousWidth::narrow);
    const std::string bytes = show(renderer, screen, narrow);
    EXPECT_EQ(bytes.rfind("\x1b[0m\x1b[H\x1b[2J", 0), 0u);
    EXPECT_EQ(narrow.text(1, 4, 11), "┌───┐ … α x");
}

TEST_F(RendererTest, EveryDoubleByteCodeKeepsItsTwoColumns) {
    // All lead and trail bytes, a screen at a time, in both kinds of terminal.
    for (const AmbiguousWidth width : {AmbiguousWidth::narrow, AmbiguousWidth::wide}) {
        Renderer renderer(width);
        FakeTerminal terminal = terminal_of(width);
        TextScreen screen;
        int column = 1;
        int row = 1;
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (lead > 0x9F && lead < 0xE0) {
                continue;
            }
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                if (trail == 0x7F) {
                    continue;
                }
                const char pair[] = {static_cast<char>(lead), static_cast<char>(trail)};
                write_at(screen, column, row, std::string(pair, 2));
                column += 2;
                if (column > SCREEN_COLUMNS) {
                    column = 1;
                    if (++row > SCREEN_ROWS) {
                        row = 1;
                        show(renderer, screen, terminal);
                        expect_aligned(screen, terminal);
                    }
                }
            }
        }
        show(renderer, screen, terminal);
        expect_aligned(screen, terminal);
    }
}

TEST_F(RendererTest, ControlBytesAreNeverSent) {
    // Text from a card file that tries to set the title, clear the screen, move the cursor and
    // ring the bell, in 7-bit and 8-bit forms.
    const std::string hostile =
        "\x1b]0;owned\x07\x1b[2J\x1b[H\x9b"
        "31m\x9d\x07\x08\x0d\x0a\x7f\x00\x85\x1b(0\x1bP+q\x1b\\";
    TextScreen screen;
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        write_at(screen, 1, row, hostile);
    }
    // Every byte value as a single cell as well.
    for (int byte = 0; byte < 256; ++byte) {
        screen.move_to(1 + byte % 80, 20 + byte / 80);
        const char c = static_cast<char>(byte);
        screen.write(std::string_view(&c, 1), STYLE_NORMAL, false);
        screen.write(" ", STYLE_NORMAL, false);  // completes a lead byte with a blank
    }
    Renderer renderer;
    FakeTerminal terminal = terminal_of(AmbiguousWidth::narrow);
    const std::string bytes = show(renderer, screen, terminal);
    for (const char byte : {'\x07', '\x08', '\x0d', '\x0a', '\x00', '\x7f'}) {
        EXPECT_EQ(bytes.find(byte), std::string::npos) << int{byte};
    }
    EXPECT_EQ(bytes.find("\x1b]"), std::string::npos);
    EXPECT_EQ(bytes.find("owned\x1b"), std::string::npos);
    expect_aligned(screen, terminal);
}

TEST_F(RendererTest, TheLastColumnNeverReliesOnTheTerminalsWrap) {
    TextScreen screen;
    Renderer renderer;
    FakeTerminal terminal = terminal_of(AmbiguousWidth::narrow);
    show(renderer, screen, terminal);
    write_at(screen, 80, 5, "A");
    write_at(screen, 1, 6, "B");
    write_at(screen, 79, 25, A);  // the very last cell: no scrolling
    write_at(screen, 1, 1, "C");
    show(renderer, screen, terminal);
    EXPECT_EQ(terminal.text(80, 5, 1), "A");
    EXPECT_EQ(terminal.text(1, 6, 1), "B");
    EXPECT_EQ(terminal.text(79, 25, 2), "あ");
    EXPECT_EQ(terminal.text(1, 1, 1), "C");
}

TEST_F(RendererTest, InvalidatingDrawsEverythingAgain) {
    TextScreen screen;
    write_at(screen, 5, 5, "keep");
    Renderer renderer;
    FakeTerminal terminal = terminal_of(AmbiguousWidth::narrow);
    show(renderer, screen, terminal);
    renderer.invalidate();
    FakeTerminal fresh = terminal_of(AmbiguousWidth::narrow);  // the terminal lost what it showed
    show(renderer, screen, fresh);
    EXPECT_EQ(fresh.text(5, 5, 4), "keep");
    EXPECT_EQ(fresh.style(1, 1), NORMAL);
}

TEST(SmallTerminalMessage, CutToTheTerminal) {
    const std::string wide = small_terminal_message({60, 20});
    EXPECT_NE(wide.find("\x1b[1;1H端末を 80x25 以上に広げてください"), std::string::npos);
    EXPECT_NE(wide.find("\x1b[2;1HPlease make the terminal at least 80x25"), std::string::npos);
    EXPECT_NE(wide.find("\x1b[3;1H(now 60x20)"), std::string::npos);

    // 20 columns: the Japanese line stops before a character that would cross the edge.
    const std::string narrow = small_terminal_message({20, 2});
    EXPECT_NE(narrow.find("\x1b[1;1H端末を 80x25 以上に\x1b"), std::string::npos);
    EXPECT_NE(narrow.find("\x1b[2;1HPlease make the ter"), std::string::npos);
    EXPECT_EQ(narrow.find("\x1b[3;1H"), std::string::npos);
}

}  // namespace
}  // namespace nuerata
