// The data file chooser: the list, the highlight, confirming, mixed mode and ESC.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "carddata/data_file_chooser.hpp"
#include "support/game_fixture.hpp"
#include "support/sjis_file.hpp"
#include "tables/tables.hpp"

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
        for (std::size_t at; (at = shown.find("　")) != std::string::npos;) {
            shown.replace(at, 3, "  ");
        }
        EXPECT_EQ(shown, std::string(80, ' ')) << row;
    }
}

TEST_F(ChooserTest, InvalidEntryCannotBeChosen) {
    type(down_key());
    check([&] { m.host.tones.clear(); });
    type(return_key());
    check([&] { EXPECT_TRUE(m.host.tones.empty()) << "no click"; });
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

TEST_F(ChooserTest, EscLeavesTheListOnScreen) {
    type(esc_key());
    EXPECT_EQ(choose(), "");
    EXPECT_FALSE(chosen);
    EXPECT_EQ(m.text(20, 10, 5), "a.dat");
}

TEST_F(ChooserTest, LongGenreIsShownCutToNineteenBytes) {
    m.directory.put("a.dat", dos_file({"genr", "あいうえおかきくけこさ"}));
    check([&] { EXPECT_EQ(m.text(38, 10, 22), "あいうえおかきくけ    "); });
    type(esc_key());
    choose();
}

// Up to ten files the list is as it always was: nothing above or below its rows.
TEST_F(ChooserTest, TenFilesFillTheRowsWithoutMarks) {
    for (int i = 0; i < 7; ++i) {
        m.directory.put("deck" + std::to_string(10 + i) + ".dat", dos_file({"genr", "g"}));
    }
    check([&] {
        EXPECT_EQ(m.text(20, 19, 10), "deck16.dat");
        EXPECT_EQ(m.row(9), std::string(80, ' '));
        EXPECT_EQ(m.row(20), std::string(80, ' '));
    });
    type(up_key());
    check([&] {
        EXPECT_EQ(m.style(20, 19), STYLE_HIGHLIGHT);
        EXPECT_EQ(m.text(20, 10, 5), "a.dat") << "no scrolling";
        EXPECT_EQ(m.row(9), std::string(80, ' '));
    });
    type(return_key());
    EXPECT_EQ(choose(), "deck16.dat");
}

// A longer list scrolls under the ten rows, with a mark while more files lie above (row 9) or
// below (row 20).
class LongList : public ChooserTest {
  protected:
    LongList() {
        for (int i = 0; i < 11; ++i) {  // 14 files in all
            m.directory.put("deck" + std::to_string(10 + i) + ".dat",
                            dos_file({"genr", "g" + std::to_string(10 + i)}));
        }
    }
    // The rows show files from `first` on, each alone on its row, the file `selected`
    // highlighted.
    void expect_rows(int first, int selected) {
        const std::vector<std::string> names = {"a.dat", "b.dat", "c.dat"};
        for (int row = 10; row < 20; ++row) {
            const int index = first + row - 10;
            const std::string name =
                index < 3 ? names[index] : "deck" + std::to_string(7 + index) + ".dat";
            EXPECT_EQ(m.text(20, row, 18), name + std::string(18 - name.size(), ' ')) << row;
            if (index >= 3) {
                const std::string genre = "g" + std::to_string(7 + index);
                EXPECT_EQ(m.text(38, row, 28), genre + std::string(28 - genre.size(), ' ')) << row;
            }
            EXPECT_EQ(m.style(20, row), index == selected ? STYLE_HIGHLIGHT : STYLE_NORMAL) << row;
        }
        EXPECT_EQ(m.text(20, 9, 2), first > 0 ? "▲" : "　");
        EXPECT_EQ(m.text(20, 20, 2), first + 10 < 14 ? "▼" : "　");
    }
};

TEST_F(LongList, ScrollsToItsEndAndBack) {
    check([&] { expect_rows(0, 0); });
    type(down_key(), 9);
    check([&] { expect_rows(0, 9); });
    type(down_key());  // off the last row: the list moves up by one
    check([&] {
        expect_rows(1, 10);
        EXPECT_EQ(m.text(38, 10, 28), "カードデータではありません  ");
    });
    type(down_key(), 3);
    check([&] { expect_rows(4, 13); });
    type(down_key());  // from the last file to the first
    check([&] { expect_rows(0, 0); });
    type(up_key());  // and back to the last
    check([&] { expect_rows(4, 13); });
    type(up_key(), 9);
    check([&] { expect_rows(4, 4); });
    type(up_key());  // off the first row: the list moves down by one
    check([&] {
        expect_rows(3, 3);
        EXPECT_EQ(m.text(38, 11, 28), "g11" + std::string(25, ' '));
    });
    type(return_key());
    EXPECT_EQ(choose(), "deck10.dat");
    // The chooser's rows and both marks are cleared.
    for (int row : {9, 10, 19, 20}) {
        std::string shown = m.row(row);
        for (std::size_t at; (at = shown.find("　")) != std::string::npos;) {
            shown.replace(at, 3, "  ");
        }
        EXPECT_EQ(shown, std::string(80, ' ')) << row;
    }
}

// Only the files on the rows are read before the list is shown; the others as they scroll in.
TEST_F(LongList, ReadsTheFilesBelowTheRowsAsTheyScrollIn) {
    auto read = [&](const std::string& name) { return m.directory.bytes_read.count(name) != 0; };
    check([&] {
        EXPECT_TRUE(read("a.dat"));
        EXPECT_TRUE(read("deck16.dat"));
        EXPECT_FALSE(read("deck17.dat"));
        EXPECT_FALSE(read("deck20.dat"));
    });
    type(down_key(), 10);
    check([&] {
        EXPECT_TRUE(read("deck17.dat"));
        EXPECT_FALSE(read("deck18.dat"));
    });
    type(up_key(), 11);  // back to the first file and on to the last: the list's end is shown
    check([&] {
        expect_rows(4, 13);
        EXPECT_TRUE(read("deck20.dat"));
    });
    type(return_key());
    EXPECT_EQ(choose(), "deck20.dat");
}

// A large folder (the directory gives its names backwards) is listed in the order of its names
// on the first rows, and on every row that scrolling reaches, whichever way it goes.
TEST_F(ChooserTest, ALargeFolderScrollsInTheOrderOfItsNames) {
    for (int i = 0; i < 300; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "d%03d.dat", i);
        m.directory.put(name, dos_file({"genr", "g" + std::to_string(i)}));
    }
    // a.dat, b.dat, c.dat, then d000.dat to d299.dat.
    const auto name_at = [](int index) {
        char name[16];
        std::snprintf(name, sizeof name, "d%03d.dat", index - 3);
        return index < 3 ? std::string(1, static_cast<char>('a' + index)) + ".dat" : name;
    };
    const auto expect_rows = [&](int first, int selected) {
        for (int row = 10; row < 20; ++row) {
            const std::string name = name_at(first + row - 10);
            EXPECT_EQ(m.text(20, row, 18), name + std::string(18 - name.size(), ' ')) << row;
            EXPECT_EQ(m.style(20, row),
                      first + row - 10 == selected ? STYLE_HIGHLIGHT : STYLE_NORMAL)
                << row;
        }
    };
    check([&] { expect_rows(0, 0); });
    type(up_key());  // from the first file to the last
    check([&] { expect_rows(293, 302); });
    type(up_key(), 150);
    check([&] {
        expect_rows(152, 152);
        EXPECT_EQ(m.text(38, 10, 4), "g149");
    });
    type(down_key(), 160);  // down to the last file, round to the first and on to the tenth
    check([&] { expect_rows(0, 9); });
    type(return_key());
    EXPECT_EQ(choose(), name_at(9));
}

