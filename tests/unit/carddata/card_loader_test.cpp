// Loading card data files into the tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "carddata/card_loader.hpp"
#include "carddata/data_lines.hpp"
#include "hosts/headless/headless_host.hpp"
#include "support/sjis_file.hpp"
#include "tables/tables.hpp"
#include "text/sjis_literal.hpp"

namespace nuerata {
namespace {

using testing_support::dos_file;
using testing_support::sjis;

class CardLoaderTest : public ::testing::Test {
  protected:
    CardLoaderTest() {
        reset_tables();
        cursor = obtain_text_pool();
    }
    ~CardLoaderTest() override { reset_tables(); }

    // Loads `bytes` as the file "test.dat".
    void load(const std::string& bytes, LoadMode mode = LoadMode::full) {
        m.directory.put("test.dat", bytes);
        std::unique_ptr<TextFile> file = open_text_file("test.dat", TextMode::read);
        ASSERT_NE(file, nullptr);
        cursor = load_card_data(cursor, *file, mode);
    }
    std::vector<std::string> connectors() const {
        return {ConnectorList.connector_texts,
                ConnectorList.connector_texts + ConnectorList.connector_count};
    }
    // Each card's text: a card is read up to its first newline.
    std::vector<std::string> cards() const {
        std::vector<std::string> texts;
        for (int i = 0; i < Deck.deck_count; ++i) {
            const std::string stored = Deck.deck_cards[i];
            const std::size_t newline = stored.find('\n');
            texts.push_back(newline == std::string::npos ? stored : stored.substr(0, newline + 1));
        }
        return texts;
    }

