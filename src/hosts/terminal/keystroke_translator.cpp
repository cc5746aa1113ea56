#include "hosts/terminal/keystroke_translator.hpp"

#include "pc98/pc98_keys.hpp"

namespace nuerata {

namespace {

// The PC-98 key a terminal's key stands for; Tab stands for SHIFT+RETURN.
struct TerminalKey {
    Pc98Key key;
    bool stands_for_shift = false;
};

TerminalKey terminal_key(const InputEvent& event) {
    switch (event.key) {
        case Key::escape:
            return {PC98_ESC};
        case Key::enter:
            return {PC98_RETURN};
        case Key::tab:
            return {PC98_RETURN, true};
        case Key::up:
            return {PC98_UP};
        case Key::down:
            return {PC98_DOWN};
        case Key::left:
            return {PC98_LEFT};
        case Key::right:
            return {PC98_RIGHT};
        case Key::backspace:
            return {PC98_BACKSPACE};
        case Key::character:
            break;
        default:
            return {};
    }
    const char32_t c = event.character;
    return {c < 0x80 ? pc98_character_key(static_cast<uint16_t>(c)) : Pc98Key{}};
}

// The matrix key a terminal reports as held for `key`: only those the game senses, since a
// terminal tells of no other key going up.
std::optional<MatrixKey> reported_matrix_key(const Pc98Key& key) {
    return game_senses(key) ? key.matrix() : std::nullopt;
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
    const TerminalKey key = terminal_key(event);
    const std::optional<MatrixKey> matrix = reported_matrix_key(key.key);
    if (releases_reported_) {
        // Every event carries the modifiers held at that moment, the Shift keys' own included.
        held_.shift = (event.modifiers & MOD_SHIFT) != 0 ? SHIFT_BIT : 0;
        if (matrix && !key.stands_for_shift) {
            if (event.action == KeyAction::release) {
                held_.release(*matrix);
            } else {
                held_.press(*matrix);
            }
        }
    }
    if (event.action == KeyAction::release || event.key == Key::shift ||
        event.key == Key::modifier) {
        return std::nullopt;
    }

    Keystroke keystroke{key.key.character, releases_reported_ ? held_ : HeldKeys{}};
    if (matrix) {
        keystroke.held.press(*matrix);
    }
    if (carries_shift(event) || key.stands_for_shift) {
        keystroke.held.shift |= SHIFT_BIT;
    }
    return keystroke;
}

}  // namespace nuerata
