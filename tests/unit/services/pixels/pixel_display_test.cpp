// The pixel display: cells drawn in their styles and palette, frames that join, and only the
// cells that changed drawn again, with the rectangle a host must upload.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "pc98/text_screen.hpp"
#include "services/pixels/pixel_display.hpp"
#include "support/pixel_art.hpp"
#include "support/sjis_file.hpp"

namespace nuerata {
namespace {

using testing_support::cell_art;
using testing_support::glyph_art;
using testing_support::sjis;
using Art = std::vector<std::string>;

void write_at(TextScreen& screen, int column, int row, const std::string& bytes,
              uint16_t style = STYLE_NORMAL) {
    screen.move_to(column, row);
    screen.write(bytes, style, false);
}

// A glyph as the frame shows it lit in palette colour `ink`: the digit where lit, '.' where not.
Art inked(GlyphRows glyph, int width, int ink) {
    Art art = glyph_art(glyph, width);
    for (std::string& line : art) {
        for (char& c : line) {
            c = c == '#' ? static_cast<char>('0' + ink) : '.';
        }
    }
    return art;
}

// The same reversed: lit pixels dark, the rest in `ink`.
Art reversed(GlyphRows glyph, int width, int ink) {
    Art art = glyph_art(glyph, width);
    for (std::string& line : art) {
        for (char& c : line) {
            c = c == '#' ? '.' : static_cast<char>('0' + ink);
        }
    }
    return art;
}

const std::string KANJI = "\x8E\x9A";  // 字

TEST(PixelStyles, ColourAndReverseComeFromTheStyle) {
    struct Case {
        uint16_t style;
        int ink;
        bool reverse;
    };
    const Case cases[] = {
        {STYLE_NORMAL, 7, false},
        {STYLE_HIGHLIGHT, 7, true},
        {STYLE_USED, 1, false},
        {2, 4, false},  // green
        {4, 2, false},  // red
        {7, 7, false},  // white
        {8, 0, false},  // bright black: the digital palette has no bright colours
        {0x201, 1, true},
        {0, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PixelDisplay::ink_of(c.style), c.ink) << c.style;
        EXPECT_EQ(PixelDisplay::reversed(c.style), c.reverse) << c.style;
    }
    EXPECT_EQ(PALETTE[1], (Rgb{0, 0, 255}));
    EXPECT_EQ(PALETTE[2], (Rgb{255, 0, 0}));
    EXPECT_EQ(PALETTE[4], (Rgb{0, 255, 0}));
    EXPECT_EQ(PALETTE[7], (Rgb{255, 255, 255}));
}

TEST(PixelCells, ShowTheirGlyphsInTheirStyles) {
    TextScreen screen;
    write_at(screen, 1, 1, "A");
    write_at(screen, 2, 1, "A", STYLE_HIGHLIGHT);
    write_at(screen, 3, 1, "A", STYLE_USED);
    write_at(screen, 11, 3, KANJI, STYLE_HIGHLIGHT);
    write_at(screen, 80, 25, "\\");
    PixelDisplay display;
    display.update(screen);
    EXPECT_EQ(cell_art(display, 1, 1), inked(narrow_glyph('A'), 8, 7));
    EXPECT_EQ(cell_art(display, 2, 1), reversed(narrow_glyph('A'), 8, 7));
    EXPECT_EQ(cell_art(display, 3, 1), inked(narrow_glyph('A'), 8, 1));
    EXPECT_EQ(cell_art(display, 11, 3, 2), reversed(wide_glyph(0x8E, 0x9A), 16, 7));
    EXPECT_EQ(cell_art(display, 80, 25), inked(narrow_glyph(0x5C), 8, 7));
    EXPECT_EQ(cell_art(display, 4, 1), Art(16, std::string(8, '.')));
}

TEST(PixelCells, HalfOfABrokenCharacterIsBlankInItsStyle) {
    TextScreen screen;
    write_at(screen, 10, 2, KANJI + KANJI, STYLE_HIGHLIGHT);
    write_at(screen, 10, 2, "x", STYLE_HIGHLIGHT);  // the first one loses its lead byte
    write_at(screen, 13, 2, "y");                   // the second its trail byte
    PixelDisplay display;
    display.update(screen);
    EXPECT_EQ(cell_art(display, 11, 2), Art(16, std::string(8, '7')));
    EXPECT_EQ(cell_art(display, 12, 2), Art(16, std::string(8, '7')));
    EXPECT_EQ(cell_art(display, 13, 2), inked(narrow_glyph('y'), 8, 7));
}

TEST(PixelCells, UnknownCodesShowThePlaceholder) {
    TextScreen screen;
    write_at(screen, 1, 1, "\xF0\x40\xA0");  // a user-defined character, a byte that is none
    PixelDisplay display;
    display.update(screen);
    EXPECT_EQ(cell_art(display, 1, 1, 2), inked(wide_placeholder(), 16, 7));
    EXPECT_EQ(cell_art(display, 3, 1), inked(narrow_placeholder(), 8, 7));
}

TEST(PixelFrame, HoldsThePaletteInTheChosenFormat) {
    TextScreen screen;
    write_at(screen, 1, 1, "\x81\xA1", STYLE_USED);  // ■, lit at its middle
    for (const PixelFormat format : {PixelFormat::rgba, PixelFormat::argb8888}) {
        PixelDisplay display(format);
        display.update(screen);
        ASSERT_EQ(display.index_at(8, 8), 1);
        const uint32_t blue = display.pixels()[8 * FRAME_WIDTH + 8];
        const uint32_t black = display.pixels()[FRAME_WIDTH * FRAME_HEIGHT - 1];
        if (format == PixelFormat::argb8888) {
            EXPECT_EQ(blue, 0xFF0000FFu);
            EXPECT_EQ(black, 0xFF000000u);
        } else {
            uint8_t bytes[4];
            std::memcpy(bytes, &blue, 4);
            EXPECT_EQ(std::vector<int>(bytes, bytes + 4), (std::vector<int>{0, 0, 255, 255}));
            std::memcpy(bytes, &black, 4);
            EXPECT_EQ(std::vector<int>(bytes, bytes + 4), (std::vector<int>{0, 0, 0, 255}));
        }
    }
}

TEST(PixelFrame, ANewPaletteRecoloursTheFrameAtOnce) {
    TextScreen screen;
    write_at(screen, 1, 1, "\x81\xA1", STYLE_USED);  // ■, lit at its middle
    write_at(screen, 3, 1, "A", STYLE_HIGHLIGHT);
    PixelDisplay display(PixelFormat::argb8888);
    display.update(screen);
    const std::vector<uint8_t> indices(display.indices(),
                                       display.indices() + FRAME_WIDTH * FRAME_HEIGHT);

    display.set_palette(BRIGHT_PALETTE);
    EXPECT_EQ(display.pixels()[8 * FRAME_WIDTH + 8], 0xFF6666FFu);
    EXPECT_EQ(display.pixels()[FRAME_WIDTH * FRAME_HEIGHT - 1], 0xFF000000u);
    EXPECT_EQ(std::vector<uint8_t>(display.indices(), display.indices() + indices.size()), indices);
    EXPECT_TRUE(display.update(screen).empty()) << "the cells did not change";

    // What is drawn later is drawn in the new palette, and back again.
    write_at(screen, 1, 2, "\x81\xA1", STYLE_USED);
    display.update(screen);
    EXPECT_EQ(display.pixels()[(16 + 8) * FRAME_WIDTH + 8], 0xFF6666FFu);
    display.set_palette(PALETTE);
    EXPECT_EQ(display.pixels()[(16 + 8) * FRAME_WIDTH + 8], 0xFF0000FFu);
}

// A 2 x 2 grid of boxes in the NEC box codes: corners, edges, tees and a cross, each the glyph
// for the weights of the lines that meet there.
struct Grid {
    int horizontal, vertical;  // the weights of the grid's lines
    std::vector<std::string> rows;
};

const Grid GRIDS[] = {
    {1, 1, {"┌─┬─┐", "│　│　│", "├─┼─┤", "│　│　│", "└─┴─┘"}},
    {2, 2, {"┏━┳━┓", "┃　┃　┃", "┣━╋━┫", "┃　┃　┃", "┗━┻━┛"}},
    {2, 1, {"┍━┯━┑", "│　│　│", "┝━┿━┥", "│　│　│", "┕━┷━┙"}},
    {1, 2, {"┎─┰─┒", "┃　┃　┃", "┠─╂─┨", "┃　┃　┃", "┖─┸─┚"}},
};

TEST(PixelFrame, BoxFramesJoinWithoutGaps) {
    for (const Grid& grid : GRIDS) {
        TextScreen screen;
        const int left_column = 5, top_row = 3;
        for (std::size_t r = 0; r < grid.rows.size(); ++r) {
            write_at(screen, left_column, top_row + static_cast<int>(r), sjis(grid.rows[r]));
        }
        ASSERT_EQ(screen.cell(left_column, top_row).byte, 0x86) << "the NEC row, not JIS row 8";
        PixelDisplay display;
        display.update(screen);
        // The lines lie on the middle rows and columns of the glyphs at even places, from the
        // first line to the far side of the last.
        const int x0 = (left_column - 1) * CELL_WIDTH, y0 = (top_row - 1) * CELL_HEIGHT;
        auto on_line = [&](int along, int weight) {  // along: pixels from the grid's corner
            const int offset = along % 32;
            return along >= 7 && along < 4 * 16 + 7 + weight && offset >= 7 && offset < 7 + weight;
        };
        auto within = [&](int along, int weight) {
            return along >= 7 && along < 4 * 16 + 7 + weight;
        };
        int wrong = 0;
        for (int y = 0; y < FRAME_HEIGHT; ++y) {
            for (int x = 0; x < FRAME_WIDTH; ++x) {
                const int dx = x - x0, dy = y - y0;
                const bool lit = (on_line(dy, grid.horizontal) && within(dx, grid.vertical)) ||
                                 (on_line(dx, grid.vertical) && within(dy, grid.horizontal));
                if ((display.index_at(x, y) == 7) != lit && wrong++ < 5) {
                    ADD_FAILURE() << grid.rows[0] << ": pixel " << x << "," << y << " should be "
                                  << (lit ? "lit" : "dark");
                }
            }
        }
        EXPECT_EQ(wrong, 0) << grid.rows[0];
    }
}

// Changed cells and the rectangle reported.
class PixelUpdates : public ::testing::Test {
  protected:
    PixelUpdates() { display.update(screen); }

