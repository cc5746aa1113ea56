// The game's keys as --help lists them, in English and Japanese, from doc/keys.txt (the same
// list the manual pages and the README show).
#pragma once

#include <span>

namespace nuerata {

struct GameKey {
    const char* name_en;
    const char* name_ja;
    const char* text_en;  // what it does; `text` marks a file or a command
    const char* text_ja;
};

std::span<const GameKey> game_keys();

}  // namespace nuerata
