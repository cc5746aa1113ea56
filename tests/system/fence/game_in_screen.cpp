// The screen lies below the game and cannot include it.
#include "game/round.hpp"
