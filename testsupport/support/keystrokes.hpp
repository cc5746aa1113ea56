// Keystrokes as the tests of the hosts' key translation write and print them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pc98/keyboard.hpp"

namespace nuerata::testing_support {

// The keystroke of character `code` with the keys `held`, and SHIFT when `shift` is set.
inline Keystroke stroke(uint16_t code, const std::vector<MatrixKey>& held, bool shift = false) {
    Keystroke keystroke{code, {}};
    for (const MatrixKey key : held) {
        keystroke.held.press(key);
    }
    keystroke.held.shift = shift ? SHIFT_BIT : 0;
    return keystroke;
}

// "code 13 held 3:16 +shift": the code, the groups of the key matrix with a key held, SHIFT.
inline std::string describe(const std::optional<Keystroke>& keystroke) {
    if (!keystroke) {
        return "none";
    }
    std::string text = "code " + std::to_string(keystroke->code) + " held";
    for (int group = 0; group < KEY_GROUPS; ++group) {
        if (keystroke->held.groups[group] != 0) {
            text +=
                " " + std::to_string(group) + ":" + std::to_string(keystroke->held.groups[group]);
        }
    }
    return text + (keystroke->held.shift != 0 ? " +shift" : "");
}

}  // namespace nuerata::testing_support
