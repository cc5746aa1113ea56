#include "hosts/window/window.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "hosts/window/frame_layout.hpp"
#include "hosts/window/icon.hpp"
#include "hosts/window/x11_errors.hpp"

namespace nuerata {

namespace {

const Sdl& loaded_sdl() {
    const Sdl* sdl = load_sdl();
    if (sdl == nullptr) {
#ifdef _WIN32
        throw NoWindow("SDL2.dll is not in the program's folder");
#else
        throw NoWindow("SDL 2 (libSDL2-2.0.so.0) is not installed");
#endif
    }
    return *sdl;
}

// The video drivers SDL may open the window with: the one SDL_VIDEODRIVER names, or else the
// display servers the environment names (Windows' own desktop there).  SDL would otherwise fall
// back on a driver that shows nothing and play the game unseen.
std::string video_drivers() {
    if (const char* named = std::getenv("SDL_VIDEODRIVER"); named != nullptr && *named != '\0') {
        return named;
    }
#ifdef _WIN32
    return "windows";
#else
    std::string drivers;
    if (const char* display = std::getenv("DISPLAY"); display != nullptr && *display != '\0') {
        drivers = "x11";
    }
    if (std::getenv("WAYLAND_DISPLAY") != nullptr || std::getenv("WAYLAND_SOCKET") != nullptr) {
        drivers += drivers.empty() ? "wayland" : ",wayland";
    }
    if (drivers.empty()) {
        throw NoWindow("no display is named", false);
    }
    return drivers;
#endif
}

void set_window_icon(const Sdl& sdl, SDL_Window* window) {
    std::vector<uint32_t> icon = icon_pixels();
    SDL_Surface* surface = sdl.CreateRGBSurfaceWithFormatFrom(
        icon.data(), ICON_SIZE, ICON_SIZE, 32, ICON_SIZE * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface != nullptr) {
        sdl.SetWindowIcon(window, surface);  // SDL keeps a copy
        sdl.FreeSurface(surface);
    }
}

}  // namespace

Window::Window(const Palette& palette) : sdl_(&loaded_sdl()) {
    display_.set_palette(palette);
    sdl_->SetHint(SDL_HINT_VIDEODRIVER, video_drivers().c_str());
    // The screen saver may run while the game waits; a compositor keeps composing the desktop
    // around the window.
    sdl_->SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    sdl_->SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    sdl_->SetHint(SDL_HINT_APP_NAME, "nuerata");
    handle_x11_errors();
    if (std::string reason; !start_sdl_subsystem(*sdl_, SDL_INIT_VIDEO, &reason)) {
        throw NoWindow(reason);
    }
    gamepads_started_ = start_sdl_subsystem(*sdl_, SDL_INIT_GAMECONTROLLER);
    choose_framebuffer();
    try {
        open();
    } catch (...) {
        close();
        throw;
    }
}

Window::~Window() {
    close();
}

// The window's surface is the X server's own image of it, in shared memory where the server
// allows: SDL sends the rectangles given and nothing else, so a keystroke at 2x costs about
// 0.6 ms in one thread (a whole window's present alone costs more) and the process 18 MB, where
// OpenGL brings a driver's threads and a hundred MB.  A driver with no surface of its own
// (Wayland) gets one from SDL, an accelerated renderer's texture that it uploads whole.
// SDL_FRAMEBUFFER_ACCELERATION in the environment still chooses.
void Window::choose_framebuffer() {
    const char* driver = sdl_->GetCurrentVideoDriver();
    const std::string name = driver == nullptr ? "" : driver;
    const bool own_surface = name == "x11" || name == "offscreen" || name == "dummy";
    sdl_->SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, own_surface ? "0" : "1");
}

