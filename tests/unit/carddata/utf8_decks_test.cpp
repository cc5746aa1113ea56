// Card data files written in UTF-8 are read as if they had been written in Shift-JIS: the same
// deck as UTF-8 (LF or CR LF, with or without a byte-order mark) and as Shift-JIS fills the same
// tables and plays the same game, its works going to rata.txt in Shift-JIS.  Every other file is
// read byte for byte as it is.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "carddata/card_loader.hpp"
#include "carddata/data_file.hpp"
#include "game/game_driver.hpp"
#include "hosts/headless/headless_host.hpp"
#include "support/sjis_file.hpp"
#include "tables/tables.hpp"

namespace nuerata {
namespace {

using testing_support::dos_file;
using testing_support::sjis;

// A deck with kana, kanji, half-width kana, a box-drawing character, symbols and a line-break
// mark: characters from every part of the conversion.
const std::vector<std::string> DECK_LINES = {
    "genr",          "鵺の森",     "draw",          "4",        "code",        "on",
    "conj",          "無し",       "空白",          "が",       "けれど",      "card",
    "ﾇｴﾗﾀ,夜の/2森", "月─星,光る", "霧の谷,～霧～", "鐘,鳴る①", "古い橋,渡る", "猫,眠る",
    "風,吹く",       "雨,降る",    "雪,積もる",     "花,咲く"};

std::string joined(const std::vector<std::string>& lines, const std::string& line_end) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + line_end;
    }
    return text;
}

struct Variant {
    const char* name;
    std::string bytes;
};

std::vector<Variant> variants_of_the_deck() {
    const std::string bom = "\xEF\xBB\xBF";
    return {{"Shift-JIS, CR LF", dos_file(DECK_LINES)},
            {"UTF-8, LF", joined(DECK_LINES, "\n")},
            {"UTF-8, CR LF", joined(DECK_LINES, "\r\n")},
            {"UTF-8 with BOM, LF", bom + joined(DECK_LINES, "\n")},
            {"UTF-8 with BOM, CR LF", bom + joined(DECK_LINES, "\r\n")}};
}

struct LoadedTables {
    std::string genre;
    int16_t deal_size;
    int16_t symbols_enabled;
    std::vector<std::string> connectors;
    std::vector<std::string> cards;
    DataFileEncoding encoding;
    bool operator==(const LoadedTables&) const = default;
};

LoadedTables load(const std::string& bytes) {
    reset_tables();
    HeadlessMachine m;
    m.directory.put("deck.dat", bytes);
    LoadedTables tables{};
    std::unique_ptr<TextFile> file = open_data_file("deck.dat", &tables.encoding);
    EXPECT_NE(file, nullptr);
    if (file) {
        load_card_data(obtain_text_pool(), *file, LoadMode::full);
    }
    tables.genre = GameSettings.genre_name;
    tables.deal_size = GameSettings.deal_size;
    tables.symbols_enabled = GameSettings.symbols_enabled;
    tables.connectors.assign(ConnectorList.connector_texts,
                             ConnectorList.connector_texts + ConnectorList.connector_count);
    for (int i = 0; i < Deck.deck_count; ++i) {
        const std::string card = Deck.deck_cards[i];
        tables.cards.push_back(card.substr(0, card.find('\n') + 1));
    }
    reset_tables();
    return tables;
}

TEST(Utf8Decks, LoadToTheTablesOfTheSameDeckInShiftJis) {
    const std::vector<Variant> variants = variants_of_the_deck();
    const LoadedTables original = load(variants[0].bytes);
    EXPECT_EQ(original.encoding, DataFileEncoding::shift_jis);
    EXPECT_EQ(original.genre, sjis("鵺の森") + "\n");
    ASSERT_EQ(original.cards.size(), 10u);
    EXPECT_EQ(original.cards[1], sjis("月─星,光る") + "\n");
    for (std::size_t i = 1; i < variants.size(); ++i) {
        SCOPED_TRACE(variants[i].name);
        LoadedTables converted = load(variants[i].bytes);
        EXPECT_EQ(converted.encoding, DataFileEncoding::utf8);
        converted.encoding = original.encoding;
        EXPECT_EQ(converted, original);
    }
}

// What a game shows and saves: the screen at every key, and rata.txt.
struct PlayedGame {
    std::vector<std::string> screens;
    std::string saved_works;
};

