// The keyboard: the type-ahead buffer and the held keys sensed after each keystroke.
#include <gtest/gtest.h>

#include "hosts/headless/headless_host.hpp"
#include "platform/machine.hpp"

namespace nuerata {
namespace {

TEST(Keyboard, SensesTheKeysHeldAtTheKeystrokeTaken) {
    HeadlessMachine m;
    Keystroke both = return_key(true);
    // Each keystroke carries the keys held with it. Both are typed before either is taken, so
    // sensing must follow the one wait_key took last and not the one typed last.
    both.held.press(KEY_DOWN);
    m.host.type(both);
    m.host.type(s_key());
    EXPECT_EQ(sense_key_group(3), 0);  // nothing taken yet
    EXPECT_EQ(wait_key(), CODE_RETURN);
    EXPECT_EQ(sense_key_group(3), KEY_RETURN.mask);
    EXPECT_EQ(sense_key_group(7), KEY_DOWN.mask);
    EXPECT_EQ(shift_state() & SHIFT_BIT, SHIFT_BIT);
    EXPECT_EQ(wait_key(), 's');
    EXPECT_TRUE(key_held(KEY_S));
    EXPECT_FALSE(key_held(KEY_RETURN));
    EXPECT_EQ(shift_state(), 0);
    // A group outside the table reads as no key held.
    EXPECT_EQ(sense_key_group(99), 0);
}

TEST(Keyboard, KeyTableMatchesTheBios) {
    // Bit b of group g is key code 8g + b.
    const std::pair<MatrixKey, int> keys[] = {
        {KEY_ESC, 0x00}, {KEY_RETURN, 0x1C}, {KEY_S, 0x1E},     {KEY_Z, 0x29},   {KEY_SPACE, 0x34},
        {KEY_UP, 0x3A},  {KEY_LEFT, 0x3B},   {KEY_RIGHT, 0x3C}, {KEY_DOWN, 0x3D}};
    // Return is 0x1C, or 28: 28 / 8 gives group 3 and 28 % 8 gives bit 4, so its mask is 0x10.
    for (const auto& [key, code] : keys) {
        EXPECT_EQ(key.group, code / 8) << code;
        EXPECT_EQ(key.mask, 1 << (code % 8)) << code;
    }
}

TEST(Keyboard, BufferKeepsSixteenKeystrokesInOrder) {
    Keyboard keyboard;
    for (uint16_t i = 0; i < 20; ++i) {
        // The first sixteen, "a" to "p", are accepted; the last four are refused and push out
        // nothing already waiting.
        EXPECT_EQ(keyboard.push(char_key('a' + i)), i < Keyboard::BUFFER_CAPACITY);
    }
    for (uint16_t i = 0; i < Keyboard::BUFFER_CAPACITY; ++i) {
        EXPECT_EQ(keyboard.take().code, 'a' + i);
    }
    EXPECT_FALSE(keyboard.has_keystroke());
}

TEST(Keyboard, WaitKeyTakesEachKeystrokeOnce) {
    HeadlessMachine m;
    m.host.type(char_key('y'));
    EXPECT_EQ(wait_key(), 'y');
    EXPECT_THROW(wait_key(), ScriptEnded);  // taken: the next wait finds none
}

TEST(Sound, ClickIsATwentyMillisecondTone) {
    HeadlessMachine m;
    m.host.now_ms = 100;
    click();
    // The tone starts at 100 ms with 2000 Hz, and the 20 ms delay moves the clock to 120, where 0
    // stands for silence.
    EXPECT_EQ(m.host.tones, (std::vector<ToneEvent>{{100, 2000}, {120, 0}}));
    EXPECT_EQ(m.host.delays, std::vector<int>{20});
}

}  // namespace
}  // namespace nuerata
