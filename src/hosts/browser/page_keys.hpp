// Turns the page's keyboard events into PC-98 keystrokes, each with the keys held when it was
// typed.
//
// A browser reports every press and release (keydown and keyup, with autorepeat as repeated
// presses), so the held-key matrix follows the keys as they go down and up, SHIFT included: a
// keystroke typed while SHIFT is down carries SHIFT, as on the PC-98.  Keys are named as
// KeyboardEvent.key names them ("Enter", "ArrowUp", " ", "s", "S").  s and S are the S key, z and
// Z the Z key.  Tab is no key of the game: the SHIFT key itself is seen here, so Tab is left to
// the page, which moves the focus with it.
//
// Pure: no I/O.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pc98/keyboard.hpp"

namespace nuerata {

enum class PageKeyAction : uint8_t {
    press,
    repeat,  // the key is held and the browser repeats it
    release,
    release_all,  // the page lost the keyboard (focus gone): releases may never come
};

// The page names each action by its enumerator's name: "press", "repeat", "release",
// "release_all".  The action `name` names; none for any other name.
std::optional<PageKeyAction> page_key_action_named(std::string_view name);
// The names of every action, separated by spaces.
std::string page_key_action_names();

struct PageKeyEvent {
    PageKeyAction action = PageKeyAction::press;
    std::string key;     // KeyboardEvent.key
    bool shift = false;  // KeyboardEvent.shiftKey: a SHIFT key is down
};

// The KeyboardEvent.code of every key the game senses that is no letter, separated by spaces
// ("Escape Enter ArrowUp ..."): the keys a browser would act on itself (scroll, say),
// which the page keeps for the game.  The keys that type characters come besides.
std::string game_key_codes();

class PageKeyTranslator {
  public:
    // The keystroke an event gives, if any.  Releases and SHIFT on its own give none; they only
    // change what is held.
    std::optional<Keystroke> translate(const PageKeyEvent& event);

  private:
    HeldKeys held_;
};

}  // namespace nuerata
