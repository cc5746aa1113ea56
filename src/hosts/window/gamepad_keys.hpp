// The PC-98's keys a gamepad's buttons stand for, as SDL's game controllers name the buttons
// (the positions of an Xbox pad's):
//
//   d-pad   the cursor keys             A       RETURN (choose)
//   B       ESC (back)                  X       SHIFT+RETURN (a connector, then a symbol)
//   Y       S (save the work)           L       SHIFT+SPACE (a mixed game, in the file list)
//   R       Z (the next deal)           START   ESC; y while the game asks もうやめる？
//
// so that START twice at the start of a round quits, and any other button answers no.
//
// Pure: SDL's types only.
#pragma once

#include <SDL.h>

#include <vector>

namespace nuerata {

// The keys `button` presses, in order (SHIFT first), released in the opposite order; none for a
// button that stands for no key.  `asking` tells whether the game asks a yes-or-no question.
std::vector<SDL_Keycode> gamepad_keys(SDL_GameControllerButton button, bool asking);

}  // namespace nuerata
