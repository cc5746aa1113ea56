// Whole games on decks and disks that try to break them: lone lead bytes, control bytes, a huge
// file, a disk that is full when the game begins.  The screen keeps its layout and rata.txt
// gets whole lines of whole characters.
#include <gtest/gtest.h>

#include <string>

#include "game/game_driver.hpp"
#include "screen/frames.hpp"
#include "support/game_fixture.hpp"
#include "support/sjis_file.hpp"
#include "tables/tables.hpp"

namespace nuerata {
namespace {

using testing_support::DeckFile;
using testing_support::utf8_of;

class HostileInputTest : public testing_support::GameFixture {
  protected:
    HostileInputTest() {
        // The fixed frames as the game draws them, to compare with.
        HeadlessMachine frames;
        draw_header_frame();
        draw_connector_frame();
        for (int row = 1; row <= 4; ++row) {
            frame_rows_[row - 1] = frames.row(row);
        }
    }

    // The header and the top of the connector panel are as drawn: nothing ran over them and the
    // screen never scrolled.  On row 2 the genre and the three numbers are written over the
    // frame: only its edges are compared.
    void expect_layout_intact() const {
        for (int row : {1, 3, 4}) {
            EXPECT_EQ(m.row(row), frame_rows_[row - 1]) << "row " << row;
        }
        EXPECT_EQ(m.text(1, 2, 14), frame_rows_[1].substr(0, 3 + 3 + 15));
        EXPECT_EQ(m.text(79, 2, 2), "│");
    }

    // rata.txt holds only whole characters and CR LF line ends.
    void expect_whole_lines() const {
        const std::string bytes = m.directory.bytes("rata.txt");
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const unsigned char byte = static_cast<unsigned char>(bytes[i]);
            if (byte == '\r') {
                ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "a lone CR at " << i;
                ++i;
            } else {
                ASSERT_FALSE(byte < 0x20 || byte == 0x7F) << "control " << int{byte} << " at " << i;
            }
        }
        EXPECT_EQ(utf8_of(bytes).empty(), bytes.empty()) << "CP932 reads it";
    }

    void play() {
        try {
            run_game();
        } catch (const ScriptEnded&) {
        }
    }

    std::string frame_rows_[4];
};

TEST_F(HostileInputTest, LoneLeadBytesBreakNeitherTheScreenNorTheFile) {
    // The deck of the report: thirty cards that are a lone lead byte, then six real ones.
    std::string deck = "genr\r\nx\r\ncard\r\n";
    for (int i = 0; i < 30; ++i) {
        deck += "\x81\r\n";
    }
    for (int i = 0; i < 6; ++i) {
        deck += "a,b\r\n";
    }
    m.directory.put("lone.dat", deck);
    type(return_key(), 3);
    type(s_key());
    check([&] {
        expect_layout_intact();
        EXPECT_EQ(m.text(60, 2, 4), "   6");
        EXPECT_EQ(m.text(11, 7, 1), "a");
        EXPECT_EQ(m.text(11, 13, 2), "３");  // the box of slot 2, where it belongs
        EXPECT_EQ(m.text(9, 14, 4), "┌─");
        EXPECT_EQ(saved_works(), header("x\r\n　") + "a\r\n");
        expect_whole_lines();
    });
    play();
}

TEST_F(HostileInputTest, ControlBytesNeverReachTheScreenOrTheFile) {
    DeckFile deck;
    deck.genre = "\x1b]0;title\x07\x1b[2J";
    deck.connectors = {"\x1b[31m", "が"};
    deck.cards = std::vector<std::string>(8, "\x1b[31mred\rx\x0c\x0b\ty,b");
    put_deck("control.dat", deck);
    type(return_key(), 3);
    type(s_key());
    check([&] {
        expect_layout_intact();
        EXPECT_EQ(m.text(15, 2, 14), " ]0;title  [2J");
        EXPECT_EQ(m.text(11, 7, 14), " [31mred x   y");
        EXPECT_EQ(m.text(75, 5, 5), " [31m");
        EXPECT_EQ(saved_works(), header(" ]0;title  [2J\r\n　") + " [31mred x   y [31m\r\n");
        expect_whole_lines();
    });
    play();
}

TEST_F(HostileInputTest, HugeDataFileIsListedWithoutBeingReadToItsEnd) {
    // A genre line beyond the first mebibyte is never found.
    m.directory.put("huge.dat", std::string(3 << 20, '\0') + "\r\ngenr\r\nlate\r\n");
    DeckFile deck;
    deck.cards = DeckFile::numbered_cards(10);
    put_deck("kurashi.dat", deck);
    check([&] {
        EXPECT_EQ(m.text(20, 10, 8), "huge.dat");
        EXPECT_EQ(m.text(38, 10, 26), "カードデータではありません");
        EXPECT_EQ(m.text(38, 11, 6), "暮らし");
    });
    type(down_key());
    type(return_key());
    check([&] { EXPECT_EQ(m.text(60, 2, 4), "  10"); });
    play();
}

TEST_F(HostileInputTest, FullDiskAtTheStartStillGivesTheWorksTheirHeader) {
    DeckFile deck;
    deck.cards = DeckFile::numbered_cards(10);
    put_deck("kurashi.dat", deck);
    m.directory.put("rata.txt", "old\r\n");
    m.directory.free_bytes = 0;
    type(return_key());
    check([&] {
        EXPECT_EQ(saved_works(), "old\r\n");
        m.directory.free_bytes.reset();  // room again
    });
    type(return_key(), 2);
    type(s_key());
    type(s_key());
    check([&] {
        const std::string work = utf8_of(WorkText.text);
        EXPECT_EQ(saved_works(),
                  "old\r\n" + header("暮らし\r\n　") + work + "\r\n" + work + "\r\n");
    });
    play();
}

}  // namespace
}  // namespace nuerata
