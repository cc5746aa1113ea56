#include "hosts/browser/browser_host.hpp"

#include <cmath>

namespace nuerata {

void BrowserHost::wait_for_keystroke() {
    present();
    take_key_events();
    if (!console_.keyboard.has_keystroke()) {
        page_.wait(-1);
        take_key_events();
    }
}

void BrowserHost::delay(int ms) {
    // The delay counts from its call, so that drawing does not lengthen a click.
    const double end = page_.elapsed_ms() + ms;
    present();
    for (;;) {
        take_key_events();
        const double left = end - page_.elapsed_ms();
        if (left <= 0) {
            break;
        }
        page_.wait(static_cast<int>(std::ceil(left)));
    }
}

void BrowserHost::take_key_events() {
    while (const std::optional<PageKeyEvent> event = page_.take_key_event()) {
        if (const std::optional<Keystroke> keystroke = translator_.translate(*event)) {
            console_.keyboard.push(*keystroke);
        }
    }
}

}  // namespace nuerata