    // After an update, the frame must be what a new display draws from the same screen, and
    // every pixel that changed must lie inside the rectangle reported.
    PixelRect update_and_check() {
        const std::vector<uint8_t> before(display.indices(),
                                          display.indices() + FRAME_WIDTH * FRAME_HEIGHT);
        const PixelRect rect = display.update(screen);
        PixelDisplay fresh;
        fresh.update(screen);
        for (int y = 0; y < FRAME_HEIGHT; ++y) {
            for (int x = 0; x < FRAME_WIDTH; ++x) {
                const int i = y * FRAME_WIDTH + x;
                EXPECT_EQ(display.indices()[i], fresh.indices()[i]) << x << "," << y;
                EXPECT_EQ(display.pixels()[i], fresh.pixels()[i]) << x << "," << y;
                const bool inside = x >= rect.x && x < rect.x + rect.width && y >= rect.y &&
                                    y < rect.y + rect.height;
                if (!inside && display.indices()[i] != before[i]) {
                    ADD_FAILURE() << "pixel " << x << "," << y << " changed outside the rectangle";
                    return rect;
                }
            }
        }
        return rect;
    }

    static PixelRect cells(int column, int row, int columns, int rows) {
        return {(column - 1) * CELL_WIDTH, (row - 1) * CELL_HEIGHT, columns * CELL_WIDTH,
                rows * CELL_HEIGHT};
    }

