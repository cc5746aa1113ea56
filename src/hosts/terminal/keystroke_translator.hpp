// Turns key events from the terminal into PC-98 keystrokes, each with the keys held when it
// was typed.
//
// Where the terminal reports releases (the kitty protocol), the held-key matrix follows the
// presses and releases, SHIFT included.  Where it does not, the key of each keystroke counts as
// held with it, and SHIFT counts as held when that keystroke carried it (a Shift modifier, or an
// upper-case letter).  s and S are the S key, z and Z the Z key.
//
// Tab (and Shift+Tab) stand for SHIFT+RETURN, so that a terminal that reports no Shift on
// RETURN or SPACE can still confirm with SHIFT.
//
// Pure: no I/O.
#pragma once

#include <optional>

#include "hosts/terminal/key_decoder.hpp"
#include "pc98/keyboard.hpp"

namespace nuerata {

class KeystrokeTranslator {
  public:
    explicit KeystrokeTranslator(bool releases_reported = false)
        : releases_reported_(releases_reported) {}

    // The keystroke a key event gives, if any.  Releases and modifier keys alone give none; they
    // only change what is held.
    std::optional<Keystroke> translate(const InputEvent& event);

    // Releases every key, for when releases may have been missed (the terminal was left).
    void forget_held_keys() { held_ = HeldKeys{}; }
    // The terminal starts (or stops) reporting releases: what is held is known from now on.
    void set_releases_reported(bool reported) {
        releases_reported_ = reported;
        forget_held_keys();
    }
    bool releases_reported() const { return releases_reported_; }

  private:
    bool releases_reported_;
    HeldKeys held_;
};

}  // namespace nuerata
