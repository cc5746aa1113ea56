// The random generator, the deal of a round and the split of a card into phrases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "game/dealing.hpp"
#include "support/sjis_file.hpp"
#include "tables/tables.hpp"
#include "text/sjis.hpp"

namespace nuerata {
namespace {

using testing_support::sjis;

// Drives the generator, the card splitter and the deal directly, and reads the results back from
// the shared tables Deck, DealSlot and GameSettings. The fixture resets those tables before and
// after each test, so no test sees another's deck or slots. A deal test first builds a deck, then
// sets the deal size and the seed, and only then deals, because the outcome depends on all three.
// The deck holds bare pointers into strings that the fixture owns, so they stay valid until the
// next deck is built or the test ends.
class DealingTest : public ::testing::Test {
  protected:
    DealingTest() { reset_tables(); }
    ~DealingTest() override { reset_tables(); }

    // All five fields are copied, the empty ones too, so a comparison also catches text left over
    // from an earlier split.
    std::vector<std::string> phrases(int16_t slot) const {
        std::vector<std::string> texts;
        for (const auto& field : DealSlot[slot].phrases) {
            texts.emplace_back(field);
        }
        return texts;
    }

    // A deck of `count` cards "c0\n", "c1\n", ... held in `storage`.
    void make_deck(int count) {
        // This destroys the strings an earlier deck points to, so text wanted from that deck must
        // be copied before the next call.
        storage.clear();
        storage.reserve(count);
        for (int i = 0; i < count; ++i) {
            storage.push_back("c" + std::to_string(i) + "\n");
        }
        // The pointers are taken only once the vector is complete: a push_back that made it grow
        // would move the strings and leave earlier pointers dangling.
        for (int i = 0; i < count; ++i) {
            Deck.deck_cards[i] = storage[i].c_str();
        }
        Deck.deck_count = static_cast<int16_t>(count);
    }

