#include "hosts/window/x11_errors.hpp"

#ifdef _WIN32

namespace nuerata {

// Windows has no X server: a window destroyed under the game reaches SDL as its own event.
void handle_x11_errors() {}

bool x11_window_lost() {
    return false;
}

}  // namespace nuerata

#else

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <dlfcn.h>

#include <atomic>
#include "services/sdl/sdl_library.hpp"

namespace nuerata {

namespace {

XErrorHandler previous_handler = nullptr;
// Set once and never cleared: a lost window stays lost for the process.
std::atomic<bool> window_lost{false};

int handling_lost_windows(Display* display, XErrorEvent* error) {
    const bool gone = error->error_code == BadWindow || error->error_code == BadDrawable;
    if (gone) {
        // A failed send to a window that is gone is swallowed without setting the flag.
        if (error->request_code != X_SendEvent) {  // not a late wakeup
            window_lost = true;
        }
        return 0;
    }
    return previous_handler != nullptr ? previous_handler(display, error) : 0;
}

}  // namespace

void handle_x11_errors() {
    // Xlib as SDL loaded it: the game itself does not link it.
    void* xlib = loaded_library("libX11.so.6");
    if (xlib == nullptr) {
        return;
    }
    using SetHandler = XErrorHandler (*)(XErrorHandler);
    const auto set_handler = reinterpret_cast<SetHandler>(::dlsym(xlib, "XSetErrorHandler"));
    if (set_handler != nullptr) {
        const XErrorHandler current = set_handler(handling_lost_windows);
        // A second call gets this same handler back; storing it as the previous one would make it
        // call itself without end.
        if (current != handling_lost_windows) {
            previous_handler = current;
        }
    }
    ::dlclose(xlib);  // SDL keeps it loaded
}

bool x11_window_lost() {
    return window_lost;
}

}  // namespace nuerata

#endif