// A game of two rounds with `deck` (and `second` added when given, a mixed game): a work of two
// entries is saved, then the deck is played out.
PlayedGame play(const std::string& deck, const std::string& second = "") {
    reset_tables();
    HeadlessMachine m;
    m.directory.put("a.dat", deck);
    if (!second.empty()) {
        m.directory.put("b.dat", second);
    }
    PlayedGame game;
    auto snapshot = [&] {
        std::string screen;
        for (int row = 1; row <= 25; ++row) {
            screen += m.row(row) + "\n";
        }
        game.screens.push_back(screen);
    };
    const std::vector<Keystroke> keys = {second.empty() ? return_key() : return_key(true),
                                         down_key(),
                                         return_key(),
                                         right_key(),
                                         return_key(),
                                         down_key(),
                                         down_key(),
                                         return_key(true),
                                         right_key(),
                                         return_key(),
                                         right_key(),
                                         down_key(),
                                         return_key(),
                                         down_key(),
                                         down_key(),
                                         down_key(),
                                         return_key(),
                                         s_key(),
                                         z_key(),
                                         z_key()};
    for (const Keystroke& key : keys) {
        m.host.check(snapshot);
        m.host.type(key);
    }
    run_game();
    game.saved_works = m.directory.bytes("rata.txt");
    reset_tables();
    return game;
}

TEST(Utf8Decks, PlayTheGameOfTheSameDeckInShiftJis) {
    const std::vector<Variant> variants = variants_of_the_deck();
    const PlayedGame original = play(variants[0].bytes);
    ASSERT_EQ(original.screens.size(), 20u);
    EXPECT_NE(original.screens[0].find("鵺の森"), std::string::npos) << original.screens[0];
    // The works go to rata.txt in Shift-JIS, with the genre the game read.
    EXPECT_NE(original.saved_works.find(sjis("  ジャンル：鵺の森") + "\r\n"), std::string::npos);
    for (std::size_t i = 1; i < variants.size(); ++i) {
        SCOPED_TRACE(variants[i].name);
        const PlayedGame converted = play(variants[i].bytes);
        EXPECT_EQ(converted.screens, original.screens);
        EXPECT_EQ(converted.saved_works, original.saved_works);
    }
}

TEST(Utf8Decks, EitherFileOfAMixedGameMayBeUtf8) {
    const std::vector<std::string> other = {"genr", "海辺", "card", "波,寄せる", "貝,拾う"};
    const PlayedGame original = play(dos_file(DECK_LINES), dos_file(other));
    EXPECT_NE(original.saved_works.find(sjis("混合　鵺の森＋海辺") + "\r\n"), std::string::npos);
    const PlayedGame first_utf8 = play(joined(DECK_LINES, "\n"), dos_file(other));
    const PlayedGame second_utf8 = play(dos_file(DECK_LINES), joined(other, "\r\n"));
    EXPECT_EQ(first_utf8.screens, original.screens);
    EXPECT_EQ(first_utf8.saved_works, original.saved_works);
    EXPECT_EQ(second_utf8.screens, original.screens);
    EXPECT_EQ(second_utf8.saved_works, original.saved_works);
}

TEST(Utf8Decks, ACharacterWithoutAShiftJisCodeBecomesTheGetaMark) {
    const LoadedTables tables = load(joined({"genr", "絵文字😀", "card", "笑顔😀,é"}, "\n"));
    EXPECT_EQ(tables.encoding, DataFileEncoding::utf8);
    EXPECT_EQ(tables.genre, sjis("絵文字〓") + "\n");
    EXPECT_EQ(tables.cards, (std::vector<std::string>{sjis("笑顔〓,〓") + "\n"}));
}

TEST(Utf8Decks, EveryOtherFileIsReadByteForByte) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string genre;  // as the tables hold it
    };
    const Case cases[] = {
        {"ASCII only", "genr\nsnacks\n", "snacks\n"},
        // (Read as Shift-JIS, its bytes pair up whole: no half character is left out.)
        {"UTF-8 with one stray byte", "genr\n\xE3\x81\x82\xE3\x81\x84\xFF\n",
         "\xE3\x81\x82\xE3\x81\x84\xFF\n"},
        {"Shift-JIS", dos_file({"genr", "暮らし"}), sjis("暮らし") + "\n"},
        // Text mode reads nothing after a Ctrl-Z, so what follows it cannot make a file UTF-8
        // or keep it from being so.
        {"UTF-8 up to an end-of-file mark", "genr\nおやつ\n\x1A\xFF", sjis("おやつ") + "\n"},
        {"Shift-JIS up to UTF-8 after the mark", dos_file({"genr", "暮らし"}) + "\x1Aおやつ",
         sjis("暮らし") + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(load(c.bytes).genre, c.genre);
    }
}

TEST(Utf8Decks, TheFileListShowsTheGenreOfAUtf8File) {
    reset_tables();
    HeadlessMachine m;
    m.directory.put("a.dat", joined(DECK_LINES, "\n"));
    m.directory.put("b.dat", dos_file({"genr", "暮らし", "card", "x"}));
    m.host.check([&] {
        EXPECT_EQ(m.text(38, 10, 6), "鵺の森");
        EXPECT_EQ(m.text(38, 11, 6), "暮らし");
    });
    m.host.type(esc_key());
    run_game();
    EXPECT_EQ(m.host.keys_left(), 0u);
    reset_tables();
}

}  // namespace
}  // namespace nuerata
