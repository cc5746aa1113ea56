// Real game screens for the benchmarks, from the game itself on the headless host: round 1
// dealt with the first phrase of card 1 highlighted, and the same after DOWN moved the
// highlight to its next phrase, one keystroke's change.
#pragma once

#include <string>

#include "game/game_driver.hpp"
#include "hosts/headless/headless_host.hpp"
#include "text/sjis_literal.hpp"

namespace nuerata {

struct GameScreens {
    TextScreen before;
    TextScreen after;
};

inline GameScreens play_game_screens() {
    const std::string deck = std::string(
        "genr\r\nどうぶつ\r\ndraw\r\n6\r\ncode\r\non\r\nconj\r\nが\r\nを\r\nの\r\nと\r\n"
        "card\r\n"_sjis);
    std::string cards;
    for (int i = 0; i < 20; ++i) {
        cards += std::string("ねこがねている,いぬ/2はしる,とりのうた,うまとしか…\r\n"_sjis);
    }
    HeadlessMachine m;
    m.directory.put("animals.dat", deck + cards);
    GameScreens screens;
    m.host.type(return_key());
    m.host.check([&] { screens.before = m.machine.screen; });
    m.host.type(down_key());
    m.host.check([&] { screens.after = m.machine.screen; });
    try {
        run_game();
    } catch (const ScriptEnded&) {
    }
    return screens;
}

// Played once for all the benchmarks of a program.
inline const GameScreens& game_screens() {
    static const GameScreens shared = play_game_screens();
    return shared;
}

}  // namespace nuerata
