// One round of play on hand-made tables: confirming, taking back, the connector window.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/round.hpp"
#include "screen/frames.hpp"
#include "support/game_fixture.hpp"
#include "tables/tables.hpp"
#include "text/sjis_literal.hpp"

namespace nuerata {
namespace {

// Plays single rounds on tables filled by hand, with no chooser, deck file or deal before them. A
// phrase is named after its slot and position and a connector after its number, so the composed
// text tells what was picked: "p11c0" is the second phrase of slot 1 with the first connector.
// Keys and checks are queued first and run inside play(), and a test may play several rounds in a
// row on the same tables. The connector helpers read the emulated panel and not the tables, so
// they test what the player sees.
class RoundTest : public testing_support::GameFixture {
  protected:
    RoundTest() {
        GameSettings.deal_size = 4;
        GameSettings.symbols_enabled = 1;
        layout_slots();
        for (int16_t slot = 0; slot < 4; ++slot) {
            // Slot 3 has a single phrase, so up and down have nowhere to go there; the other slots
            // have three to wrap through.
            DealSlot[slot].phrase_count = slot == 3 ? 1 : 3;
            for (int p = 0; p < DealSlot[slot].phrase_count; ++p) {
                const std::string text = "p" + std::to_string(slot) + std::to_string(p);
                std::strcpy(DealSlot[slot].phrases[p], text.c_str());
            }
        }
        set_connectors(4);
    }

    void set_connectors(int count) {
        connector_names.clear();
        for (int i = 0; i < count; ++i) {
            connector_names.push_back("c" + std::to_string(i));
        }
        // A fresh table drops the pointers to the names cleared above, which matters when the new
        // list is shorter or empty.
        ConnectorList = ConnectorTable{};
        // The table keeps pointers into connector_names, so they are taken only after the last
        // name has been added and the vector no longer grows.
        for (int i = 0; i < count; ++i) {
            ConnectorList.connector_texts[i] = connector_names[i].c_str();
        }
        ConnectorList.connector_count = static_cast<int16_t>(count);
    }

    // Plays the round; true when the player quit.
    bool play() {
        const bool result = play_round();
        EXPECT_EQ(m.host.keys_left(), 0u);
        return result;
    }

    // The connector shown highlighted on the panel, and its row; "" when none.
    std::pair<std::string, int> highlighted_connector() const {
        // Rows 5 to 19 are the 15 connectors that the panel shows at once.
        for (int row = 5; row <= 19; ++row) {
            if (m.style(75, row) == STYLE_HIGHLIGHT) {
                return {connector_on_row(row), row};
            }
        }
        return {"", 0};
    }
    // The connector on a panel row, without the blanks after it.
    std::string connector_on_row(int row) const {
        std::string text = m.text(75, row, 6);
        for (const std::string blank : {" ", "　"}) {
            while (text.size() >= blank.size() &&
                   text.compare(text.size() - blank.size(), blank.size(), blank) == 0) {
                text.resize(text.size() - blank.size());
            }
        }
        // Plain spaces may stand before the full-width ones just removed. For "c1", a space and a
        // full-width blank, the first pass finds nothing, the second takes the full-width blank,
        // and this one the space.
        while (!text.empty() && text.back() == ' ') {
            text.pop_back();
        }
        return text;
    }
    std::string work() const { return std::string(WorkText.text); }

    // Only queues its steps, so it must come before play(). The tones are cleared just before the
    // key, so a sound found afterwards belongs to that key, and silence means the key was ignored.
    void expect_no_click_for(const Keystroke& keystroke) {
        check([&] { m.host.tones.clear(); });
        type(keystroke);
        check([&] { EXPECT_TRUE(m.host.tones.empty()); });
    }

