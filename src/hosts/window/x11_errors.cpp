#include "hosts/window/x11_errors.hpp"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <dlfcn.h>

#include "services/sdl/sdl_library.hpp"

namespace nuerata {

namespace {

XErrorHandler previous_handler = nullptr;

int ignoring_late_wakeups(Display* display, XErrorEvent* error) {
    if (error->request_code == X_SendEvent && error->error_code == BadWindow) {
        return 0;
    }
    return previous_handler != nullptr ? previous_handler(display, error) : 0;
}

}  // namespace

void ignore_errors_of_late_wakeups() {
    // Xlib as SDL loaded it: the game itself does not link it.
    void* xlib = loaded_library("libX11.so.6");
    if (xlib == nullptr) {
        return;
    }
    using SetHandler = XErrorHandler (*)(XErrorHandler);
    const auto set_handler = reinterpret_cast<SetHandler>(::dlsym(xlib, "XSetErrorHandler"));
    if (set_handler != nullptr) {
        const XErrorHandler current = set_handler(ignoring_late_wakeups);
        if (current != ignoring_late_wakeups) {
            previous_handler = current;
        }
    }
    ::dlclose(xlib);  // SDL keeps it loaded
}

}  // namespace nuerata
