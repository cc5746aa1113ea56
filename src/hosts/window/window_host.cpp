/*
 * Feeds a game that runs as one blocking call from SDL's event queue. Events are taken only while
 * the game waits: wait_for_keystroke and wait_until pull them, handle sorts them, and key events
 * pass through keys_, which turns some presses into keystrokes for the console's keyboard buffer.
 * Gamepad buttons take the same path as made-up key symbols. Closing the window throws
 * WindowClosed out of the wait and through the game's own frames to run_window, which must
 * therefore enclose the whole game.
 */
#include "hosts/window/window_host.hpp"

#include <cmath>

#include "hosts/window/gamepad_keys.hpp"
#include "hosts/window/x11_errors.hpp"
#include "pc98/machine.hpp"
#include "services/cell_text/yes_no_question.hpp"
#include "services/clock/system_clock.hpp"

namespace nuerata {

namespace {

bool is_return(SDL_Keycode key) {
    return key == SDLK_RETURN || key == SDLK_KP_ENTER;
}

// F11 and Alt+Enter: the window's own keys, not the game's.
bool toggles_fullscreen(const SDL_Keysym& key) {
    // KMOD_ALT covers the left and right Alt keys; Enter without Alt goes on to the game.
    return key.sym == SDLK_F11 || (is_return(key.sym) && (key.mod & KMOD_ALT) != 0);
}

}  // namespace

// Returns at once after drawing if a keystroke is already buffered, and leaves it there for the
// game to read. The loop is needed because one event may yield no keystroke, such as a key release
// or F11.
void WindowHost::wait_for_keystroke() {
    present();
    while (!console_.keyboard.has_keystroke()) {
        step(-1);
    }
}

void WindowHost::present() {
    window_.present(console_.screen);
}

double WindowHost::clock_ms() {
    return system_steady_ms();
}

void WindowHost::wait_until(double deadline_ms) {
    for (;;) {
        const double left = deadline_ms - clock_ms();
        if (left <= 0) {
            break;
        }
        // Rounded up: with 0.4 ms left, a cast alone would give 0 and the loop would spin without
        // sleeping. An event can end the step early, so the time left is worked out anew each
        // round.
        step(static_cast<int>(std::ceil(left)));
    }
    // Keys typed meanwhile reach the type-ahead buffer before the game goes on, however long
    // drawing took.
    while (const std::optional<SDL_Event> event = window_.next_event(0)) {
        handle(*event);
    }
}

void WindowHost::step(int timeout_ms) {
    if (const std::optional<SDL_Event> event = window_.next_event(timeout_ms)) {
        handle(*event);
    }
    if (x11_window_lost()) {  // destroyed by another client: as if it were closed
        throw WindowClosed();
    }
}

void WindowHost::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            throw WindowClosed();
        case SDL_KEYDOWN:
            handle_key_press(event.key);
            break;
        case SDL_KEYUP:
            keys_.release(event.key.keysym);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            window_.open_gamepad(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            window_.close_gamepad(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            press_gamepad_button(event.cbutton.button);
            break;
        case SDL_CONTROLLERBUTTONUP:
            release_gamepad_button(event.cbutton.button);
            break;
        case SDL_WINDOWEVENT:
            handle_window_event(event.window);
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            window_.lost_frame();
            present();
            break;
        default:
            break;
    }
}

void WindowHost::handle_key_press(const SDL_KeyboardEvent& key) {
    if (key.keysym.sym == SDLK_F12) {
        // Auto-repeat is swallowed, so holding F12 saves one picture. Returning before
        // restore_title keeps the message up meanwhile.
        if (key.repeat == 0) {
            share();
        }
        return;
    }
    restore_title();
    if (toggles_fullscreen(key.keysym)) {
        if (key.repeat == 0) {
            window_.toggle_fullscreen();
        }
        return;
    }
    if (const std::optional<Keystroke> keystroke = keys_.press(key.keysym)) {
        console_.keyboard.push(*keystroke);  // dropped while the buffer is full
    }
}

void WindowHost::restore_title() {
    if (title_changed_) {
        window_.set_title(WINDOW_TITLE);
        title_changed_ = false;
    }
}

void WindowHost::press_gamepad_button(Uint8 button) {
    if (button >= gamepad_keys_.size()) {
        return;
    }
    restore_title();
    std::vector<SDL_Keycode>& held = gamepad_keys_[button];
    // The keys depend on whether the screen asks a yes-or-no question now. They are stored because
    // the screen may have changed by the time the button comes up, and the release must match the
    // press.
    held = gamepad_keys(static_cast<SDL_GameControllerButton>(button),
                        asks_yes_or_no(console_.screen));
    for (const SDL_Keycode key : held) {
        SDL_Keysym keysym{};
        keysym.sym = key;
        if (const std::optional<Keystroke> keystroke = keys_.press(keysym)) {
            console_.keyboard.push(*keystroke);
        }
    }
}

void WindowHost::release_gamepad_button(Uint8 button) {
    if (button >= gamepad_keys_.size()) {
        return;
    }
    std::vector<SDL_Keycode>& held = gamepad_keys_[button];
    // Last pressed, first released: keys pressed as A, B come up as B, A.
    for (auto key = held.rbegin(); key != held.rend(); ++key) {
        SDL_Keysym keysym{};
        keysym.sym = *key;
        keys_.release(keysym);
    }
    held.clear();
}

void WindowHost::handle_window_event(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            throw WindowClosed();
        case SDL_WINDOWEVENT_FOCUS_LOST:
            keys_.release_all();  // the releases go to another window now
            // Forgotten too, so that a button coming up later does not release a key pressed anew
            // since.
            for (std::vector<SDL_Keycode>& held : gamepad_keys_) {
                held.clear();
            }
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
            window_.needs_drawing();
            present();
            break;
        default:
            break;
    }
}

void WindowHost::share() {
    if (share_.folder.empty()) {
        return;
    }
    // Calling an empty std::function would throw; without one, the whole screen is shared.
    const std::optional<CurrentWork> work =
        share_.current_work ? share_.current_work() : std::nullopt;
    window_.set_title(share_from_window(window_, work, share_.folder, local_time()));
    title_changed_ = true;
}

DateTime WindowHost::local_time() {
    return system_local_time();
}

int64_t WindowHost::calendar_seconds() {
    return system_calendar_seconds();
}

int run_window(Window& window, Directory& directory, SoundDriver& sound, const Game& game,
               const WindowShare& share) {
    // Declared before the host, which keeps a reference to it, and so destroyed after it.
    Console console;
    WindowHost host(window, console, share);
    Machine machine(console, host, sound, directory);
    MachineScope scope(machine);
    try {
        return game();
    } catch (const WindowClosed&) {
        // The game was cut short, so play's `end` keeps its initial value, quit. Other exceptions
        // pass on to play, which reports them and returns 1.
        return 0;
    }
}

}  // namespace nuerata
