// The window host in this process, on SDL's offscreen video driver (no display needed): key
// events from SDL become keystrokes with the keys held, the window's own keys type nothing,
// closing the window ends the game, the type-ahead buffer keeps its bound, and the frame is
// drawn at a whole scale with black bars around it, in part where cells changed and whole where
// the window's pixels may be lost.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "hosts/window/window_host.hpp"
#include "services/pixels/pixel_display.hpp"
#include "support/placed_frame.hpp"
#include "text/sjis_literal.hpp"

namespace nuerata {
namespace {

// What `window` shows (its surface), as 0xRRGGBB.
std::vector<uint32_t> shown_by(const Window& window, int& width, int& height) {
    SDL_Surface* surface = SDL_GetWindowSurface(window.handle());
    width = surface->w;
    height = surface->h;
    std::vector<uint32_t> pixels(static_cast<std::size_t>(width * height));
    SDL_ConvertPixels(width, height, surface->format->format, surface->pixels, surface->pitch,
                      SDL_PIXELFORMAT_RGB888, pixels.data(), width * 4);
    for (uint32_t& pixel : pixels) {
        pixel &= 0xFFFFFF;
    }
    return pixels;
}

class OffscreenWindow : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ::setenv("SDL_VIDEODRIVER", "offscreen", 1); }
    static void TearDownTestSuite() { ::unsetenv("SDL_VIDEODRIVER"); }

    void push_key(Uint32 type, SDL_Keycode code, Uint16 modifiers = KMOD_NONE) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = code;
        event.key.keysym.mod = modifiers;
        SDL_PushEvent(&event);
    }
    void press(SDL_Keycode code, Uint16 modifiers = KMOD_NONE) {
        push_key(SDL_KEYDOWN, code, modifiers);
        push_key(SDL_KEYUP, code, modifiers);
    }
    void push_window_event(SDL_WindowEventID id) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = id;
        event.window.windowID = SDL_GetWindowID(window.handle());
        SDL_PushEvent(&event);
    }

    std::vector<Keystroke> typed() {
        std::vector<Keystroke> keystrokes;
        while (console.keyboard.has_keystroke()) {
            keystrokes.push_back(console.keyboard.take());
        }
        return keystrokes;
    }

    std::vector<uint32_t> shown(int& width, int& height) { return shown_by(window, width, height); }

    // Whether the window shows `display`'s frame at `place`, and black around it.
    ::testing::AssertionResult shows_frame(const PixelDisplay& display,
                                           const testing_support::Placement& place) {
        int width = 0;
        int height = 0;
        const std::vector<uint32_t> pixels = shown(width, height);
        if (const auto wrong =
                testing_support::first_misplaced_pixel(pixels, width, height, display, place)) {
            return ::testing::AssertionFailure()
                   << "pixel (" << wrong->first << ", " << wrong->second << ") of " << width
                   << " x " << height;
        }
        return ::testing::AssertionSuccess();
    }

    // Paints the whole window red, as pixels lost to another window would leave it.
    void spoil_the_window() {
        SDL_Surface* surface = SDL_GetWindowSurface(window.handle());
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 0, 0));
    }

    // The screen of a round: a few cards in their styles.
    void write_cards() {
        console.screen.move_to(1, 1);
        console.screen.write("┌ヌエラタ"_sjis, STYLE_HIGHLIGHT, true);
        console.screen.move_to(10, 12);
        console.screen.write("\\~ ｱｲｳ 作品"_sjis, STYLE_USED, true);
    }

    Window window;
    Console console;
    WindowHost host{window, console};
};

TEST_F(OffscreenWindow, ShiftHeldAcrossReturnIsTypedWithTheReturn) {
    push_key(SDL_KEYDOWN, SDLK_LSHIFT);
    press(SDLK_RETURN, KMOD_LSHIFT);
    push_key(SDL_KEYUP, SDLK_LSHIFT);
    press(SDLK_s);
    host.delay(20);
    const std::vector<Keystroke> keystrokes = typed();
    ASSERT_EQ(keystrokes.size(), 2u);
    EXPECT_EQ(keystrokes[0].code, CODE_RETURN);
    EXPECT_EQ(keystrokes[0].held.shift, SHIFT_BIT);
    EXPECT_TRUE(keystrokes[0].held.is_held(KEY_RETURN));
    EXPECT_EQ(keystrokes[1].code, 's');
    EXPECT_EQ(keystrokes[1].held.shift, 0);
}

TEST_F(OffscreenWindow, WaitingForAKeyReturnsWithIt) {
    press(SDLK_z);
    host.wait_for_keystroke();
    const std::vector<Keystroke> keystrokes = typed();
    ASSERT_EQ(keystrokes.size(), 1u);
    EXPECT_TRUE(keystrokes[0].held.is_held(KEY_Z));
}

