// Whole games on the headless host, checked on the emulated screen and in rata.txt.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <set>

#include "game/game_driver.hpp"
#include "support/game_fixture.hpp"
#include "support/sjis_file.hpp"
#include "tables/tables.hpp"

namespace nuerata {
namespace {

using testing_support::DeckFile;
using testing_support::dos_file;
using testing_support::utf8_of;

// Plays whole games from a script and checks what the screen shows and what rata.txt receives.
// type() and check() only queue keys and checks; run_game(), called by play(), works through them
// in order, so a check sees the state left by the keys before it. Whatever a check captures by
// reference must therefore live until play() returns. A script has to lead to the end of the game,
// by a quit or a deck that runs low, and play() demands that no key is left over. MixedGameTest
// adds a second deck for games drawn from two files.
class GameTest : public testing_support::GameFixture {
  protected:
    // Ten cards at four a deal give two rounds: 10 leaves 6, 6 leaves 2, and 2 is too few for a
    // third.
    GameTest() {
        DeckFile deck;
        deck.cards = DeckFile::numbered_cards(10);
        put_deck("kurashi.dat", deck);
    }

    // Runs the game; the whole script must be used.
    void play() {
        ended = run_game();
        EXPECT_EQ(m.host.keys_left(), 0u);
    }

    // The result of the last play(). It starts out equal to a normal quit, so it means something
    // only after play() has run.
    GameEnd ended = GameEnd::quit;
};

TEST_F(GameTest, TypicalRoundIsSavedAsOneLine) {
    std::string phrase;
    type(return_key());  // the only file
    check([&] {
        EXPECT_EQ(m.text(11, 5, 2), "１");
        EXPECT_EQ(m.style(11, 5), STYLE_HIGHLIGHT);
        // Columns 60, 73 and 34 of row 2 show the cards loaded, the cards still in the deck and
        // the round: 10 loaded less 4 dealt is 6.
        EXPECT_EQ(m.text(60, 2, 4), "  10");
        EXPECT_EQ(m.text(73, 2, 4), "   6");
        EXPECT_EQ(m.text(34, 2, 4), "   1");
    });
    type(right_key(), 2);
    check([&] {
        EXPECT_EQ(m.text(11, 13, 2), "３");  // slot 2 is the first box of the bottom row
        EXPECT_EQ(m.style(11, 13), STYLE_HIGHLIGHT);
        EXPECT_EQ(m.style(11, 5), STYLE_NORMAL);
    });
    type(down_key());
    type(return_key());
    check([&] {
        phrase = utf8_of(DealSlot[2].phrases[1]);
        // Row 15 is the card's first phrase, two rows below its number, and it turns to the used
        // style although the second phrase was picked.
        EXPECT_EQ(m.style(11, 15), STYLE_USED);
        EXPECT_EQ(m.text(75, 5, 2), "が");
        EXPECT_EQ(m.style(75, 5), STYLE_HIGHLIGHT);
        EXPECT_EQ(m.text(9, 22, static_cast<int>(std::strlen(DealSlot[2].phrases[1]))), phrase);
    });
    type(down_key());
    type(return_key(true));  // SHIFT+RETURN: a symbol follows
    check([&] {
        EXPECT_EQ(m.text(73, 20, 8), "？！…、");
        EXPECT_EQ(m.style(73, 20), STYLE_HIGHLIGHT);
        EXPECT_EQ(m.style(75, 20), STYLE_NORMAL);
    });
    type(return_key());
    check([&] {
        // Eleven columns are the phrase's five and two for each of を, ？ and the full-width space
        // that comes with the symbol.
        EXPECT_EQ(m.text(9, 22, 11), phrase + "を？　");
        EXPECT_EQ(m.text(73, 20, 8), "└───");
    });
    type(s_key());
    check([&] {
        EXPECT_EQ(m.text(9, 22, 11), phrase + "を？　");  // the banner is gone again
        EXPECT_EQ(saved_works(), header("暮らし\r\n　") + phrase + "を？　\r\n");
    });
    type(z_key());
    check([&] { EXPECT_EQ(m.text(34, 2, 4), "   2"); });
    type(esc_key());
    type(char_key('y'));
    play();
    EXPECT_EQ(saved_works(), header("暮らし\r\n　") + phrase + "を？　\r\n");
}

TEST_F(GameTest, SaveShowsTheBannerWithThreeClicks) {
    type(return_key());
    check([&] {
        // Drops the sounds and waits of the chooser and the deal, so that only those of the save
        // are counted.
        m.host.tones.clear();
        m.host.delays.clear();
    });
    type(s_key());
    check([&] {
        // Three pairs of 20 and 80, one pair a click, then a last wait of 200; six tones make two
        // a click.
        EXPECT_EQ(m.host.delays, (std::vector<int>{20, 80, 20, 80, 20, 80, 200}));
        EXPECT_EQ(m.host.tones.size(), 6u);
    });
    type(esc_key());
    type(char_key('y'));
    play();
    EXPECT_EQ(ended, GameEnd::quit);
    EXPECT_EQ(saved_works(), header("暮らし\r\n　") + "\r\n");  // an empty work
}

TEST_F(GameTest, GameEndsWhenTheDeckRunsLow) {
    type(return_key());
    type(z_key());
    check([&] {
        EXPECT_EQ(m.text(34, 2, 4), "   2");
        EXPECT_EQ(m.text(73, 2, 4), "   2");
    });
    // With 2 cards left this key deals nothing and ends the game, so no quit question has to be
    // answered.
    type(z_key());
    play();
    EXPECT_EQ(ended, GameEnd::deck_ran_out);
    EXPECT_EQ(saved_works(), header("暮らし\r\n　"));
    // Shutdown leaves a clear screen with the cursor shown.
    EXPECT_EQ(m.row(1), std::string(80, ' '));
    EXPECT_TRUE(m.screen().cursor_visible);
    EXPECT_TRUE(m.screen().function_row_visible);
}

TEST_F(GameTest, RefusedQuitRestoresTheScreenExactly) {
    TextScreen before;
    type(return_key());
    check([&] { before = m.screen(); });
    type(esc_key());
    check([&] { EXPECT_EQ(m.text(25, 9, 32), "│　もうやめる？　（ｙ／ｎ）　│"); });
    type(char_key('n'));
    check([&] {
        for (int row = 1; row <= SCREEN_ROWS; ++row) {
            for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
                // ASSERT leaves the lambda at the first cell that differs, so a failed restore
                // reports one cell and not the whole screen.
                ASSERT_EQ(m.screen().cell(column, row), before.cell(column, row))
                    << column << "," << row;
            }
        }
    });
    type(esc_key());
    type(char_key('Y'));
    play();
}

TEST_F(GameTest, DealIsSeededWithTheClocksLowSixteenBits) {
    auto first_deal = [&](int64_t clock_seconds) {
        m.host.clock_seconds = clock_seconds;
        m.host.now_ms = 0;  // each game starts at that very second
        std::vector<std::string> cards;
        type(return_key());
        check([&] {
            for (int slot = 0; slot < 4; ++slot) {
                cards.emplace_back(DealSlot[slot].dealt_card);
            }
        });
        type(esc_key());
        type(char_key('y'));
        play();
        return cards;
    };
    const std::vector<std::string> deal = first_deal(4242);
    // 0x10000 * 500 adds nothing to the low 16 bits, so both clocks give the seed 4242.
    EXPECT_EQ(first_deal(0x10000 * 500 + 4242), deal) << "65,536 seconds apart";
    EXPECT_NE(first_deal(4243), deal);
}

TEST_F(GameTest, EscInTheChooserEndsWithoutAHeader) {
    type(esc_key());
    play();
    EXPECT_FALSE(m.directory.exists("rata.txt"));
}

TEST_F(GameTest, FileWithTooFewCardsPlaysNoRound) {
    DeckFile small;
    small.cards = DeckFile::numbered_cards(5);
    // kurashi.dat would come first in the chooser and take the RETURN.
    m.directory.erase("kurashi.dat");
    put_deck("small.dat", small);
    type(return_key());
    play();
    // Five cards would cover a deal of four, but a round needs six left in the deck; the header is
    // written all the same.
    EXPECT_EQ(saved_works(), header("暮らし\r\n　"));
}

TEST_F(GameTest, DealOfEightEndsWhenFewerThanEightRemain) {
    DeckFile big;
    // 15 less 8 leaves 7, which passes the minimum of six but is short of a deal of eight.
    big.deal_size = 8;
    big.cards = DeckFile::numbered_cards(15);
    m.directory.erase("kurashi.dat");
    put_deck("big.dat", big);
    type(return_key());
    check([&] { EXPECT_EQ(m.text(73, 2, 4), "   7"); });
    type(z_key());  // 7 cards left: not a full deal, so the game ends
    play();
}

class MixedGameTest : public GameTest {
  protected:
    // Eight cards dealt six at a time, unlike kurashi's ten dealt four at a time, so a check can
    // tell whose settings rule.
    MixedGameTest() {
        DeckFile adventure;
        adventure.genre = "冒険";
        adventure.deal_size = 6;
        adventure.connectors = {"で"};
        adventure.cards = {"剣,盾", "竜", "宝箱", "洞窟", "魔法", "旅人", "地図", "城"};
        put_deck("bouken.dat", adventure);
    }
};

TEST_F(MixedGameTest, TakesCardsFromBothFiles) {
    type(return_key(true));  // SHIFT+RETURN on bouken.dat, the first in name order
    check([&] {
        EXPECT_EQ(m.text(15, 5, 14), "混合モードです");
        EXPECT_EQ(m.text(15, 6, 38), "追加するカードデータを選択してください");
    });
    type(down_key());
    type(return_key());
    check([&] {
        EXPECT_EQ(m.text(60, 2, 4), "  18");
        EXPECT_EQ(m.text(15, 2, 4), "混合");
        EXPECT_EQ(GameSettings.deal_size, 6);  // the first file's settings
        EXPECT_EQ(ConnectorList.connector_count, 1);
        std::set<char> kinds;
        for (int i = 0; i < Deck.deck_count; ++i) {
            kinds.insert(Deck.deck_cards[i][0]);
        }
        for (int slot = 0; slot < 6; ++slot) {
            kinds.insert(DealSlot[slot].dealt_card[0]);
        }
        EXPECT_GE(kinds.size(), 2u) << "cards of both files";
    });
    type(esc_key());
    type(char_key('y'));
    play();
    EXPECT_EQ(saved_works(), header("混合　冒険＋暮らし\r\n"));
}

TEST_F(MixedGameTest, FirstFileLostBeforeLoadingStillDealsFullRounds) {
    check([&] { m.directory.make_unreadable("bouken.dat"); });  // gone after it was listed
    type(return_key(true));
    type(down_key());
    type(return_key());
    check([&] {
        EXPECT_EQ(GameSettings.deal_size, 4);
        // Kurashi's ten cards alone, less one deal of four; nothing came from bouken.dat.
        EXPECT_EQ(m.text(73, 2, 4), "   6");
    });
    type(esc_key());
    type(char_key('y'));
    play();
}

TEST_F(MixedGameTest, SecondFileGivesItsSecondLineAsItsGenre) {
    // Its first two lines are read for the genre whatever they hold, and loading begins after
    // them: a file that does not begin with its genre loses them.
    m.directory.put("zatsu.dat", dos_file({"card", "剣", "card", "盾", "竜", "genr", "雑多"}));
    type(return_key(true));  // bouken.dat
    type(down_key(), 2);     // zatsu.dat, after kurashi.dat
    type(return_key());
    check([&] { EXPECT_EQ(m.text(60, 2, 4), "  10"); });  // bouken's eight, then 盾 and 竜
    type(esc_key());
    type(char_key('y'));
    play();
    EXPECT_EQ(saved_works(), header("混合　冒険＋剣\r\n"));
}

// SHIFT+SPACE starts a mixed game as SHIFT+RETURN does, and no header is written before the second
// file is chosen.
TEST_F(MixedGameTest, EscInTheSecondChooserEndsTheGame) {
    type(space_key(true));
    type(esc_key());
    play();
    EXPECT_FALSE(m.directory.exists("rata.txt"));
}

}  // namespace
}  // namespace nuerata
