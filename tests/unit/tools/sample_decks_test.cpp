// The sample decks as the build makes them: each is a card data file the game can play, alone and
// as either file of a mixed game, and every phrase shows whole on its card.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "carddata/card_loader.hpp"
#include "game/dealing.hpp"
#include "hosts/headless/headless_host.hpp"
#include "services/posix/posix_directory.hpp"
#include "support/files.hpp"
#include "support/game_fixture.hpp"
#include "support/sample_decks.hpp"
#include "support/sjis_file.hpp"
#include "tables/tables.hpp"
#include "text/sjis.hpp"
#include "tools/deck_check.hpp"

namespace nuerata {
namespace {

namespace fs = std::filesystem;
using testing_support::built_deck_folder;
using testing_support::built_decks;
using testing_support::deck_source_folder;
using testing_support::file_names_in;
using testing_support::read_file;
using testing_support::sjis;
using testing_support::utf8_of;

// The fields of a card's first line between commas, empty ones left out: what the card should
// yield as its phrases.
std::vector<std::string> comma_fields(const char* card_text) {
    std::string line(card_text, std::strcspn(card_text, "\n"));
    std::vector<std::string> fields;
    std::stringstream stream(line);
    for (std::string field; std::getline(stream, field, ',');) {
        if (!field.empty()) {
            fields.push_back(field);
        }
    }
    return fields;
}

// Characters of a Shift-JIS text.
std::size_t char_count(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i, ++count) {
        if (is_lead_byte(static_cast<unsigned char>(text[i]))) {
            ++i;
        }
    }
    return count;
}

// Columns a card box shows of each phrase line: twenty inside the box, but dealt seven or eight a
// round the boxes stand sixteen columns apart, and the next box covers all but fourteen.
std::size_t visible_columns(int16_t deal_size) {
    return deal_size <= 6 ? 20 : 14;
}

// Loads the built deck `name` into the tables from `cursor` on.
char* load_deck(HeadlessMachine& m, char* cursor, const std::string& name, LoadMode mode,
                int skipped_lines = 0) {
    m.directory.put(name, read_file(built_deck_folder() / name));
    std::unique_ptr<TextFile> file = open_text_file(name, TextMode::read);
    if (file == nullptr) {
        ADD_FAILURE() << name << " cannot be opened";
        return cursor;
    }
    char line[20];
    for (int i = 0; i < skipped_lines; ++i) {
        file->read_line(line, sizeof line);
    }
    return load_card_data(cursor, *file, mode);
}

// Every deck the build made, each loaded in full on a machine of its own while `check` runs
// with its name.
class BuiltDecks : public ::testing::Test {
  protected:
    ~BuiltDecks() override { reset_tables(); }

    template <typename Check>
    void for_each_loaded_deck(Check check) {
        const std::vector<std::string> decks = built_decks();
        ASSERT_FALSE(decks.empty()) << "no decks in " << built_deck_folder();
        for (const std::string& name : decks) {
            SCOPED_TRACE(name);
            reset_tables();
            HeadlessMachine m;
            load_deck(m, obtain_text_pool(), name, LoadMode::full);
            check(name);
        }
    }
};

void check_dos_lines(const std::string& bytes) {
    ASSERT_FALSE(bytes.empty());
    std::size_t line_start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        ASSERT_NE(bytes[i], '\0');
        ASSERT_NE(bytes[i], CTRL_Z) << "an end-of-file mark inside the deck at byte " << i;
        if (bytes[i] == '\n') {
            ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "a line without CR at byte " << i;
            // Read in text mode the line arrives without its CR, newline included.
            EXPECT_LE(i - line_start, static_cast<std::size_t>(DATA_LINE_SIZE - 1))
                << "the line at byte " << line_start << " reaches the loader in pieces";
            line_start = i + 1;
        }
    }
    EXPECT_EQ(line_start, bytes.size()) << "the last line has no line end";
}

TEST_F(BuiltDecks, AreShiftJisWithDosLinesTheLoaderReadsWhole) {
    for_each_loaded_deck(
        [](const std::string& name) { check_dos_lines(read_file(built_deck_folder() / name)); });
}