TEST_F(OffscreenWindow, FullScreenKeysTypeNothing) {
    ASSERT_FALSE(window.fullscreen());
    press(SDLK_F11);
    host.delay(20);
    EXPECT_TRUE(window.fullscreen());
    push_key(SDL_KEYDOWN, SDLK_LALT);
    press(SDLK_RETURN, KMOD_LALT);
    push_key(SDL_KEYUP, SDLK_LALT);
    host.delay(20);
    EXPECT_FALSE(window.fullscreen());
    EXPECT_TRUE(typed().empty());
}

TEST_F(OffscreenWindow, KeysHeldWhenTheWindowLostTheKeyboardAreReleased) {
    push_key(SDL_KEYDOWN, SDLK_LSHIFT);
    push_window_event(SDL_WINDOWEVENT_FOCUS_LOST);
    press(SDLK_RETURN);
    host.wait_for_keystroke();
    const std::vector<Keystroke> keystrokes = typed();
    ASSERT_EQ(keystrokes.size(), 1u);
    EXPECT_EQ(keystrokes[0].held.shift, 0);
}

TEST_F(OffscreenWindow, TheTypeAheadBufferKeepsSixteenKeystrokes) {
    for (int i = 0; i < 20; ++i) {
        press(SDLK_DOWN);
    }
    host.delay(30);
    EXPECT_EQ(typed().size(), Keyboard::BUFFER_CAPACITY);
}

TEST_F(OffscreenWindow, ClosingTheWindowEndsTheWait) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_THROW(host.wait_for_keystroke(), WindowClosed);
    push_window_event(SDL_WINDOWEVENT_CLOSE);
    EXPECT_THROW(host.delay(1000), WindowClosed);
}

TEST_F(OffscreenWindow, TheFrameIsDrawnWholeAndLetterboxedWhenResized) {
    write_cards();
    PixelDisplay expected;
    expected.update(console.screen);

    host.delay(CLICK_MS + 1);  // a pause longer than a click's shows the screen
    int width = 0;
    int height = 0;
    shown(width, height);
    ASSERT_EQ(width, FRAME_WIDTH) << "the offscreen display, 1024 x 768, has no room for 2x";
    EXPECT_TRUE(shows_frame(expected, {0, 0, 640, 400}));

    // Bigger than twice the frame: 2x, centred.
    SDL_SetWindowSize(window.handle(), 1400, 850);
    host.delay(20);
    EXPECT_TRUE(shows_frame(expected, {60, 25, 1280, 800}));
    // Where no whole scale fills 90 % of it: all the width, 1.5625 times the frame.
    SDL_SetWindowSize(window.handle(), 1000, 700);
    host.delay(20);
    EXPECT_TRUE(shows_frame(expected, {0, 37, 1000, 625}));
}

// Each change is drawn only where its cells are, over what earlier presents left, at 1x, at 2x
// with bars and at 1.5625: the window must show all of the frame as a whole drawing would.
TEST_F(OffscreenWindow, PresentsOfTheChangedCellsShowWhatAWholeDrawingShows) {
    struct Change {
        int column, row;
        std::string_view text;
        uint16_t style;
    };
    // Each over the one before or at an edge of the screen, so that a pixel left out of a
    // rectangle, or one drawn beside it, shows.
    const std::vector<Change> changes = {
        {1, 1, "a"_sjis, STYLE_NORMAL},            // the top left cell over a reversed box corner
        {2, 1, "ヌエ"_sjis, STYLE_NORMAL},         // reversed wide characters turn plain
        {79, 25, "作"_sjis, STYLE_HIGHLIGHT},      // the bottom right cell
        {80, 1, "x"_sjis, STYLE_USED},             // the top right cell alone
        {1, 25, "       "_sjis, STYLE_HIGHLIGHT},  // a bar along the bottom row
        {10, 12, "            "_sjis, STYLE_NORMAL},  // the cards' line blanked
        {11, 12, "ｲ"_sjis, STYLE_USED},               // one narrow cell inside it
    };
    struct Size {
        int width, height;
        testing_support::Placement place;
    };
    for (const Size& size :
         {Size{FRAME_WIDTH, FRAME_HEIGHT, {0, 0, 640, 400}}, Size{1400, 850, {60, 25, 1280, 800}},
          Size{1000, 700, {0, 37, 1000, 625}}}) {
        SCOPED_TRACE(::testing::Message() << size.width << " x " << size.height);
        SDL_SetWindowSize(window.handle(), size.width, size.height);
        console.screen.clear();
        write_cards();
        host.delay(20);
        for (const Change& change : changes) {
            SCOPED_TRACE(::testing::Message() << "at " << change.column << ", " << change.row);
            console.screen.move_to(change.column, change.row);
            console.screen.write(change.text, change.style, true);
            host.present();
            PixelDisplay expected;
            expected.update(console.screen);
            ASSERT_TRUE(shows_frame(expected, size.place));
        }
        int width = 0;
        int height = 0;
        const std::vector<uint32_t> partly_drawn = shown(width, height);
        window.needs_drawing();
        host.present();
        EXPECT_EQ(shown(width, height), partly_drawn) << "a whole drawing shows the same";
    }
}

