#include "hosts/window/window.hpp"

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
    set_window_icon(*sdl_, window_);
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
    if (window_ != nullptr) {  // and its surface
        sdl_->DestroyWindow(window_);
    }
    stop_sdl_subsystem(*sdl_, SDL_INIT_VIDEO);  // and all of SDL, unless the sound still uses it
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
}

void Window::draw(SDL_Surface* surface, const SDL_Rect& place, const SDL_Rect& target) {
    row_.resize(static_cast<std::size_t>(target.w));
    const int first_column = target.x - place.x;
    int shown_row = -1;
    for (int y = target.y; y < target.y + target.h; ++y) {
        const int frame_row = frame_pixel(y - place.y, FRAME_HEIGHT, place.h);
        if (frame_row != shown_row) {  // rows that show the same frame row are the same
            // frame_pixel(first_column + x, FRAME_WIDTH, place.w) for each x, without dividing.
            const uint32_t* source = display_.pixels() + frame_row * FRAME_WIDTH;
            int column = frame_pixel(first_column, FRAME_WIDTH, place.w);
            int rest = first_column * FRAME_WIDTH - column * place.w;
            for (int x = 0; x < target.w; ++x) {
                row_[x] = source[column];
                for (rest += FRAME_WIDTH; rest >= place.w; rest -= place.w) {
                    ++column;
                }
            }
            shown_row = frame_row;
        }
        put_row(surface, target.x, y, target.w);
    }
}

// Puts row_'s first `width` pixels into the surface at (x, y): copied where the surface holds
// pixels as the frame does (the X server's 24-bit depth), converted otherwise.
void Window::put_row(SDL_Surface* surface, int x, int y, int width) {
    const SDL_PixelFormat& format = *surface->format;
    uint8_t* out =
        static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + x * format.BytesPerPixel;
    if (format.BytesPerPixel == 4 && format.Rmask == 0xFF0000 && format.Gmask == 0xFF00 &&
        format.Bmask == 0xFF) {
        std::memcpy(out, row_.data(), static_cast<std::size_t>(width) * 4);
    } else {
        sdl_->ConvertPixels(width, 1, SDL_PIXELFORMAT_ARGB8888, row_.data(), width * 4,
                            format.format, out, surface->pitch);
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
