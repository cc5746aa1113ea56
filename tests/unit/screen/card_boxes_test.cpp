// Card boxes: numbers, frames, phrases, their styles and line-break marks, cell by cell.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hosts/headless/headless_host.hpp"
#include "pc98/machine.hpp"
#include "screen/card_boxes.hpp"
#include "screen/frames.hpp"
#include "support/screen_cells.hpp"
#include "tables/tables.hpp"
#include "text/sjis_literal.hpp"

namespace nuerata {
namespace {

// These tests draw card boxes and phrases into a headless machine's text screen, then read single
// cells back to check their bytes and styles. Every test starts from reset tables and a four-card
// layout, and sets the shared deal and slot tables before drawing. The box goes down before its
// phrases, because drawing it blanks the interior. A new deal size takes effect on the positions
// only through another layout_slots().
class CardBoxesTest : public testing::Test {
  protected:
    CardBoxesTest() {
        reset_tables();
        GameSettings.deal_size = 4;
        layout_slots();  // slot 0 at (9, 5), slot 2 at (9, 13)
    }

    // The count is stored last, so a phrase that is too long leaves the old count in place. The
    // assertion ends only this helper, and the calling test goes on.
    static void set_phrases(int16_t slot, const std::vector<std::string>& phrases) {
        DealSlotRecord& card = DealSlot[slot];
        for (std::size_t i = 0; i < phrases.size(); ++i) {
            // Strictly less, because strcpy also writes the terminating zero.
            ASSERT_LT(phrases[i].size(), PHRASE_FIELD_SIZE);
            std::strcpy(card.phrases[i], phrases[i].c_str());
        }
        card.phrase_count = static_cast<int16_t>(phrases.size());
    }

