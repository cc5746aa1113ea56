// A gamepad in the window, through SDL's game controllers: the keys each button stands for, and
// a whole game played with one saving the same works as one played with the keyboard.  The
// gamepad is SDL's virtual joystick; the window is on SDL's offscreen video driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/game_driver.hpp"
#include "hosts/headless/memory_directory.hpp"
#include "hosts/window/gamepad_keys.hpp"
#include "hosts/window/window_host.hpp"
#include "pc98/machine.hpp"
#include "pc98/pc98_keys.hpp"
#include "support/deck_file.hpp"
#include "support/keystrokes.hpp"
#include "text/sjis_literal.hpp"

namespace nuerata {
namespace {

using testing_support::describe;
using testing_support::stroke;

class WindowGamepad : public ::testing::Test {
  protected:
    // The offscreen window never has the focus, which SDL gives a gamepad's buttons to alone
    // unless told otherwise.
    static void SetUpTestSuite() {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    }
    static void TearDownTestSuite() {
        ::unsetenv("SDL_VIDEODRIVER");
        ::unsetenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS");
    }

    // A gamepad plugged in, as SDL's virtual joystick with a game controller's buttons; the
    // window opens it when it hears of it.
    WindowGamepad()
        : device(SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 0,
                                           SDL_CONTROLLER_BUTTON_MAX, 0)),
          gamepad(SDL_JoystickOpen(device)) {}
    ~WindowGamepad() override {
        SDL_JoystickClose(gamepad);
        SDL_JoystickDetachVirtual(device);
    }

    // Sets `button` down or up: SDL tells the window at its next look at its events.
    void set_button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(gamepad, button, down ? SDL_PRESSED : SDL_RELEASED);
        SDL_JoystickUpdate();
    }

    // The keystroke a press of `button` types, and releases it again.
    std::string typed_by(SDL_GameControllerButton button) {
        set_button(button, true);
        host.delay(CLICK_MS + 1);  // the window takes its events
        std::string typed = console.keyboard.has_keystroke() ? describe(console.keyboard.take())
                                                             : describe(std::nullopt);
        set_button(button, false);
        host.delay(CLICK_MS + 1);
        return typed;
    }

    Window window;
    Console console;
    WindowHost host{window, console};
    int device;
    SDL_Joystick* gamepad;
};

TEST_F(WindowGamepad, EachButtonTypesTheKeysItStandsFor) {
    host.delay(CLICK_MS + 1);  // the window opens the gamepad
    struct Case {
        SDL_GameControllerButton button;
        Keystroke typed;
    };
    const MatrixKey shift = *PC98_SHIFT.matrix();
    const std::vector<Case> cases = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, stroke(0, {*PC98_UP.matrix()})},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, stroke(0, {*PC98_LEFT.matrix()})},
        {SDL_CONTROLLER_BUTTON_A, stroke('\r', {*PC98_RETURN.matrix()})},
        {SDL_CONTROLLER_BUTTON_B, stroke(0x1B, {*PC98_ESC.matrix()})},
        {SDL_CONTROLLER_BUTTON_X, stroke('\r', {shift, *PC98_RETURN.matrix()}, true)},
        {SDL_CONTROLLER_BUTTON_Y, stroke('s', {*pc98_character_key('s').matrix()})},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
         stroke(' ', {shift, *pc98_character_key(' ').matrix()}, true)},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, stroke('z', {*pc98_character_key('z').matrix()})},
        {SDL_CONTROLLER_BUTTON_START, stroke(0x1B, {*PC98_ESC.matrix()})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(typed_by(c.button), describe(c.typed)) << "button " << c.button;
    }
    EXPECT_EQ(typed_by(SDL_CONTROLLER_BUTTON_GUIDE), "none");
    // While the game asks whether to stop, START says yes.
    console.screen.move_to(25, 9);
    console.screen.write("│　もうやめる？　（ｙ／ｎ）　│"_sjis, STYLE_NORMAL, true);
    EXPECT_EQ(typed_by(SDL_CONTROLLER_BUTTON_START),
              describe(stroke('y', {*pc98_character_key('y').matrix()})));
}

// The window host between the game and the test: before each wait for a key it gives SDL the
// next input, and its clock is the test's own, so that the game's pauses take no time.
class ScriptedWindow : public Host {
  public:
    ScriptedWindow(WindowHost& window_host, Console& console, std::function<bool()> next_input)
        : window_host_(window_host), console_(console), next_input_(std::move(next_input)) {}

