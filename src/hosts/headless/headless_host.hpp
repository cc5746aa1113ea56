// The headless host: a machine without a terminal, for tests and replays.
//
// Keystrokes come from a script, each with the keys held when the game samples after it.  Time
// is virtual: delays advance a clock instead of sleeping, and every tone is recorded against
// that clock, so a test of a whole game runs instantly and sees exactly what sounded when.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "hosts/headless/memory_directory.hpp"
#include "pc98/host.hpp"
#include "pc98/keyboard.hpp"
#include "pc98/machine.hpp"
#include "pc98/sound_driver.hpp"

namespace nuerata {

// Thrown when the game waits for a key and the script has none left.
struct ScriptEnded : std::runtime_error {
    ScriptEnded() : std::runtime_error("the key script has ended") {}
};

struct ToneEvent {
    int64_t at_ms;
    int hertz;  // 0 for tone_off
    bool operator==(const ToneEvent&) const = default;
};

class HeadlessHost : public Host {
  public:
    // The scripted keystrokes go to `console`'s keyboard.
    explicit HeadlessHost(Console& console) : keyboard_(console.keyboard) {}
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // Adds a keystroke to the script.
    void type(const Keystroke& keystroke) { script_.push_back({keystroke, {}}); }
    // Adds a check to the script: it runs when the game next asks for a key, with the screen
    // and the tables as the keystrokes before it left them.
    void check(std::function<void()> check) { script_.push_back({{}, std::move(check)}); }
    std::size_t keys_left() const;

    void wait_for_keystroke() override;
    DateTime local_time() override { return clock_time; }
    int64_t calendar_seconds() override { return clock_seconds + now_ms / 1000; }
    // Tests read the console where the game waits for a key: nothing is shown.
    void present() override {}
    double clock_ms() override { return static_cast<double>(now_ms); }
    // Moves the clock on to the deadline, and records the delay in `delays`.
    void wait_until(double deadline_ms) override;

    // The sound driver of a headless machine: it records each tone in `tones`.
    SoundDriver& sound() { return recorder_; }

    int64_t now_ms = 0;
    DateTime clock_time{2026, 12, 20, 9, 5, 7};
    int64_t clock_seconds = 1'797'000'000;
    std::vector<ToneEvent> tones;
    std::vector<int> delays;

  private:
    // Records tones against the host's virtual clock.
    class ToneRecorder : public SoundDriver {
      public:
        explicit ToneRecorder(HeadlessHost& host) : host_(host) {}
        void tone_on(int hertz) override { host_.tones.push_back({host_.now_ms, hertz}); }
        void tone_off() override { host_.tones.push_back({host_.now_ms, 0}); }

      private:
        HeadlessHost& host_;
    };

    void run_checks();

    Keyboard& keyboard_;
    ToneRecorder recorder_{*this};
    struct Step {
        Keystroke keystroke;
        std::function<void()> check;  // a check instead of a keystroke when set
    };
    std::deque<Step> script_;
};

// A whole headless machine, installed for the game while it lives.
struct HeadlessMachine {
    MemoryDirectory directory;
    Console console;
    HeadlessHost host{console};
    Machine machine{console, host, host.sound(), directory};
    MachineScope scope{machine};

    const TextScreen& screen() const { return machine.screen; }
    // Row text as UTF-8, for messages and comparisons.
    std::string row(int row) const;
    // `width` columns from (column, row) as UTF-8.
    std::string text(int column, int row, int width) const;
    uint16_t style(int column, int row) const { return machine.screen.cell(column, row).style; }
};

// Plays `game` (a whole game on the installed machine, returning its exit status) on a headless
// machine with the files of `directory` and the tones on `sound`: no keys to type, the virtual
// clock at its start.  A game that waits for a key ends with ScriptEnded.
int run_headless(Directory& directory, SoundDriver& sound, const Game& game);

// Keystrokes for scripts.
Keystroke key_stroke(uint16_t code, MatrixKey key, bool shift = false);
Keystroke esc_key();
Keystroke return_key(bool shift = false);
Keystroke space_key(bool shift = false);
Keystroke up_key();
Keystroke down_key();
Keystroke left_key();
Keystroke right_key();
Keystroke s_key();
Keystroke z_key();
Keystroke char_key(uint16_t code);

}  // namespace nuerata
