// The page's text of the screen for screen readers: the rows as text, and what each change
// tells, on the screens of a real game.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/game_driver.hpp"
#include "hosts/browser/screen_reader_text.hpp"
#include "hosts/headless/headless_host.hpp"
#include "screen/frames.hpp"
#include "support/deck_file.hpp"
#include "tables/tables.hpp"

namespace nuerata {
namespace {

// std::getline yields no extra entry for a final newline and nothing for an empty text, so empty
// news compares equal to an empty list. Blank lines in between are kept, which the row indices and
// the row count rely on.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A game with two decks: a.dat (動物, every card "ねこ,いぬ") and b.dat (暮らし).
class ScreenReadingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_tables();
        m.directory.put("a.dat", testing_support::animals_deck().bytes());
        testing_support::DeckFile daily;
        daily.cards = testing_support::DeckFile::numbered_cards(10);
        m.directory.put("b.dat", daily.bytes());
    }
    // Playing a game changes tables that outlive the fixture, so they are reset after the test as
    // well as before it.
    void TearDown() override { reset_tables(); }

    // After `key`, the reader's news of the screen the game then waits on.
    void expect_news(const Keystroke& key, std::vector<std::string> news, const char* what) {
        // This only queues the key and the check behind it. Nothing is played until play() starts
        // the game, so the calls of a test have to stand in the order of the script.
        m.host.type(key);
        expect_news(std::move(news), what);
    }
    void expect_news(std::vector<std::string> news, const char* what) {
        // The check runs after this function has returned, so it owns the expected lines. Of
        // `what` it keeps just the pointer, which is good for string literals. The read has to
        // report a change even where the expected news is empty.
        m.host.check([this, news = std::move(news), what] {
            EXPECT_TRUE(reader.read(m.screen())) << what;
            EXPECT_EQ(lines_of(reader.news()), news) << what;
        });
    }
    // Plays the script, then quits: from a round (ESC, y) or from the file list (ESC).
    void play(bool in_round = true) {
        // In a round this ESC has to meet an empty work with the phrases offered. After a chosen
        // phrase or connector it would step back instead of asking, and the y would not answer the
        // quit question.
        m.host.type(esc_key());
        if (in_round) {
            m.host.type(char_key('y'));
        }
        run_game(1);
        // A key left over would mean that the game ended before the script did.
        EXPECT_EQ(m.host.keys_left(), 0u);
    }

    HeadlessMachine m;
    // Keeps what it read last, so each check's news is relative to the check before it.
    ScreenReader reader;
};

TEST_F(ScreenReadingTest, EachKeyTellsWhatItChangedOnScreen) {
    m.host.check([this] {
        ASSERT_TRUE(reader.read(m.screen()));
        const std::vector<std::string> news = lines_of(reader.news());
        EXPECT_NE(std::find(news.begin(), news.end(), "a.dat 動物"), news.end())
            << "the first screen tells its highlighted file: " << reader.news();
        EXPECT_FALSE(reader.read(m.screen())) << "an unchanged screen is not read again";
    });
    expect_news(down_key(), {"b.dat 暮らし"}, "the file list's highlight moved");
    expect_news(up_key(), {"a.dat 動物"}, "and back, wrapping");
    m.host.type(return_key());
    m.host.check([this] {
        ASSERT_TRUE(reader.read(m.screen()));
        const std::vector<std::string> news = lines_of(reader.news());
        ASSERT_EQ(news.size(), 3u) << reader.news();
        EXPECT_NE(news[0].find("ジャンル：動物"), std::string::npos) << news[0];
        EXPECT_NE(news[0].find("ROUND 1"), std::string::npos) << news[0];
        EXPECT_EQ(news[1], "１") << "the current card";
        EXPECT_EQ(news[2], "ねこ") << "its selected phrase";
    });
    expect_news(down_key(), {"いぬ"}, "the next phrase of the same card");
    // The highlight goes from the second phrase of card 1 to the first of card 2, so both number
    // and phrase are news. Going left later finds "ねこ" selected on both cards and tells the number
    // alone.
    expect_news(right_key(), {"２", "ねこ"}, "the next card");
    expect_news(return_key(), {"が", "作品：ねこ"}, "a phrase chosen, the connectors offered");
    expect_news(return_key(), {"２", "作品：ねこが"}, "a connector chosen, the card used");
    // ESC takes back one choice at a time: "ねこが" becomes "ねこ", then the work is empty, and just
    // the third ESC brings up the quit question.
    expect_news(esc_key(), {"が", "作品：ねこ"}, "stepping back");
    expect_news(esc_key(), {"２", "ねこ", "作品："}, "back to the phrases, the work empty");
    expect_news(left_key(), {"１"}, "the first card, on the same phrase");
    expect_news(esc_key(), {"もうやめる？ （ｙ／ｎ）"}, "the quit question");
    expect_news(char_key('n'), {}, "the question gone, the screen as it was");
    play();
}

