// A headless machine with card files, for tests that play whole games or rounds.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/headless/headless_host.hpp"
#include "support/deck_file.hpp"
#include "support/sjis_file.hpp"
#include "tables/tables.hpp"

namespace nuerata::testing_support {

// The seed of the fixture's games: what its clock gives.
inline constexpr uint16_t FIXTURE_SEED = 4242;

class GameFixture : public ::testing::Test {
  protected:
    GameFixture();
    ~GameFixture() override;

    void put_deck(const std::string& name, const DeckFile& deck);
    // rata.txt as UTF-8, CR LF kept.
    std::string saved_works() const;
    // The header a game writes with the fixture's clock, as UTF-8.
    static std::string header(const std::string& genre_line);

    // Keystrokes.
    void type(const Keystroke& keystroke, int times = 1);
    void check(std::function<void()> check) { m.host.check(std::move(check)); }

    HeadlessMachine m;
};

}  // namespace nuerata::testing_support