// A name is shown in Shift-JIS: UTF-8, as file systems give names today, converted as a UTF-8
// deck is, and Shift-JIS, as the PC-98 gave them, as it is.  A name that is neither, or holds a
// control byte, would show as characters it does not hold: that file is left out, and a line
// below the rows counts it.  A long name is cut where the genres begin, between two characters.
TEST_F(ChooserTest, NamesAreShownInShiftJisAndOthersAreCounted) {
    const std::string utf8_name = "冒険.dat";
    const std::string sjis_name = "\x8E\x44\x97\x56\x82\xD1.dat";  // 札遊び.dat
    m.directory.put(utf8_name, dos_file({"genr", "旅"}));
    m.directory.put(sjis_name, dos_file({"genr", "札"}));
    m.directory.put("a-very-long-name.dat", dos_file({"genr", "長い"}));
    m.directory.put("aあいうえおかきくけ.dat", dos_file({"genr", "かな"}));  // 19 columns
    m.directory.put("\xF0\x9F\x8E\xB4.dat", dos_file({"genr", "絵"}));       // 🎴, no Shift-JIS
    m.directory.put("\xB6\xB0\xC4\xDE.dat", dos_file({"genr", "半角"}));     // ｶｰﾄﾞ.dat
    m.directory.put("tab\t.dat", dos_file({"genr", "x"}));                   // a control byte
    m.directory.put("\x80\xFF.dat", dos_file({"genr", "x"}));                // neither
    m.directory.put("\x82.dat", dos_file({"genr", "x"}));                    // a lone lead byte
    check([&] {
        EXPECT_EQ(m.text(20, 10, 20), "a-very-long-name.d長");
        EXPECT_EQ(m.text(20, 11, 5), "a.dat");
        EXPECT_EQ(m.text(20, 12, 20), "aあいうえおかきく か") << "cut before the 19th column";
        EXPECT_EQ(m.text(20, 15, 10), "札遊び.dat");
        EXPECT_EQ(m.text(38, 15, 2), "札");
        EXPECT_EQ(m.text(20, 16, 8), "ｶｰﾄﾞ.dat");
        EXPECT_EQ(m.text(20, 17, 8), "冒険.dat");
        EXPECT_EQ(m.text(38, 17, 2), "旅");
        EXPECT_EQ(m.text(20, 18, 6), "〓.dat");
        EXPECT_EQ(m.text(20, 19, 18), std::string(18, ' '));
        EXPECT_EQ(m.text(24, 20, 45), "名前を表示できないファイル 3 個は除きました  ");
        EXPECT_EQ(m.text(1, 20, 23), std::string(23, ' '));
    });
    type(down_key(), 7);
    type(return_key());
    EXPECT_EQ(choose(), utf8_name) << "the name on disk, not the one shown";
    EXPECT_EQ(m.row(20), std::string(80, ' ')) << "the line is cleared with the list";
}

