#include "program/keys.hpp"

namespace nuerata {

namespace {

constexpr GameKey KEYS[] = {
#include "keys_table.inc"
};

// doc/keys.txt names and explains every key in each language of the catalogue.
constexpr bool every_key_in_every_language() {
    for (const GameKey& key : KEYS) {
        for (std::size_t language = 0; language < LANGUAGE_COUNT; ++language) {
            if (key.names[language] == nullptr || key.texts[language] == nullptr) {
                return false;
            }
        }
    }
    return true;
}
static_assert(every_key_in_every_language(), "doc/keys.txt lacks a language of the catalogue");

}  // namespace

std::span<const GameKey> game_keys() {
    return KEYS;
}

}  // namespace nuerata
