/*
 * Plays one scripted game on the headless host and copies its screen at two keystrokes. The deck
 * is built in memory, so no card file is needed.
 */
#include "support/game_screens.hpp"

#include <string>

#include "support/scripted_game.hpp"
#include "text/sjis_literal.hpp"

namespace nuerata::testing_support {

GameScreens play_game_screens() {
    const std::string deck = std::string(
        "genr\r\nどうぶつ\r\ndraw\r\n6\r\ncode\r\non\r\nconj\r\nが\r\nを\r\nの\r\nと\r\n"
        "card\r\n"_sjis);
    std::string cards;
    for (int i = 0; i < 20; ++i) {
        cards += std::string("ねこがねている,いぬ/2はしる,とりのうた,うまとしか…\r\n"_sjis);
    }
    GameScreens screens;
    // RETURN deals round 1; DOWN moves the highlight.
    play_headless_game({{{"animals.dat", deck + cards}}, "nd"}, 2, [&](const GameMoment& moment) {
        // The script is "nd"; a moment with another key changes neither screen.
        if (moment.key == 'n') {
            screens.before = moment.screen;
        } else if (moment.key == 'd') {
            screens.after = moment.screen;
        }
    });
    return screens;
}

const GameScreens& game_screens() {
    // The game runs on the first call, and later calls share its screens.
    static const GameScreens shared = play_game_screens();
    return shared;
}

}  // namespace nuerata::testing_support
