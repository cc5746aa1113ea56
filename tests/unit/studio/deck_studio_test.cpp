// The page's deck studio: the checker's findings as JSON in the page's language, the converter's
// card data file, and the game's first deal of a deck as the screen shows it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/game_driver.hpp"
#include "hosts/headless/headless_host.hpp"
#include "services/cell_text/cell_unicode.hpp"
#include "studio/deck_studio.hpp"
#include "tables/tables.hpp"
#include "tools/deck_import.hpp"

namespace nuerata {
namespace {

std::string deck_text(const std::string& draw, const std::vector<std::string>& cards) {
    std::string text = "genr\nおやつ\ndraw\n" + draw + "\nconj\nそして\nが\ncard\n";
    for (const std::string& card : cards) {
        text += card + "\n";
    }
    return text;
}

const std::vector<std::string> six_cards = {"プリン,固め", "ドーナツ,穴", "せんべい,ぬれ",
                                            "麦茶,冷えた", "ケーキ,苺",   "飴,甘い"};

TEST(DeckStudio, FindingsAsJsonInTheLanguageAsked) {
    const std::string deck = deck_text("4", {"プリン，固め", "ドーナツ,穴"});
    EXPECT_EQ(findings_json("t.dat", deck, Language::english),
              "[{\"line\":0,\"column\":0,\"severity\":\"error\",\"message\":\"2 cards, and a round "
              "needs 6: the game ends before the first deal\"},"
              "{\"line\":9,\"column\":4,\"severity\":\"warning\",\"message\":\"a full-width comma "
              "「，」 separates no phrases: the separator is the ASCII comma \\\",\\\"\"}]");
    EXPECT_EQ(findings_json("t.dat", deck, language_of("ja-JP")),
              "[{\"line\":0,\"column\":0,\"severity\":\"error\",\"message\":\"カードが 2 枚で、"
              "一回に 6 枚要ります：ゲームは最初に配る前に終わります\"},"
              "{\"line\":9,\"column\":4,\"severity\":\"warning\",\"message\":\"全角のカンマ「，」は"
              "句を区切りません：区切りは半角のカンマ「,」です\"}]");
    EXPECT_EQ(findings_json("t.dat", deck_text("4", six_cards), Language::english), "[]");
}

TEST(DeckStudio, TheCardFileIsTheImportersAndItsErrorsNameTheCharacter) {
    const std::string source = deck_text("4", six_cards);
    const StudioImport clean = import_json(source, Language::english);
    EXPECT_EQ(clean.card_file, import_deck(source, Language::english).card_file);
    EXPECT_NE(clean.card_file.find("\r\n"), std::string::npos);
    EXPECT_EQ(clean.errors_json, "[]");

    const StudioImport unmapped = import_json("genr\nおやつ😀\n", Language::english);
    EXPECT_EQ(unmapped.card_file, "");
    EXPECT_EQ(unmapped.errors_json,
              "[{\"line\":2,\"column\":4,\"severity\":\"error\",\"message\":\"「😀」 (U+1F600) has "
              "no Shift-JIS code\"}]");
}

// The phrase rows of the first box, as the screen shows them, and the connector panel's first
// row.
std::string first_box_row(const TextScreen& screen, int column, int width) {
    return screen_text(screen, column, 7, width);
}

TEST(DeckStudio, TheFirstDealIsTheGamesOwn) {
    const std::string deck = deck_text("4", six_cards);
    const std::optional<StudioDeal> first = first_deal(deck, 1);
    ASSERT_TRUE(first.has_value());
    const TextScreen* four = &first->screen;
    const std::string shown = first_box_row(*four, 11, 20);
    int dealt = 0;
    for (const std::string& card : six_cards) {
        dealt += shown.starts_with(card.substr(0, card.find(','))) ? 1 : 0;
    }
    EXPECT_EQ(dealt, 1) << shown;
    EXPECT_EQ(screen_text(*four, 75, 5, 6), "そして");
    EXPECT_EQ(Deck.deck_count, 0);  // the tables are left empty

    // Seven or eight a round the boxes overlap: a phrase shows 14 columns before the next box,
    // all 20 in the last box of a row.
    const std::vector<std::string> wide(8, "ABCDEFGHIJKLMNOPQRST,b");
    const std::optional<StudioDeal> eight_dealt = first_deal(deck_text("8", wide), 1);
    ASSERT_TRUE(eight_dealt.has_value());
    const TextScreen* eight = &eight_dealt->screen;
    EXPECT_EQ(first_box_row(*eight, 35, 15), "ABCDEFGHIJKLMN" + screen_text(*eight, 49, 7, 1));
    EXPECT_NE(screen_text(*eight, 49, 7, 1), "O");
    EXPECT_EQ(first_box_row(*eight, 51, 20), "ABCDEFGHIJKLMNOPQRST");

    // The same seed deals the same cards; some other seed deals others.
    EXPECT_EQ(first_box_row(first_deal(deck, 1)->screen, 11, 20), shown);
    bool other_deal = false;
    for (const int seed : {1000, 30000, 65535}) {
        other_deal =
            other_deal ||
            first_box_row(first_deal(deck, static_cast<uint16_t>(seed))->screen, 11, 20) != shown;
    }
    EXPECT_TRUE(other_deal);
}

// Dealt cards never come back, and a round needs six cards in the deck, or a whole deal of 7
// or 8.
TEST(DeckStudio, TheDealTellsHowManyRoundsTheDeckGives) {
    struct Case {
        const char* deal_size;
        int cards;
        int rounds;
    };
    for (const Case& c :
         {Case{"4", 6, 1}, Case{"4", 9, 1}, Case{"4", 10, 2}, Case{"5", 7, 1}, Case{"5", 11, 2},
          Case{"8", 8, 1}, Case{"8", 15, 1}, Case{"8", 16, 2}, Case{"4", 30, 7}}) {
        std::vector<std::string> cards;
        for (int i = 0; i < c.cards; ++i) {
            cards.push_back("札" + std::to_string(i) + ",句");
        }
        const std::optional<StudioDeal> deal = first_deal(deck_text(c.deal_size, cards), 1);
        ASSERT_TRUE(deal.has_value());
        EXPECT_EQ(deal->rounds, c.rounds) << c.cards << " cards dealt " << c.deal_size;
    }
}

TEST(DeckStudio, NoDealWhenTheGameDealsNoRound) {
    EXPECT_FALSE(first_deal(deck_text("4", {"プリン,固め"}), 1).has_value());
    EXPECT_FALSE(first_deal("card\nあ\nい\nう\nえ\nお\nか\n", 1).has_value());  // no genre
    EXPECT_FALSE(first_deal("", 1).has_value());
}

// The game page checks a deck the player adds while its game waits for a key: the game goes on
// as if nothing had been checked, in the file list and in a round.
TEST(DeckStudio, FindingsLeaveAWaitingGameAsItWas) {
    struct Played {
        std::string works;
        std::string work_row;
    };
    const auto play = [](bool check) {
        reset_tables();
        HeadlessMachine m;
        m.directory.put("a.dat", deck_text("4", six_cards));
        const auto check_a_deck = [&] {
            if (check) {
                EXPECT_NE(findings_json("b.dat", deck_text("4", {"飴,甘い"}), Language::english),
                          "[]");
            }
        };
        m.host.check(check_a_deck);  // in the file list: the text pool is the game's already
        m.host.type(return_key());
        m.host.check(check_a_deck);  // in the round
        m.host.type(down_key());
        m.host.type(return_key());
        m.host.type(return_key());
        m.host.type(s_key());
        m.host.check(check_a_deck);
        m.host.type(esc_key());
        m.host.type(esc_key());
        m.host.type(esc_key());
        m.host.type(char_key('y'));
        run_game(7);
        EXPECT_EQ(m.host.keys_left(), 0u);
        Played played{m.directory.bytes("rata.txt"), m.row(22)};
        reset_tables();
        return played;
    };
    const Played checked = play(true);
    const Played unchecked = play(false);
    EXPECT_EQ(checked.works, unchecked.works);
    EXPECT_EQ(checked.work_row, unchecked.work_row);
    EXPECT_NE(unchecked.works.find("\r\n"), std::string::npos);
}

}  // namespace
}  // namespace nuerata
