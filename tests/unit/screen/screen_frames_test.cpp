// The fixed frames of the game screen and the card box layout, cell by cell.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hosts/headless/headless_host.hpp"
#include "pc98/machine.hpp"
#include "screen/frames.hpp"
#include "support/frame_rows.hpp"
#include "support/screen_cells.hpp"
#include "tables/tables.hpp"
#include "text/sjis_literal.hpp"

namespace nuerata {
namespace {

// Every test draws through free functions that take no machine and then reads the cells back from
// m, so m must live as long as the test. Columns and rows count from 1, and a full-width character
// takes two columns and two bytes.
class FramesTest : public testing::Test {
  protected:
    // Runs after m is built. Tests write to the shared GameSettings and DealSlot tables, and the
    // reset keeps one test's values from reaching the next.
    FramesTest() { reset_tables(); }
    HeadlessMachine m;
};

struct FrameCase {
    const char* name;
    std::function<void()> draw;
    int first_row;
    // The first entry belongs at first_row, the others on the rows below it.
    std::vector<std::string> rows;  // each 80 columns
};

// Each full-width row is written as one text and carried to the next row by the console's
// wrap, so every one must be exactly 80 columns, and nothing around it may change.
TEST_F(FramesTest, FullWidthRowsFillTheirRowsExactly) {
    const std::vector<FrameCase> cases = {
        {"header", draw_header_frame, 1, {TITLE_ROW, LABEL_ROW, HEADER_BOTTOM_ROW}},
        {"work frame",
         draw_work_frame,
         21,
         {WORK_TOP_ROW, WORK_LABEL_ROW, WORK_EMPTY_ROW, WORK_BOTTOM_ROW}},
        {"recording banner",
         draw_recording_banner,
         21,
         {WORK_TOP_ROW, WORK_BANNER_ROW, WORK_EMPTY_ROW, WORK_BOTTOM_ROW}},
        {"failed save",
         draw_save_failed_banner,
         21,
         {WORK_TOP_ROW, WORK_SAVE_FAILED_ROW, WORK_EMPTY_ROW, WORK_BOTTOM_ROW}},
    };
    for (const FrameCase& c : cases) {
        // The filler makes a stray write visible: a row outside the frame must still be 80 of
        // these.
        fill_screen('x');
        c.draw();
        // Inclusive: the header's three rows from row 1 end at 3, a work frame's four from 21 end
        // at 24.
        const int last_row = c.first_row + static_cast<int>(c.rows.size()) - 1;
        for (int row = 1; row <= SCREEN_ROWS; ++row) {
            if (row < c.first_row || row > last_row) {
                EXPECT_EQ(cell_bytes(m, 1, row, 80), std::string(80, 'x')) << c.name << " " << row;
                continue;
            }
            const std::string& expected = c.rows[row - c.first_row];
            // Checks the expected text itself, so that a row of the wrong length is told apart
            // from a wrong drawing.
            EXPECT_EQ(expected.size(), 80u) << c.name << " row " << row;
            EXPECT_EQ(cell_bytes(m, 1, row, 80), expected) << c.name << " row " << row;
            EXPECT_TRUE(columns_not_in_style(m, 1, row, 80, STYLE_NORMAL).empty()) << c.name;
        }
    }
}

TEST_F(FramesTest, FramesUseTheNecBoxDrawingCodes) {
    draw_header_frame();
    draw_work_frame();
    // The bytes are spelled out instead of made with _sjis, so a wrong conversion cannot make both
    // sides agree.
    EXPECT_EQ(cell_bytes(m, 1, 1, 2), "\x86\xAE");   // ┌
    EXPECT_EQ(cell_bytes(m, 3, 1, 2), "\x83\x6B");   // ヌ
    EXPECT_EQ(cell_bytes(m, 79, 1, 2), "\x86\xB2");  // ┐
    EXPECT_EQ(cell_bytes(m, 1, 2, 2), "\x86\xA4");   // │
    EXPECT_EQ(cell_bytes(m, 1, 3, 2), "\x86\xB6");   // └
    EXPECT_EQ(cell_bytes(m, 3, 3, 2), "\x86\xA2");   // ─
    EXPECT_EQ(cell_bytes(m, 79, 3, 2), "\x86\xBA");  // ┘
    EXPECT_EQ(cell_bytes(m, 27, 3, 2), "\x86\xD6");  // ┴ below the "│" before ROUND
    EXPECT_EQ(cell_bytes(m, 27, 2, 2), "\x86\xA4");
    EXPECT_EQ(cell_bytes(m, 79, 24, 2), "\x86\xBA");
    EXPECT_EQ(m.text(12, 1, 8), "ver 1.00");
    const std::string title = cell_bytes(m, 1, 1, 80);
    // With one byte to a column, the zero-based offset 46 is column 47.
    EXPECT_EQ(title.find("\x86\xCE"), 46u);  // ┬ at column 47, above the "│" of CARDS ALL
    EXPECT_EQ(cell_bytes(m, 47, 2, 2), "\x86\xA4");
}

TEST_F(FramesTest, HeaderFieldsSitOnTheirLabels) {
    draw_header_frame();
    EXPECT_EQ(m.text(29, 2, 6), "ROUND:");
    EXPECT_EQ(m.text(49, 2, 10), "CARDS ALL:");
    EXPECT_EQ(m.text(67, 2, 5), "REST:");

    // The round number's first blank covers the ":" of "ROUND:".
    move_to(ROUND_FIELD_COLUMN, HEADER_FIELD_ROW);
    // The field is columns 34-37: three blanks, the first over the colon in column 34, then the
    // digit.
    write_plain("%4d", 1);
    EXPECT_EQ(m.text(29, 2, 9), "ROUND   1");
    move_to(REST_FIELD_COLUMN, HEADER_FIELD_ROW);
    write_plain("%4d", 123);
    // Here the colon in column 71 stays, because the field starts at 73. The 14 columns asked for
    // come back as 13 characters, the frame's line taking two columns.
    EXPECT_EQ(m.text(67, 2, 14), "REST:  123  │");
}

TEST_F(FramesTest, CardsAllNumberCoversHalfOfTheFullWidthSpaceAfterIt) {
    // The label row holds a full-width space at columns 63-64, and the field's last column is
    // 63: the number overwrites the space's first half, and the half left over shows blank.
    draw_header_frame();
    ASSERT_EQ(cell_bytes(m, 63, 2, 2), std::string("　"_sjis));
    write_header_number(CARDS_ALL_FIELD_COLUMN, 2000);
    EXPECT_EQ(cell_bytes(m, 60, 2, 4), "2000");
    EXPECT_EQ(m.text(49, 2, 23), "CARDS ALL: 2000   REST:");
    // The padding must wipe the longer number before it: columns 60-62 turn blank and the 7 lands
    // in column 63.
    write_header_number(CARDS_ALL_FIELD_COLUMN, 7);
    EXPECT_EQ(m.text(49, 2, 23), "CARDS ALL:    7   REST:");
}

TEST_F(FramesTest, GenreIsWrittenAfterItsLabel) {
    draw_header_frame();
    const std::string genre = "はる\n"_sjis;  // as loaded: the line with its newline
    // Copies five bytes, two characters and the newline, but no terminating zero; what follows
    // them in the field is what the reset left.
    std::copy(genre.begin(), genre.end(), GameSettings.genre_name);
    draw_genre();
    EXPECT_EQ(m.text(5, 2, 14), "ジャンル：はる");
    // The newline in the name must not disturb the row below.
    EXPECT_EQ(cell_bytes(m, 1, 3, 80), HEADER_BOTTOM_ROW);
}

TEST_F(FramesTest, GenreFieldWithoutTerminatorIsBoundedByWholeCharacters) {
    // Nine two-byte characters, "a" and a lead byte fill the field; the list after it in the
    // table must not be read, and the half character must not be held for the next write.
    std::fill(std::begin(GameSettings.genre_name), std::end(GameSettings.genre_name), '\x82');
    // Odd indices get the second byte, making pairs 0-1 to 16-17; index 19 keeps the lone lead
    // byte.
    for (int i = 1; i < 18; i += 2) {
        GameSettings.genre_name[i] = '\xA0';  // あ
    }
    GameSettings.genre_name[18] = 'a';
    // Four bytes, so the terminating zero goes along and a read past the field would show up as Z.
    std::copy_n("ZZZ", 4, GameSettings.mixed_genre_list);
    fill_screen('.');
    draw_genre();
    // The name covers columns 15-33, and the filler in column 34 shows that the lone lead byte
    // wrote nothing.
    EXPECT_EQ(m.text(15, 2, 20), "あああああああああa.");
    EXPECT_EQ(m.row(2).find('Z'), std::string::npos);
    // Lands in column 34, right after the name. A lead byte still held would take this b as its
    // second half.
    write_plain("b");
    EXPECT_EQ(m.text(34, 2, 1), "b");
}

TEST_F(FramesTest, HelpLineDependsOnTheSymbolsSwitch) {
    struct HelpCase {
        int16_t symbols_enabled;
        std::string text;
    };
    // The switch is not a plain true or false: 2 draws no help at all.
    const std::vector<HelpCase> cases = {
        {0, " RET:決定  ESC:戻る  S:作品保存  Z:次を配る "_sjis},
        {1, " RET:決定  SHIFT+RET:つなぎ決定後記号選択  ESC:戻る  S:作品保存  Z:次を配る "_sjis},
        {2, ""},
    };
    for (const HelpCase& c : cases) {
        fill_screen('x');
        GameSettings.symbols_enabled = c.symbols_enabled;
        draw_help_line();
        const std::string row = cell_bytes(m, 1, 25, 80);
        // The text must not exceed 80 bytes, or the unsigned subtraction wraps. The longer one has
        // 76, leaving four fillers.
        EXPECT_EQ(row, c.text + std::string(80 - c.text.size(), 'x')) << c.symbols_enabled;
        EXPECT_EQ(cell_bytes(m, 1, 24, 80), std::string(80, 'x')) << "no scrolling";
    }
}

TEST_F(FramesTest, ConnectorFrameOnTheRightEdge) {
    fill_screen('x');
    draw_connector_frame();
    EXPECT_EQ(cell_bytes(m, 73, 4, 8), std::string("┌───"_sjis));
    for (int row = 5; row <= 19; ++row) {
        EXPECT_EQ(cell_bytes(m, 73, row, 8), std::string("│　　　"_sjis)) << row;
        // The frame's pieces end in column 80, where the console wraps, so the columns to their
        // left must stay untouched.
        EXPECT_EQ(cell_bytes(m, 1, row, 72), std::string(72, 'x')) << row;
    }
    EXPECT_EQ(cell_bytes(m, 73, 20, 8), std::string("└───"_sjis));
    EXPECT_EQ(cell_bytes(m, 1, 21, 80), std::string(80, 'x'));
    EXPECT_EQ(cell_bytes(m, 1, 3, 80), std::string(80, 'x'));
}

TEST_F(FramesTest, WorkFrameClearsAnEarlierWork) {
    draw_work_frame();
    move_to(9, 22);
    // Seven characters fill columns 9-22; the second drawing must write the blanks as well as the
    // frame to remove them.
    write_plain("%s", "まえのさくひん"_sjis);
    move_to(9, 23);
    write_plain("%s", "つづき"_sjis);
    draw_work_frame();
    EXPECT_EQ(cell_bytes(m, 1, 22, 80), WORK_LABEL_ROW);
    EXPECT_EQ(cell_bytes(m, 1, 23, 80), WORK_EMPTY_ROW);
}

struct LayoutCase {
    int16_t deal_size;
    std::vector<SlotPosition> positions;  // of slots 0-7
};

TEST_F(FramesTest, LayoutSlotsByDealSize) {
    // No layout uses this position, so a slot that still holds it was not written.
    const SlotPosition unset{-7, -7};
    // Deals of 7 and 8 share one layout, so 7 also places the eighth slot. Sizes outside 4-8 must
    // leave every slot alone.
    const std::vector<LayoutCase> cases = {
        {4, {{9, 5}, {41, 5}, {9, 13}, {41, 13}, unset, unset, unset, unset}},
        {5, {{1, 5}, {25, 5}, {49, 5}, {9, 13}, {41, 13}, unset, unset, unset}},
        {6, {{1, 5}, {25, 5}, {49, 5}, {1, 13}, {25, 13}, {49, 13}, unset, unset}},
        {7, {{1, 5}, {17, 5}, {33, 5}, {49, 5}, {1, 13}, {17, 13}, {33, 13}, {49, 13}}},
        {8, {{1, 5}, {17, 5}, {33, 5}, {49, 5}, {1, 13}, {17, 13}, {33, 13}, {49, 13}}},
        {3, {unset, unset, unset, unset, unset, unset, unset, unset}},
        {9, {unset, unset, unset, unset, unset, unset, unset, unset}},
        {0, {unset, unset, unset, unset, unset, unset, unset, unset}},
    };
    for (const LayoutCase& c : cases) {
        for (DealSlotRecord& slot : DealSlot) {
            // Without this, slots placed by the case before would hide which ones this deal size
            // writes.
            slot.position = unset;
        }
        GameSettings.deal_size = c.deal_size;
        layout_slots();
        // Each case must list SLOT_COUNT positions, since the vector's index is not checked.
        for (int s = 0; s < SLOT_COUNT; ++s) {
            EXPECT_EQ(DealSlot[s].position.column, c.positions[s].column)
                << "deal " << c.deal_size << " slot " << s;
            EXPECT_EQ(DealSlot[s].position.row, c.positions[s].row)
                << "deal " << c.deal_size << " slot " << s;
        }
    }
}

}  // namespace
}  // namespace nuerata
