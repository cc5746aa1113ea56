// The game's window: the PC-98 screen drawn by the pixel display, 640 x 400 at a whole scale,
// letterboxed in black when the window's shape differs, sharp at every size.
//
// It opens at twice the frame (once where that does not fit the screen), titled ヌエラタ, and
// can be resized, never below the frame, or made full-screen.  Only the cells that changed are
// uploaded; the window is drawn again from the frame when it was uncovered or resized.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "platform/text_screen.hpp"
#include "services/pixels/pixel_display.hpp"
#include "services/sdl/sdl_library.hpp"

namespace nuerata {

inline constexpr const char* WINDOW_TITLE = "ヌエラタ";

// Thrown when no window can be opened: no display named, or SDL missing or failing, as what()
// says.
struct NoWindow : std::runtime_error {
    explicit NoWindow(const std::string& reason, bool display_named = true)
        : std::runtime_error(reason), no_display(!display_named) {}
    bool no_display;  // the environment names no display at all
};

class Window {
  public:
    // Opens the window on the display, or throws NoWindow.
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Shows `screen`: draws the cells that changed, and the window when anything did or it
    // needs drawing again.
    void present(const TextScreen& screen);
    // The window needs drawing again (uncovered, resized); the next present does it.
    void needs_drawing() { needs_drawing_ = true; }
    // The renderer lost its textures: the next present uploads the whole frame.
    void lost_frame();

    void toggle_fullscreen();
    bool fullscreen() const;

    // The title bar's text, UTF-8; ヌエラタ when the window opens.
    void set_title(const std::string& title);
    // Puts UTF-8 text on the desktop's clipboard; false when SDL cannot.
    bool copy_to_clipboard(const std::string& text);

    // The frame as last presented.
    const PixelDisplay& display() const { return display_; }

    // Waits up to `timeout_ms` (-1: without limit) for the next event of the window, its keys
    // or the system; none when the time ran out.
    std::optional<SDL_Event> next_event(int timeout_ms);

    // The SDL window, for reading back what it shows.
    SDL_Window* handle() const { return window_; }

  private:
    void open();
    void close();

    const Sdl* sdl_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    PixelDisplay display_{PixelFormat::argb8888};
    bool needs_drawing_ = true;
};

}  // namespace nuerata
