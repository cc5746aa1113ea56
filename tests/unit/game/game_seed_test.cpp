// A game dealt from a given seed: the same deals whatever the clock says, so a deal can be
// played again and shared; without one, the deals follow the clock as they always did.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/game_driver.hpp"
#include "support/game_fixture.hpp"
#include "tables/tables.hpp"

namespace nuerata {
namespace {

using testing_support::DeckFile;

// The cards of the first two deals of a game of 40 cards, with the clock at `clock_seconds`.
std::vector<std::string> first_deals(std::optional<uint16_t> seed, int64_t clock_seconds) {
    reset_tables();
    HeadlessMachine m;
    m.host.clock_seconds = clock_seconds;
    DeckFile deck;
    deck.cards = DeckFile::numbered_cards(40);
    m.directory.put("a.dat", deck.bytes());
    std::vector<std::string> dealt;
    auto remember = [&] {
        for (int slot = 0; slot < GameSettings.deal_size; ++slot) {
            dealt.push_back(DealSlot[slot].dealt_card);
        }
    };
    m.host.type(return_key());
    m.host.check(remember);
    m.host.type(z_key());
    m.host.check(remember);
    m.host.type(esc_key());
    m.host.type(char_key('y'));
    run_game(seed);
    EXPECT_EQ(m.host.keys_left(), 0u);
    reset_tables();
    return dealt;
}

TEST(GameSeed, DealsTheSameWhateverTheClock) {
    const std::vector<std::string> seeded = first_deals(1234, 1'797'000'000);
    ASSERT_EQ(seeded.size(), 8u);
    EXPECT_EQ(first_deals(1234, 1'797'000'000 + 777), seeded);
    EXPECT_NE(first_deals(1235, 1'797'000'000), seeded);
}

TEST(GameSeed, WithoutOneTheClocksLow16BitsSeed) {
    const int64_t clock = 0x10000 * 500 + 4242;
    EXPECT_EQ(first_deals(std::nullopt, clock), first_deals(4242, 1'797'000'000));
    EXPECT_NE(first_deals(std::nullopt, clock + 1), first_deals(4242, 1'797'000'000));
}

}  // namespace
}  // namespace nuerata
