// The PC-98 keyboard from a window's key presses and releases: each key's bit of the matrix and
// character, SHIFT held across other keys, auto-repeat, and keys that type nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/window/key_matrix.hpp"

namespace nuerata {
namespace {

// Fills in only the key code and the modifiers and leaves the scancode at zero, so the tests
// depend on the key code alone. The modifiers are SDL's own view of the keyboard, separate from
// the presses a KeyMatrix has been given.
SDL_Keysym key(SDL_Keycode code, uint16_t modifiers = KMOD_NONE) {
    SDL_Keysym keysym{};
    keysym.sym = code;
    keysym.mod = modifiers;
    return keysym;
}

TEST(KeyMatrix, EachKeyTheGameSensesHoldsItsBitAndTypesItsCharacter) {
    struct Case {
        SDL_Keycode code;
        MatrixKey matrix;
        uint16_t character;
    };
    const std::vector<Case> cases = {
        {SDLK_ESCAPE, KEY_ESC, CODE_ESC},
        {SDLK_RETURN, KEY_RETURN, CODE_RETURN},
        {SDLK_KP_ENTER, KEY_RETURN, CODE_RETURN},
        {SDLK_SPACE, KEY_SPACE, CODE_SPACE},
        {SDLK_s, KEY_S, 's'},
        {SDLK_z, KEY_Z, 'z'},
        {SDLK_UP, KEY_UP, CODE_NONE},
        {SDLK_DOWN, KEY_DOWN, CODE_NONE},
        {SDLK_LEFT, KEY_LEFT, CODE_NONE},
        {SDLK_RIGHT, KEY_RIGHT, CODE_NONE},
        // Y is key code 0x15 and A 0x1D: keys the game does not sense have their bits too.
        {SDLK_y, matrix_key(0x15), 'y'},
        {SDLK_a, matrix_key(0x1D), 'a'},
        {SDLK_1, matrix_key(0x01), '1'},
        {SDLK_0, matrix_key(0x0A), '0'},
    };
    for (const Case& c : cases) {
        // A new matrix for each case, so that a bit left down by one key cannot show in the next
        // one's comparison.
        KeyMatrix keys;
        const std::optional<Keystroke> typed = keys.press(key(c.code));
        ASSERT_TRUE(typed) << c.code;
        EXPECT_EQ(typed->code, c.character) << c.code;
        // The whole set is compared, not one bit: the key must hold its own bit and nothing else,
        // with no shift state. Return and the keypad's Enter share one bit, so both expect the
        // same set.
        HeldKeys expected;
        expected.press(c.matrix);
        EXPECT_EQ(typed->held, expected) << c.code;
        keys.release(key(c.code));
        EXPECT_EQ(keys.held(), HeldKeys{}) << c.code;
    }
}

TEST(KeyMatrix, ShiftHeldAcrossReturnIsSensedWithIt) {
    KeyMatrix keys;
    // Shift gives no keystroke of its own, yet this press must be remembered for the Return that
    // follows.
    EXPECT_FALSE(keys.press(key(SDLK_LSHIFT)));
    const std::optional<Keystroke> typed = keys.press(key(SDLK_RETURN, KMOD_LSHIFT));
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->code, CODE_RETURN);
    EXPECT_EQ(typed->held.shift, SHIFT_BIT);
    EXPECT_TRUE(typed->held.is_held(KEY_RETURN));
    EXPECT_TRUE(typed->held.is_held(matrix_key(0x70)));  // SHIFT's own bit
    // Return goes up first, while Shift is down: a release may clear only its own key's bit.
    keys.release(key(SDLK_RETURN));
    EXPECT_EQ(keys.held().shift, SHIFT_BIT) << "SHIFT is still down";
    EXPECT_FALSE(keys.held().is_held(KEY_RETURN));
    keys.release(key(SDLK_LSHIFT));
    EXPECT_EQ(keys.held(), HeldKeys{});
}

TEST(KeyMatrix, ShiftStaysHeldWhileEitherShiftKeyIsDown) {
    KeyMatrix keys;
    keys.press(key(SDLK_LSHIFT));
    keys.press(key(SDLK_RSHIFT));
    // One of two Shift keys goes up. A single flag cleared by any Shift release would read 0 here,
    // though the right one is still down.
    keys.release(key(SDLK_LSHIFT));
    EXPECT_EQ(keys.held().shift, SHIFT_BIT);
    keys.release(key(SDLK_RSHIFT));
    EXPECT_EQ(keys.held().shift, 0);
}

TEST(KeyMatrix, HeldKeysAddUpAndEachKeystrokeCarriesThemAll) {
    KeyMatrix keys;
    keys.press(key(SDLK_DOWN));
    // The keystroke carries the keys down at that moment, its own included: DOWN from the earlier
    // press and SPACE from this one.
    const std::optional<Keystroke> typed = keys.press(key(SDLK_SPACE));
    ASSERT_TRUE(typed);
    EXPECT_TRUE(typed->held.is_held(KEY_DOWN));
    EXPECT_TRUE(typed->held.is_held(KEY_SPACE));
    keys.release(key(SDLK_DOWN));
    EXPECT_FALSE(keys.held().is_held(KEY_DOWN));
    EXPECT_TRUE(keys.held().is_held(KEY_SPACE));
}

TEST(KeyMatrix, AutoRepeatTypesTheKeyAgain) {
    KeyMatrix keys;
    // Three presses with no release between them, as a held key repeats. The single release below
    // must still clear the bit, so repeats may not be counted as further presses.
    for (int i = 0; i < 3; ++i) {
        const std::optional<Keystroke> typed = keys.press(key(SDLK_RIGHT));
        ASSERT_TRUE(typed) << "press " << i;
        EXPECT_TRUE(typed->held.is_held(KEY_RIGHT));
    }
    keys.release(key(SDLK_RIGHT));
    EXPECT_EQ(keys.held(), HeldKeys{});
}

TEST(KeyMatrix, LettersAreUpperCaseWithShiftOrCapsLockButNotBoth) {
    struct Case {
        bool shift;
        uint16_t modifiers;
        uint16_t expected;
    };
    // Shift comes both as a press and as a modifier bit, Caps Lock only as a modifier bit.
    // Together they cancel out, so the last case expects 'y' again.
    for (const Case c : {Case{false, KMOD_NONE, 'y'}, Case{true, KMOD_LSHIFT, 'Y'},
                         Case{false, KMOD_CAPS, 'Y'}, Case{true, KMOD_LSHIFT | KMOD_CAPS, 'y'}}) {
        KeyMatrix keys;
        if (c.shift) {
            keys.press(key(SDLK_LSHIFT));
        }
        const std::optional<Keystroke> typed = keys.press(key(SDLK_y, c.modifiers));
        ASSERT_TRUE(typed);
        EXPECT_EQ(typed->code, c.expected) << "shift " << c.shift << ", modifiers " << c.modifiers;
    }
}

TEST(KeyMatrix, ModifierKeysAloneTypeNothingAndOtherKeysTypeTheirCharacterAlone) {
    KeyMatrix keys;
    for (const SDL_Keycode modifier :
         {SDLK_LCTRL, SDLK_RALT, SDLK_LGUI, SDLK_CAPSLOCK, SDLK_NUMLOCKCLEAR, SDLK_UNKNOWN}) {
        EXPECT_FALSE(keys.press(key(modifier))) << modifier;
    }
    // One matrix took all six presses, so a bit left by any of them shows here.
    EXPECT_EQ(keys.held(), HeldKeys{});

    // A key the PC-98's matrix is not asked about: its character, no bit.
    const std::optional<Keystroke> minus = keys.press(key(SDLK_MINUS));
    ASSERT_TRUE(minus);
    EXPECT_EQ(minus->code, '-');
    const std::optional<Keystroke> function = keys.press(key(SDLK_F5));
    ASSERT_TRUE(function);
    // Unlike a modifier, F5 does give a keystroke, but one with no character and no bit.
    EXPECT_EQ(function->code, CODE_NONE);
    EXPECT_EQ(keys.held(), HeldKeys{});
}

TEST(KeyMatrix, ReleasingEverythingForgetsHeldKeys) {
    KeyMatrix keys;
    keys.press(key(SDLK_LSHIFT));
    keys.press(key(SDLK_z));
    keys.release_all();
    EXPECT_EQ(keys.held(), HeldKeys{});
    // The Shift key's release after that changes nothing, and a new press counts again.
    keys.release(key(SDLK_LSHIFT));
    // If the late release had taken a count of Shift keys from 0 to -1, this press would only
    // bring it back to 0 and Shift would read as up.
    keys.press(key(SDLK_RSHIFT));
    EXPECT_EQ(keys.held().shift, SHIFT_BIT);
}

}  // namespace
}  // namespace nuerata
