// What a host can tell from the screen alone: whether the game asks a yes-or-no question, so
// that a page without a keyboard, or a gamepad, can offer the keys that answer it.
#pragma once

#include "pc98/text_screen.hpp"

namespace nuerata {

// Whether a row of the screen shows "（ｙ／ｎ）", the mark of the game's yes-or-no questions.
bool asks_yes_or_no(const TextScreen& screen);

}  // namespace nuerata
