#include "hosts/window/key_matrix.hpp"

namespace nuerata {
namespace {

bool is_letter(SDL_Keycode key) {
    return key >= SDLK_a && key <= SDLK_z;
}

// The PC-98 key of a window's key: a key the PC-98 has holds its bit of the matrix; any other
// printable key gives its character alone.
Pc98Key pc98_key(const SDL_Keysym& key, bool shifted) {
    const SDL_Keycode code = key.sym;
    if (is_letter(code)) {
        const bool upper = shifted != ((key.mod & KMOD_CAPS) != 0);
        const auto letter = static_cast<uint16_t>(code - SDLK_a);
        return pc98_character_key(static_cast<uint16_t>((upper ? 'A' : 'a') + letter));
    }
    switch (code) {
        case SDLK_ESCAPE:
            return PC98_ESC;
        case SDLK_BACKSPACE:
            return PC98_BACKSPACE;
        case SDLK_TAB:
            return PC98_TAB;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return PC98_RETURN;
        case SDLK_UP:
            return PC98_UP;
        case SDLK_LEFT:
            return PC98_LEFT;
        case SDLK_RIGHT:
            return PC98_RIGHT;
        case SDLK_DOWN:
            return PC98_DOWN;
        default:
            break;
    }
    // Space, the digits and the other printable keys give their character; the rest, none.
    if (code >= 0x20 && code < 0x7F) {
        return pc98_character_key(static_cast<uint16_t>(code));
    }
    return {};
}

// Which Shift key `key` is, as a bit of shift_keys_, or 0.
uint8_t shift_key_bit(SDL_Keycode key) {
    switch (key) {
        case SDLK_LSHIFT:
            return 0x01;
        case SDLK_RSHIFT:
            return 0x02;
        default:
            return 0;
    }
}

// Keys that only change what other keys do, and keys no key code reports.
bool types_nothing(SDL_Keycode key) {
    switch (key) {
        case SDLK_UNKNOWN:
        case SDLK_LCTRL:
        case SDLK_RCTRL:
        case SDLK_LALT:
        case SDLK_RALT:
        case SDLK_LGUI:
        case SDLK_RGUI:
        case SDLK_CAPSLOCK:
        case SDLK_NUMLOCKCLEAR:
        case SDLK_SCROLLLOCK:
        case SDLK_MODE:
            return true;
        default:
            return false;
    }
}

}  // namespace

std::optional<Keystroke> KeyMatrix::press(const SDL_Keysym& key) {
    if (const uint8_t bit = shift_key_bit(key.sym)) {
        shift_keys_ |= bit;
        held_.shift = SHIFT_BIT;
        held_.press(*PC98_SHIFT.matrix());
        return std::nullopt;
    }
    if (types_nothing(key.sym)) {
        return std::nullopt;
    }
    const Pc98Key pc98 = pc98_key(key, held_.shift != 0);
    if (const std::optional<MatrixKey> matrix = pc98.matrix()) {
        held_.press(*matrix);
    }
    return Keystroke{pc98.character, held_};
}

void KeyMatrix::release(const SDL_Keysym& key) {
    if (const uint8_t bit = shift_key_bit(key.sym)) {
        shift_keys_ &= static_cast<uint8_t>(~bit);
        if (shift_keys_ == 0) {
            held_.shift = 0;
            held_.release(*PC98_SHIFT.matrix());
        }
        return;
    }
    if (const std::optional<MatrixKey> matrix = pc98_key(key, false).matrix()) {
        held_.release(*matrix);
    }
}

void KeyMatrix::release_all() {
    held_ = HeldKeys{};
    shift_keys_ = 0;
}

}  // namespace nuerata
