// What a host provides to the emulated machine: input, sound, time and presenting the screen.
//
// A host (the terminal, a window, the headless host of the tests) feeds keystrokes into the
// machine's Keyboard and shows its TextScreen.  It never reads or changes game state.
#pragma once

#include <cstdint>

namespace nuerata {

struct DateTime {
    int year = 1980;
    int month = 1;  // 1-12
    int day = 1;    // 1-31
    int hour = 0;   // 0-23
    int minute = 0;
    int second = 0;
};

class Host {
  public:
    virtual ~Host() = default;

    // Shows the screen, then blocks until at least one keystroke is in the keyboard buffer.
    virtual void wait_for_keystroke() = 0;
    // Moves keystrokes that have already arrived into the keyboard buffer, without waiting.
    virtual void poll_keystrokes() = 0;
    // Shows the screen and waits `ms` milliseconds; keystrokes typed meanwhile are kept.
    virtual void delay(int ms) = 0;

    virtual void tone_on(int hertz) = 0;
    virtual void tone_off() = 0;

    virtual DateTime local_time() = 0;
    // Seconds of the calendar clock (since 1970).
    virtual int64_t calendar_seconds() = 0;
};

}  // namespace nuerata