void check_genre(const std::string& name) {
    // The mixed start reads the second file's first two lines, 19 bytes at most, and takes the
    // second one as that file's genre, newline included.
    std::unique_ptr<TextFile> file = open_text_file(name, TextMode::read);
    ASSERT_NE(file, nullptr);
    char keyword[20] = {};
    char genre[20] = {};
    ASSERT_TRUE(file->read_line(keyword, 20));
    ASSERT_TRUE(file->read_line(genre, 20));
    EXPECT_EQ(std::string(keyword, 4), "genr");
    EXPECT_EQ(utf8_of(genre), utf8_of(GameSettings.genre_name));

    const std::string loaded = GameSettings.genre_name;
    ASSERT_FALSE(loaded.empty());
    EXPECT_EQ(loaded.back(), '\n') << "the genre line is longer than the chooser reads";
    // The header leaves twelve columns for the genre.
    EXPECT_GE(loaded.size(), 2u);
    EXPECT_LE(loaded.size() - 1, 12u) << utf8_of(loaded);
}

TEST_F(BuiltDecks, BeginWithTheirGenreSoEachCanBeTheSecondFileOfAMixedGame) {
    for_each_loaded_deck([](const std::string& name) { check_genre(name); });
}

TEST_F(BuiltDecks, HaveADealSizeEnoughCardsAndConnectorsThatFitThePanel) {
    for_each_loaded_deck([](const std::string&) {
        EXPECT_GE(GameSettings.deal_size, MIN_DEAL_SIZE);
        EXPECT_LE(GameSettings.deal_size, MAX_DEAL_SIZE);
        // Rounds are dealt only while the deck holds six cards or more, and a full deal.
        EXPECT_GE(Deck.deck_count, std::max<int16_t>(6, GameSettings.deal_size));
        EXPECT_GE(ConnectorList.connector_count, 1);
        EXPECT_LE(ConnectorList.connector_count, CONNECTOR_CAPACITY);
        for (int i = 0; i < ConnectorList.connector_count; ++i) {
            const std::string connector = ConnectorList.connector_texts[i];
            EXPECT_FALSE(connector.empty()) << "connector " << i;
            // The connector panel is six columns wide.
            EXPECT_LE(connector.size(), 6u) << "connector " << i;
        }
    });
}

// The rows a phrase takes on its card; every row must fit `columns`.
std::size_t check_phrase(const std::string& phrase, std::size_t columns) {
    EXPECT_LE(char_count(phrase), PHRASE_CHARS);
    const std::size_t mark = phrase.find('/');
    if (mark == std::string::npos) {
        EXPECT_LE(phrase.size(), columns);
        return 1;
    }
    // "/" and a digit: the rest goes on the next row, indented by the digit.
    EXPECT_LT(mark + 1, phrase.size());
    const char digit = mark + 1 < phrase.size() ? phrase[mark + 1] : '?';
    EXPECT_TRUE(digit >= '0' && digit <= '9');
    const std::string second = mark + 2 <= phrase.size() ? phrase.substr(mark + 2) : "";
    EXPECT_EQ(second.find('/'), std::string::npos);
    EXPECT_LE(mark, columns);
    EXPECT_LE(static_cast<std::size_t>(digit - '0') + second.size(), columns);
    // The work keeps twelve characters of the second row.
    EXPECT_LE(char_count(second), 12u);
    return 2;
}

TEST_F(BuiltDecks, EveryCardYieldsItsPhrasesWholeAndEveryLineFitsItsBox) {
    for_each_loaded_deck([](const std::string&) {
        const std::size_t columns = visible_columns(GameSettings.deal_size);
        for (int card = 0; card < Deck.deck_count; ++card) {
            const char* text = Deck.deck_cards[card];
            SCOPED_TRACE(utf8_of(std::string(text, std::strcspn(text, "\n"))));
            const std::vector<std::string> fields = comma_fields(text);
            EXPECT_GE(fields.size(), 1u);
            EXPECT_LE(fields.size(), static_cast<std::size_t>(PHRASES_PER_CARD));
            split_card(text, 0);
            const DealSlotRecord& slot = DealSlot[0];
            EXPECT_EQ(slot.phrase_count, static_cast<int16_t>(fields.size()));
            std::size_t rows = 0;
            for (std::size_t i = 0; i < fields.size() && i < PHRASES_PER_CARD; ++i) {
                EXPECT_EQ(std::string(slot.phrases[i]), fields[i]) << "cut or lost";
                rows += check_phrase(fields[i], columns);
            }
            // Five rows lie inside the box.
            EXPECT_LE(rows, 5u);
        }
    });
}

