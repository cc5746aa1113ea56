// The bytes the renderer sends for changes of the emulated screen, read back by a fake terminal
// that draws them as a real one would and fails on anything it would not show.
#include <gtest/gtest.h>

#include <clocale>
#include <random>
#include <string>
#include <vector>

#include "game/game_driver.hpp"
#include "hosts/headless/headless_host.hpp"
#include "hosts/terminal/renderer.hpp"
#include "hosts/terminal/terminal_host.hpp"
#include "pc98/text_screen.hpp"
#include "services/cell_text/cell_unicode.hpp"
#include "support/fake_terminal.hpp"
#include "support/files.hpp"
#include "support/sample_decks.hpp"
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
    EXPECT_EQ(bytes.rfind("\x1b[0m\x1b[H\x1b[2J" + NORMAL + "nuerata ", 0), 0u);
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
    write_at(screen, 10, 5, "x");  // changed, and changed back before the present
    write_at(screen, 10, 5, "A");
    EXPECT_EQ(show(renderer, screen, terminal), "");

    // Each by its shortest move: absolute, along the row, to the start of the next row.
    write_at(screen, 3, 7, "x");
    write_at(screen, 70, 7, "y");
    write_at(screen, 1, 8, "z");
    EXPECT_EQ(show(renderer, screen, terminal), "\x1b[7;3Hx\x1b[70Gy\x1b[Ez");
    EXPECT_EQ(terminal.text(1, 7, 3), "  x");
    EXPECT_EQ(terminal.text(69, 7, 3), " y ");
    EXPECT_EQ(terminal.text(1, 8, 2), "z ");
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
    // Only what differs from the attributes in force: reverse on, blue and reverse off, white.
    EXPECT_EQ(show(renderer, screen, terminal), "\x1b[3H\x1b[7mab\x1b[34;27mc\x1b[97md");
    EXPECT_EQ(terminal.style(1, 3), style_sequence(STYLE_HIGHLIGHT));
    EXPECT_EQ(terminal.style(3, 3), style_sequence(STYLE_USED));
    EXPECT_EQ(terminal.style(4, 3), NORMAL);
    // A change of style alone redraws the cell.
    write_at(screen, 4, 3, "d", STYLE_HIGHLIGHT);
    EXPECT_EQ(show(renderer, screen, terminal), "\x1b[D\x1b[7md");
    EXPECT_EQ(terminal.style(4, 3), style_sequence(STYLE_HIGHLIGHT));
}

TEST_F(RendererTest, StyleChangesAreTheDifference) {
    struct Case {
        int from;  // -1: the terminal's attributes are not known
        uint16_t to;
        std::string sequence;
    };
    const Case cases[] = {
        {-1, STYLE_NORMAL, "\x1b[0;97;40m"},
        {-1, STYLE_HIGHLIGHT, "\x1b[0;97;40;7m"},
        {STYLE_NORMAL, STYLE_NORMAL, ""},
        {STYLE_NORMAL, STYLE_HIGHLIGHT, "\x1b[7m"},
        {STYLE_HIGHLIGHT, STYLE_NORMAL, "\x1b[27m"},
        {STYLE_NORMAL, STYLE_USED, "\x1b[34m"},
        {STYLE_USED, STYLE_HIGHLIGHT, "\x1b[97;7m"},
        {STYLE_HIGHLIGHT, STYLE_USED, "\x1b[34;27m"},
        {STYLE_USED | 0x200, STYLE_HIGHLIGHT, "\x1b[97m"},
        {STYLE_NORMAL, 0x0E, "\x1b[93m"},  // bright yellow: bright 8, red 4, green 2
        {0x07, 0x0F, "\x1b[97m"},          // white to bright white
    };
    for (const Case& c : cases) {
        EXPECT_EQ(style_change(c.from, c.to), c.sequence) << c.from << " to " << c.to;
    }
}