TEST_F(ChooserTest, AShiftJisNameOpensByItsOwnBytes) {
    const std::string sjis_name = "\x8E\x44\x97\x56\x82\xD1.dat";
    m.directory.put(sjis_name, dos_file({"genr", "札"}));
    type(down_key(), 3);
    type(return_key());
    EXPECT_EQ(choose(), sjis_name);
}

// Only such files in the folder: the list is empty, and the line says why.
TEST_F(ChooserTest, WithOnlyNamesItCannotShowTheLineSaysWhy) {
    for (const char* name : {"a.dat", "b.dat", "c.dat"}) {
        m.directory.erase(name);
    }
    m.directory.put("\x1B[2J.dat", dos_file({"genr", "x"}));
    check([&] {
        EXPECT_EQ(m.row(10), std::string(80, ' '));
        EXPECT_EQ(m.text(24, 20, 43), "名前を表示できないファイル 1 個は除きました");
    });
    type(return_key());
    type(esc_key());
    EXPECT_EQ(choose(), "");
}

TEST_F(ChooserTest, WithNoFileOnlyEscIsAccepted) {
    for (const char* name : {"a.dat", "b.dat", "c.dat"}) {
        m.directory.erase(name);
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
    type(return_key());
    type(esc_key());
    choose();
}

}  // namespace
}  // namespace nuerata
