// The game's keys as --help lists them, in each language, from doc/keys.txt (the same list the
// manual pages and the README show).
#pragma once

#include <array>
#include <span>

#include "words/catalogue.hpp"

namespace nuerata {

struct GameKey {
    // In the catalogue's languages, in their order: doc/keys.txt's fields "key" and "キー", "en"
    // and "ja".
    std::array<const char*, LANGUAGE_COUNT> names;
    std::array<const char*, LANGUAGE_COUNT>
        texts;  // what it does; `text` marks a file or a command

    const char* name(Language language) const { return names[static_cast<std::size_t>(language)]; }
    const char* text(Language language) const { return texts[static_cast<std::size_t>(language)]; }
};

std::span<const GameKey> game_keys();

}  // namespace nuerata
