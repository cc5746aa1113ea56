/*
 * Queues keystrokes in typing order and, as each is taken, keeps its held keys for sensing.
 */
#include "pc98/keyboard.hpp"

namespace nuerata {

bool Keyboard::push(const Keystroke& keystroke) {
    if (buffer_.size() >= BUFFER_CAPACITY) {
        return false;
    }
    buffer_.push_back(keystroke);
    return true;
}

Keystroke Keyboard::take() {
    // The buffer must hold a keystroke: front() of an empty deque is undefined.
    const Keystroke keystroke = buffer_.front();
    buffer_.pop_front();
    sensed_ = keystroke.held;
    return keystroke;
}

uint8_t Keyboard::sense_key_group(int group) const {
    if (group < 0 || group >= KEY_GROUPS) {
        return 0;
    }
    return sensed_.groups[group];
}

}  // namespace nuerata
