#include "hosts/window/key_matrix.hpp"

#include <array>

namespace nuerata {
namespace {

// PC-98 key codes.
constexpr uint8_t CODE_OF_ESC = 0x00;
constexpr uint8_t CODE_OF_BACKSPACE = 0x0E;
constexpr uint8_t CODE_OF_TAB = 0x0F;
constexpr uint8_t CODE_OF_RETURN = 0x1C;
constexpr uint8_t CODE_OF_SPACE = 0x34;
constexpr uint8_t CODE_OF_UP = 0x3A;
constexpr uint8_t CODE_OF_LEFT = 0x3B;
constexpr uint8_t CODE_OF_RIGHT = 0x3C;
constexpr uint8_t CODE_OF_DOWN = 0x3D;
constexpr uint8_t CODE_OF_SHIFT = 0x70;
// The letter keys a to z, and the digit keys 1 to 9 and then 0, where they lie on the PC-98.
constexpr std::array<uint8_t, 26> CODES_OF_LETTERS = {
    0x1D, 0x2D, 0x2B, 0x1F, 0x12, 0x20, 0x21, 0x22, 0x17, 0x23, 0x24, 0x25, 0x2F,
    0x2E, 0x18, 0x19, 0x10, 0x13, 0x1E, 0x14, 0x16, 0x2C, 0x11, 0x2A, 0x15, 0x29};
constexpr uint8_t CODE_OF_DIGIT_1 = 0x01;
constexpr uint8_t CODE_OF_DIGIT_0 = 0x0A;

// What a key is on the PC-98: its key code and the character code its keystroke gives.
struct Pc98Key {
    std::optional<uint8_t> key_code;  // none for keys the PC-98 does not have
    uint16_t character = CODE_NONE;
};

bool is_letter(SDL_Keycode key) {
    return key >= SDLK_a && key <= SDLK_z;
}

Pc98Key pc98_key(const SDL_Keysym& key, bool shifted) {
    const SDL_Keycode code = key.sym;
    if (is_letter(code)) {
        const bool upper = shifted != ((key.mod & KMOD_CAPS) != 0);
        const auto letter = static_cast<uint16_t>(code - SDLK_a);
        return {CODES_OF_LETTERS[letter], static_cast<uint16_t>((upper ? 'A' : 'a') + letter)};
    }
    if (code >= SDLK_1 && code <= SDLK_9) {
        return {static_cast<uint8_t>(CODE_OF_DIGIT_1 + (code - SDLK_1)),
                static_cast<uint16_t>(code)};
    }
    switch (code) {
        case SDLK_0:
            return {CODE_OF_DIGIT_0, '0'};
        case SDLK_ESCAPE:
            return {CODE_OF_ESC, CODE_ESC};
        case SDLK_BACKSPACE:
            return {CODE_OF_BACKSPACE, 0x08};
        case SDLK_TAB:
            return {CODE_OF_TAB, 0x09};
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return {CODE_OF_RETURN, CODE_RETURN};
        case SDLK_SPACE:
            return {CODE_OF_SPACE, CODE_SPACE};
        case SDLK_UP:
            return {CODE_OF_UP, CODE_NONE};
        case SDLK_LEFT:
            return {CODE_OF_LEFT, CODE_NONE};
        case SDLK_RIGHT:
            return {CODE_OF_RIGHT, CODE_NONE};
        case SDLK_DOWN:
            return {CODE_OF_DOWN, CODE_NONE};
        default:
            break;
    }
    // Other printable keys give their character; the rest, none.
    return {std::nullopt, code > 0x20 && code < 0x7F ? static_cast<uint16_t>(code) : CODE_NONE};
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
        held_.press(matrix_key(CODE_OF_SHIFT));
        return std::nullopt;
    }
    if (types_nothing(key.sym)) {
        return std::nullopt;
    }
    const Pc98Key pc98 = pc98_key(key, held_.shift != 0);
    if (pc98.key_code) {
        held_.press(matrix_key(*pc98.key_code));
    }
    return Keystroke{pc98.character, held_};
}

void KeyMatrix::release(const SDL_Keysym& key) {
    if (const uint8_t bit = shift_key_bit(key.sym)) {
        shift_keys_ &= static_cast<uint8_t>(~bit);
        if (shift_keys_ == 0) {
            held_.shift = 0;
            held_.release(matrix_key(CODE_OF_SHIFT));
        }
        return;
    }
    if (const std::optional<uint8_t> code = pc98_key(key, false).key_code) {
        held_.release(matrix_key(*code));
    }
}

void KeyMatrix::release_all() {
    held_ = HeldKeys{};
    shift_keys_ = 0;
}

}  // namespace nuerata
