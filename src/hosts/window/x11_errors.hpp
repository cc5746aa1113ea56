// The X server's errors that must not end the game: a flaw of SDL's, and a window that another
// client destroyed.
#pragma once

namespace nuerata {

// From this call on, Xlib's handler of errors no longer ends the program for two errors; every
// other goes to the handler as before.  Call it before SDL starts its video, which keeps the
// handler it finds and puts it back before closing; where SDL has not loaded Xlib, it does
// nothing.
//  - SDL wakes its own wait for events with an event sent to the window over a second connection
//    to the X server.  One sent just before the window is destroyed can reach the server after
//    it, and SDL reads the error that comes back when it closes that connection, after a game
//    that ended well: that error is ignored.
//  - Another client (a window manager, a tool) can destroy the window; SDL's next request on it
//    fails.  That error marks the window lost, and the host ends the game as when the window is
//    closed.
void handle_x11_errors();

// Whether a request on a window or drawing surface failed because it no longer exists.
bool x11_window_lost();

}  // namespace nuerata
