/*
 * Runs the game without a terminal by feeding it a script of keystrokes and checks. Each time the
 * game waits for a key, the checks at the front of the script run first, then one keystroke goes
 * to the console's keyboard. Waiting moves a virtual clock instead of sleeping.
 */
#include "hosts/headless/headless_host.hpp"

#include "services/cell_text/cell_unicode.hpp"

namespace nuerata {

std::size_t HeadlessHost::keys_left() const {
    std::size_t keys = 0;
    for (const auto& step : script_) {
        keys += step.check ? 0 : 1;
    }
    return keys;
}

void HeadlessHost::run_checks() {
    while (!script_.empty() && script_.front().check) {
        // Taken off the script before it runs, so a check that throws or adds steps does not find
        // itself still at the front.
        const std::function<void()> check = std::move(script_.front().check);
        script_.pop_front();
        check();
    }
}

void HeadlessHost::wait_for_keystroke() {
    run_checks();
    if (script_.empty()) {
        throw ScriptEnded();
    }
    // A keystroke the keyboard does not accept stays at the front for the next wait.
    if (keyboard_.push(script_.front().keystroke)) {
        script_.pop_front();
    }
}

void HeadlessHost::wait_until(double deadline_ms) {
    // Fractions of a millisecond are dropped: from 100, a deadline of 116.7 records a delay of 16
    // and sets the clock to 116.
    const auto deadline = static_cast<int64_t>(deadline_ms);
    delays.push_back(static_cast<int>(deadline - now_ms));
    now_ms = deadline;
}

int run_headless(Directory& directory, SoundDriver& sound, const Game& game) {
    Console console;
    HeadlessHost host(console);
    Machine machine(console, host, sound, directory);
    MachineScope scope(machine);
    return game();
}

std::string HeadlessMachine::row(int row) const {
    return row_text(machine.screen, row);
}

std::string HeadlessMachine::text(int column, int row, int width) const {
    return screen_text(machine.screen, column, row, width);
}

Keystroke key_stroke(uint16_t code, MatrixKey key, bool shift) {
    Keystroke keystroke{code, {}};
    keystroke.held.press(key);
    if (shift) {
        keystroke.held.shift |= SHIFT_BIT;
    }
    return keystroke;
}

Keystroke esc_key() {
    return key_stroke(CODE_ESC, KEY_ESC);
}
Keystroke return_key(bool shift) {
    return key_stroke(CODE_RETURN, KEY_RETURN, shift);
}
Keystroke space_key(bool shift) {
    return key_stroke(CODE_SPACE, KEY_SPACE, shift);
}
Keystroke up_key() {
    return key_stroke(CODE_NONE, KEY_UP);
}
Keystroke down_key() {
    return key_stroke(CODE_NONE, KEY_DOWN);
}
Keystroke left_key() {
    return key_stroke(CODE_NONE, KEY_LEFT);
}
Keystroke right_key() {
    return key_stroke(CODE_NONE, KEY_RIGHT);
}
Keystroke s_key() {
    return key_stroke('s', KEY_S);
}
Keystroke z_key() {
    return key_stroke('z', KEY_Z);
}
Keystroke char_key(uint16_t code) {
    // No key is held here, unlike the strokes made by key_stroke.
    return Keystroke{code, {}};
}

}  // namespace nuerata
