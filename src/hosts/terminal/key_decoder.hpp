// Turns the bytes a terminal sends into key events and replies.
//
// It knows the legacy forms (plain bytes, CSI and SS3 cursor keys, with xterm's modifier
// parameter as in CSI 1;2A), xterm's modifyOtherKeys (CSI 27;2;13~), the CSI u form (CSI 13;2u)
// and the kitty keyboard protocol with its press, repeat and release events, plus the replies
// to the queries the terminal session sends (cursor position, kitty flags, device attributes,
// XTQMODKEYS, and XTGETTCAP's DCS 1 + r ... ST, which ESC P followed by anything else is not:
// that stays Alt+P).
// Bytes come in reads of any size; a sequence cut between two reads is kept until the rest
// arrives.  A lone ESC cannot be told from the start of a sequence by its bytes alone: the
// caller waits a short while and, if nothing follows, calls `flush`.
//
// Pure: no I/O, no clock.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nuerata {

enum class Key : uint8_t {
    other,      // a key the game has no use for (function keys, Home, Insert and the like)
    character,  // a key that types a character; `character` holds it
    escape,
    enter,
    tab,
    backspace,
    up,
    down,
    left,
    right,
    shift,     // a Shift key on its own (only the kitty protocol reports it)
    modifier,  // another modifier or lock key on its own (kitty)
    f1,
};

enum class KeyAction : uint8_t { press, repeat, release };

// Modifier bits, as the terminals encode them (the parameter minus one).
inline constexpr uint8_t MOD_SHIFT = 1;
inline constexpr uint8_t MOD_ALT = 2;
inline constexpr uint8_t MOD_CTRL = 4;

enum class InputKind : uint8_t {
    key,
    cursor_position,    // reply to CSI 6n: row and column
    kitty_flags,        // reply to CSI ? u: the kitty keyboard protocol is there
    device_attributes,  // reply to CSI c (DA1)
    modify_other_keys,  // reply to CSI ? 4 m (XTQMODKEYS): the level in `flags`
    true_colour,        // reply to DCS + q (XTGETTCAP) that the terminal has Tc or RGB
};

struct InputEvent {
    InputKind kind = InputKind::key;
    Key key = Key::other;
    // For Key::character: the character typed, with Shift applied to ASCII letters (Shift+s
    // gives 'S'); Ctrl+C gives 'c' with MOD_CTRL.
    char32_t character = 0;
    uint8_t modifiers = 0;  // MOD_* bits; lock keys are left out
    KeyAction action = KeyAction::press;
    int row = 0;     // cursor_position
    int column = 0;  // cursor_position
    int flags = 0;   // kitty_flags, modify_other_keys

    bool operator==(const InputEvent&) const = default;
};

// Event makers, for the decoder and its tests.
InputEvent key_event(Key key, uint8_t modifiers = 0, KeyAction action = KeyAction::press);
InputEvent char_event(char32_t character, uint8_t modifiers = 0,
                      KeyAction action = KeyAction::press);
InputEvent cursor_position_event(int row, int column);
InputEvent kitty_flags_event(int flags);
InputEvent device_attributes_event();
InputEvent modify_other_keys_event(int level);
InputEvent true_colour_event();

// A readable form of an event, for test messages.
std::string describe(const InputEvent& event);

class KeyDecoder {
  public:
    // Decodes `bytes` and appends the events they complete.
    void feed(std::string_view bytes, std::vector<InputEvent>& events);
    // Whether the bytes of an unfinished sequence (or a lone ESC) are held.
    bool pending() const { return !held_.empty(); }
    // Nothing more came: a held lone ESC is the Esc key; ESC followed by one byte is Esc and
    // that key; an unfinished longer sequence is dropped.
    void flush(std::vector<InputEvent>& events);

  private:
    // The length of the unit (a byte, a UTF-8 character, a sequence) that `bytes` starts
    // with, or 0 when it is not complete yet.
    std::size_t unit_length(std::string_view bytes) const;
    void decode_unit(std::string_view unit, std::vector<InputEvent>& events);

    std::string held_;
};

}  // namespace nuerata
