// What the terminal's answers to the start-up queries tell, as they come in: whether it has the
// kitty keyboard protocol, how wide it draws a character of ambiguous width, whether it tells
// SHIFT+RETURN from RETURN, and whether it has 24-bit colour.
//
// The queries go in two rounds, each ended by the device-attributes request (DA1), which every
// terminal answers; a terminal answers in the order it was asked, so once a round's DA1 reply is
// there, every other reply to that round has come before it.  The first round asks for the kitty
// flags and measures an ambiguous-width character.  A terminal that answered the kitty query is
// settled there, with 24-bit colour, which every terminal with that protocol has.  Any other gets
// modifyOtherKeys and a second round that asks for its level (XTQMODKEYS), which only a terminal
// that has it answers, and for the Tc and RGB capabilities (XTGETTCAP), which a terminal with
// 24-bit colour may have; one that does not know a query ignores it.  A query left without an
// answer gets the default (no kitty protocol, narrow ambiguous characters, no modifyOtherKeys,
// 16 colours).
//
// Some terminals tell SHIFT+RETURN from RETURN without saying so: tmux with its extended keys
// answers neither the kitty query nor XTQMODKEYS, yet sends SHIFT+RETURN as CSI 13;2u.  A
// RETURN that arrives with Shift proves it, whatever the answers said.
//
// Pure: the session sends the queries and acts on what this tells.
#pragma once

#include <optional>
#include <vector>

#include "hosts/terminal/ambiguous_width.hpp"
#include "hosts/terminal/key_decoder.hpp"

namespace nuerata {

class StartupReplies {
  public:
    enum class Stage { first_round, second_round, settled };
    // What one event told.
    enum class News {
        key,               // no reply: a key, for the game
        nothing,           // a reply that changes nothing
        kitty_keyboard,    // the kitty protocol is there
        ambiguous_width,   // the probe's width was measured
        true_colour,       // the terminal has 24-bit colour
        first_round_done,  // no kitty protocol: modifyOtherKeys is to be tried
        settled,           // nothing more is to be learned
    };

    News take(const InputEvent& event);

    Stage stage() const { return stage_; }
    bool kitty_keyboard() const { return kitty_keyboard_; }
    AmbiguousWidth ambiguous_width() const { return ambiguous_width_; }
    bool true_colour() const { return true_colour_; }
    // Whether SHIFT+RETURN reaches the game as itself: by the kitty protocol, by
    // modifyOtherKeys at level 2 or more, or as a RETURN with Shift already received; not known
    // (nullopt) until then or until settled.
    std::optional<bool> shift_return_reported() const;

  private:
    Stage stage_ = Stage::first_round;
    bool kitty_keyboard_ = false;
    AmbiguousWidth ambiguous_width_ = AmbiguousWidth::narrow;
    int modify_other_keys_ = 0;
    bool true_colour_ = false;
    bool shift_return_received_ = false;
};

}  // namespace nuerata