TEST_F(RendererTest, ColoursOfEachPaletteInSixteenAndIn24Bit) {
    const TerminalColours pc98_16{PaletteChoice::pc98, false};
    const TerminalColours bright_16{PaletteChoice::bright, false};
    const TerminalColours pc98_24{PaletteChoice::pc98, true};
    const TerminalColours bright_24{PaletteChoice::bright, true};
    struct Case {
        int from;
        uint16_t to;
        TerminalColours colours;
        std::string sequence;
    };
    const Case cases[] = {
        {-1, STYLE_USED, pc98_16, "\x1b[0;34;40m"},
        {-1, STYLE_USED, bright_16, "\x1b[0;94;40m"},  // the bright half
        {-1, 0x00, bright_16, "\x1b[0;30;40m"},        // black stays black
        {-1, STYLE_NORMAL, bright_16, "\x1b[0;97;40m"},
        {-1, STYLE_USED, pc98_24, "\x1b[0;38;2;0;0;255;48;2;0;0;0m"},
        {-1, STYLE_USED, bright_24, "\x1b[0;38;2;102;102;255;48;2;0;0;0m"},
        {-1, STYLE_HIGHLIGHT, pc98_24, "\x1b[0;38;2;255;255;255;48;2;0;0;0;7m"},
        {STYLE_NORMAL, STYLE_USED, bright_24, "\x1b[38;2;102;102;255m"},
        {STYLE_USED, STYLE_HIGHLIGHT, pc98_24, "\x1b[38;2;255;255;255;7m"},
        {0x07, 0x0F, pc98_24, ""},  // the bright bit adds nothing to the digital palette
    };
    for (const Case& c : cases) {
        EXPECT_EQ(style_change(c.from, c.to, c.colours), c.sequence)
            << c.from << " to " << c.to << (c.colours.true_colour ? " in 24-bit" : "");
    }
}

// NO_COLOR: the terminal's own colours, reverse video for the highlight and underline for the
// used phrases' blue (any colour but white), whatever colours the terminal has.
TEST_F(RendererTest, WithoutColoursOnlyReverseAndUnderline) {
    struct Case {
        int from;
        uint16_t to;
        std::string sequence;
    };
    const Case cases[] = {
        {-1, STYLE_NORMAL, "\x1b[0m"},
        {-1, STYLE_HIGHLIGHT, "\x1b[0;7m"},
        {-1, STYLE_USED, "\x1b[0;4m"},
        {-1, STYLE_USED | 0x200, "\x1b[0;7;4m"},
        {-1, 0x07, "\x1b[0m"},    // white without the bright bit is white
        {-1, 0x0C, "\x1b[0;4m"},  // bright red
        {STYLE_NORMAL, STYLE_USED, "\x1b[4m"},
        {STYLE_USED, STYLE_HIGHLIGHT, "\x1b[7;24m"},
        {STYLE_HIGHLIGHT, STYLE_NORMAL, "\x1b[27m"},
        {0x07, 0x0F, ""},
    };
    for (const bool true_colour : {false, true}) {
        const TerminalColours none{PaletteChoice::bright, true_colour, true};
        for (const Case& c : cases) {
            EXPECT_EQ(style_change(c.from, c.to, none), c.sequence)
                << c.from << " to " << c.to << (true_colour ? " in 24-bit" : "");
        }
    }
}

TEST_F(RendererTest, NewColoursRedrawEveryCellInThem) {
    TextScreen screen;
    write_at(screen, 1, 1, "ab", STYLE_HIGHLIGHT);
    write_at(screen, 5, 2, A + "c", STYLE_USED);
    write_at(screen, 80, 25, "z");
    Renderer renderer;
    FakeTerminal terminal = terminal_of(AmbiguousWidth::narrow);
    show(renderer, screen, terminal);
    EXPECT_EQ(show(renderer, screen, terminal), "");

    for (const TerminalColours colours : {TerminalColours{PaletteChoice::bright, true},
                                          TerminalColours{PaletteChoice::bright, false}}) {
        renderer.set_colours(colours);
        show(renderer, screen, terminal);
        expect_aligned(screen, terminal);
        for (int row = 1; row <= SCREEN_ROWS; ++row) {
            for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
                if (char_at(screen, column, row).columns > 0) {
                    ASSERT_EQ(terminal.style(column, row),
                              style_sequence(screen.cell(column, row).style, colours))
                        << "row " << row << ", column " << column;
                }
            }
        }
    }
}

