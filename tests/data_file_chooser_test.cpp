// The data file chooser: the list, the highlight, confirming, mixed mode and ESC.
#include <gtest/gtest.h>

#include "carddata/data_file_chooser.hpp"
#include "tables/tables.hpp"
#include "support/game_fixture.hpp"
#include "support/sjis_file.hpp"

namespace nuerata {
namespace {

using testing_support::dos_file;

class ChooserTest : public testing_support::GameFixture {
  protected:
    ChooserTest() {
        m.directory.put("a.dat", dos_file({"genr", "暮らし", "card", "x"}));
        m.directory.put("b.dat", dos_file({"card", "no genre here"}));
        m.directory.put("c.dat", dos_file({"draw", "4", "genre line", "冒険の旅"}));
    }

    // Runs the chooser over the script; the chosen name, or "" after ESC.
    std::string choose() {
        std::string name;
        chosen = choose_data_file(name);
        // A key left over means the chooser returned earlier than the script expected.
        EXPECT_EQ(m.host.keys_left(), 0u);
        return name;
    }

    bool chosen = false;
};

TEST_F(ChooserTest, ListsFilesWithTheirGenres) {
    check([&] {
        EXPECT_EQ(m.text(15, 5, 24), "ラタカードデータファイル");
        EXPECT_EQ(m.text(20, 8, 28), "ファイル名　　　　ジャンル　");
        EXPECT_EQ(m.text(20, 10, 5), "a.dat");
        EXPECT_EQ(m.text(38, 10, 6), "暮らし");
        EXPECT_EQ(m.text(38, 11, 26), "カードデータではありません");
        EXPECT_EQ(m.text(38, 12, 8), "冒険の旅");  // "genre line" opens the section too
        EXPECT_EQ(m.style(20, 10), STYLE_HIGHLIGHT);
        EXPECT_EQ(m.style(38, 10), STYLE_HIGHLIGHT);
        EXPECT_EQ(m.style(20, 11), STYLE_NORMAL);
    });
    type(space_key());
    EXPECT_EQ(choose(), "a.dat");
    EXPECT_EQ(GameSettings.mixed_mode, 0);
    // The chooser's texts are cleared (with full-width blanks on the heading rows).
    for (int row : {5, 6, 8, 10, 11, 12}) {
        std::string shown = m.row(row);
        // The full-width blank is 3 bytes in UTF-8 but fills 2 columns; swapping each for two
        // spaces lets a row be compared with 80 plain blanks.
        for (std::size_t at; (at = shown.find("　")) != std::string::npos;) {
            shown.replace(at, 3, "  ");
        }
        EXPECT_EQ(shown, std::string(80, ' ')) << row;
    }
}

TEST_F(ChooserTest, InvalidEntryCannotBeChosen) {
    type(down_key());
    // Forgets the tones made by moving to b.dat, so that the next check hears only the Return key.
    check([&] { m.host.tones.clear(); });
    type(return_key());
    check([&] { EXPECT_TRUE(m.host.tones.empty()) << "no click"; });
    // The list still answers after the refused key: this moves on from b.dat to c.dat.
    type(down_key());
    type(return_key());
    EXPECT_EQ(choose(), "c.dat");
}

TEST_F(ChooserTest, UpFromTheFirstWrapsToTheLast) {
    type(up_key());
    check([&] {
        EXPECT_EQ(m.style(20, 12), STYLE_HIGHLIGHT);
        EXPECT_EQ(m.style(20, 10), STYLE_NORMAL);
    });
    type(down_key());
    check([&] { EXPECT_EQ(m.style(20, 10), STYLE_HIGHLIGHT); });
    type(return_key());
    EXPECT_EQ(choose(), "a.dat");
}

TEST_F(ChooserTest, ShiftAtTheConfirmingKeyAsksForAMixedGame) {
    type(space_key(true));
    EXPECT_EQ(choose(), "a.dat");
    EXPECT_EQ(GameSettings.mixed_mode, 1);
}

TEST_F(ChooserTest, MixedModeShowsTheAddingTexts) {
    GameSettings.mixed_mode = 1;
    check([&] { EXPECT_EQ(m.text(15, 5, 14), "混合モードです"); });
    type(return_key());
    choose();
}

// Confirming a file blanks these rows, as the first test shows; ESC must not.
TEST_F(ChooserTest, EscLeavesTheListOnScreen) {
    type(esc_key());
    EXPECT_EQ(choose(), "");
    EXPECT_FALSE(chosen);
    EXPECT_EQ(m.text(20, 10, 5), "a.dat");
}

// The genre is 11 characters of 2 bytes each in Shift-JIS. A cut at 19 bytes would split the
// tenth, so nine are shown, 18 columns, and the last 4 of the 22 read are blank.
TEST_F(ChooserTest, LongGenreIsShownCutToNineteenBytes) {
    m.directory.put("a.dat", dos_file({"genr", "あいうえおかきくけこさ"}));
    check([&] { EXPECT_EQ(m.text(38, 10, 22), "あいうえおかきくけ    "); });
    type(esc_key());
    choose();
}

// With the fixture's three files there are 15. Rows 10 to 19 take a.dat, b.dat, c.dat and deck10
// to deck16; Up from the first entry wraps to deck16, the last one listed, not to deck21.
TEST_F(ChooserTest, ListsAtMostTenFilesInNameOrder) {
    for (int i = 0; i < 12; ++i) {
        m.directory.put("deck" + std::to_string(10 + i) + ".dat", dos_file({"genr", "g"}));
    }
    check([&] {
        EXPECT_EQ(m.text(20, 19, 10), "deck16.dat");
        EXPECT_EQ(m.text(20, 20, 10), std::string(10, ' '));
    });
    type(up_key());
    type(return_key());
    EXPECT_EQ(choose(), "deck16.dat");
}

// Mixed mode staying 0 shows that Shift with a refused confirming key has no effect.
TEST_F(ChooserTest, WithNoFileOnlyEscIsAccepted) {
    for (const char* name : {"a.dat", "b.dat", "c.dat"}) {
        m.directory.remove(name);
    }
    type(return_key());
    type(down_key());
    type(space_key(true));
    check([&] { EXPECT_TRUE(m.host.tones.empty()); });
    type(esc_key());
    EXPECT_EQ(choose(), "");
    EXPECT_EQ(GameSettings.mixed_mode, 0);
}

TEST_F(ChooserTest, UnreadableFileIsListedAsNoCardData) {
    m.directory.make_unreadable("a.dat");
    check([&] { EXPECT_EQ(m.text(38, 10, 26), "カードデータではありません"); });
    // Had Return chosen the file, the ESC after it would remain unread and choose() would fail on
    // the keys left.
    type(return_key());
    type(esc_key());
    choose();
}

}  // namespace
}  // namespace nuerata
