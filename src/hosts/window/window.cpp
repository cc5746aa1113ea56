#include "hosts/window/window.hpp"

#include <cstdlib>
#include <string>

#include "hosts/window/frame_layout.hpp"
#include "hosts/window/icon.hpp"
#include "hosts/window/x11_errors.hpp"

namespace nuerata {

namespace {

const Sdl& loaded_sdl() {
    const Sdl* sdl = load_sdl();
    if (sdl == nullptr) {
        throw NoWindow("SDL 2 (libSDL2-2.0.so.0) is not installed");
    }
    return *sdl;
}

// The video drivers SDL may open the window with: the one SDL_VIDEODRIVER names, or else the
// display servers the environment names.  SDL would otherwise fall back on a driver that shows
// nothing and play the game unseen.
std::string video_drivers() {
    if (const char* named = std::getenv("SDL_VIDEODRIVER"); named != nullptr && *named != '\0') {
        return named;
    }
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

Window::Window() : sdl_(&loaded_sdl()) {
    sdl_->SetHint(SDL_HINT_VIDEODRIVER, video_drivers().c_str());
    // The screen saver may run while the game waits; a compositor keeps composing the desktop
    // around the window.
    sdl_->SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    sdl_->SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    sdl_->SetHint(SDL_HINT_APP_NAME, "nuerata");
    // The frame is small: scaled by the processor and handed to the X server in shared memory,
    // a keystroke's redraw at 2x costs about 4 ms in one thread and 17 MB in all, where OpenGL
    // brings a driver's threads and a hundred MB.  Where there is no such way (Wayland), SDL
    // takes an accelerated renderer.  SDL_RENDER_DRIVER in the environment still chooses.
    sdl_->SetHint(SDL_HINT_RENDER_DRIVER, "software");
    sdl_->SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    handle_x11_errors();
    if (std::string reason; !start_sdl_subsystem(*sdl_, SDL_INIT_VIDEO, &reason)) {
        throw NoWindow(reason);
    }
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
    renderer_ = sdl_->CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr) {
        throw NoWindow(sdl_->GetError());
    }
    texture_ = sdl_->CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                   FRAME_WIDTH, FRAME_HEIGHT);
    if (texture_ == nullptr) {
        throw NoWindow(sdl_->GetError());
    }
    sdl_->SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    // Shown only now: a renderer may make the window anew, as one for OpenGL does.
    sdl_->ShowWindow(window_);
    // Keys are read as keys: no input method composes text from them.
    sdl_->StopTextInput();
}

void Window::close() {
    if (texture_ != nullptr) {
        sdl_->DestroyTexture(texture_);
    }
    if (renderer_ != nullptr) {
        sdl_->DestroyRenderer(renderer_);
    }
    if (window_ != nullptr) {
        sdl_->DestroyWindow(window_);
    }
    stop_sdl_subsystem(*sdl_, SDL_INIT_VIDEO);  // and all of SDL, unless the sound still uses it
}

void Window::lost_frame() {
    display_.invalidate();
    needs_drawing_ = true;
}

void Window::present(const TextScreen& screen) {
    const PixelRect changed = display_.update(screen);
    if (!changed.empty()) {
        const SDL_Rect area{changed.x, changed.y, changed.width, changed.height};
        sdl_->UpdateTexture(texture_, &area,
                            display_.pixels() + changed.y * FRAME_WIDTH + changed.x, FRAME_PITCH);
    } else if (!needs_drawing_) {
        return;
    }
    // What was presented before is undefined now: the whole window is drawn each time.
    int width = 0;
    int height = 0;
    sdl_->GetRendererOutputSize(renderer_, &width, &height);
    const SDL_Rect place = frame_placement(width, height);
    sdl_->SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    sdl_->RenderClear(renderer_);
    sdl_->RenderCopy(renderer_, texture_, nullptr, &place);
    sdl_->RenderPresent(renderer_);
    needs_drawing_ = false;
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