TEST_F(RendererTest, CursorMovesAreTheShortest) {
    struct Case {
        TerminalCursor from;  // 0: not known
        int column, row;
        std::string sequence;
    };
    const Case cases[] = {
        {{5, 5}, 5, 5, ""},
        {{0, 0}, 1, 1, "\x1b[H"},
        {{0, 0}, 1, 12, "\x1b[12H"},
        {{0, 0}, 40, 1, "\x1b[;40H"},
        {{0, 0}, 40, 12, "\x1b[12;40H"},
        {{5, 5}, 6, 5, "\x1b[C"},
        {{5, 5}, 4, 5, "\x1b[D"},
        {{5, 5}, 14, 5, "\x1b[9C"},
        {{50, 5}, 2, 5, "\x1b[2G"},
        {{5, 5}, 1, 5, "\x1b[G"},
        {{5, 5}, 5, 6, "\x1b[B"},
        {{5, 15}, 5, 13, "\x1b[2A"},
        {{5, 20}, 5, 1, "\x1b[d"},
        {{5, 5}, 1, 6, "\x1b[E"},
        {{5, 15}, 1, 12, "\x1b[3F"},
        {{5, 15}, 2, 16, "\x1b[E\x1b[C"},
        {{5, 15}, 6, 16, "\x1b[B\x1b[C"},
        {{70, 15}, 70, 17, "\x1b[2B"},
        {{70, 5}, 70, 17, "\x1b[17d"},  // as long as CSI 12 B: the absolute one
        {{70, 5}, 3, 17, "\x1b[17;3H"},
        // In the last column the cursor's column is not known: the column is set anew.
        {{0, 5}, 1, 6, "\x1b[E"},
        {{0, 5}, 80, 5, "\x1b[80G"},
        {{0, 5}, 80, 6, "\x1b[6;80H"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cursor_move(c.from, c.column, c.row), c.sequence)
            << "from " << c.from.column << "," << c.from.row << " to " << c.column << "," << c.row;
    }
}

TEST_F(RendererTest, AShortGapIsWrittenAgainInsteadOfMovedOver) {
    TextScreen screen;
    write_at(screen, 1, 4, "abcdefgh");
    write_at(screen, 1, 5, "abcdefgh");
    write_at(screen, 5, 5, "d", STYLE_USED);
    Renderer renderer;
    FakeTerminal terminal = terminal_of(AmbiguousWidth::narrow);
    show(renderer, screen, terminal);

    // One unchanged byte between two changes costs less than a move over it.
    write_at(screen, 2, 4, "B");
    write_at(screen, 4, 4, "D");
    EXPECT_EQ(show(renderer, screen, terminal), "\x1b[4;2HBcD");
    // Four bytes cost as much as the move over them: the move.
    write_at(screen, 1, 4, "A");
    write_at(screen, 6, 4, "F");
    EXPECT_EQ(show(renderer, screen, terminal), "\x1b[GA\x1b[6GF");
    // A gap in another style costs its style changes too.
    write_at(screen, 4, 5, "D");
    write_at(screen, 6, 5, "F");
    EXPECT_EQ(show(renderer, screen, terminal), "\x1b[5;4HD\x1b[CF");
    EXPECT_EQ(terminal.text(1, 4, 8), "ABcDeFgh");
    EXPECT_EQ(terminal.text(1, 5, 8), "abcDdFgh");
    EXPECT_EQ(terminal.style(5, 5), style_sequence(STYLE_USED));
    EXPECT_EQ(terminal.style(6, 5), NORMAL);
}

