// What the terminal's answers to the start-up queries tell: whether it has the kitty keyboard
// protocol, how wide it draws a character of ambiguous width, and which keys were typed
// meanwhile.
//
// The queries end with the device-attributes request (DA1), which every terminal answers, and a
// terminal answers in the order it was asked: once the DA1 reply is there, every other reply the
// terminal will ever send has come before it.  A query left without an answer gets the default
// (no kitty protocol, narrow ambiguous characters).
#pragma once

#include <vector>

#include "hosts/terminal/ambiguous_width.hpp"
#include "hosts/terminal/key_decoder.hpp"

namespace nuerata {

class StartupReplies {
  public:
    // Takes one decoded event: a reply, or a key typed before the game began.
    void take(const InputEvent& event);

    // Whether the DA1 reply came: nothing more is to be waited for.
    bool complete() const { return complete_; }
    bool kitty_keyboard() const { return kitty_keyboard_; }
    AmbiguousWidth ambiguous_width() const { return ambiguous_width_; }
    // The keys typed meanwhile, for the game.
    std::vector<InputEvent> take_keys() { return std::move(keys_); }

  private:
    bool complete_ = false;
    bool kitty_keyboard_ = false;
    AmbiguousWidth ambiguous_width_ = AmbiguousWidth::narrow;
    std::vector<InputEvent> keys_;
};

}  // namespace nuerata
