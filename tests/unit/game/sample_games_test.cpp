// Whole games with the sample decks on the headless machine: each deck plays to its end with
// every dealt card shown whole in its box, and two of them make a mixed game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "carddata/card_loader.hpp"
#include "game/game_driver.hpp"
#include "hosts/headless/headless_host.hpp"
#include "support/files.hpp"
#include "support/game_fixture.hpp"
#include "support/sample_decks.hpp"
#include "support/sjis_file.hpp"
#include "tables/tables.hpp"

namespace nuerata {
namespace {

using testing_support::built_deck_folder;
using testing_support::built_decks;
using testing_support::read_file;
using testing_support::utf8_of;

// A headless machine whose folder holds every built deck.
struct SampleDeckMachine : HeadlessMachine {
    SampleDeckMachine() {
        for (const std::string& name : built_decks()) {
            directory.put(name, read_file(built_deck_folder() / name));
        }
    }
};

struct DeckFacts {
    int16_t cards = 0;
    int16_t deal_size = 0;
    std::string genre;  // UTF-8, without its newline
};

// The cards, the deal size and the genre of a built deck, loaded on a machine of its own.
DeckFacts facts_of(const std::string& name) {
    reset_tables();
    SampleDeckMachine m;
    std::unique_ptr<TextFile> file = open_text_file(name, TextMode::read);
    if (file == nullptr) {
        ADD_FAILURE() << name << " cannot be opened";
        return {};
    }
    load_card_data(obtain_text_pool(), *file, LoadMode::full);
    std::string genre = utf8_of(GameSettings.genre_name);
    genre.erase(genre.find_last_not_of('\n') + 1);
    const DeckFacts facts = {Deck.deck_count, GameSettings.deal_size, genre};
    reset_tables();
    return facts;
}

// Rounds a deck gives: one is dealt while six cards remain, and a full deal.
int rounds_of(DeckFacts deck) {
    int rounds = 0;
    for (int left = deck.cards; left >= std::max<int>(6, deck.deal_size); left -= deck.deal_size) {
        ++rounds;
    }
    return rounds;
}

// A phrase as the card box shows it: its rows, each with the column it starts at.
struct ShownRow {
    int column_offset;
    std::string text;
};
std::vector<ShownRow> rows_of(const std::string& phrase) {
    const std::size_t mark = phrase.find('/');
    if (mark == std::string::npos || mark + 1 >= phrase.size()) {
        return {{0, phrase}};
    }
    return {{0, phrase.substr(0, mark)}, {phrase[mark + 1] - '0', phrase.substr(mark + 2)}};
}

// Every phrase of every dealt card stands whole on the screen, row by row in its box.  With
// seven or eight cards the boxes overlap, and the current card's box covers the start of its
// right neighbour, so that neighbour is left out.
void expect_dealt_cards_shown(const HeadlessMachine& m, int16_t current_card) {
    const bool overlapping = GameSettings.deal_size > 6;
    for (int16_t slot = 0; slot < GameSettings.deal_size; ++slot) {
        if (overlapping && slot == current_card + 1 && slot % 4 != 0) {
            continue;
        }
        const DealSlotRecord& card = DealSlot[slot];
        int row = card.position.row + 2;
        for (int i = 0; i < card.phrase_count; ++i) {
            for (const ShownRow& shown : rows_of(card.phrases[i])) {
                const int column = card.position.column + 2 + shown.column_offset;
                EXPECT_EQ(m.text(column, row, static_cast<int>(shown.text.size())),
                          utf8_of(shown.text))
                    << "slot " << slot << ", phrase " << i << ": " << utf8_of(card.phrases[i]);
                ++row;
            }
        }
    }
}

class SampleGameTest : public ::testing::Test {
  protected:
    SampleGameTest() { reset_tables(); }
    ~SampleGameTest() override { reset_tables(); }
};

TEST_F(SampleGameTest, EveryDeckPlaysToItsEndWithEveryCardShownWhole) {
    const std::vector<std::string> decks = built_decks();
    ASSERT_FALSE(decks.empty());
    for (std::size_t index = 0; index < decks.size(); ++index) {
        SCOPED_TRACE(decks[index]);
        const DeckFacts deck = facts_of(decks[index]);
        SampleDeckMachine m;
        for (std::size_t i = 0; i < index; ++i) {
            m.host.type(down_key());  // the chooser lists the decks in name order
        }
        m.host.type(return_key());
        const int rounds = rounds_of(deck);
        for (int round = 0; round < rounds; ++round) {
            m.host.check([&m] { expect_dealt_cards_shown(m, 0); });
            m.host.type(z_key());
        }
        run_game();
        EXPECT_EQ(m.host.keys_left(), 0u) << "the game ended early";
        EXPECT_LT(Deck.deck_count, std::max<int16_t>(6, deck.deal_size));
        reset_tables();
    }
}

// A work made of the current card's first phrase and the connector "無し": the phrase alone,
// its line-break mark dropped.
std::string first_phrase_as_work() {
    std::string phrase = DealSlot[0].phrases[0];
    const std::size_t mark = phrase.find('/');
    if (mark != std::string::npos) {
        phrase.erase(mark, 2);
    }
    return utf8_of(phrase);
}

TEST_F(SampleGameTest, TwoDecksMakeAMixedGame) {
    const std::vector<std::string> decks = built_decks();
    ASSERT_GE(decks.size(), 2u);
    const DeckFacts first = facts_of(decks[0]);
    const DeckFacts second = facts_of(decks[1]);
    SampleDeckMachine m;
    std::string work;
    m.host.type(return_key(true));  // SHIFT+RETURN on the first deck: a mixed game
    m.host.type(down_key());
    m.host.type(return_key());  // the second deck
    m.host.check([&] {
        EXPECT_EQ(m.text(15, 2, 4), "混合");
        EXPECT_EQ(Deck.deck_count + first.deal_size, first.cards + second.cards);
        EXPECT_EQ(GameSettings.deal_size, first.deal_size);
        expect_dealt_cards_shown(m, 0);
    });
    m.host.type(return_key());  // the first card's first phrase
    m.host.type(return_key());  // the first connector
    m.host.check([&] {
        ASSERT_EQ(ConnectorList.connector_texts[0], testing_support::sjis("無し"));
        work = first_phrase_as_work();
    });
    m.host.type(s_key());
    m.host.type(esc_key());  // back to the connector of the work's entry
    m.host.type(esc_key());  // the phrase taken back
    m.host.type(esc_key());  // nothing chosen: quit?
    m.host.type(char_key('y'));
    run_game();
    EXPECT_EQ(m.host.keys_left(), 0u);

    const std::string saved = utf8_of(m.directory.bytes("rata.txt"));
    const std::string genres = "混合　" + first.genre + "＋" + second.genre + "\r\n";
    EXPECT_NE(saved.find(genres + work + "\r\n"), std::string::npos) << saved;
}

}  // namespace
}  // namespace nuerata
