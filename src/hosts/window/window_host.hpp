// The window host: the emulated machine's screen, keyboard and clock in a desktop window.
//
// The screen is drawn at the moments the game waits (for a key, or a delay), and again while it
// waits when the window was uncovered or resized.  Waiting blocks in SDL's event wait: no CPU
// is spent.  Key presses and releases set and clear the keys of the PC-98's matrix
// (hosts/window/key_matrix.hpp); keystrokes typed during a delay are kept in the keyboard's
// type-ahead buffer, as the PC-98 keeps them.  A gamepad's buttons press and release the keys
// they stand for (hosts/window/gamepad_keys.hpp).  F11 and Alt+Enter switch full-screen on and off
// and type nothing.  F12 shares what is on the screen (hosts/window/window_share.hpp) and says
// where in the title bar until the next key.  Closing the window ends the game at the next wait,
// as a confirmed quit.
//
// The beeper's tones go to the sound driver given to run_window.
#pragma once

#include <array>
#include <stdexcept>
#include <utility>
#include <vector>

#include "hosts/window/key_matrix.hpp"
#include "hosts/window/window.hpp"
#include "hosts/window/window_share.hpp"
#include "pc98/files.hpp"
#include "pc98/host.hpp"
#include "pc98/sound_driver.hpp"

namespace nuerata {

// Thrown from a wait when the window was closed.
struct WindowClosed : std::runtime_error {
    WindowClosed() : std::runtime_error("the window was closed") {}
};

class WindowHost : public Host {
  public:
    // Shows `console`'s screen in `window` and gives its keyboard the keystrokes; F12 shares as
    // `share` says, and does nothing without a folder.
    WindowHost(Window& window, Console& console, WindowShare share = {})
        : window_(window), console_(console), share_(std::move(share)) {}

    void wait_for_keystroke() override;
    DateTime local_time() override;
    int64_t calendar_seconds() override;
    void present() override;
    double clock_ms() override;
    void wait_until(double deadline_ms) override;

  private:
    // Waits up to `timeout_ms` (-1: without limit) for an event and handles it.
    void step(int timeout_ms);
    void handle(const SDL_Event& event);
    void handle_key_press(const SDL_KeyboardEvent& key);
    // A gamepad's button down and up: the keys it stands for (hosts/window/gamepad_keys.hpp).
    void press_gamepad_button(Uint8 button);
    void release_gamepad_button(Uint8 button);
    void handle_window_event(const SDL_WindowEvent& event);
    void share();
    void restore_title();

    Window& window_;
    Console& console_;
    KeyMatrix keys_;
    // The keys each button of a gamepad holds down, till it comes up.
    std::array<std::vector<SDL_Keycode>, SDL_CONTROLLER_BUTTON_MAX> gamepad_keys_;
    WindowShare share_;
    bool title_changed_ = false;
};

// Plays `game` (a whole game on the installed machine, returning its exit status) in `window`,
// with the files of `directory` and the tones on `sound`, F12 sharing as `share` says.  Closing
// the window ends the game with status 0.
int run_window(Window& window, Directory& directory, SoundDriver& sound, const Game& game,
               const WindowShare& share = {});

}  // namespace nuerata
