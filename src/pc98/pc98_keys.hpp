// The keys of the PC-98 keyboard that the hosts map their own keys into: where each lies (its
// key code, which names its bit of the matrix) and the character its keystroke types.
//
// A host with a whole keyboard of presses and releases (a window) holds every key's bit while it
// is down; a host that sees less (a terminal, a page) reports only the keys the game senses
// (game_senses), as held with the keystroke they type.
#pragma once

#include <cstdint>
#include <optional>

#include "pc98/keyboard.hpp"

namespace nuerata {

// The key of the matrix that a PC-98 key code (0x00 ESC … 0x70 SHIFT) sets: bit (code & 7) of
// group (code >> 3).
constexpr MatrixKey matrix_key(uint8_t key_code) {
    return {static_cast<uint8_t>(key_code >> 3), static_cast<uint8_t>(1u << (key_code & 7))};
}

struct Pc98Key {
    std::optional<uint8_t> code;     // its key code; none for a character of a key not listed
    uint16_t character = CODE_NONE;  // what its keystroke types (CODE_NONE: no character)

    constexpr std::optional<MatrixKey> matrix() const {
        return code ? std::optional<MatrixKey>(matrix_key(*code)) : std::nullopt;
    }
};

inline constexpr Pc98Key PC98_ESC{0x00, CODE_ESC};
inline constexpr Pc98Key PC98_BACKSPACE{0x0E, 0x08};
inline constexpr Pc98Key PC98_TAB{0x0F, 0x09};
inline constexpr Pc98Key PC98_RETURN{0x1C, CODE_RETURN};
inline constexpr Pc98Key PC98_SPACE{0x34, CODE_SPACE};
inline constexpr Pc98Key PC98_UP{0x3A, CODE_NONE};
inline constexpr Pc98Key PC98_LEFT{0x3B, CODE_NONE};
inline constexpr Pc98Key PC98_RIGHT{0x3C, CODE_NONE};
inline constexpr Pc98Key PC98_DOWN{0x3D, CODE_NONE};
inline constexpr Pc98Key PC98_SHIFT{0x70, CODE_NONE};

// The key that types the printable ASCII character `character` (0x20-0x7E): space, the letters
// (either case: SHIFT or CAPS makes the capital) and the digits where they lie on the PC-98, and
// any other character on its own, with no key listed.
constexpr Pc98Key pc98_character_key(uint16_t character) {
    // The letter keys a to z.
    constexpr uint8_t letters[26] = {0x1D, 0x2D, 0x2B, 0x1F, 0x12, 0x20, 0x21, 0x22, 0x17,
                                     0x23, 0x24, 0x25, 0x2F, 0x2E, 0x18, 0x19, 0x10, 0x13,
                                     0x1E, 0x14, 0x16, 0x2C, 0x11, 0x2A, 0x15, 0x29};
    if (character == CODE_SPACE) {
        return PC98_SPACE;
    }
    if (character >= 'a' && character <= 'z') {
        return {letters[character - 'a'], character};
    }
    if (character >= 'A' && character <= 'Z') {
        return {letters[character - 'A'], character};
    }
    if (character >= '1' && character <= '9') {
        return {static_cast<uint8_t>(0x01 + (character - '1')), character};  // 1 to 9, then 0
    }
    if (character == '0') {
        return {0x0A, character};
    }
    return {std::nullopt, character};
}

// Whether the game senses `key` in the matrix (the keys of pc98/keyboard.hpp).
constexpr bool game_senses(const Pc98Key& key) {
    const std::optional<MatrixKey> matrix = key.matrix();
    if (!matrix) {
        return false;
    }
    for (const MatrixKey sensed :
         {KEY_ESC, KEY_RETURN, KEY_S, KEY_Z, KEY_SPACE, KEY_UP, KEY_LEFT, KEY_RIGHT, KEY_DOWN}) {
        if (sensed == *matrix) {
            return true;
        }
    }
    return false;
}

// The matrix keys the game reads are these keys' bits.
static_assert(PC98_ESC.matrix() == KEY_ESC && PC98_RETURN.matrix() == KEY_RETURN &&
              PC98_SPACE.matrix() == KEY_SPACE && PC98_UP.matrix() == KEY_UP &&
              PC98_LEFT.matrix() == KEY_LEFT && PC98_RIGHT.matrix() == KEY_RIGHT &&
              PC98_DOWN.matrix() == KEY_DOWN && pc98_character_key('s').matrix() == KEY_S &&
              pc98_character_key('z').matrix() == KEY_Z);

}  // namespace nuerata
