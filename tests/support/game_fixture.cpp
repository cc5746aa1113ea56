/*
 * Prepares a game with a fixed clock and lets tests place decks, type keys and read the saved
 * works as UTF-8. The tables are reset before and after, so that no test depends on another's.
 */
#include "support/game_fixture.hpp"

#include <iconv.h>

namespace nuerata::testing_support {

GameFixture::GameFixture() {
    reset_tables();
    // The multiple of 0x10000 leaves the low bits alone, so the seed is 4242.
    m.host.clock_seconds = 0x10000 * 500 + 4242;  // the game seeds with the low 16 bits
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

std::string utf8_of(const std::string& sjis_bytes) {
    iconv_t converter = iconv_open("UTF-8", "CP932");
    std::string in = sjis_bytes;
    // One CP932 byte becomes at most three in UTF-8, as halfwidth katakana do, so the output
    // always fits.
    std::string out(in.size() * 3 + 4, '\0');
    char* in_pointer = in.data();
    char* out_pointer = out.data();
    std::size_t in_left = in.size();
    std::size_t out_left = out.size();
    iconv(converter, &in_pointer, &in_left, &out_pointer, &out_left);
    iconv_close(converter);
    // Cuts off the part of the buffer that iconv left unused.
    out.resize(out.size() - out_left);
    return out;
}

}  // namespace nuerata::testing_support
