/*
 * Turns the game's waits into waits on the page. Both waits drain the page's queued key events
 * into the keyboard buffer before they suspend, and again once they wake. The clock given to the
 * game is the later of the page's time and the end of the last pause passed over.
 */
#include "hosts/browser/browser_host.hpp"

#include <algorithm>
#include <cmath>

#include "pc98/machine.hpp"

namespace nuerata {

void BrowserHost::wait_for_keystroke() {
    present();
    take_key_events();
    // Waits once, without a loop: an event that translates to no keystroke also ends it.
    if (!console_.keyboard.has_keystroke()) {
        page_.wait(-1);
        take_key_events();
    }
}

double BrowserHost::clock_ms() {
    return std::max(page_.elapsed_ms(), ahead_to_ms_);
}

void BrowserHost::wait_until(double deadline_ms) {
    take_key_events();
    double left = deadline_ms - page_.elapsed_ms();
    if (left <= CLICK_MS) {
        // A deadline the clock has already been moved to is not announced to the page again.
        if (left > 0 && deadline_ms > ahead_to_ms_) {
            ahead_to_ms_ = deadline_ms;
            page_.run_ahead_to(deadline_ms);
        }
        return;
    }
    // A key event can end the wait early, hence the loop. Rounding up keeps a remaining 0.4 ms
    // from becoming a wait of 0.
    do {
        page_.wait(static_cast<int>(std::ceil(left)));
        take_key_events();
        left = deadline_ms - page_.elapsed_ms();
    } while (left > 0);
}

void BrowserHost::take_key_events() {
    while (const std::optional<PageKeyEvent> event = page_.take_key_event()) {
        if (const std::optional<Keystroke> keystroke = translator_.translate(*event)) {
            console_.keyboard.push(*keystroke);
        }
    }
}

int run_browser(Page& page, Directory& directory, SoundDriver& sound, const Game& game) {
    Console console;
    BrowserHost host(page, console);
    Machine machine(console, host, sound, directory);
    MachineScope scope(machine);
    const int status = game();
    // The page stays after the game: it shows the last screen, which the game drew without
    // waiting, and no tone sounds on.
    sound.tone_off();
    host.present();
    return status;
}

}  // namespace nuerata
