// A long random key sequence over many rounds keeps the tables consistent and never crashes.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "game/game_driver.hpp"
#include "support/game_fixture.hpp"
#include "tables/tables.hpp"
#include "text/sjis.hpp"
#include "text/sjis_literal.hpp"

namespace nuerata {
namespace {

using testing_support::DeckFile;

// What the entries compose: phrase, connector ("無し" adds nothing, "空白" a full-width
// space) and symbol, in entry order.
std::string composed_work() {
    // The text is rebuilt from the entries alone, without a look at WorkText, so that check_tables
    // can compare the two. A part not chosen yet is null and adds nothing: an unfinished entry
    // gives just its phrase.
    std::string text;
    for (const WorkEntryRecord& entry : WorkEntry) {
        if (entry.phrase != nullptr) {
            text += entry.phrase;
        }
        if (entry.connector != nullptr) {
            if (compare_text(entry.connector, "無し"_sjis) == 0) {
            } else if (compare_text(entry.connector, "空白"_sjis) == 0) {
                text += "　"_sjis;
            } else {
                text += entry.connector;
            }
        }
        if (entry.symbol != nullptr) {
            text += entry.symbol;
        }
    }
    return text;
}

// Entries can be empty while WorkText still holds the previous round's work, which stays until a
// phrase is chosen. The comparison of the texts is left out in that state.
bool work_is_empty() {
    for (const WorkEntryRecord& entry : WorkEntry) {
        if (entry.phrase != nullptr || entry.connector != nullptr || entry.symbol != nullptr) {
            return false;
        }
    }
    return true;
}

void check_tables() {
    int references[SLOT_COUNT] = {};
    for (const WorkEntryRecord& entry : WorkEntry) {
        if (entry.phrase == nullptr) {
            continue;
        }
        // These two are ASSERTs because the number is used as an index right below.
        ASSERT_GE(entry.card, 0);
        ASSERT_LT(entry.card, GameSettings.deal_size);
        const DealSlotRecord& slot = DealSlot[entry.card];
        EXPECT_EQ(slot.used, SLOT_USED);
        const char* first = slot.phrases[0];
        // sizeof covers the whole array of fields, so a pointer into any of the card's phrases
        // passes, and one into another slot fails.
        EXPECT_TRUE(entry.phrase >= first && entry.phrase < first + sizeof slot.phrases)
            << "the phrase refers to its card's fields";
        ++references[entry.card];
    }
    for (int16_t slot = 0; slot < GameSettings.deal_size; ++slot) {
        // A used card belongs to exactly one entry. A count of 0 would be a card that was never
        // given back, and 2 a card played twice.
        EXPECT_EQ(references[slot], DealSlot[slot].used == SLOT_USED ? 1 : 0) << "slot " << slot;
    }
    const std::size_t length = std::strlen(WorkText.text);
    EXPECT_EQ(static_cast<std::size_t>(WorkText.work_text_length), length);
    // Strictly less, because the closing zero needs a byte too.
    EXPECT_LT(length, WORK_TEXT_SIZE);
    if (!work_is_empty()) {
        EXPECT_EQ(std::string(WorkText.text), composed_work());
    }
}

class RandomPlayTest : public testing_support::GameFixture,
                       public ::testing::WithParamInterface<int> {};

TEST_P(RandomPlayTest, TablesStayConsistent) {
    DeckFile deck;
    deck.deal_size = GetParam();
    // Twenty connectors are more than the panel's 15 rows, so it has to scroll, and both special
    // connectors are among them.
    deck.connectors = {"が",   "を",   "無し", "空白", "に", "で", "と", "から", "けど", "のに",
                       "より", "まで", "へ",   "も",   "や", "か", "ね", "よ",   "さ",   "な"};
    deck.cards = DeckFile::numbered_cards(300);
    put_deck("soak.dat", deck);

    // The deal size is the seed, so a failure comes back with the same keys.
    std::mt19937 random(static_cast<unsigned>(GetParam()));
    // ESC is among the keys but y is not, so a quit is asked for and never confirmed with it.
    const Keystroke keys[] = {return_key(), return_key(true), space_key(), space_key(true),
                              esc_key(),    up_key(),         down_key(),  left_key(),
                              right_key(),  s_key()};
    type(return_key());
    for (int i = 0; i < 4000; ++i) {
        const bool next_round = random() % 60 == 0;
        type(next_round ? z_key() : keys[random() % std::size(keys)]);
        check(check_tables);
    }
    try {
        run_game();
    } catch (const ScriptEnded&) {
        // The deck outlasted the keys: fine.
    }
}

INSTANTIATE_TEST_SUITE_P(DealSizes, RandomPlayTest, ::testing::Values(4, 5, 6, 7, 8));

}  // namespace
}  // namespace nuerata
