#include "hosts/terminal/keystroke_translator.hpp"

namespace nuerata {

namespace {

// What a key is on the PC-98 keyboard: the character code of its keystroke and the key of the
// matrix it holds down, if the game senses it.
struct Pc98Key {
    uint16_t code = CODE_NONE;
    std::optional<MatrixKey> matrix;
    bool stands_for_shift = false;  // Tab: SHIFT+RETURN
};

Pc98Key pc98_key(const InputEvent& event) {
    switch (event.key) {
        case Key::escape:
            return {CODE_ESC, KEY_ESC};
        case Key::enter:
            return {CODE_RETURN, KEY_RETURN};
        case Key::tab:
            return {CODE_RETURN, KEY_RETURN, true};
        case Key::up:
            return {CODE_NONE, KEY_UP};
        case Key::down:
            return {CODE_NONE, KEY_DOWN};
        case Key::left:
            return {CODE_NONE, KEY_LEFT};
        case Key::right:
            return {CODE_NONE, KEY_RIGHT};
        case Key::backspace:
            return {0x08, std::nullopt};
        case Key::character:
            break;
        default:
            return {};
    }
    const char32_t c = event.character;
    const uint16_t code = c < 0x80 ? static_cast<uint16_t>(c) : CODE_NONE;
    switch (c) {
        case U' ':
            return {CODE_SPACE, KEY_SPACE};
        case U's':
        case U'S':
            return {code, KEY_S};
        case U'z':
        case U'Z':
            return {code, KEY_Z};
        default:
            return {code, std::nullopt};
    }
}

bool carries_shift(const InputEvent& event) {
    return (event.modifiers & MOD_SHIFT) != 0 ||
           (event.key == Key::character && event.character >= U'A' && event.character <= U'Z');
}

}  // namespace

std::optional<Keystroke> KeystrokeTranslator::translate(const InputEvent& event) {
    if (event.kind != InputKind::key) {
        return std::nullopt;
    }
    const Pc98Key key = pc98_key(event);
    if (releases_reported_) {
        // Every event carries the modifiers held at that moment, the Shift keys' own included.
        held_.shift = (event.modifiers & MOD_SHIFT) != 0 ? SHIFT_BIT : 0;
        if (key.matrix && !key.stands_for_shift) {
            if (event.action == KeyAction::release) {
                held_.release(*key.matrix);
            } else {
                held_.press(*key.matrix);
            }
        }
    }
    if (event.action == KeyAction::release || event.key == Key::shift ||
        event.key == Key::modifier) {
        return std::nullopt;
    }

    Keystroke keystroke{key.code, releases_reported_ ? held_ : HeldKeys{}};
    if (key.matrix) {
        keystroke.held.press(*key.matrix);
    }
    if (carries_shift(event) || key.stands_for_shift) {
        keystroke.held.shift |= SHIFT_BIT;
    }
    return keystroke;
}

}  // namespace nuerata