TEST_F(ScreenReadingTest, TheRowsAreTheScreenAsTextWithoutFrameLines) {
    m.host.check([this] {
        ASSERT_TRUE(reader.read(m.screen()));
        const std::vector<std::string> rows = lines_of(reader.rows());
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(SCREEN_ROWS));
        EXPECT_EQ(rows[0], "  ヌエラタ ver 1.00  by Pelorin") << "the title, its frame blank";
        // The name fills columns 20 to 24 and 13 blanks follow, so the genre starts at column 38.
        EXPECT_EQ(rows[9], std::string(19, ' ') + "a.dat" + std::string(13, ' ') + "動物");
        EXPECT_EQ(rows[10], std::string(19, ' ') + "b.dat" + std::string(13, ' ') + "暮らし");
        EXPECT_EQ(rows[2], "") << "a row of frame lines is empty";
        for (const std::string& row : rows) {
            EXPECT_TRUE(row.empty() || row.back() != ' ') << "[" << row << "]";
        }
    });
    // No round was begun, so a single ESC from the file list ends the game.
    play(false);
}

// The reader reads again only the rows that changed: after every key its rows and news are
// those of the whole screen read anew.
TEST_F(ScreenReadingTest, ReadingTheChangedRowsGivesWhatReadingAllGives) {
    // Empty sights stand for the time before the first read, matching a reader that has read
    // nothing yet. The checks hold references to both locals, so play() must run before this
    // function returns.
    ScreenSights before;
    std::string rows_before;
    const auto expect_whole_read = [this, &before, &rows_before](const char* what) {
        m.host.check([this, &before, &rows_before, what] {
            ASSERT_TRUE(reader.read(m.screen())) << what;
            const ScreenSights now = sights_of(m.screen());
            EXPECT_EQ(reader.rows(), screen_rows(m.screen())) << what;
            // A key may move a highlight and leave the text alone, so the flag is compared with
            // the actual rows instead of being expected true.
            EXPECT_EQ(reader.rows_changed(), reader.rows() != rows_before) << what;
            EXPECT_EQ(reader.news(), news_between(before, now)) << what;
            before = now;
            rows_before = reader.rows();
        });
    };
    expect_whole_read("the first screen");
    const std::vector<std::pair<Keystroke, const char*>> keys = {
        {down_key(), "the file list's highlight moved"},
        {return_key(), "a round begun: the whole screen new"},
        {down_key(), "the next phrase"},
        {right_key(), "the next card"},
        {return_key(), "a phrase chosen"},
        {return_key(), "a connector chosen"},
        {esc_key(), "stepping back"},
        {esc_key(), "back to the phrases"},
        {esc_key(), "the quit question"},
        {char_key('n'), "the question gone"},
    };
    for (const auto& [key, what] : keys) {
        m.host.type(key);
        expect_whole_read(what);
    }
    play();
}

TEST_F(ScreenReadingTest, TheRecordingBannerIsTheWorkBoxNews) {
    m.host.type(return_key());
    m.host.check([this] {
        // The banner is drawn straight onto the screen while the game waits for a key. Drawing the
        // empty work frame again restores the screen before the script goes on.
        const ScreenSights before = sights_of(m.screen());
        draw_recording_banner();
        EXPECT_EQ(news_between(before, sights_of(m.screen())), "作品： ＜＜＜ 記録中です ＞＞＞");
        EXPECT_EQ(news_between(sights_of(m.screen()), sights_of(m.screen())), "");
        draw_work_frame();
        EXPECT_EQ(news_between(before, sights_of(m.screen())), "") << "the empty work again";
    });
    play();
}

}  // namespace
}  // namespace nuerata