TEST_F(RendererTest, DoubleByteCellsAndLoneHalves) {
    TextScreen screen;
    Renderer renderer;
    FakeTerminal terminal = terminal_of(AmbiguousWidth::narrow);
    show(renderer, screen, terminal);

    write_at(screen, 10, 5, A + KA);
    EXPECT_EQ(show(renderer, screen, terminal), "\x1b[5;10Hあか");
    EXPECT_EQ(terminal.text(10, 5, 4), "あか");

    // A single byte over the right half of あ: the left half is a lone lead, shown blank.  The
    // cursor is back four columns, behind か.
    write_at(screen, 11, 5, "b");
    EXPECT_EQ(show(renderer, screen, terminal), "\x1b[4D b");
    EXPECT_EQ(terminal.text(10, 5, 4), " bか");

    // A single byte over the left half of か: its right half is a lone trail, shown blank.  The
    // cursor is already there.
    write_at(screen, 12, 5, "c");
    EXPECT_EQ(show(renderer, screen, terminal), "c ");
    EXPECT_EQ(terminal.text(10, 5, 4), " bc ");

    // A double-byte character across two others.
    write_at(screen, 20, 6, A + A);
    show(renderer, screen, terminal);
    write_at(screen, 21, 6, KA);
    EXPECT_EQ(show(renderer, screen, terminal), "\x1b[4D か ");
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

    // Nor on where the cursor waits after it: the next frame sets the column anew.
    write_at(screen, 80, 9, "D");
    show(renderer, screen, terminal);
    write_at(screen, 75, 9, "E");
    EXPECT_EQ(show(renderer, screen, terminal), "\x1b[75GE");
    EXPECT_EQ(terminal.text(75, 9, 6), "E    D");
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

TEST_F(RendererTest, AnotherScreenIsComparedWhole) {
    TextScreen screen;
    write_at(screen, 1, 1, "first");
    Renderer renderer;
    FakeTerminal terminal = terminal_of(AmbiguousWidth::narrow);
    show(renderer, screen, terminal);
    TextScreen other = screen;
    write_at(other, 3, 20, "x");
    EXPECT_EQ(show(renderer, other, terminal), "\x1b[20;3Hx");
    // Back to the first screen, which has not changed itself: the terminal shows `other`.
    EXPECT_EQ(show(renderer, screen, terminal), "\x1b[D ");
    other = screen;  // assigned: every row counts as changed, and none differs
    EXPECT_EQ(show(renderer, other, terminal), "");
}

TEST_F(RendererTest, RandomChangesKeepTheTerminalInStep) {
    // Presents of a few random changes each: bytes, double-byte and box-drawing characters in
    // every style, anywhere, including the last column and the last row, which scrolls.
    const std::string pieces[] = {"a", "Z", " ", A, KA, HORIZONTAL, TOP_LEFT, ELLIPSIS, ALPHA};
    const uint16_t styles[] = {STYLE_NORMAL, STYLE_HIGHLIGHT, STYLE_USED};
    for (const AmbiguousWidth width : {AmbiguousWidth::narrow, AmbiguousWidth::wide}) {
        SCOPED_TRACE(width == AmbiguousWidth::wide ? "wide" : "narrow");
        std::mt19937 random(7);
        const auto pick = [&random](int count) { return static_cast<int>(random() % count); };
        TextScreen screen;
        Renderer renderer(width);
        FakeTerminal terminal = terminal_of(width);
        for (int present = 0; present < 400; ++present) {
            for (int change = pick(8); change > 0; --change) {
                std::string text;
                for (int piece = 1 + pick(4); piece > 0; --piece) {
                    text += pieces[pick(std::size(pieces))];
                }
                write_at(screen, 1 + pick(SCREEN_COLUMNS), 1 + pick(SCREEN_ROWS), text,
                         styles[pick(std::size(styles))]);
            }
            show(renderer, screen, terminal);
            expect_aligned(screen, terminal);
            for (int row = 1; row <= SCREEN_ROWS; ++row) {
                for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
                    if (char_at(screen, column, row).columns > 0) {
                        ASSERT_EQ(terminal.style(column, row),
                                  style_sequence(screen.cell(column, row).style))
                            << "present " << present << ", row " << row << ", column " << column;
                    }
                }
            }
        }
    }
}