    std::vector<std::string> storage;
};

TEST(RandomGenerator, FollowsTheLinearCongruence) {
    const std::vector<std::pair<uint16_t, std::vector<int16_t>>> cases = {
        {0, {0, 346, 130, 10982, 1090}},
        {12345, {15301, 24996, 10921, 23577, 19316}},
        {65535, {19674, 22826, 13739}},
    };
    for (const auto& [seed, values] : cases) {
        // Seeding again for each case starts its sequence afresh. Seed 0 is valid: its first value
        // is 0, but the sequence goes on with 346.
        seed_random(seed);
        for (const int16_t value : values) {
            EXPECT_EQ(next_random(), value) << "seed " << seed;
        }
    }
}

struct SplitCase {
    std::string card;
    std::vector<std::string> phrases;  // all five fields
    int16_t phrase_count;
};

TEST_F(DealingTest, SplitCardTakesUpToFivePhrases) {
    const std::string a = sjis("あ"), i = sjis("い"), u = sjis("う"), e = sjis("え"),
                      o = sjis("お"), ka = sjis("か");
    // Empty pieces are skipped and not counted, so "a,,i" fills fields 0 and 1 and gives 2. A
    // sixth phrase is dropped, a phrase is cut at 22 characters, and a slash is plain text.
    const std::vector<SplitCase> cases = {
        {a + "," + i + "," + u + "\n", {a, i, u, "", ""}, 3},
        {a + ",," + i + "\n", {a, i, "", "", ""}, 2},
        {"," + a + "\n", {a, "", "", "", ""}, 1},
        {a + "," + i + "," + u + "," + e + "," + o + "," + ka + "\n", {a, i, u, e, o}, 5},
        {std::string(30, 'x') + "\n", {std::string(22, 'x'), "", "", "", ""}, 1},
        {sjis("あい/2うえ") + "\n", {sjis("あい/2うえ"), "", "", "", ""}, 1},
        // A card is read up to its newline: the next stored card does not leak in.
        {"one\ntwo,three\n", {"one", "", "", "", ""}, 1},
        {"last", {"last", "", "", "", ""}, 1},
    };
    for (const SplitCase& c : cases) {
        // Every case reuses slot 0, so the split has to blank the fields it does not fill: the
        // one-phrase card after the five-phrase card must show four empty ones.
        split_card(c.card.c_str(), 0);
        EXPECT_EQ(phrases(0), c.phrases) << testing::PrintToString(c.card);
        EXPECT_EQ(DealSlot[0].phrase_count, c.phrase_count) << testing::PrintToString(c.card);
    }
}

TEST_F(DealingTest, PhraseOf22DoubleByteCharactersFitsWhole) {
    std::string long_phrase;
    // 23 characters of two bytes are one more than a field takes; the 22 that fit make 44 bytes.
    for (int k = 0; k < 23; ++k) {
        long_phrase += sjis("漢");
    }
    split_card((long_phrase + "\n").c_str(), 3);
    EXPECT_EQ(std::string(DealSlot[3].phrases[0]), long_phrase.substr(0, 44));
    EXPECT_EQ(std::strlen(DealSlot[3].phrases[0]), 44u);
    // A phrase cut by characters never ends in half of one.
    const std::string mixed = "x" + long_phrase;
    // The limit counts characters: x and 21 double-byte ones make 22 characters in 43 bytes. A cut
    // at 44 bytes would keep half of the next one.
    split_card((mixed + "\n").c_str(), 3);
    EXPECT_EQ(std::string(DealSlot[3].phrases[0]), mixed.substr(0, 43));
}

TEST_F(DealingTest, CardBeyondAHundredCharactersLosesItsTail) {
    // The a's and the comma use up 96 of the 100 characters, which leaves room for four of the ten
    // b's.
    const std::string line = std::string(95, 'a') + ",bbbbbbbbbb\n";
    split_card(line.c_str(), 0);
    EXPECT_EQ(DealSlot[0].phrase_count, 2);
    EXPECT_EQ(std::string(DealSlot[0].phrases[1]), "bbbb");  // characters 97 to 100
}

TEST_F(DealingTest, RemoveFromDeckKeepsTheOrder) {
    make_deck(5);
    remove_from_deck(1);
    ASSERT_EQ(Deck.deck_count, 4);
    EXPECT_EQ(std::string(Deck.deck_cards[0]), "c0\n");
    EXPECT_EQ(std::string(Deck.deck_cards[1]), "c2\n");
    EXPECT_EQ(std::string(Deck.deck_cards[3]), "c4\n");
    // The later cards move up by one, and the place freed at the end becomes null, so the last
    // card is not listed twice.
    EXPECT_EQ(Deck.deck_cards[4], nullptr);
    remove_from_deck(7);  // beyond the deck: nothing happens
    EXPECT_EQ(Deck.deck_count, 4);
}

TEST_F(DealingTest, DealMovesCardsFromTheDeckIntoTheSlots) {
    make_deck(10);
    GameSettings.deal_size = 4;
    // Slot 1 starts out as used to show that a deal frees the slots it fills.
    DealSlot[1].used = SLOT_USED;
    seed_random(12345);
    deal_round();
    EXPECT_EQ(Deck.deck_count, 6);
    // Only the first deck_count entries are read, since a string cannot be built from the null
    // pointers behind them.
    std::set<std::string> in_deck(Deck.deck_cards, Deck.deck_cards + Deck.deck_count);
    std::set<std::string> dealt;
    for (int16_t slot = 0; slot < 4; ++slot) {
        ASSERT_NE(DealSlot[slot].dealt_card, nullptr);
        const std::string card = DealSlot[slot].dealt_card;
        EXPECT_EQ(in_deck.count(card), 0u) << card;
        EXPECT_EQ(std::string(DealSlot[slot].phrases[0]) + "\n", card);
        EXPECT_EQ(DealSlot[slot].used, 0);
        dealt.insert(card);
    }
    EXPECT_EQ(dealt.size(), 4u);
    // The draws: 15301 * 10 / 32768 = 4, 24996 * 9 / 32768 = 6, 10921 * 8 / 32768 = 2,
    // 23577 * 7 / 32768 = 5, each from the deck as the earlier draws left it.
    EXPECT_EQ(std::string(DealSlot[0].dealt_card), "c4\n");
    // Index 6 holds c7 because the removal of c4 moved the later cards up; in the same way index 5
    // holds c8 in the last draw.
    EXPECT_EQ(std::string(DealSlot[1].dealt_card), "c7\n");
    EXPECT_EQ(std::string(DealSlot[2].dealt_card), "c2\n");
    EXPECT_EQ(std::string(DealSlot[3].dealt_card), "c8\n");
}

TEST_F(DealingTest, SameSeedGivesSameDeals) {
    auto deals = [this](uint16_t seed) {
        make_deck(40);
        GameSettings.deal_size = 6;
        seed_random(seed);
        std::vector<std::string> cards;
        // 40 cards give six deals of six, and the four left over end the loop.
        while (Deck.deck_count >= 6) {
            deal_round();
            for (int16_t slot = 0; slot < 6; ++slot) {
                cards.emplace_back(DealSlot[slot].dealt_card);
            }
        }
        return cards;
    };
    EXPECT_EQ(deals(777), deals(777));
    EXPECT_NE(deals(777), deals(778));
}

TEST_F(DealingTest, DeckSmallerThanTheDealNeverReadsPastIt) {
    make_deck(6);
    GameSettings.deal_size = 8;
    // Slot 7 gets an old phrase first, so the empty field expected below shows that a slot left
    // without a card is cleared.
    split_card("old\n", 7);
    seed_random(1);
    deal_round();
    EXPECT_EQ(Deck.deck_count, 0);
    for (int16_t slot = 0; slot < 6; ++slot) {
        EXPECT_NE(DealSlot[slot].dealt_card, nullptr);
    }
    for (int16_t slot = 6; slot < 8; ++slot) {
        EXPECT_EQ(DealSlot[slot].dealt_card, nullptr);
        EXPECT_EQ(DealSlot[slot].phrase_count, 0);
        EXPECT_EQ(std::string(DealSlot[slot].phrases[0]), "");
    }
}

}  // namespace
}  // namespace nuerata
