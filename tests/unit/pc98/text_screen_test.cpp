// The emulated text screen: where output lands, in which style, and how the console wraps.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>

#include "hosts/headless/headless_host.hpp"
#include "pc98/machine.hpp"
#include "text/sjis_literal.hpp"

namespace nuerata {
namespace {

// The free functions such as move_to and write_plain take no machine; they act on m, and the tests
// look at the result through it. Columns run from 1 to 80 and rows from 1 to 25.
class TextScreenTest : public ::testing::Test {
  protected:
    const Cell& cell(int column, int row) const { return m.screen().cell(column, row); }
    HeadlessMachine m;
};

TEST_F(TextScreenTest, DoubleByteCharacterSpansTwoCells) {
    move_to(10, 3);
    // One cell holds one Shift-JIS byte, so 作 is 0x8D in column 11 and 0xEC in column 12. The last
    // argument of text counts cells: three of them read as two characters.
    write_plain("a%s", "作"_sjis);
    EXPECT_EQ(cell(10, 3), (Cell{'a', CellPart::single, STYLE_NORMAL}));
    EXPECT_EQ(cell(11, 3), (Cell{0x8D, CellPart::lead, STYLE_NORMAL}));
    EXPECT_EQ(cell(12, 3), (Cell{0xEC, CellPart::trail, STYLE_NORMAL}));
    EXPECT_EQ(m.screen().cursor_column(), 13);
    EXPECT_EQ(m.text(10, 3, 3), "a作");
}

TEST_F(TextScreenTest, WritingInColumn80WrapsOnlyAtTheNextCharacter) {
    // "a" and "b" fill columns 79 and 80. The wrap is put off until "c" needs a cell, which then
    // lands in column 1 of row 2.
    move_to(79, 1);
    write_plain("ab");
    EXPECT_EQ(m.screen().cursor_row(), 1);  // the cursor waits in column 80
    write_plain("c");
    EXPECT_EQ(m.text(79, 1, 2), "ab");
    EXPECT_EQ(m.text(1, 2, 1), "c");
}

TEST_F(TextScreenTest, FullWidthRowsFollowOneAnother) {
    move_to(1, 1);
    // Exactly 80 characters leave the wrap pending. If it were done at once and again by the next
    // write, a blank row would part the two.
    write_plain("%s", std::string(80, 'x').c_str());
    write_plain("%s", std::string(80, 'y').c_str());
    EXPECT_EQ(m.row(1), std::string(80, 'x'));
    EXPECT_EQ(m.row(2), std::string(80, 'y'));
    EXPECT_EQ(m.row(3), std::string(80, ' '));
}

TEST_F(TextScreenTest, DoubleByteCharacterNeverStraddlesTheEdge) {
    // The second byte would need column 81, so the whole character moves to row 5 and column 80
    // stays blank. From column 79 it just fits.
    move_to(80, 4);
    write_plain("%s", "あ"_sjis);
    EXPECT_EQ(cell(80, 4).byte, ' ');
    EXPECT_EQ(m.text(1, 5, 2), "あ");
    move_to(79, 6);
    write_plain("%s", "あ"_sjis);
    EXPECT_EQ(m.text(79, 6, 2), "あ");
}

TEST_F(TextScreenTest, PlainNewlineReturnsStyledNewlineOnlyMovesDown) {
    move_to(20, 8);
    write_plain("ab\ncd");
    EXPECT_EQ(m.text(1, 9, 2), "cd");
    move_to(20, 12);
    set_style(STYLE_HIGHLIGHT);
    write_styled("ab\ncd");
    // "ab" takes columns 20 and 21, so the styled newline goes straight down to column 22 of row
    // 13, where plain output went back to column 1.
    EXPECT_EQ(m.text(22, 13, 2), "cd");
    EXPECT_EQ(m.style(22, 13), STYLE_HIGHLIGHT);
    EXPECT_EQ(m.style(20, 12), STYLE_HIGHLIGHT);
}

TEST_F(TextScreenTest, PlainOutputIgnoresTheStyleSet) {
    set_style(STYLE_USED);
    move_to(1, 1);
    write_plain("p");
    write_styled("s");
    EXPECT_EQ(m.style(1, 1), STYLE_NORMAL);
    EXPECT_EQ(m.style(2, 1), STYLE_USED);
}

TEST_F(TextScreenTest, PutCharHoldsALeadByteUntilItsSecondByte) {
    move_to(5, 5);
    set_style(STYLE_HIGHLIGHT);
    // 0x82 may begin a two-byte character, so it is held; 0x52 completes it as ３ and both cells
    // take the style set.
    put_char(0x82);
    EXPECT_EQ(cell(5, 5).byte, ' ');  // nothing shows yet
    put_char(0x52);
    EXPECT_EQ(m.text(5, 5, 2), "３");
    EXPECT_EQ(cell(5, 5).part, CellPart::lead);
    EXPECT_EQ(m.style(6, 5), STYLE_HIGHLIGHT);
}

TEST_F(TextScreenTest, HalfACharacterNeverJoinsANewlineOrALaterText) {
    move_to(5, 5);
    // The newline drops the held byte: column 7 stays blank and "c" is written as itself on the
    // next row.
    write_plain("ab\x82\nc");
    EXPECT_EQ(m.text(5, 5, 3), "ab ");
    EXPECT_EQ(m.text(1, 6, 1), "c");
    move_to(5, 7);
    put_char(0x82);
    // 0x82 0xA0 would be あ, but moving the cursor forgets the held first byte, so the second
    // arrives alone.
    move_to(5, 8);
    put_char(0xA0);
    EXPECT_EQ(m.text(5, 8, 1), "?") << "the second byte alone, not a character";
}

// Each format takes exactly one int, the value beside it.
struct FormatCase {
    const char* format;
    int value;
    const char* shown;
};

TEST_F(TextScreenTest, FormatsNumbersAsTheGameUsesThem) {
    const FormatCase cases[] = {{"%4d", 1, "   1"}, {"%4d", 2000, "2000"}, {"%2d", 9, " 9"},
                                {"%02d", 5, "05"},  {"%d", 12, "12"},      {"%4d", -5, "  -5"}};
    for (const FormatCase& c : cases) {
        // Clearing also homes the cursor, so every case is read from column 1 of row 1 with
        // nothing left of the one before.
        clear_screen();
        write_plain(c.format, c.value);
        EXPECT_EQ(m.text(1, 1, static_cast<int>(std::strlen(c.shown))), c.shown) << c.format;
    }
}

TEST_F(TextScreenTest, SavedRegionComesBackExactly) {
    move_to(25, 8);
    set_style(STYLE_USED);
    write_styled("%s", "あいう"_sjis);
    ScreenRegion saved;
    // Both corners belong to the region: columns 25 to 56 are 32 cells, as many as the # signs
    // written over row 8. あいう fills 25 to 30, and the other 26 must come back blank.
    save_region(25, 8, 56, 10, saved);
    move_to(25, 8);
    write_plain("%s", std::string(32, '#').c_str());
    restore_region(saved);
    EXPECT_EQ(m.text(25, 8, 6), "あいう");
    EXPECT_EQ(m.style(25, 8), STYLE_USED);
    EXPECT_EQ(m.text(31, 8, 26), std::string(26, ' '));
}

TEST_F(TextScreenTest, OutputPastTheLastRowScrolls) {
    move_to(1, 1);
    write_plain("top");
    move_to(1, 25);
    // The newline on row 25 moves everything up by one: "bottom" goes to row 24 and "top" leaves
    // the screen.
    write_plain("bottom\nnext");
    EXPECT_EQ(m.text(1, 24, 6), "bottom");
    EXPECT_EQ(m.text(1, 25, 4), "next");
    EXPECT_NE(m.text(1, 1, 3), "top");
}

TEST_F(TextScreenTest, MoveToStaysOnTheScreen) {
    // Out of range positions are brought to the nearest edge: column 0 becomes 1 and row 30
    // becomes 25.
    move_to(0, 30);
    write_plain("z");
    EXPECT_EQ(m.text(1, 25, 1), "z");
}

TEST_F(TextScreenTest, ClearBlanksAndHomes) {
    move_to(40, 12);
    write_plain("x");
    clear_screen();
    EXPECT_EQ(m.row(12), std::string(80, ' '));
    EXPECT_EQ(m.screen().cursor_column(), 1);
    EXPECT_EQ(m.screen().cursor_row(), 1);
}

TEST_F(TextScreenTest, CursorAndFunctionRowVisibility) {
    set_cursor_visible(false);
    set_function_row_visible(false);
    EXPECT_FALSE(m.screen().cursor_visible);
    EXPECT_FALSE(m.screen().function_row_visible);
    set_cursor_visible(true);
    EXPECT_TRUE(m.screen().cursor_visible);
}

TEST_F(TextScreenTest, LoneHalfOfACharacterShowsBlank) {
    move_to(10, 2);
    write_plain("%s", "　"_sjis);  // cells 10 and 11
    move_to(10, 2);
    // This overwrites only the first half of the wide space; the half left in column 11 must read
    // as a blank, not as a broken character.
    write_plain("1");
    EXPECT_EQ(m.text(10, 2, 2), "1 ");
}

// The rows a consumer is told changed since it last looked.
RowSet rows(std::initializer_list<int> numbers) {
    RowSet set = 0;
    for (const int row : numbers) {
        // Row 1 is bit 0, so rows 3 and 7 give 4 + 64 = 0x44.
        set |= RowSet{1} << (row - 1);
    }
    return set;
}

TEST(TextScreenChanges, EachChangeMarksItsRow) {
    // Each change runs on a fresh screen with "text" on row 2 and "end" on row 25; changed holds
    // the rows it must mark, no more and no fewer.
    struct Case {
        const char* name;
        std::function<void(TextScreen&)> change;
        RowSet changed;
    };
    const Case cases[] = {
        {"nothing", [](TextScreen&) {}, 0},
        {"two rows",
         [](TextScreen& s) {
             s.move_to(5, 3);
             s.write("a", STYLE_NORMAL, false);
             s.move_to(70, 7);
             s.write("b", STYLE_NORMAL, false);
         },
         rows({3, 7})},
        {"what a cell held already",
         [](TextScreen& s) {
             // The same bytes in the same style mark nothing, and neither does moving the cursor.
             s.move_to(1, 2);
             s.write("text", STYLE_NORMAL, false);
         },
         0},
        {"a style alone",
         [](TextScreen& s) {
             s.move_to(1, 2);
             s.write("t", STYLE_HIGHLIGHT, false);
         },
         rows({2})},
        {"a character wrapped from the last column",
         [](TextScreen& s) {
             s.move_to(80, 10);
             s.write("\x82\xA0", STYLE_NORMAL, false);
         },
         rows({11})},  // あ starts the next row; column 80 of row 10 keeps its blank
        {"clear", [](TextScreen& s) { s.clear(); }, rows({2, 25})},
        {"a region put back",
         [](TextScreen& s) {
             ScreenRegion region;
             // Rows 1 to 4 are saved but only row 4 differs when they are put back, so only it is
             // marked. The mark taken here is separate from the one the loop checks, which still
             // sees row 4.
             s.save_region(1, 1, 10, 4, region);
             s.move_to(1, 4);
             s.write("x", STYLE_NORMAL, false);
             ScreenChangeMark mark;
             s.take_changed_rows(mark);
             s.restore_region(region);
         },
         rows({4})},
        {"a scroll",
         [](TextScreen& s) {
             // A scroll counts as a change of every row, even where a blank row takes the place of
             // another.
             s.move_to(1, 25);
             s.write("\n", STYLE_NORMAL, true);
         },
         ALL_ROWS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextScreen screen;
        // These two texts are the only cells that are not blank, which is why clearing marks rows
        // 2 and 25 alone.
        screen.move_to(1, 2);
        screen.write("text", STYLE_NORMAL, false);
        screen.move_to(1, 25);
        screen.write("end", STYLE_NORMAL, false);
        ScreenChangeMark mark;
        EXPECT_EQ(screen.take_changed_rows(mark), ALL_ROWS) << "a new consumer sees every row";
        // This take empties the mark, so the next one but one reports the change alone and not the
        // setup.
        EXPECT_EQ(screen.take_changed_rows(mark), 0u);
        c.change(screen);
        EXPECT_EQ(screen.take_changed_rows(mark), c.changed);
        EXPECT_EQ(screen.take_changed_rows(mark), 0u) << "taken: seen";
    }
}

TEST(TextScreenChanges, EachConsumerAndEachScreenHasItsOwn) {
    TextScreen screen;
    ScreenChangeMark renderer, display;
    screen.take_changed_rows(renderer);
    screen.take_changed_rows(display);
    screen.move_to(1, 5);
    screen.write("a", STYLE_NORMAL, false);
    EXPECT_EQ(screen.take_changed_rows(renderer), rows({5}));
    screen.move_to(1, 6);
    screen.write("b", STYLE_NORMAL, false);
    // The renderer's take of row 5 did not use it up for the display, which now gets both rows at
    // once.
    EXPECT_EQ(screen.take_changed_rows(display), rows({5, 6}));
    EXPECT_EQ(screen.take_changed_rows(renderer), rows({6}));

    // A mark last used with another screen sees every row of this one, copies included.
    TextScreen copy = screen;
    EXPECT_EQ(copy.take_changed_rows(renderer), ALL_ROWS);
    // Using the mark on the copy tied it to that screen, so coming back to the first one starts
    // over with every row.
    EXPECT_EQ(screen.take_changed_rows(renderer), ALL_ROWS);
    EXPECT_EQ(screen.take_changed_rows(renderer), 0u);
    screen = copy;
    EXPECT_EQ(screen.take_changed_rows(renderer), ALL_ROWS) << "assigned: every row is new";
    // A reset mark is like a new one: it reports every row though nothing was written since the
    // last take.
    renderer.reset();
    EXPECT_EQ(screen.take_changed_rows(renderer), ALL_ROWS);
}

}  // namespace
}  // namespace nuerata
