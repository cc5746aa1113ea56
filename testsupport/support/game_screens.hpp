// Real game screens, from the game itself on the headless host: round 1 dealt with the first
// phrase of card 1 highlighted, and the same after DOWN moved the highlight to its next phrase,
// one keystroke's change.  The benchmarks draw them.
#pragma once

#include "pc98/text_screen.hpp"

namespace nuerata::testing_support {

struct GameScreens {
    TextScreen before;
    TextScreen after;
};

GameScreens play_game_screens();

// Played once for all the benchmarks of a program.
const GameScreens& game_screens();

}  // namespace nuerata::testing_support