    std::vector<std::string> connector_names;
};

TEST_F(RoundTest, ZEndsTheRoundAndAConfirmedQuitEndsTheGame) {
    type(z_key());
    EXPECT_FALSE(play());
    type(esc_key());
    type(char_key('y'));
    EXPECT_TRUE(play());
}

TEST_F(RoundTest, ConfirmingAUsedCardDoesNothing) {
    type(return_key());  // p00
    type(return_key());  // c0
    // The selection is still on slot 0 after the entry is complete, so this RETURN meets a used
    // card: no sound and no second entry.
    expect_no_click_for(return_key());
    check([&] {
        EXPECT_EQ(work(), "p00c0");
        EXPECT_EQ(WorkEntry[1].phrase, nullptr);
    });
    type(z_key());
    play();
}

TEST_F(RoundTest, UpAndDownSkipOnePhraseAndUsedCards) {
    // Moving left from slot 0 wraps round to slot 3, and moving right from there comes back.
    type(left_key());  // slot 3, one phrase
    expect_no_click_for(up_key());
    type(right_key());  // slot 0
    type(up_key());     // wraps to the last phrase
    check([&] { EXPECT_EQ(m.style(11, 9), STYLE_HIGHLIGHT) << "p02 on the box's third row"; });
    type(return_key());
    type(return_key());
    expect_no_click_for(down_key());
    type(z_key());
    play();
    EXPECT_EQ(work(), "p02c0");
}

TEST_F(RoundTest, EscWhilePickingAConnectorFreesTheCard) {
    type(right_key());
    type(return_key());  // p10
    check([&] { EXPECT_EQ(DealSlot[1].used, SLOT_USED); });
    type(esc_key());
    check([&] {
        EXPECT_EQ(DealSlot[1].used, 0);
        EXPECT_EQ(m.style(43, 8), STYLE_NORMAL) << "its phrases are no longer blue";
        EXPECT_EQ(work(), "");
        EXPECT_EQ(highlighted_connector().first, "");
    });
    // The selection stayed on slot 1 at its first phrase, so one step down gives p11.
    type(down_key());
    type(return_key());  // p11: the card can be confirmed again
    type(return_key());
    type(z_key());
    play();
    EXPECT_EQ(work(), "p11c0");
}

TEST_F(RoundTest, EscAfterASymbolReopensTheConnector) {
    type(return_key());
    type(down_key());
    type(return_key(true));  // c1, then a symbol
    type(right_key());
    type(return_key());  // "！　"
    check([&] { EXPECT_EQ(work(), "p00c1" + std::string("！　"_sjis)); });
    type(esc_key());
    check([&] {
        // One ESC takes back the symbol and the connector together and keeps the phrase. The panel
        // opens at c0 again, not at the c1 picked before.
        EXPECT_EQ(work(), "p00");
        EXPECT_EQ(WorkEntry[0].symbol, nullptr);
        EXPECT_EQ(highlighted_connector(), (std::pair<std::string, int>{"c0", 5}));
    });
    type(down_key(), 2);
    type(return_key());
    type(z_key());
    play();
    EXPECT_EQ(work(), "p00c2");
}

TEST_F(RoundTest, EscWhilePickingASymbolTakesBackTheConnector) {
    type(return_key());
    // The connector is already part of the entry while the symbol row is open, so ESC has to
    // remove it as well and put the panel's lower edge back.
    type(return_key(true));
    type(esc_key());
    check([&] {
        EXPECT_EQ(work(), "p00");
        EXPECT_EQ(m.text(73, 20, 8), "└───");
    });
    type(return_key());
    type(z_key());
    play();
    EXPECT_EQ(work(), "p00c0");
}

TEST_F(RoundTest, SymbolRowWrapsAndTheSelectionStaysForTheRound) {
    type(return_key());
    type(return_key(true));
    type(left_key());  // from "？" to "、"
    check([&] { EXPECT_EQ(m.style(79, 20), STYLE_HIGHLIGHT); });
    type(return_key());
    type(right_key());
    type(return_key());
    // The symbol row opens where it was left, so the second entry gets the last symbol without any
    // arrow key.
    type(return_key(true));
    check([&] { EXPECT_EQ(m.style(79, 20), STYLE_HIGHLIGHT) << "still on the last symbol"; });
    type(return_key());
    type(z_key());
    play();
    EXPECT_EQ(work(), "p00c0" + std::string("、"_sjis) + "p10c0" + "、"_sjis);
}

TEST_F(RoundTest, ShiftWithSymbolsDisabledCompletesTheEntry) {
    GameSettings.symbols_enabled = 0;
    type(return_key());
    // With symbols off, SHIFT makes no difference: the entry is complete, and the next keys
    // already choose another card.
    type(return_key(true));
    check([&] { EXPECT_EQ(m.text(73, 20, 8), "        ") << "no symbol row"; });
    type(right_key());
    type(return_key());
    type(return_key());
    type(z_key());
    play();
    EXPECT_EQ(work(), "p00c0p10c0");
}

TEST_F(RoundTest, FirstAndLastConnectorsStopWithoutAClick) {
    type(return_key());
    // Connectors stop at both ends, unlike phrases and symbols, which wrap.
    expect_no_click_for(up_key());
    type(down_key(), 3);
    expect_no_click_for(down_key());
    check([&] { EXPECT_EQ(highlighted_connector().first, "c3"); });
    type(z_key());
    play();
}

TEST_F(RoundTest, TwentyConnectorsScrollByOne) {
    set_connectors(20);
    type(return_key());
    // Fourteen steps reach the bottom row with c14; the fifteenth scrolls the list by one, so c1
    // is now at the top.
    type(down_key(), 15);
    check([&] {
        EXPECT_EQ(highlighted_connector(), (std::pair<std::string, int>{"c15", 19}));
        EXPECT_EQ(connector_on_row(5), "c1");
    });
    type(up_key(), 15);
    check([&] { EXPECT_EQ(highlighted_connector(), (std::pair<std::string, int>{"c0", 5})); });
    type(right_key());  // 20 - 30 < 0 and 0 < 20 - 15: top and selection move by one
    check([&] {
        EXPECT_EQ(highlighted_connector(), (std::pair<std::string, int>{"c1", 5}));
        EXPECT_EQ(connector_on_row(5), "c1");
    });
    // The top moves from 1 up to 5, where the last 15 of the 20 fill the panel, and stays there.
    // The selection goes on by one per key, from c1 to c11.
    type(right_key(), 10);
    check([&] {
        EXPECT_EQ(connector_on_row(5), "c5");
        EXPECT_EQ(highlighted_connector().first, "c11");
    });
    type(left_key(), 20);
    check([&] { EXPECT_EQ(highlighted_connector(), (std::pair<std::string, int>{"c0", 5})); });
    type(z_key());
    play();
}

TEST_F(RoundTest, FortyConnectorsPageByFifteen) {
    set_connectors(40);
    type(return_key());
    // A jump of fifteen is made only while the top is at most 40 - 30 = 10, so that a full panel
    // remains after it. From 0 it leads to 15; from 15 it would lead to 30, with just ten
    // connectors left to show.
    type(right_key());
    check([&] { EXPECT_EQ(highlighted_connector(), (std::pair<std::string, int>{"c15", 5})); });
    type(right_key());  // 15 > 40 - 30: now by one
    check([&] { EXPECT_EQ(highlighted_connector(), (std::pair<std::string, int>{"c16", 5})); });
    type(left_key());  // top 16 >= 15: back by fifteen
    check([&] {
        EXPECT_EQ(highlighted_connector(), (std::pair<std::string, int>{"c1", 5}));
        EXPECT_EQ(connector_on_row(5), "c1");
    });
    type(return_key());
    type(z_key());
    play();
    EXPECT_EQ(work(), "p00c1");
}

TEST_F(RoundTest, EmptyConnectorListLeavesTheEntryWithoutOne) {
    set_connectors(0);
    type(return_key());
    expect_no_click_for(down_key());
    // With no connectors the arrow keys have nothing to move to, but RETURN still completes the
    // entry, whose connector stays null.
    type(right_key());
    type(return_key());
    check([&] {
        EXPECT_EQ(WorkEntry[0].connector, nullptr);
        EXPECT_EQ(work(), "p00");
    });
    type(return_key());  // the next card's phrase
    type(z_key());
    play();
}

// A save that fails leaves the file as it was and shows no recording banner; the player hears
// the warning instead and sees the failure in the banner's place for as long as the banner
// stays, and then the screen is exactly as before.
TEST_F(RoundTest, SaveThatFailsWarnsAndPutsTheScreenBack) {
    m.directory.put("rata.txt", "kept\r\n");
    m.directory.free_bytes = 0;
    std::vector<Cell> before;
    int64_t start = 0;
    type(return_key());
    check([&] {
        // Tones are recorded with their absolute time, so the expected ones are counted from this
        // moment.
        start = m.host.now_ms;
        m.host.tones.clear();
        m.host.delays.clear();
        for (int row = 1; row <= SCREEN_ROWS; ++row) {
            for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
                before.push_back(m.screen().cell(column, row));
            }
        }
    });
    type(s_key());
    check([&] {
        EXPECT_EQ(m.directory.bytes("rata.txt"), "kept\r\n");
        // Two beeps of 20 ms start 80 ms apart; a frequency of 0 marks the end of each.
        EXPECT_EQ(m.host.tones,
                  (std::vector<ToneEvent>{
                      {start, 2000}, {start + 20, 0}, {start + 80, 2000}, {start + 100, 0}}));
        // Half a second, as long as the recording banner's three clicks and pauses.
        EXPECT_EQ(m.host.delays, (std::vector<int>{20, 60, 20, 60, 340}));
        // The index runs through rows and columns in the order in which the cells were stored.
        std::size_t i = 0;
        for (int row = 1; row <= SCREEN_ROWS; ++row) {
            for (int column = 1; column <= SCREEN_COLUMNS; ++column, ++i) {
                EXPECT_EQ(m.screen().cell(column, row), before[i]) << column << ", " << row;
            }
        }
    });
    type(z_key());
    play();
}

TEST_F(RoundTest, SaveAfterZKeepsThePreviousWork) {
    type(return_key());
    type(return_key());
    type(z_key());
    play();
    // Nothing has been chosen in the second round yet, so this saves the text of the first. A new
    // round must not clear WorkText when it begins.
    type(s_key());
    type(z_key());
    play();
    // The first round saved nothing itself, so there is one line, and no header, which a round
    // alone does not write.
    EXPECT_EQ(m.directory.bytes("rata.txt"), "p00c0\r\n");
}

}  // namespace
}  // namespace nuerata