TEST_F(RendererTest, AWholeGameKeepsTheTerminalInStep) {
    // The sample deck's game through a long script of moves, choices and take-backs, presented
    // at every wait for a key, in both kinds of terminal.
    const Keystroke cycle[] = {
        down_key(), down_key(),  right_key(),  down_key(),   up_key(),         right_key(),
        down_key(), left_key(),  return_key(), down_key(),   down_key(),       up_key(),
        esc_key(),  right_key(), down_key(),   return_key(), return_key(),     down_key(),
        esc_key(),  esc_key(),   left_key(),   up_key(),     return_key(true), z_key()};
    struct Case {
        const char* name;
        AmbiguousWidth width;
        TerminalColours colours;
    };
    const Case cases[] = {
        {"narrow", AmbiguousWidth::narrow, {}},
        {"wide", AmbiguousWidth::wide, {}},
        {"24-bit", AmbiguousWidth::narrow, {PaletteChoice::pc98, true}},
        {"without colours", AmbiguousWidth::narrow, {PaletteChoice::pc98, true, true}},
    };
    for (const auto& [name, width, colours] : cases) {
        SCOPED_TRACE(name);
        HeadlessMachine m;
        m.directory.put("kurashi.dat", testing_support::read_file(
                                           testing_support::built_deck_folder() / "kurashi.dat"));
        Renderer renderer(width, colours);
        FakeTerminal terminal = terminal_of(width);
        int presents = 0;
        const auto present = [&] {
            show(renderer, m.screen(), terminal);
            ++presents;
            expect_aligned(m.screen(), terminal);
            for (int row = 1; row <= SCREEN_ROWS; ++row) {
                for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
                    if (char_at(m.screen(), column, row).columns > 0) {
                        ASSERT_EQ(terminal.style(column, row),
                                  style_sequence(m.screen().cell(column, row).style, colours))
                            << "present " << presents << ", row " << row << ", column " << column;
                    }
                }
            }
        };
        m.host.check(present);
        m.host.type(return_key());
        for (int key = 0; key < 400; ++key) {
            m.host.check(present);
            m.host.type(cycle[key % std::size(cycle)]);
        }
        m.host.check(present);
        try {
            run_game();
        } catch (const ScriptEnded&) {
        }
        EXPECT_GT(presents, 300) << "the game ended early";
        // No SGR of the 16, 256 or 24-bit colours ever reached the terminal.
        EXPECT_EQ(terminal.colour_was_set(), !colours.none);
    }
}

TEST(SmallTerminalMessage, CutToTheTerminal) {
    const std::string wide = small_terminal_message({60, 20});
    EXPECT_NE(wide.find("\x1b[1;1H端末を 80x24 以上に広げてください"), std::string::npos);
    EXPECT_NE(wide.find("\x1b[2;1HPlease make the terminal at least 80x24"), std::string::npos);
    EXPECT_NE(wide.find("\x1b[3;1H(now 60x20)"), std::string::npos);
    // How to end the game there.
    EXPECT_NE(wide.find("\x1b[4;1HESC か q で終わります"), std::string::npos);
    EXPECT_NE(wide.find("\x1b[5;1HESC or q quits"), std::string::npos);

    // 20 columns: the Japanese line stops before a character that would cross the edge.
    const std::string narrow = small_terminal_message({20, 2});
    EXPECT_NE(narrow.find("\x1b[1;1H端末を 80x24 以上に\x1b"), std::string::npos);
    EXPECT_NE(narrow.find("\x1b[2;1HPlease make the ter"), std::string::npos);
    EXPECT_EQ(narrow.find("\x1b[3;1H"), std::string::npos);
}

}  // namespace
}  // namespace nuerata