    HeadlessMachine m;
    char* cursor = nullptr;
};

TEST_F(CardLoaderTest, LoadsARealDosFile) {
    std::string file = dos_file({"genr", "暮らし", "draw", "6", "code", "on", "conj", "が", "無し",
                                 "card", "朝の/2コーヒー,猫", "雨の日"});
    file += "\x1A";  // the end-of-file mark of DOS editors
    load(file);
    EXPECT_EQ(std::string(GameSettings.genre_name), sjis("暮らし") + "\n");
    EXPECT_EQ(GameSettings.deal_size, 6);
    EXPECT_EQ(GameSettings.symbols_enabled, 1);
    EXPECT_EQ(connectors(), (std::vector<std::string>{sjis("が"), sjis("無し")}));
    EXPECT_EQ(cards(),
              (std::vector<std::string>{sjis("朝の/2コーヒー,猫") + "\n", sjis("雨の日") + "\n"}));
    EXPECT_EQ(m.text(60, 2, 4), "   2");
    // The pool holds the cards back to back; the cursor stands on the last one's NUL.
    EXPECT_EQ(*cursor, '\0');
    EXPECT_EQ(cursor[-1], '\n');
}

TEST_F(CardLoaderTest, CtrlZEndsTheFile) {
    load("card\r\none\r\n\x1Atwo\r\n");
    EXPECT_EQ(cards(), (std::vector<std::string>{"one\n"}));
}

TEST_F(CardLoaderTest, ContentLineAfterAKeywordIsAlwaysContent) {
    load("conj\ncard\nto\nga\n");
    EXPECT_EQ(connectors(), (std::vector<std::string>{"card", "to", "ga"}));
    EXPECT_EQ(Deck.deck_count, 0);
}

TEST_F(CardLoaderTest, KeywordOnTheLastLineChangesNothing) {
    load("genr\nhome\ndraw\n5\ncard\n");
    EXPECT_EQ(Deck.deck_count, 0);
    EXPECT_EQ(std::string(GameSettings.genre_name), "home\n");
    load("draw");
    EXPECT_EQ(GameSettings.deal_size, 5);
}

TEST_F(CardLoaderTest, LastLinesWithoutNewlineAreStoredOnce) {
    load("card\none\ntwo");
    EXPECT_EQ(cards(), (std::vector<std::string>{"one\n", "two"}));
    reset_tables();
    cursor = obtain_text_pool();
    load("conj\nga\nwo");
    EXPECT_EQ(connectors(), (std::vector<std::string>{"ga", "wo"}));
}

TEST_F(CardLoaderTest, LinesOutsideSectionsAreIgnored) {
    load("hello\ngenr\nhome\nstray line\ncode\noff\nanother\n");
    EXPECT_EQ(Deck.deck_count, 0);
    EXPECT_EQ(ConnectorList.connector_count, 0);
    EXPECT_EQ(GameSettings.symbols_enabled, 0);
}

TEST_F(CardLoaderTest, LaterValuesOverwriteAndSectionsAdd) {
    load("draw\n4\ncard\na\nconj\nx\ndraw\n7\ncard\nb\nconj\ny\n");
    EXPECT_EQ(GameSettings.deal_size, 7);
    EXPECT_EQ(cards(), (std::vector<std::string>{"a\n", "b\n"}));
    EXPECT_EQ(connectors(), (std::vector<std::string>{"x", "y"}));
}

TEST_F(CardLoaderTest, PunctuationLinesAreStoredLikeAnyOther) {
    const std::string question = "？　"_sjis;
    load("conj\n" + question + "\ncard\n" + question + "\n");
    EXPECT_EQ(connectors(), (std::vector<std::string>{question}));
    EXPECT_EQ(cards(), (std::vector<std::string>{question + "\n"}));
}

TEST_F(CardLoaderTest, CardsOnlyModeSkipsEveryOtherSection) {
    load("genr\nfirst\ndraw\n5\ncode\noff\nconj\nga\n");
    load("genr\nsecond\ndraw\n8\ncode\non\nconj\nwo\nni\ncard\nc1\nc2\n", LoadMode::cards_only);
    EXPECT_EQ(std::string(GameSettings.genre_name), "first\n");
    EXPECT_EQ(GameSettings.deal_size, 5);
    EXPECT_EQ(GameSettings.symbols_enabled, 0);
    EXPECT_EQ(connectors(), (std::vector<std::string>{"ga"}));
    EXPECT_EQ(cards(), (std::vector<std::string>{"c1\n", "c2\n"}));
}

TEST_F(CardLoaderTest, RunningCountContinuesAcrossFiles) {
    load("card\na\nb\nc\n");
    load("card\nd\n", LoadMode::cards_only);
    EXPECT_EQ(m.text(60, 2, 4), "   4");
}

TEST_F(CardLoaderTest, CodeLineSwitchesSymbols) {
    const std::vector<std::pair<std::string, int16_t>> cases = {
        {"off\n", 0}, {"offline\n", 0}, {"on\n", 1}, {"OFF\n", 1}, {"\n", 1}, {" off\n", 1}};
    for (const auto& [line, expected] : cases) {
        load("code\n" + line);
        EXPECT_EQ(GameSettings.symbols_enabled, expected) << line;
    }
}

TEST_F(CardLoaderTest, LongLinesArriveInPiecesOf119Bytes) {
    const std::string line(250, 'x');
    load("card\n" + line + "\n");
    ASSERT_EQ(Deck.deck_count, 3);
    // The pieces are stored back to back, so the first card reads on to the line's end.
    EXPECT_EQ(std::string(Deck.deck_cards[0]), line + "\n");
    EXPECT_EQ(std::string(Deck.deck_cards[1]), std::string(131, 'x') + "\n");
    EXPECT_EQ(std::string(Deck.deck_cards[2]), std::string(12, 'x') + "\n");
}

TEST_F(CardLoaderTest, LineOfExactly119BytesEndsAtItsOwnNewline) {
    // The newline arrives as a piece of its own; it is no card, yet it ends the piece before it.
    const std::string line = std::string(100, 'a') + "," + std::string(18, 'b');
    load("card\n" + line + "\nnext,card\n");
    EXPECT_EQ(cards(), (std::vector<std::string>{line + "\n", "next,card\n"}));
}

TEST_F(CardLoaderTest, LinesWithoutAPhraseAreNoCards) {
    load("card\n\none\n,,,\n , \n\ntwo\n");
    EXPECT_EQ(cards(), (std::vector<std::string>{"one\n", " , \n", "two\n"}));
}

// Every kind of line a deck can break: the genre, a connector, a card.
struct BrokenLineCase {
    const char* what;
    std::string line;  // as it stands in the file, before its CR LF
    std::string kept;  // what the tables hold of it, without a newline
};

TEST_F(CardLoaderTest, NoLineKeepsHalfACharacterOrAControl) {
    const std::vector<BrokenLineCase> cases = {
        {"a lone lead byte", "\x81", ""},
        {"a lead byte after text", "ab\x9f", "ab"},
        {"a lead byte before a blank", "a\x81 b", "a b"},
        {"an OSC title and a screen clear", "\x1b]0;title\x07\x1b[2J", " ]0;title  [2J"},
        {"colour, CR, FF, VT and TAB", "\x1b[31mred\rx\x0c\x0b\ty", " [31mred x   y"},
        {"DEL",
         "a\x7f"
         "b",
         "a b"},
    };
    for (const BrokenLineCase& c : cases) {
        reset_tables();
        cursor = obtain_text_pool();
        load("genr\r\n" + c.line + "\r\nconj\r\n" + c.line + "\r\ncard\r\n" + c.line + ",z\r\n");
        EXPECT_EQ(std::string(GameSettings.genre_name), c.kept + "\n") << c.what;
        EXPECT_EQ(connectors(), (std::vector<std::string>{c.kept})) << c.what;
        EXPECT_EQ(cards(), (std::vector<std::string>{c.kept + ",z\n"})) << c.what;
    }
}

TEST_F(CardLoaderTest, LeadBytesBeforeTheNewlineMakeNoCardsOfTheirOwn) {
    // Thirty cards that are only a lead byte: each is a newline, no card, and the six real
    // cards after them stay apart.
    std::string file = "genr\r\nx\r\ncard\r\n";
    for (int i = 0; i < 30; ++i) {
        file += "\x81\r\n";
    }
    for (int i = 0; i < 6; ++i) {
        file += "a,b\r\n";
    }
    load(file);
    EXPECT_EQ(cards(), std::vector<std::string>(6, "a,b\n"));
}

TEST_F(CardLoaderTest, ReadsNoFurtherThanTheFirstMebibyte) {
    std::string file = "card\r\nfirst\r\n";
    file += std::string(DATA_READ_LIMIT, '\0');
    file += "\r\ndraw\r\n7\r\ncard\r\nlate\r\n";
    load(file);
    ASSERT_GE(Deck.deck_count, 1);
    EXPECT_EQ(cards().front(), "first\n");
    EXPECT_EQ(GameSettings.deal_size, MIN_DEAL_SIZE) << "the draw section lies past the limit";
    for (const std::string& card : cards()) {
        EXPECT_EQ(card.find("late"), std::string::npos);
    }
}

struct DealSizeCase {
    std::string draw_line;
    int16_t deal_size;
};

TEST_F(CardLoaderTest, DealSizeIsKeptWithinFourToEight) {
    const std::vector<DealSizeCase> cases = {{"  6", 6}, {"x", 4},     {"2", 4},
                                             {"12", 8},  {"-3", 4},    {"+5", 5},
                                             {"\t8", 8}, {"99999", 8}, {"7 cards", 7}};
    for (const DealSizeCase& c : cases) {
        reset_tables();
        cursor = obtain_text_pool();
        load("draw\n" + c.draw_line + "\n");
        EXPECT_EQ(GameSettings.deal_size, c.deal_size) << c.draw_line;
    }
    reset_tables();
    cursor = obtain_text_pool();
    load("card\na\n");
    EXPECT_EQ(GameSettings.deal_size, MIN_DEAL_SIZE) << "a file without a draw section";
    // With no full load before it, a cards-only load gives the smallest: the second file of a
    // mixed game whose first file could not be read.
    reset_tables();
    cursor = obtain_text_pool();
    load("draw\n6\ncard\na\n", LoadMode::cards_only);
    EXPECT_EQ(GameSettings.deal_size, MIN_DEAL_SIZE) << "a cards-only load alone";
}

TEST(DecimalValue, ReadsLikeTheCLibrary) {
    const std::vector<std::pair<const char*, int16_t>> cases = {
        {"  6", 6},     {"x", 0},     {"", 0},          {"-12", -12},       {"+3", 3},
        {"\v\f\r9", 9}, {"12ab", 12}, {"40000", 32767}, {"-40000", -32768}, {"- 3", 0}};
    for (const auto& [line, value] : cases) {
        EXPECT_EQ(decimal_value(line), value) << line;
    }
}

TEST_F(CardLoaderTest, LongGenreIsCutAtACharacterBoundaryKeepingItsNewline) {
    // Ten two-byte characters: 20 bytes, more than the field's 18 before the newline.
    load(dos_file({"genr", "あいうえおかきくけこ"}));
    EXPECT_EQ(std::string(GameSettings.genre_name), sjis("あいうえおかきくけ") + "\n");
    load("genr\n" + std::string(30, 'g') + "\n");
    EXPECT_EQ(std::string(GameSettings.genre_name), std::string(18, 'g') + "\n");
    // An odd byte count: the cut never leaves half a character.
    load("genr\na" + sjis("あいうえおかきくけこ") + "\n");
    EXPECT_EQ(std::string(GameSettings.genre_name), "a" + sjis("あいうえおかきく") + "\n");
    // Nor is a lead byte dangling before the newline kept.
    load("genr\nab\x81\n");
    EXPECT_EQ(std::string(GameSettings.genre_name), "ab\n");
}

// An oversized file: far more cards, connectors and text than the tables hold.
TEST_F(CardLoaderTest, OversizedFileNeverWritesPastATable) {
    std::string file = "genr\n" + std::string(100, 'G') + "\nconj\n";
    for (int i = 0; i < 100; ++i) {
        file += "c" + std::to_string(i) + "\n";
    }
    file += "card\n";
    for (int i = 0; i < 2500; ++i) {
        file += "k" + std::to_string(i) + "\n";
    }
    load(file);
    EXPECT_EQ(ConnectorList.connector_count, CONNECTOR_CAPACITY);
    EXPECT_EQ(std::string(ConnectorList.connector_texts[59]), "c59");
    EXPECT_EQ(Deck.deck_count, DECK_CAPACITY);
    EXPECT_EQ(std::string(Deck.deck_cards[1999]).substr(0, 6), "k1999\n");
    EXPECT_EQ(m.text(60, 2, 4), "2000");
    EXPECT_LT(std::strlen(GameSettings.genre_name), GENRE_FIELD_SIZE);

    // Long card lines fill the pool: every stored card lies whole inside it.
    reset_tables();
    cursor = obtain_text_pool();
    std::string long_cards = "card\n";
    for (int i = 0; i < 400; ++i) {
        long_cards += std::string(118, static_cast<char>('a' + i % 26)) + "\n";
    }
    load(long_cards);
    EXPECT_EQ(Deck.deck_count, static_cast<int16_t>((TEXT_POOL_SIZE - 1) / 119));
    for (int i = 0; i < Deck.deck_count; ++i) {
        const char* card = Deck.deck_cards[i];
        EXPECT_GE(card, TextPool.bytes);
        EXPECT_LE(card + 119, TextPool.end() - 1);
        EXPECT_EQ(card[118], '\n');
    }
    EXPECT_LE(cursor, TextPool.end() - 1);
}

// A full pool ends nothing: a shorter card after it still fits what is left, and a later deal
// size still counts, as the game has always loaded such a deck.
TEST_F(CardLoaderTest, AfterTheFullPoolShorterCardsAndSettingsStillCount) {
    std::string file = "card\n";
    for (int i = 0; i < 400; ++i) {
        file += std::string(118, 'a') + "\n";
    }
    file += "b\ndraw\n7\n";
    load(file);
    EXPECT_EQ(Deck.deck_count, static_cast<int16_t>((TEXT_POOL_SIZE - 1) / 119 + 1));
    EXPECT_EQ(cards().back(), "b\n");
    EXPECT_EQ(GameSettings.deal_size, 7);
}

}  // namespace
}  // namespace nuerata
