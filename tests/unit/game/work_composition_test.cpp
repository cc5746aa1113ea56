// Composing the work: its pieces, its place in the work box, and WorkText kept within bounds.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/work_composition.hpp"
#include "hosts/headless/headless_host.hpp"
#include "pc98/machine.hpp"
#include "screen/frames.hpp"
#include "support/frame_rows.hpp"
#include "support/screen_cells.hpp"
#include "tables/tables.hpp"
#include "text/sjis.hpp"
#include "text/sjis_literal.hpp"

namespace nuerata {
namespace {

// Builds works from entries in the shared tables and checks both results of compose_work(): the
// bytes and length in WorkText and the cells of the work box on rows 22 and 23. set_entry() fills
// DealSlot and WorkEntry as a round would, compose_work() joins the pieces and draws them, and
// work_on_screen() then hands out the text with the genre. The tables outlive a test, so the
// fixture resets them, and loops that set new entries reset them for each case. NO_SYMBOL is -1
// because 0 is a real index, that of ？.
constexpr int NO_SYMBOL = -1;

class WorkCompositionTest : public testing::Test {
  protected:
    WorkCompositionTest() { reset_tables(); }

    // Entry `i` with its phrase from slot i, as the round interaction records it.
    void set_entry(int i, const std::string& phrase, const std::string* connector = nullptr,
                   int symbol = NO_SYMBOL) {
        ASSERT_LT(phrase.size(), PHRASE_FIELD_SIZE);
        std::strcpy(DealSlot[i].phrases[0], phrase.c_str());
        WorkEntry[i].phrase = DealSlot[i].phrases[0];
        WorkEntry[i].card = static_cast<int16_t>(i);
        if (connector != nullptr) {
            // WorkEntry keeps a bare pointer, so the fixture holds its own copy of the connector
            // and the caller's string may go. Without a connector the entry keeps what it had, so
            // a reused entry needs a reset first.
            connectors_[i] = *connector;
            WorkEntry[i].connector = connectors_[i].c_str();
        }
        if (symbol != NO_SYMBOL) {
            WorkEntry[i].symbol = SymbolTable.insert_texts[symbol];
        }
    }

    std::string work_text() const { return std::string(WorkText.text); }

    HeadlessMachine m;