    HeadlessMachine m;
};

TEST_F(CardBoxesTest, NumberIsTheFullWidthDigitOfTheSlot) {
    GameSettings.deal_size = 8;
    layout_slots();
    for (int16_t slot = 0; slot < SLOT_COUNT; ++slot) {
        draw_card_box(slot, BoxMode::normal);
        const SlotPosition at = DealSlot[slot].position;
        // In Shift-JIS the full-width digits are 0x82 followed by 0x4F for 0, so slot 0 gives
        // 0x50, a "１", and slot 7 gives 0x57, an "８".
        const std::string digit = {'\x82', static_cast<char>(0x50 + slot)};
        EXPECT_EQ(cell_bytes(m, at.column + 2, at.row, 2), digit) << slot;
    }
    // With eight cards slot 4 opens the lower row of boxes at column 1, so its number stands at
    // column 3.
    EXPECT_EQ(m.text(3, 13, 2), "５");
    draw_card_box(2, BoxMode::normal);
    EXPECT_EQ(m.text(35, 5, 2), "３");
}

TEST_F(CardBoxesTest, BoxFrameAndBlankInterior) {
    // The filler tells cells the box blanked from cells it never touched.
    fill_screen('x');
    draw_card_box(0, BoxMode::normal);
    EXPECT_EQ(cell_bytes(m, 9, 6, 24), std::string("┌──────────┐"_sjis));
    for (int row = 7; row <= 11; ++row) {
        EXPECT_EQ(cell_bytes(m, 9, row, 24), std::string("│　　　　　　　　　　│"_sjis)) << row;
    }
    EXPECT_EQ(cell_bytes(m, 9, 12, 24), std::string("└──────────┘"_sjis));
    // The box spans columns 9 to 32, so columns 8 and 33 are its nearest neighbours.
    EXPECT_EQ(cell_bytes(m, 8, 6, 1), "x");
    EXPECT_EQ(cell_bytes(m, 33, 12, 1), "x");
    EXPECT_EQ(cell_bytes(m, 9, 13, 24), std::string(24, 'x'));
}

TEST_F(CardBoxesTest, CurrentCardHasAReversedFrameAndANormalInterior) {
    struct StyleCase {
        BoxMode mode;
        uint16_t frame_style;
    };
    // The normal box is drawn over the current one, so the second pass also shows that a redraw
    // takes the highlight off the frame.
    for (const StyleCase c :
         {StyleCase{BoxMode::current, STYLE_HIGHLIGHT}, {BoxMode::normal, STYLE_NORMAL}}) {
        draw_card_box(0, c.mode);
        EXPECT_TRUE(columns_not_in_style(m, 11, 5, 2, c.frame_style).empty())
            << static_cast<int>(c.mode);
        EXPECT_TRUE(columns_not_in_style(m, 9, 6, 24, c.frame_style).empty())
            << static_cast<int>(c.mode);
        EXPECT_TRUE(columns_not_in_style(m, 9, 12, 24, c.frame_style).empty())
            << static_cast<int>(c.mode);
        for (int row = 7; row <= 11; ++row) {
            EXPECT_TRUE(columns_not_in_style(m, 9, row, 2, c.frame_style).empty()) << row;
            EXPECT_TRUE(columns_not_in_style(m, 11, row, 20, STYLE_NORMAL).empty()) << row;
            EXPECT_TRUE(columns_not_in_style(m, 31, row, 2, c.frame_style).empty()) << row;
        }
        // The style is machine state that outlives the call, so one left reversed would carry over
        // into later writes.
        EXPECT_EQ(m.machine.style, STYLE_NORMAL) << "the style is left normal";
    }
}

TEST_F(CardBoxesTest, PhraseStylesFollowTheHighlightAndTheUsedFlag) {
    struct PhraseStyleCase {
        int16_t used;
        int16_t highlight;
        std::vector<uint16_t> styles;  // of phrases 0-4
    };
    const uint16_t N = STYLE_NORMAL, H = STYLE_HIGHLIGHT, U = STYLE_USED;
    const std::vector<PhraseStyleCase> cases = {
        {0, -1, {N, N, N, N, N}}, {0, 0, {H, N, N, N, N}}, {0, 4, {N, N, N, N, H}},
        {2, 0, {U, U, U, U, U}},  // a used card is blue, and nothing on it is highlighted
        {2, -1, {U, U, U, U, U}},
    };
    set_phrases(0, {"あ"_sjis, "い"_sjis, "う"_sjis, "え"_sjis, "お"_sjis});
    for (const PhraseStyleCase& c : cases) {
        DealSlot[0].used = c.used;
        draw_card_box(0, BoxMode::normal);
        draw_card_phrases(0, c.highlight);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(m.style(11, 7 + i), c.styles[i])
                << "used " << c.used << " highlight " << c.highlight << " phrase " << i;
            EXPECT_EQ(m.style(13, 7 + i), STYLE_NORMAL) << "only the phrase is styled";
        }
        EXPECT_EQ(m.text(11, 9, 2), "う");
        EXPECT_EQ(m.machine.style, STYLE_NORMAL);
    }
}

TEST_F(CardBoxesTest, LineBreakMarkMovesTheRestDownAndRight) {
    // The digit is the indent in columns: "えお" starts at 11 + 4 = 15, one row down, and the
    // phrases after it move down a row too.
    set_phrases(0, {"あいう/4えお"_sjis, "かき"_sjis, "く"_sjis});
    draw_card_box(0, BoxMode::normal);
    draw_card_phrases(0, 0);
    EXPECT_EQ(m.text(11, 7, 20), "あいう　　　　　　　");
    EXPECT_EQ(m.text(11, 8, 20), "　　えお　　　　　　");
    EXPECT_EQ(m.text(11, 9, 4), "かき");
    EXPECT_EQ(m.text(11, 10, 2), "く");
    // The highlight covers both rows of the selected phrase, and only its text.
    EXPECT_TRUE(columns_not_in_style(m, 11, 7, 6, STYLE_HIGHLIGHT).empty());
    EXPECT_TRUE(columns_not_in_style(m, 15, 8, 4, STYLE_HIGHLIGHT).empty());
    // Column 14 is the last one of the indent, which stays unstyled.
    EXPECT_EQ(m.style(14, 8), STYLE_NORMAL);
    EXPECT_EQ(m.style(11, 9), STYLE_NORMAL);
}

// Five phrases and one mark need six rows, but the interior has only rows 7 to 11. The last phrase
// goes to row 12 and replaces the border cells at columns 11 and 12.
TEST_F(CardBoxesTest, WithAMarkTheFifthPhraseLandsOnTheBottomBorder) {
    set_phrases(0, {"あ/1い"_sjis, "う"_sjis, "え"_sjis, "お"_sjis, "か"_sjis});
    draw_card_box(0, BoxMode::normal);
    draw_card_phrases(0, -1);
    EXPECT_EQ(m.text(9, 12, 6), "└か─");
    EXPECT_EQ(m.text(9, 11, 6), "│お　");
}

struct MarkCase {
    std::string phrase;
    std::string first_row;   // 8 columns from x + 2
    std::string second_row;  // 10 columns from x + 2
};

// A two-byte character right after the slash is kept whole, while a single byte there is used up
// as the digit would be. The second phrase lands on row 9 in each case, so a mark takes two rows
// whatever follows it.
TEST_F(CardBoxesTest, MarksWithoutADigitBreakWithoutIndent) {
    const std::vector<MarkCase> cases = {
        {"あい/"_sjis, "あい　　", "　　　　　"},  // an empty second row, yet the next moves down
        {"あ/い"_sjis, "あ　　　", "い　　　　"},
        {"ab/c", "ab　　　", "　　　　　"},  // the byte in the digit's place is dropped
        {"/8あ"_sjis, "　　　　", "　　　　あ"},
    };
    for (const MarkCase& c : cases) {
        set_phrases(0, {c.phrase, "ん"_sjis});
        draw_card_box(0, BoxMode::normal);
        draw_card_phrases(0, -1);
        EXPECT_EQ(m.text(11, 7, 8), c.first_row) << testing::PrintToString(c.phrase);
        EXPECT_EQ(m.text(11, 8, 10), c.second_row) << testing::PrintToString(c.phrase);
        EXPECT_EQ(m.text(11, 9, 2), "ん") << testing::PrintToString(c.phrase);
    }
}

TEST_F(CardBoxesTest, LongestPhrasesAreWrittenWhole) {
    // A field holds up to 22 two-byte characters; before a mark the text may be 21 of them.
    std::string longest;
    for (int i = 0; i < PHRASE_CHARS; ++i) {
        longest += "あ"_sjis;
    }
    const std::string before_mark = longest.substr(0, 42) + "/";
    set_phrases(2, {before_mark, longest});
    fill_screen('.');
    // No box is drawn, so the dots show where writing stops: 42 columns from 11 end at 52, and 44
    // end at 54. Phrases are not clipped at the box's right edge, column 32.
    draw_card_phrases(2, 0);
    EXPECT_EQ(cell_bytes(m, 11, 15, 43), longest.substr(0, 42) + ".");
    EXPECT_EQ(cell_bytes(m, 11, 16, 1), ".");  // the empty second row writes nothing
    EXPECT_EQ(cell_bytes(m, 11, 17, 45), longest + ".");
}

TEST_F(CardBoxesTest, OverlappingBoxesForSevenAndEightCards) {
    GameSettings.deal_size = 8;
    layout_slots();
    set_phrases(0, {"あいうえおかきくけこ"_sjis});
    // Each slot is finished before the next. With both boxes drawn first, the phrase of slot 0,
    // which reaches column 22, would be written over box 1.
    for (int16_t slot = 0; slot < 2; ++slot) {
        draw_card_box(slot, slot == 0 ? BoxMode::current : BoxMode::normal);
        draw_card_phrases(slot, -1);
    }
    // Box 1 at column 17 covers the right part of box 0, its phrase included.
    EXPECT_EQ(m.text(1, 6, 20), "┌───────┌─");
    // Column 15 holds the last visible piece of box 0's reversed frame, and column 17 the normal
    // corner of box 1.
    EXPECT_EQ(m.style(15, 6), STYLE_HIGHLIGHT);
    EXPECT_EQ(m.style(17, 6), STYLE_NORMAL);
    EXPECT_EQ(m.text(3, 7, 16), "あいうえおかき│");
    EXPECT_EQ(m.text(33, 6, 8), "───┐");
}

// The indexes -1 and 8 lie just outside the valid slots 0 to 7, and the whole screen is compared
// to catch a stray write anywhere.
TEST_F(CardBoxesTest, SlotsOutsideTheTableDrawNothing) {
    fill_screen('x');
    draw_card_box(-1, BoxMode::current);
    draw_card_box(8, BoxMode::normal);
    draw_card_phrases(-1, 0);
    draw_card_phrases(8, 0);
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        EXPECT_EQ(cell_bytes(m, 1, row, 80), std::string(80, 'x')) << row;
    }
}

}  // namespace
}  // namespace nuerata
