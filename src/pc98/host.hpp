// The seam between the emulated machine and what presents it: a host.
//
// A host (the terminal, the headless host of the tests, a window, a browser page) shows the
// machine's screen, feeds keystrokes into its keyboard, waits and tells the time.  Sound is not
// the host's: it goes to a SoundDriver (pc98/sound_driver.hpp) of its own.  Each host's entry
// (run_terminal, run_window, run_browser, run_headless) builds the parts in this order, so that
// nothing needs another part that is not there yet:
//
//     Console console;                                   // the screen and the keyboard
//     SomeHost host(..., console);                       // presents and feeds the console
//     SomeSoundDriver sound;                             // the beeper's output
//     Machine machine(console, host, sound, directory);  // pc98/machine.hpp
//     MachineScope scope(machine);
//     ... run the game ...
//
// The contract:
//   - The game calls a host only through the emulated machine's services (pc98/machine.hpp), and
//     from one thread.  A host calls nothing of the game and never reads or changes game state:
//     it reads console.screen and pushes keystrokes into console.keyboard, and only before the
//     game starts or while one of its own functions below is running, when the game is not
//     drawing.
//   - The screen is presented (shown as the game last drew it) when a wait begins: at the start
//     of every wait_for_keystroke, and of every delay longer than CLICK_MS.  A delay of CLICK_MS
//     or less (a key click, which comes while a key's move is being drawn) presents nothing, so
//     that a keystroke's moves are shown once, whole, at the next wait.  While a wait lasts the
//     host may present again (a resized terminal, an exposed window); outside the waits it shows
//     nothing new.  (The headless host presents nothing: its tests read the console where the
//     game waits for a key.)
//   - wait_for_keystroke and delay block; local_time and calendar_seconds return at once.  The
//     game's waits stay blocking calls on every host: a host whose platform cannot block (a
//     browser) suspends the game inside them, so that the game's code is the same everywhere.
//     Such a host may pass over a delay of CLICK_MS or less instead, its clock_ms() moving on to
//     the delay's end at once and its tones heard at their time on that clock: the game then
//     runs ahead of the wall clock by at most one click.
//   - Keystrokes that arrive during any wait go into the keyboard's type-ahead buffer, which
//     drops them while it is full, as the PC-98's does; each carries the keys held when it was
//     typed (pc98/keyboard.hpp).
//   - A host ends the game by throwing from a wait (the terminal's signals, a closed window, the
//     end of a test's script).  The exception leaves the game; whoever started it catches it.
#pragma once

#include <cstdint>
#include <functional>

#include "pc98/game_end.hpp"
#include "pc98/keyboard.hpp"
#include "pc98/text_screen.hpp"

namespace nuerata {

// The machine's screen and keyboard: the game writes to the one and reads the other, the host
// presents the one and feeds the other.  Built first, and handed to both.
struct Console {
    TextScreen screen;
    Keyboard keyboard;
};

// The key click's pause (pc98/machine.hpp, click()): the longest delay that presents nothing.
inline constexpr int CLICK_MS = 20;

// Whether a delay of `ms` presents the screen at its start.
constexpr bool delay_presents(int ms) {
    return ms > CLICK_MS;
}

struct DateTime {
    int year = 1980;
    int month = 1;  // 1-12
    int day = 1;    // 1-31
    int hour = 0;   // 0-23
    int minute = 0;
    int second = 0;
};

// A whole game on the installed machine, returning its exit status: what a host's entry
// (run_terminal, run_window, run_browser, run_headless) plays once it has built the machine.
using Game = std::function<int()>;

class Host {
  public:
    virtual ~Host() = default;

    // Presents the screen, then blocks until the keyboard holds a keystroke.  It may return
    // without one (having woken for a redraw, say): the caller then waits again.
    virtual void wait_for_keystroke() = 0;
    // Presents the screen when delay_presents(ms), and blocks for `ms` milliseconds.  The delay
    // counts from its call, so that drawing does not lengthen a click.  A click's pause comes
    // while a key's move is being drawn: the move is shown whole at the next wait.  Longer
    // pauses show what was drawn before them.
    void delay(int ms) {
        const double deadline = clock_ms() + ms;
        if (delay_presents(ms)) {
            present();
        }
        wait_until(deadline);
    }

    virtual DateTime local_time() = 0;
    // Seconds of the calendar clock (since 1970).
    virtual int64_t calendar_seconds() = 0;

    // The host's side of a delay.  Shows the screen as the game last drew it.
    virtual void present() = 0;
    // Milliseconds of a clock that only goes forward, from any start.
    virtual double clock_ms() = 0;
    // Blocks until clock_ms() reaches `deadline_ms`, taking the keystrokes typed meanwhile (or
    // moves the clock on to a deadline at most CLICK_MS away, as the contract above allows).
    virtual void wait_until(double deadline_ms) = 0;
};

}  // namespace nuerata
