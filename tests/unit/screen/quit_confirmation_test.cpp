// The quit question: its box, its answer read as a character, and the screen put back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hosts/headless/headless_host.hpp"
#include "pc98/machine.hpp"
#include "screen/card_boxes.hpp"
#include "screen/frames.hpp"
#include "screen/quit_confirmation.hpp"
#include "support/screen_cells.hpp"
#include "tables/tables.hpp"
#include "text/sjis_literal.hpp"

namespace nuerata {
namespace {

class QuitConfirmationTest : public testing::Test {
  protected:
    QuitConfirmationTest() {
        reset_tables();
        // A game screen under the box: frames, a highlighted card with a reversed phrase, a
        // blue one, and two-byte characters cut by the box's edges.
        draw_header_frame();
        draw_connector_frame();
        draw_work_frame();
        GameSettings.deal_size = 5;
        layout_slots();
        std::strcpy(DealSlot[1].phrases[0], "あいうえおかきくけこ"_sjis);
        std::strcpy(DealSlot[1].phrases[1], "ab/1さしす"_sjis);
        DealSlot[2].used = SLOT_USED;
        std::strcpy(DealSlot[2].phrases[1], "たちつ"_sjis);
        for (int16_t slot = 0; slot < 3; ++slot) {
            draw_card_box(slot, slot == 1 ? BoxMode::current : BoxMode::normal);
            draw_card_phrases(slot, slot == 1 ? 1 : -1);
        }
    }

    std::vector<Cell> all_cells() const {
        std::vector<Cell> cells;
        for (int row = 1; row <= SCREEN_ROWS; ++row) {
            for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
                cells.push_back(m.screen().cell(column, row));
            }
        }
        return cells;
    }

    HeadlessMachine m;
};

const std::string BOX_TOP = "┌──────────────┐"_sjis;
const std::string BOX_QUESTION = "│　もうやめる？　（ｙ／ｎ）　│"_sjis;
const std::string BOX_BOTTOM = "└──────────────┘"_sjis;

TEST_F(QuitConfirmationTest, YesLeavesTheBoxOnScreen) {
    for (const uint16_t code : {uint16_t{'y'}, uint16_t{'Y'}}) {
        m.host.type(char_key(code));
        EXPECT_TRUE(confirm_quit()) << code;
        EXPECT_EQ(cell_bytes(m, 25, 8, 32), BOX_TOP);
        EXPECT_EQ(cell_bytes(m, 25, 9, 32), BOX_QUESTION);
        EXPECT_EQ(cell_bytes(m, 25, 10, 32), BOX_BOTTOM);
        for (int row = 8; row <= 10; ++row) {
            EXPECT_TRUE(columns_not_in_style(m, 25, row, 32, STYLE_NORMAL).empty()) << row;
        }
        EXPECT_EQ(m.host.keys_left(), 0u);
    }
}

TEST_F(QuitConfirmationTest, AnyOtherKeyRestoresTheScreenExactly) {
    const std::vector<Keystroke> keys = {
        esc_key(),        return_key(),
        space_key(),      char_key('n'),
        char_key('N'),    char_key('z'),
        char_key(0x8279),  // a full-width ｙ is no yes
        down_key(),       key_stroke('x', KEY_ESC),
    };
    const std::vector<Cell> before = all_cells();
    // Under the box: the current card's reversed frame and phrase, a blue phrase, and a
    // continuation row that cuts the blanks in half.
    ASSERT_EQ(m.style(25, 9), STYLE_HIGHLIGHT);
    ASSERT_EQ(m.style(27, 8), STYLE_HIGHLIGHT);
    ASSERT_EQ(m.style(51, 8), STYLE_USED);
    ASSERT_EQ(m.text(27, 9, 8), " さしす ");
    for (const Keystroke& key : keys) {
        m.host.type(key);
        EXPECT_FALSE(confirm_quit()) << key.code;
        EXPECT_TRUE(all_cells() == before) << key.code;
        EXPECT_EQ(m.machine.style, STYLE_NORMAL);
    }
}

TEST_F(QuitConfirmationTest, TheKeyIsReadAsACharacterNotAsHeldKeys) {
    // "y" typed while ESC is held answers yes; the code of ESC with RETURN held answers no.
    m.host.type(key_stroke('y', KEY_ESC));
    EXPECT_TRUE(confirm_quit());
    m.host.type(key_stroke(CODE_ESC, KEY_RETURN));
    EXPECT_FALSE(confirm_quit());
}

TEST_F(QuitConfirmationTest, WaitsForTheKey) {
    // With no key to come, the question waits (here: the script's end is reached) rather than
    // answering on its own.
    EXPECT_THROW(confirm_quit(), ScriptEnded);
    EXPECT_EQ(cell_bytes(m, 25, 9, 32), BOX_QUESTION);
}

}  // namespace
}  // namespace nuerata