// Whatever the window showed may be lost: it is drawn whole on the next present.
TEST_F(OffscreenWindow, TheWindowIsDrawnWholeWhenItsPixelsMayBeLost) {
    write_cards();
    PixelDisplay expected;
    expected.update(console.screen);
    host.delay(20);
    struct Loss {
        const char* what;
        std::function<void()> happen;
    };
    const std::vector<Loss> losses = {
        {"uncovered", [&] { push_window_event(SDL_WINDOWEVENT_EXPOSED); }},
        {"restored", [&] { push_window_event(SDL_WINDOWEVENT_RESTORED); }},
        {"render targets reset",
         [&] {
             SDL_Event event{};
             event.type = SDL_RENDER_TARGETS_RESET;
             SDL_PushEvent(&event);
         }},
        {"render device reset",
         [&] {
             SDL_Event event{};
             event.type = SDL_RENDER_DEVICE_RESET;
             SDL_PushEvent(&event);
         }},
    };
    for (const Loss& loss : losses) {
        spoil_the_window();
        loss.happen();
        host.delay(20);
        EXPECT_TRUE(shows_frame(expected, {0, 0, 640, 400})) << loss.what;
    }
}

// A window resized (or made full-screen) has a new surface, drawn whole at its first present,
// even before the host has read the event of its new size.
TEST_F(OffscreenWindow, ANewSurfaceIsDrawnWholeAtOnce) {
    write_cards();
    PixelDisplay expected;
    expected.update(console.screen);
    window.present(console.screen);
    SDL_SetWindowSize(window.handle(), 1400, 850);
    window.present(console.screen);
    EXPECT_TRUE(shows_frame(expected, {60, 25, 1280, 800}));

    window.toggle_fullscreen();
    window.present(console.screen);
    EXPECT_TRUE(shows_frame(expected, {0, 64, 1024, 640})) << "full screen on 1024 x 768";
}

// Every colour of the screen, read back from the window's pixels, against the black of the
// screen: the bright palette reaches WCAG's 4.5:1 for text with each; the PC-98's own palette
// does not with its blue (2.44:1).
TEST(WindowPalette, EveryColourOfTheBrightPaletteReadsOnBlack) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    constexpr Rgb BLACK{0, 0, 0};
    struct Case {
        const char* name;
        const Palette& palette;
        bool all_readable;
    };
    for (const Case& c : {Case{"pc98", PALETTE, false}, Case{"bright", BRIGHT_PALETTE, true}}) {
        SCOPED_TRACE(c.name);
        Window window(c.palette);
        TextScreen screen;
        // Colours 1-7 as whole cells (a blank in reverse video is all ink), one row each.
        for (uint16_t colour = 1; colour <= 7; ++colour) {
            screen.move_to(1, colour);
            screen.write("  ", static_cast<uint16_t>(colour | 0x200), true);
        }
        window.present(screen);
        int width = 0;
        int height = 0;
        const std::vector<uint32_t> pixels = shown_by(window, width, height);
        const int scale = width / FRAME_WIDTH;
        const int left = (width - FRAME_WIDTH * scale) / 2;
        const int top = (height - FRAME_HEIGHT * scale) / 2;
        bool all_readable = true;
        for (int colour = 1; colour <= 7; ++colour) {
            // The middle of the row's first cell.
            const int x = left + CELL_WIDTH / 2 * scale;
            const int y = top + ((colour - 1) * CELL_HEIGHT + CELL_HEIGHT / 2) * scale;
            const uint32_t pixel = pixels[static_cast<std::size_t>(y * width + x)];
            const Rgb shown{static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8),
                            static_cast<uint8_t>(pixel)};
            EXPECT_EQ(shown, c.palette[PixelDisplay::ink_of(static_cast<uint16_t>(colour))])
                << "colour " << colour;
            const double ratio = contrast_ratio(shown, BLACK);
            std::printf("%s colour %d (%d, %d, %d): %.2f:1\n", c.name, colour, shown.red,
                        shown.green, shown.blue, ratio);
            if (c.all_readable) {
                EXPECT_GE(ratio, 4.5) << "colour " << colour;
            }
            all_readable = all_readable && ratio >= 4.5;
        }
        EXPECT_EQ(all_readable, c.all_readable);
    }
    ::unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
}  // namespace nuerata
