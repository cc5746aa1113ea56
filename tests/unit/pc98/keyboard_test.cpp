// The keyboard: the type-ahead buffer and the held keys sensed after each keystroke.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/headless/headless_host.hpp"
#include "hosts/headless/memory_directory.hpp"
#include "pc98/machine.hpp"

namespace nuerata {
namespace {

TEST(Keyboard, SensesTheKeysHeldAtTheKeystrokeTaken) {
    HeadlessMachine m;
    Keystroke both = return_key(true);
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
    EXPECT_EQ(sense_key_group(99), 0);
}

TEST(Keyboard, KeyTableMatchesTheBios) {
    // Bit b of group g is key code 8g + b.
    const std::pair<MatrixKey, int> keys[] = {
        {KEY_ESC, 0x00}, {KEY_RETURN, 0x1C}, {KEY_S, 0x1E},     {KEY_Z, 0x29},   {KEY_SPACE, 0x34},
        {KEY_UP, 0x3A},  {KEY_LEFT, 0x3B},   {KEY_RIGHT, 0x3C}, {KEY_DOWN, 0x3D}};
    for (const auto& [key, code] : keys) {
        EXPECT_EQ(key.group, code / 8) << code;
        EXPECT_EQ(key.mask, 1 << (code % 8)) << code;
    }
}

TEST(Keyboard, BufferKeepsSixteenKeystrokesInOrder) {
    Keyboard keyboard;
    for (uint16_t i = 0; i < 20; ++i) {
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
    EXPECT_EQ(m.host.tones, (std::vector<ToneEvent>{{100, 2000}, {120, 0}}));
    EXPECT_EQ(m.host.delays, std::vector<int>{20});
}

// A host and sound driver that log what the game's waits ask of them; each wait for a key
// finds one typed.
class LoggingHost : public Host, public SoundDriver {
  public:
    explicit LoggingHost(Console& console) : console_(console) {}

    void wait_for_keystroke() override {
        log.push_back("present");
        log.push_back("wait");
        console_.keyboard.push(char_key('k'));
    }
    void present() override { log.push_back("present"); }
    void prepare() override { log.push_back("prepare"); }
    void tone_on(int /*hertz*/) override {}
    void tone_off() override {}
    DateTime local_time() override { return {}; }
    int64_t calendar_seconds() override { return 0; }
    double clock_ms() override { return 0; }
    void wait_until(double /*deadline_ms*/) override {}

    std::vector<std::string> log;

  private:
    Console& console_;
};

// A sound output slow to open is told to get ready once the first screen is out, and only once.
TEST(Keyboard, TheFirstWaitShowsTheScreenBeforeTheSoundIsPrepared) {
    Console console;
    LoggingHost host(console);
    MemoryDirectory directory;
    Machine machine(console, host, host, directory);
    MachineScope scope(machine);
    EXPECT_EQ(wait_key(), 'k');
    EXPECT_EQ(wait_key(), 'k');
    const std::vector<std::string> expected = {"present", "prepare", "present",
                                               "wait",    "present", "wait"};
    EXPECT_EQ(host.log, expected);
}

}  // namespace
}  // namespace nuerata
