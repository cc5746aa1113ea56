// The emulated PC-98 keyboard: the type-ahead buffer of keystrokes and the matrix of held keys
// that the keyboard BIOS reports by group (bit b of group g is key code 8g + b).
//
// Hosts push keystrokes; each carries the keys held at the moment it was typed, and that
// snapshot is what the game senses once it has taken the keystroke.  So a key typed ahead
// during a delay is sensed as it was typed, and a host that sees no key releases (most
// terminals) simply reports the keystroke's own key as held.
#pragma once

#include <array>
#include <cstdint>
#include <deque>

namespace nuerata {

inline constexpr int KEY_GROUPS = 16;

// A key of the matrix: its group and bit mask.
struct MatrixKey {
    uint8_t group;
    uint8_t mask;
    bool operator==(const MatrixKey&) const = default;
};

inline constexpr MatrixKey KEY_ESC{0, 0x01};
inline constexpr MatrixKey KEY_RETURN{3, 0x10};
inline constexpr MatrixKey KEY_S{3, 0x40};
inline constexpr MatrixKey KEY_Z{5, 0x02};
inline constexpr MatrixKey KEY_SPACE{6, 0x10};
inline constexpr MatrixKey KEY_UP{7, 0x04};
inline constexpr MatrixKey KEY_LEFT{7, 0x08};
inline constexpr MatrixKey KEY_RIGHT{7, 0x10};
inline constexpr MatrixKey KEY_DOWN{7, 0x20};

// Bits of the shift byte.
inline constexpr uint8_t SHIFT_BIT = 0x01;

// Character codes of keystrokes.
inline constexpr uint16_t CODE_ESC = 0x1B;
inline constexpr uint16_t CODE_RETURN = 0x0D;
inline constexpr uint16_t CODE_SPACE = 0x20;
inline constexpr uint16_t CODE_NONE = 0x00;  // the cursor keys give no character

struct HeldKeys {
    std::array<uint8_t, KEY_GROUPS> groups{};
    uint8_t shift = 0;

    HeldKeys& press(MatrixKey key) {
        groups[key.group] |= key.mask;
        return *this;
    }
    HeldKeys& release(MatrixKey key) {
        groups[key.group] &= static_cast<uint8_t>(~key.mask);
        return *this;
    }
    bool is_held(MatrixKey key) const { return (groups[key.group] & key.mask) != 0; }
    bool operator==(const HeldKeys&) const = default;
};

struct Keystroke {
    uint16_t code = 0;  // the character code the BIOS returns
    HeldKeys held;      // the keys held when it was typed
};

class Keyboard {
  public:
    // The BIOS buffer holds 16 keystrokes; further ones are lost until the game reads.
    static constexpr std::size_t BUFFER_CAPACITY = 16;

    // Adds a keystroke; returns false when the buffer is full and it was dropped.
    bool push(const Keystroke& keystroke);
    bool has_keystroke() const { return !buffer_.empty(); }
    // Takes the oldest keystroke; its held keys become what sense and shift report.
    Keystroke take();
    uint8_t sense_key_group(int group) const;
    uint8_t shift_state() const { return sensed_.shift; }

  private:
    std::deque<Keystroke> buffer_;
    HeldKeys sensed_;
};

}  // namespace nuerata