// The deck checker finds nothing the game would cut, drop or show otherwise than written.
TEST(SampleDecks, TheCheckerFindsNothing) {
    const std::vector<std::string> decks = built_decks();
    ASSERT_FALSE(decks.empty());
    for (const std::string& name : decks) {
        PosixDirectory folder(built_deck_folder().string());
        const std::optional<std::vector<Finding>> findings =
            check_card_file(folder, name, Language::english);
        ASSERT_TRUE(findings.has_value()) << name;
        for (const Finding& finding : *findings) {
            ADD_FAILURE() << format_finding(name, finding, Language::english);
        }
    }
}

TEST(SampleDecks, EverySourceIsBuiltToTheSameTextInShiftJis) {
    const std::vector<std::string> sources = file_names_in(deck_source_folder(), ".txt");
    ASSERT_GE(sources.size(), 3u);
    for (const std::string& source : sources) {
        const std::string name = source.substr(0, source.size() - 4) + ".dat";
        ASSERT_TRUE(fs::exists(built_deck_folder() / name)) << name << " was not built";
        std::string expected;
        std::string text = read_file(deck_source_folder() / source);
        if (text.starts_with("\xEF\xBB\xBF")) {
            text.erase(0, 3);  // a byte-order mark, which the build drops
        }
        std::stringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            if (line.ends_with('\r')) {
                line.pop_back();
            }
            expected += sjis(line) + "\r\n";
        }
        EXPECT_EQ(read_file(built_deck_folder() / name), expected) << name;
        // The chooser shows twelve columns of a file name.
        EXPECT_LE(name.size(), 12u) << name;
    }
}

// Our decks, each of its own genre: between them they deal 4, 6 and 8 cards a round, and one
// leaves the symbols off.
struct SampleDeck {
    const char* name;
    int16_t deal_size;
    int16_t symbols_enabled;
};

TEST(SampleDecks, EachHasItsDealItsSymbolsAndPlentyOfCardsAndConnectors) {
    const SampleDeck decks[] = {{"kurashi.dat", 4, 1}, {"bouken.dat", 6, 1}, {"gakuen.dat", 8, 0}};
    for (const SampleDeck& deck : decks) {
        SCOPED_TRACE(deck.name);
        reset_tables();
        HeadlessMachine m;
        load_deck(m, obtain_text_pool(), deck.name, LoadMode::full);
        EXPECT_EQ(GameSettings.deal_size, deck.deal_size);
        EXPECT_EQ(GameSettings.symbols_enabled, deck.symbols_enabled);
        EXPECT_GE(Deck.deck_count, 60);
        EXPECT_GE(ConnectorList.connector_count, 20);
        EXPECT_LE(ConnectorList.connector_count, 60);
        const std::vector<std::string> connectors(
            ConnectorList.connector_texts,
            ConnectorList.connector_texts + ConnectorList.connector_count);
        EXPECT_NE(std::find(connectors.begin(), connectors.end(), sjis("無し")), connectors.end());
        EXPECT_NE(std::find(connectors.begin(), connectors.end(), sjis("空白")), connectors.end());
    }
    reset_tables();
}

// A mixed game loads the first file whole, then reads the second file's two first lines as its
// genre and takes only its cards: every pair of decks fits the tables together.
TEST(SampleDecks, EveryPairMakesAMixedGame) {
    const std::vector<std::string> decks = built_decks();
    for (const std::string& first : decks) {
        for (const std::string& second : decks) {
            if (first == second) {
                continue;
            }
            SCOPED_TRACE(first + " + " + second);
            reset_tables();
            HeadlessMachine m;
            load_deck(m, obtain_text_pool(), second, LoadMode::full);
            const int16_t second_cards = Deck.deck_count;
            const std::string second_genre = GameSettings.genre_name;

            reset_tables();
            char* cursor = load_deck(m, obtain_text_pool(), first, LoadMode::full);
            const int16_t first_cards = Deck.deck_count;
            const int16_t connectors = ConnectorList.connector_count;
            const int16_t deal_size = GameSettings.deal_size;
            const std::string first_genre = GameSettings.genre_name;
            load_deck(m, cursor, second, LoadMode::cards_only, 2);

            EXPECT_EQ(Deck.deck_count, first_cards + second_cards);
            EXPECT_EQ(ConnectorList.connector_count, connectors);
            EXPECT_EQ(GameSettings.deal_size, deal_size);
            EXPECT_EQ(std::string(GameSettings.genre_name), first_genre);
            // The list shown for a mixed game: the first genre, "＋", the second genre line.
            EXPECT_LT(first_genre.size() - 1 + sjis("＋").size() + second_genre.size(),
                      MIXED_GENRE_LIST_SIZE);
        }
    }
    reset_tables();
}

}  // namespace
}  // namespace nuerata