    TextScreen screen;
    PixelDisplay display;
};

TEST_F(PixelUpdates, TheFirstUpdateDrawsTheWholeFrameAndANewOneNothing) {
    PixelDisplay other;
    EXPECT_EQ(other.update(screen), (PixelRect{0, 0, FRAME_WIDTH, FRAME_HEIGHT}));
    EXPECT_TRUE(other.update(screen).empty());
    other.invalidate();
    EXPECT_EQ(other.update(screen), (PixelRect{0, 0, FRAME_WIDTH, FRAME_HEIGHT}));
}

TEST_F(PixelUpdates, OneChangedCellIsAllThatIsDrawn) {
    write_at(screen, 7, 4, "Q");
    EXPECT_EQ(update_and_check(), cells(7, 4, 1, 1));
    write_at(screen, 7, 4, "Q", STYLE_HIGHLIGHT);  // the style alone
    EXPECT_EQ(update_and_check(), cells(7, 4, 1, 1));
    write_at(screen, 7, 4, "Q", STYLE_HIGHLIGHT);  // the same again
    EXPECT_TRUE(update_and_check().empty());
}

TEST_F(PixelUpdates, TheRectangleHoldsEveryChange) {
    write_at(screen, 70, 2, "a");
    write_at(screen, 3, 20, "b");
    EXPECT_EQ(update_and_check(), cells(3, 2, 68, 19));
}

TEST_F(PixelUpdates, ATwoByteCharacterIsDrawnWholeWhenEitherByteChanges) {
    write_at(screen, 30, 10, KANJI);
    EXPECT_EQ(update_and_check(), cells(30, 10, 2, 1));
    write_at(screen, 30, 10, "\x8E\x9B");  // the same lead byte, another trail byte
    EXPECT_EQ(update_and_check(), cells(30, 10, 2, 1));
    write_at(screen, 31, 10, "z");  // its trail cell overwritten: the lead cell turns blank
    EXPECT_EQ(update_and_check(), cells(30, 10, 2, 1));
}

TEST_F(PixelUpdates, ScreensOfAGameStayTheSameAsDrawnFresh) {
    // A highlight moving down a card's phrases, a box frame, a cleared screen, scrolling.
    write_at(screen, 9, 6, sjis("┌──┐"));
    for (int step = 0; step < 4; ++step) {
        for (int row = 7; row <= 10; ++row) {
            write_at(screen, 11, row,
                     "\x82\xA0\x82\xA2"
                     "ab",
                     row == 7 + step ? STYLE_HIGHLIGHT : STYLE_NORMAL);
        }
        update_and_check();
    }
    screen.move_to(1, 25);
    screen.write("\n\n" + KANJI, STYLE_USED, true);
    update_and_check();
    screen.clear();
    EXPECT_FALSE(update_and_check().empty());
}

}  // namespace
}  // namespace nuerata
