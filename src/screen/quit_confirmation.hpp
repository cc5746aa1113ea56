// The quit question: a small box over the card area asking whether to stop the game.
#pragma once

namespace nuerata {

// Shows the box and reads one key as a character: y or Y answers true (stop; the box stays on
// screen), any other key false, with the screen under the box restored exactly.
bool confirm_quit();

}  // namespace nuerata
