// Why a game ended: the game driver says it, the host's entry hands it on, and the program tells
// the player.
#pragma once

#include <cstdint>

namespace nuerata {

enum class GameEnd : uint8_t {
    quit,          // the player quit, or chose no card data file
    deck_ran_out,  // the deck held too few cards for another round
};

}  // namespace nuerata
