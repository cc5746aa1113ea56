// The quit question: a small box over the card area asking whether to stop the game.
#pragma once

#include <cstdint>

namespace nuerata {

// Shows the box and reads one key as a character: y or Y answers 1 (stop; the box stays on
// screen), any other key 0, with the screen under the box restored exactly.
int16_t confirm_quit();

}  // namespace nuerata
