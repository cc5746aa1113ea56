/*
 * Sets up a machine with a fixed clock for each test, and resets the shared tables before and
 * after it so that no game's state reaches the next.
 */
#include "support/game_fixture.hpp"

namespace nuerata::testing_support {

GameFixture::GameFixture() {
    reset_tables();
    // 0x10000 * 500 has 16 zero low bits, which leaves FIXTURE_SEED as the seed.
    m.host.clock_seconds = 0x10000 * 500 + FIXTURE_SEED;  // the game seeds with the low 16 bits
}

GameFixture::~GameFixture() {
    reset_tables();
}

void GameFixture::put_deck(const std::string& name, const DeckFile& deck) {
    m.directory.put(name, deck.bytes());
}

std::string GameFixture::saved_works() const {
    return utf8_of(m.directory.bytes("rata.txt"));
}

std::string GameFixture::header(const std::string& genre_line) {
    return "\r\n2026-12-20  9:05:07\r\n  ジャンル：" + genre_line;
}

void GameFixture::type(const Keystroke& keystroke, int times) {
    for (int i = 0; i < times; ++i) {
        m.host.type(keystroke);
    }
}

}  // namespace nuerata::testing_support