    // Thrown when the game waits for a key the script does not give.
    struct Stopped {
        std::string why;
    };

    void wait_for_keystroke() override {
        if (!console_.keyboard.has_keystroke()) {
            if (!next_input_()) {
                throw Stopped{"the game waits for more keys than the script has"};
            }
            window_host_.wait_until(0);  // SDL has the input's events already
            if (!console_.keyboard.has_keystroke()) {
                throw Stopped{"an input typed nothing"};
            }
        }
        window_host_.wait_for_keystroke();
    }
    DateTime local_time() override { return {2027, 1, 4, 12, 30, 0}; }
    int64_t calendar_seconds() override { return 1'797'000'000; }
    void present() override { window_host_.present(); }
    double clock_ms() override { return now_ms_; }
    void wait_until(double deadline_ms) override {
        now_ms_ = std::max(now_ms_, deadline_ms);
        window_host_.wait_until(0);  // the events that came meanwhile
    }

  private:
    WindowHost& window_host_;
    Console& console_;
    std::function<bool()> next_input_;
    double now_ms_ = 0;
};

// A game from the file list to the quit question, with a work of a phrase, a connector and a
// symbol saved: the keys of the keyboard, and the gamepad's buttons for the same.
// SDLK_RSHIFT is SHIFT held across the key after it.
const std::vector<SDL_Keycode> GAME_KEYS = {
    SDLK_RETURN, SDLK_RIGHT,  SDLK_DOWN, SDLK_RETURN, SDLK_DOWN,   SDLK_RSHIFT, SDLK_RETURN,
    SDLK_RIGHT,  SDLK_RETURN, SDLK_s,    SDLK_z,      SDLK_ESCAPE, SDLK_y};
const std::vector<SDL_GameControllerButton> GAME_BUTTONS = {
    SDL_CONTROLLER_BUTTON_A,          SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN,  SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN,  SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_Y,          SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_START,      SDL_CONTROLLER_BUTTON_START};

// The works the game saves in the window when `next_input` gives its inputs.
std::string saved_works(Window& window, const std::function<bool()>& next_input) {
    MemoryDirectory directory;
    testing_support::DeckFile deck;
    deck.cards = testing_support::DeckFile::numbered_cards(12);
    directory.put("kurashi.dat", deck.bytes());
    Console console;
    WindowHost window_host(window, console);
    ScriptedWindow host(window_host, console, next_input);
    SilentSound sound;
    Machine machine(console, host, sound, directory);
    MachineScope scope(machine);
    try {
        run_game(4242);
    } catch (const ScriptedWindow::Stopped& stopped) {
        ADD_FAILURE() << stopped.why;
    }
    return directory.bytes("rata.txt");
}

void push_key(Uint32 type, SDL_Keycode code) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = code;
    SDL_PushEvent(&event);
}

TEST_F(WindowGamepad, AGamePlayedWithTheGamepadSavesWhatTheKeysSave) {
    std::size_t next = 0;
    bool shift_down = false;
    const std::string by_keys = saved_works(window, [&] {
        if (next == GAME_KEYS.size()) {
            return false;
        }
        if (GAME_KEYS[next] == SDLK_RSHIFT) {
            push_key(SDL_KEYDOWN, SDLK_RSHIFT);
            shift_down = true;
            ++next;
        }
        push_key(SDL_KEYDOWN, GAME_KEYS[next]);
        push_key(SDL_KEYUP, GAME_KEYS[next]);
        if (shift_down) {
            push_key(SDL_KEYUP, SDLK_RSHIFT);
            shift_down = false;
        }
        ++next;
        return true;
    });
    // The game's header (an empty line, the date, the genre) and the work.
    ASSERT_EQ(std::count(by_keys.begin(), by_keys.end(), '\n'), 4) << by_keys;

    next = 0;
    const std::string by_gamepad = saved_works(window, [&] {
        if (next > 0) {
            set_button(GAME_BUTTONS[next - 1], false);
        }
        if (next == GAME_BUTTONS.size()) {
            return false;
        }
        set_button(GAME_BUTTONS[next++], true);
        return true;
    });
    EXPECT_EQ(by_gamepad, by_keys);
}

}  // namespace
}  // namespace nuerata
