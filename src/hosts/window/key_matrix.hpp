// The PC-98 keyboard from a window's key presses and releases.
//
// Each key that the PC-98 has sets its bit of the matrix while it is down and clears it when it
// comes up, SHIFT included, so that SHIFT held across RETURN is sensed as held, as on the
// machine.  Every press types a keystroke carrying what is held at that moment, and so does
// every auto-repeat of a held key, as the PC-98's typematic did.  Modifier keys alone type
// nothing.  Letters are the keys that the layout labels with them (the key labelled Z is Z);
// their characters are upper-case with SHIFT or Caps Lock.
//
// Pure: no I/O, and SDL's types only.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "pc98/keyboard.hpp"
#include "pc98/pc98_keys.hpp"

namespace nuerata {

class KeyMatrix {
  public:
    // The keystroke a key press, or the auto-repeat of a held key, types, if any.
    std::optional<Keystroke> press(const SDL_Keysym& key);
    void release(const SDL_Keysym& key);
    // Releases every key, for when releases may go unseen (the window lost the keyboard).
    void release_all();

    const HeldKeys& held() const { return held_; }

  private:
    HeldKeys held_;
    uint8_t shift_keys_ = 0;  // which of the two Shift keys are down
};

}  // namespace nuerata