  private:
    std::string connectors_[ENTRY_COUNT];
};

std::string repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

TEST_F(WorkCompositionTest, NoEntriesGiveAnEmptyBoxAndAnEmptyText) {
    // A work is drawn first so that the second compose_work() has something to wipe from the box
    // and from WorkText.
    set_entry(0, "まえ"_sjis);
    compose_work();
    ASSERT_EQ(work_text(), std::string("まえ"_sjis));
    WorkEntry[0] = WorkEntryRecord{};
    compose_work();
    EXPECT_EQ(cell_bytes(m, 1, 22, 80), WORK_LABEL_ROW);
    EXPECT_EQ(cell_bytes(m, 1, 23, 80), WORK_EMPTY_ROW);
    EXPECT_EQ(work_text(), "");
    EXPECT_EQ(WorkText.work_text_length, 0);
}

struct PieceCase {
    std::string phrase;
    const char* connector;  // null for none
    int symbol;
    std::string work;
};

// A phrase loses its / and the digit behind it, 無し adds nothing, 空白 adds a full-width space, and
// other connectors go in as they are, even 無しで, which begins with 無し. The symbol's text comes
// last. The limit of 30 counts characters, not bytes: 22 two-byte characters pass whole in a later
// test. Of the 13 characters after a mark, 12 are kept, which is 24 bytes.
TEST_F(WorkCompositionTest, EachEntryContributesItsPieces) {
    const std::string continuation = "かきくけこさしすせそたちつ"_sjis;  // 13 characters
    const std::vector<PieceCase> cases = {
        {"あいう"_sjis, nullptr, NO_SYMBOL, "あいう"_sjis},  // no connector chosen yet
        {"あいう/2えお"_sjis, nullptr, NO_SYMBOL, "あいうえお"_sjis},
        {std::string(31, 'x'), nullptr, NO_SYMBOL, std::string(30, 'x')},  // 30 characters kept
        {"あ/い"_sjis, nullptr, NO_SYMBOL, "あい"_sjis},  // no digit: only the "/" goes
        {"あい/"_sjis, "と"_sjis, NO_SYMBOL, "あいと"_sjis},
        {"あ/1"_sjis + continuation, nullptr, NO_SYMBOL, "あ"_sjis + continuation.substr(0, 24)},
        {"あ"_sjis, "無し"_sjis, NO_SYMBOL, "あ"_sjis},
        {"あ"_sjis, "空白"_sjis, NO_SYMBOL, "あ　"_sjis},
        {"あ"_sjis, "そして"_sjis, NO_SYMBOL, "あそして"_sjis},
        {"あ"_sjis, "無しで"_sjis, NO_SYMBOL, "あ無しで"_sjis},
        {"あ"_sjis, "そして"_sjis, 0, "あそして？　"_sjis},
        {"あ"_sjis, "無し"_sjis, 3, "あ、"_sjis},  // "、" has no space after it
        {"あ"_sjis, "空白"_sjis, 1, "あ　！　"_sjis},
    };
    for (const PieceCase& c : cases) {
        reset_tables();
        const std::string connector = c.connector != nullptr ? c.connector : "";
        set_entry(0, c.phrase, c.connector != nullptr ? &connector : nullptr, c.symbol);
        compose_work();
        const std::string label = testing::PrintToString(c.work);
        EXPECT_EQ(work_text(), c.work) << label;
        EXPECT_EQ(WorkText.work_text_length, static_cast<int16_t>(c.work.size())) << label;
        const std::string row = cell_bytes(m, 1, 22, 80);
        // The text starts at column 9, offset 8, and a two-byte character takes two cells, so
        // bytes and columns agree: あそして is 8 bytes in columns 9 to 16. Behind the work the label
        // row must be untouched.
        EXPECT_EQ(row.substr(8, c.work.size()), c.work) << label;
        EXPECT_EQ(row.substr(8 + c.work.size()), WORK_LABEL_ROW.substr(8 + c.work.size())) << label;
    }
}

TEST_F(WorkCompositionTest, EntriesFollowEachOtherInOrder) {
    const std::string to = "と"_sjis, blank = "空白"_sjis;
    set_entry(0, "はな"_sjis, &to);
    set_entry(1, "つき"_sjis, &blank, 2);
    set_entry(2, "ほし"_sjis);
    compose_work();
    const std::string work = "はなとつき　…　ほし"_sjis;
    EXPECT_EQ(work_text(), work);
    EXPECT_EQ(cell_bytes(m, 9, 22, static_cast<int>(work.size())), work);
    EXPECT_TRUE(columns_not_in_style(m, 1, 22, 80, STYLE_NORMAL).empty());
}

struct WrapCase {
    std::string piece;
    int row;
    int column;
};

// A piece moves whole and only on the screen; WorkText gets no line break.
TEST_F(WorkCompositionTest, APieceEndingPastColumn75StartsTheSecondRow) {
    // 22 + 39 columns bring the next piece to column 70.
    const std::string to_column_70 = std::string(39, 'b');
    const std::vector<WrapCase> cases = {
        {"あいう"_sjis, 22, 70},   // ends at column 75
        {"abcdefg", 23, 9},        // would end at 76
        {"あいうえ"_sjis, 23, 9},  // would end at 77
    };
    for (const WrapCase& c : cases) {
        reset_tables();
        set_entry(0, std::string(22, 'a'), &to_column_70);
        set_entry(1, c.piece);
        compose_work();
        const int width = static_cast<int>(c.piece.size());
        EXPECT_EQ(cell_bytes(m, c.column, c.row, width), c.piece) << c.piece;
        EXPECT_EQ(cell_bytes(m, 9, 22, 61), std::string(22, 'a') + to_column_70);
        EXPECT_EQ(work_text(), std::string(22, 'a') + to_column_70 + c.piece) << "no break";
    }
}

TEST_F(WorkCompositionTest, OnTheSecondRowAPieceThatDoesNotFitOverwritesItsStart) {
    const std::string b = std::string(39, 'b'), d = std::string(39, 'd');
    set_entry(0, std::string(22, 'a'), &b);
    set_entry(1, std::string(22, 'c'), &d);  // the second row, to column 70
    // After 61 columns on row 23 this piece would run from column 70 to 77, past 75, and there is
    // no third row. It goes back to column 9 and covers eight of the 22 c's, so 14 remain.
    // WorkText still takes all 130 bytes.
    set_entry(2, "eeeeeeee");
    compose_work();
    EXPECT_EQ(cell_bytes(m, 9, 23, 61), "eeeeeeee" + std::string(14, 'c') + d);
    EXPECT_EQ(work_text(), std::string(22, 'a') + b + std::string(22, 'c') + d + "eeeeeeee");
}

struct LongestCase {
    const char* name;
    std::string connector;  // up to 119 bytes, the longest line a file's connector can be
    int16_t length;
};

TEST_F(WorkCompositionTest, LongestEntriesStayWithinWorkTextAndTheBox) {
    const std::string phrase = repeat("あ"_sjis, PHRASE_CHARS);  // 44 bytes
    // Entry 0 takes 44 + 119 + 4 = 167 bytes; 31 are left before the two kept free, so the
    // next phrase gives 15 whole characters and the text ends there.  With 118-byte connectors
    // 32 bytes are left and the text fills all 198.
    const std::vector<LongestCase> cases = {
        {"one-byte connectors", std::string(119, 'x'), 197},
        {"two-byte connectors", repeat("つ"_sjis, 59) + "x", 197},
        {"shorter connectors", std::string(118, 'x'), 198},
    };
    for (const LongestCase& c : cases) {
        reset_tables();
        // The dots show up writes outside the box: rows 20 and 25 must keep theirs, while
        // compose_work() draws the box itself, bottom row included.
        fill_screen('.');
        std::string everything;
        for (int i = 0; i < ENTRY_COUNT; ++i) {
            set_entry(i, phrase, &c.connector, 0);
            everything += phrase + c.connector + "？　"_sjis;
        }
        compose_work();
        EXPECT_EQ(WorkText.work_text_length, c.length) << c.name;
        EXPECT_EQ(std::strlen(WorkText.text), static_cast<std::size_t>(c.length)) << c.name;
        EXPECT_EQ(work_text(), everything.substr(0, static_cast<std::size_t>(c.length))) << c.name;
        // The text must not stop on the first half of a two-byte character.
        EXPECT_NE(char_type_at(WorkText.text, static_cast<int16_t>(c.length - 1)), 1) << c.name;

        // The box keeps its borders and nothing around it moves.
        EXPECT_EQ(cell_bytes(m, 79, 22, 2), "\x86\xA4") << c.name;
        EXPECT_EQ(cell_bytes(m, 79, 23, 2), "\x86\xA4") << c.name;
        EXPECT_EQ(cell_bytes(m, 1, 24, 80), WORK_BOTTOM_ROW) << c.name;
        EXPECT_EQ(cell_bytes(m, 1, 25, 80), std::string(80, '.')) << c.name;
        EXPECT_EQ(cell_bytes(m, 1, 20, 80), std::string(80, '.')) << c.name;
        EXPECT_EQ(cell_bytes(m, 1, 21, 2), "\x86\xAE") << c.name;
    }
}

TEST_F(WorkCompositionTest, DanglingLeadByteOfABrokenConnectorIsLeftOut) {
    // 0x82 is a Shift-JIS lead byte with nothing behind it. Left in, it would pair with the first
    // byte of the ？ and garble what follows.
    const std::string broken = std::string("と"_sjis) + "\x82";
    set_entry(0, "あ"_sjis, &broken, 0);
    set_entry(1, "い"_sjis);
    compose_work();
    const std::string work = "あと？　い"_sjis;
    EXPECT_EQ(work_text(), work);
    EXPECT_EQ(cell_bytes(m, 9, 22, static_cast<int>(work.size())), work);
}

TEST_F(WorkCompositionTest, LongestPhraseWithAMarkKeepsItsWholeText) {
    // 21 characters before the mark and its digit: the piece holds all of them.
    const std::string before = repeat("あ"_sjis, 20);
    // The phrase comes to 40 + 2 + 2 = 44 bytes, as much as 22 two-byte characters take; without
    // the mark and its digit, 42 go into the work.
    set_entry(0, before + "/3" + "い"_sjis);
    set_entry(1, repeat("う"_sjis, 22));
    compose_work();
    EXPECT_EQ(work_text(), before + "い"_sjis + repeat("う"_sjis, 22));
}

TEST_F(WorkCompositionTest, WorkOnScreenIsNoneUntilTheBoxHoldsAWork) {
    compose_work();
    EXPECT_FALSE(work_on_screen());
    set_entry(0, "あ"_sjis);
    compose_work();
    ASSERT_TRUE(work_on_screen());
    EXPECT_EQ(work_on_screen()->text, work_text());
}

TEST_F(WorkCompositionTest, WorkOnScreenTakesTheGenresLineAndStaysInItsField) {
    struct Case {
        const char* name;
        std::string field;
        std::string genre;
    };
    const std::string full(GENRE_FIELD_SIZE, 'g');
    const Case cases[] = {
        {"CR LF of the data file", "テストふだ\r\n"_sjis, "テストふだ"_sjis},
        {"LF", "ふだ\n"_sjis, "ふだ"_sjis},
        {"no newline", "ふだ"_sjis, "ふだ"_sjis},
        {"no terminator in the whole field", full, full},
    };
    // One work serves all cases: the genre is read from GameSettings at each call, so nothing
    // needs composing again, but without a work there would be no result to read.
    set_entry(0, "あ"_sjis);
    compose_work();
    for (const Case& c : cases) {
        // Clears what a longer name before may have left. The full case then leaves no zero byte
        // in the field, so reading has to stop at GENRE_FIELD_SIZE.
        std::memset(GameSettings.genre_name, 0, GENRE_FIELD_SIZE);
        std::memcpy(GameSettings.genre_name, c.field.data(), c.field.size());
        EXPECT_EQ(work_on_screen()->genre, c.genre) << c.name;
    }
}

}  // namespace
}  // namespace nuerata
