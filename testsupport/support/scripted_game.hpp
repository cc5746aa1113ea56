// Whole games on the headless host, scripted one byte a key: what the fuzz targets and the
// benchmarks play.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pc98/files.hpp"
#include "pc98/text_screen.hpp"

namespace nuerata::testing_support {

struct GameScript {
    std::vector<std::pair<std::string, std::string>> files;  // name and bytes
    // One byte a key: n RETURN, N SHIFT+RETURN, space SPACE, _ SHIFT+SPACE, e ESC, u d l r the
    // cursor keys, s S, z Z, y and Y, q any other letter; every other byte stands for one of
    // these.  Two bytes are no keys but change the disk: ! fills it (or gives room again) and
    // # makes every sync fail (or work again).
    std::string_view keys;
};

// What a check sees after a key: the screen, rata.txt, and the key that was taken.
struct GameMoment {
    const TextScreen& screen;
    const std::string& saved_works;  // empty when the file is missing
    char key;                        // 0 before the first key
};

// Plays the game until it ends or the keys run out, running `after_each_key` whenever the game
// waits for a key.  At most `max_keys` keys are taken.
void play_headless_game(const GameScript& script, std::size_t max_keys,
                        const std::function<void(const GameMoment&)>& after_each_key);

// The header and the connector panel's top as the game draws them before anything else.
TextScreen fresh_frames();

// Runs `body` on a headless machine whose current directory is `directory`.
void on_headless_machine(Directory& directory, const std::function<void()>& body);

}  // namespace nuerata::testing_support
