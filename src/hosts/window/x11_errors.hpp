// A flaw of SDL's on X11, kept from ending the game.
#pragma once

namespace nuerata {

// SDL wakes its own wait for events with an event sent to the window over a second connection
// to the X server.  One sent just before the window is destroyed can reach the server after it;
// SDL reads the error that comes back when it closes that connection, and Xlib's handler of
// errors would end the program there, after a game that ended well.  From this call on, that
// one error is ignored; every other goes to the handler as before.  Call it before SDL starts
// its video, which keeps the handler it finds and puts it back before closing; where SDL has
// not loaded Xlib, it does nothing.
void ignore_errors_of_late_wakeups();

}  // namespace nuerata
