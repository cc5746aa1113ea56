// The game's window: the PC-98 screen drawn by the pixel display, as large as the window allows
// and sharp at every size (frame_layout.hpp), letterboxed in black when the window's shape
// differs.
//
// It opens at twice the frame (once where that does not fit the screen), titled ヌエラタ, and
// can be resized, never below the frame, or made full-screen.  It draws into the window's own
// surface (SDL_GetWindowSurface), which keeps what was drawn: a present scales and sends only
// the rectangle of the cells that changed.  The whole window is drawn again on the first
// present, after it was uncovered, resized or switched to full screen, and when its surface is
// a new one.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "hosts/window/frame_layout.hpp"
#include "pc98/text_screen.hpp"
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
    // Opens the window on the display, drawn in `palette`, or throws NoWindow.
    explicit Window(const Palette& palette = PALETTE);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Shows `screen`: draws and sends the part of the window that shows the cells that
    // changed, or the whole window when it needs drawing again.
    void present(const TextScreen& screen);
    // The window needs drawing again (uncovered, resized); the next present does it.
    void needs_drawing() { needs_drawing_ = true; }
    // What the window showed was lost (SDL's renderer behind the surface was reset): the next
    // present draws it all.
    void lost_frame() { needs_drawing_ = true; }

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

    // The SDL window; what it shows is its surface (SDL_GetWindowSurface).
    SDL_Window* handle() const { return window_; }

    // Gamepads: SDL tells of each one as it comes, and of those there when the window opens
    // (SDL_CONTROLLERDEVICEADDED); opened, its buttons come as events.  Closed when it goes, and
    // with the window.
    void open_gamepad(int device_index);
    void close_gamepad(SDL_JoystickID id);

  private:
    void open();
    void close();
    void choose_framebuffer();
    // Draws the window's pixels `target` of `surface` from the frame placed at `place`.
    void draw(SDL_Surface* surface, const SDL_Rect& place, const SDL_Rect& target);
    const std::vector<uint32_t>& scaled_row(int frame_row, const SDL_Rect& place,
                                            const SDL_Rect& target);
    void put_row(SDL_Surface* surface, int x, int y, int width);

    const Sdl* sdl_;
    SDL_Window* window_ = nullptr;
    PixelDisplay display_{PixelFormat::argb8888};
    // The surface drawn last, and its size: another one holds nothing drawn yet.
    SDL_Surface* surface_ = nullptr;
    int surface_width_ = 0;
    int surface_height_ = 0;
    bool needs_drawing_ = true;
    std::vector<uint32_t> row_;  // one row of the window, scaled from the frame
    // What each column and row of the placed frame shows of the frame's (frame_layout.hpp).
    std::vector<PixelSpan> columns_;
    std::vector<PixelSpan> rows_;
    // Rows of the frame scaled to the columns being drawn, the last two drawn.
    struct ScaledRow {
        int frame_row = -1;
        std::vector<uint32_t> pixels;
    };
    std::array<ScaledRow, 2> scaled_rows_;
    int next_scaled_row_ = 0;
    bool gamepads_started_ = false;  // SDL's game controllers; the window does without them
    std::vector<SDL_GameController*> gamepads_;
};

}  // namespace nuerata