void Window::open() {
    SDL_Rect usable{0, 0, FRAME_WIDTH, FRAME_HEIGHT};
    sdl_->GetDisplayUsableBounds(0, &usable);
    const int scale = opening_scale(usable);
    window_ = sdl_->CreateWindow(
        WINDOW_TITLE, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, scale * FRAME_WIDTH,
        scale * FRAME_HEIGHT, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (window_ == nullptr) {
        throw NoWindow(sdl_->GetError());
    }
    sdl_->SetWindowMinimumSize(window_, FRAME_WIDTH, FRAME_HEIGHT);
    // Made before the window is shown: a surface by a renderer may make the window anew, as one
    // for OpenGL does.
    if (sdl_->GetWindowSurface(window_) == nullptr) {
        throw NoWindow(sdl_->GetError());
    }
    sdl_->ShowWindow(window_);
    // Keys are read as keys: no input method composes text from them.
    sdl_->StopTextInput();
}

void Window::close() {
    for (SDL_GameController* gamepad : gamepads_) {
        sdl_->GameControllerClose(gamepad);
    }
    gamepads_.clear();
    if (gamepads_started_) {
        stop_sdl_subsystem(*sdl_, SDL_INIT_GAMECONTROLLER);
    }
    if (window_ != nullptr) {  // and its surface
        sdl_->DestroyWindow(window_);
    }
    stop_sdl_subsystem(*sdl_, SDL_INIT_VIDEO);  // and all of SDL, unless the sound still uses it
}

void Window::open_gamepad(int device_index) {
    if (SDL_GameController* gamepad = sdl_->GameControllerOpen(device_index)) {
        gamepads_.push_back(gamepad);
    }
}

void Window::close_gamepad(SDL_JoystickID id) {
    const auto gone =
        std::find_if(gamepads_.begin(), gamepads_.end(), [&](SDL_GameController* pad) {
            return sdl_->JoystickInstanceID(sdl_->GameControllerGetJoystick(pad)) == id;
        });
    if (gone != gamepads_.end()) {
        sdl_->GameControllerClose(*gone);
        gamepads_.erase(gone);
    }
}

void Window::present(const TextScreen& screen) {
    const PixelRect changed = display_.update(screen);
    SDL_Surface* surface = sdl_->GetWindowSurface(window_);
    if (surface == nullptr) {
        needs_drawing_ = true;  // none until the window can have one again
        return;
    }
    if (surface != surface_ || surface->w != surface_width_ || surface->h != surface_height_) {
        surface_ = surface;
        surface_width_ = surface->w;
        surface_height_ = surface->h;
        needs_drawing_ = true;
    }
    const SDL_Rect place = frame_placement(surface->w, surface->h);
    if (needs_drawing_) {
        sdl_->FillRect(surface, nullptr, sdl_->MapRGB(surface->format, 0, 0, 0));
        draw(surface, place, place);
        needs_drawing_ = sdl_->UpdateWindowSurface(window_) != 0;
    } else if (!changed.empty()) {
        const SDL_Rect target = window_area(place, changed);
        draw(surface, place, target);
        needs_drawing_ = sdl_->UpdateWindowSurfaceRects(window_, &target, 1) != 0;
    }
    // The icon, which the window's first frame does not need, is drawn after it.
    if (!icon_set_) {
        set_window_icon(*sdl_, window_);
        icon_set_ = true;
    }
}

namespace {

// `a` for `share` 256ths and `b` for the rest, in each colour.
uint32_t mix(uint32_t a, uint32_t b, int share) {
    if (share == WHOLE_SHARE) {
        return a;
    }
    const uint32_t own = static_cast<uint32_t>(share);
    const uint32_t other = static_cast<uint32_t>(WHOLE_SHARE - share);
    const uint32_t red_blue = (((a & 0xFF00FF) * own + (b & 0xFF00FF) * other) >> 8) & 0xFF00FF;
    const uint32_t green = (((a & 0xFF00) * own + (b & 0xFF00) * other) >> 8) & 0xFF00;
    return 0xFF000000 | red_blue | green;
}

}  // namespace

void Window::draw(SDL_Surface* surface, const SDL_Rect& place, const SDL_Rect& target) {
    if (place.w == FRAME_WIDTH && place.h == FRAME_HEIGHT) {  // 1x: the frame's own rows
        for (int y = target.y; y < target.y + target.h; ++y) {
            put_pixels(surface, target.x, y,
                       display_.pixels() + (y - place.y) * FRAME_WIDTH + (target.x - place.x),
                       target.w);
        }
        return;
    }
    if (static_cast<int>(columns_.size()) != place.w || static_cast<int>(rows_.size()) != place.h) {
        columns_ = pixel_spans(FRAME_WIDTH, place.w);
        rows_ = pixel_spans(FRAME_HEIGHT, place.h);
    }
    const std::size_t width = static_cast<std::size_t>(target.w);
    row_.resize(width);
    for (ScaledRow& scaled : scaled_rows_) {
        scaled.frame_row = -1;  // the columns drawn may be others than last time
        scaled.pixels.resize(width);
    }
    for (int y = target.y; y < target.y + target.h; ++y) {
        const PixelSpan row = rows_[static_cast<std::size_t>(y - place.y)];
        const std::vector<uint32_t>& upper = scaled_row(row.first, place, target);
        if (row.share == WHOLE_SHARE) {
            std::copy(upper.begin(), upper.end(), row_.begin());
        } else {
            const std::vector<uint32_t>& lower = scaled_row(row.first + 1, place, target);
            for (std::size_t x = 0; x < width; ++x) {
                row_[x] = mix(upper[x], lower[x], row.share);
            }
        }
        put_row(surface, target.x, y, target.w);
    }
}

// The frame's row `frame_row` as the window's columns of `target` show it.  The last two rows
// asked for are kept: a window row shows one frame row or two after the last.
const std::vector<uint32_t>& Window::scaled_row(int frame_row, const SDL_Rect& place,
                                                const SDL_Rect& target) {
    for (const ScaledRow& scaled : scaled_rows_) {
        if (scaled.frame_row == frame_row) {
            return scaled.pixels;
        }
    }
    ScaledRow& scaled = scaled_rows_[next_scaled_row_];
    next_scaled_row_ = 1 - next_scaled_row_;
    scaled.frame_row = frame_row;
    const uint32_t* source = display_.pixels() + frame_row * FRAME_WIDTH;
    for (int x = 0; x < target.w; ++x) {
        const PixelSpan column = columns_[static_cast<std::size_t>(target.x - place.x + x)];
        scaled.pixels[static_cast<std::size_t>(x)] =
            column.share == WHOLE_SHARE
                ? source[column.first]
                : mix(source[column.first], source[column.first + 1], column.share);
    }
    return scaled.pixels;
}

// Puts `width` pixels into the surface at (x, y): copied where the surface holds pixels as the
// frame does (the X server's 24-bit depth), converted otherwise.
void Window::put_pixels(SDL_Surface* surface, int x, int y, const uint32_t* pixels, int width) {
    const SDL_PixelFormat& format = *surface->format;
    uint8_t* out =
        static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + x * format.BytesPerPixel;
    if (format.BytesPerPixel == 4 && format.Rmask == 0xFF0000 && format.Gmask == 0xFF00 &&
        format.Bmask == 0xFF) {
        std::memcpy(out, pixels, static_cast<std::size_t>(width) * 4);
    } else {
        sdl_->ConvertPixels(width, 1, SDL_PIXELFORMAT_ARGB8888, pixels, width * 4, format.format,
                            out, surface->pitch);
    }
}

void Window::set_title(const std::string& title) {
    sdl_->SetWindowTitle(window_, title.c_str());
}

bool Window::copy_to_clipboard(const std::string& text) {
    return sdl_->SetClipboardText(text.c_str()) == 0;
}

void Window::toggle_fullscreen() {
    sdl_->SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    needs_drawing_ = true;
}

bool Window::fullscreen() const {
    return (sdl_->GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

std::optional<SDL_Event> Window::next_event(int timeout_ms) {
    SDL_Event event;
    if (sdl_->WaitEventTimeout(&event, timeout_ms) == 0) {
        if (timeout_ms < 0) {
            // Waiting without limit returns only with an event; this is SDL failing, and
            // asking again would spin.
            throw std::runtime_error(std::string("the window's events failed: ") +
                                     sdl_->GetError());
        }
        return std::nullopt;
    }
    return event;
}

}  // namespace nuerata
