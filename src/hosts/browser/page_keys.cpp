#include "hosts/browser/page_keys.hpp"

#include <string_view>

namespace nuerata {

namespace {

// What a key is on the PC-98 keyboard: the character code of its keystroke and the key of the
// matrix it holds down, if the game senses it.
struct Pc98Key {
    bool types = false;  // false: the key gives no keystroke
    uint16_t code = CODE_NONE;
    std::optional<MatrixKey> matrix;
};

Pc98Key pc98_key(std::string_view key) {
    struct Named {
        std::string_view name;
        Pc98Key key;
    };
    static const Named named[] = {
        {"Escape", {true, CODE_ESC, KEY_ESC}},
        {"Enter", {true, CODE_RETURN, KEY_RETURN}},
        {"ArrowUp", {true, CODE_NONE, KEY_UP}},
        {"ArrowDown", {true, CODE_NONE, KEY_DOWN}},
        {"ArrowLeft", {true, CODE_NONE, KEY_LEFT}},
        {"ArrowRight", {true, CODE_NONE, KEY_RIGHT}},
        {"Backspace", {true, 0x08, std::nullopt}},
        {" ", {true, CODE_SPACE, KEY_SPACE}},
        {"s", {true, 's', KEY_S}},
        {"S", {true, 'S', KEY_S}},
        {"z", {true, 'z', KEY_Z}},
        {"Z", {true, 'Z', KEY_Z}},
    };
    for (const Named& entry : named) {
        if (entry.name == key) {
            return entry.key;
        }
    }
    // Any other printable ASCII character types itself; longer names ("F1", "Shift", "Tab") and
    // characters beyond ASCII type nothing the PC-98 would.
    if (key.size() == 1 && key[0] >= 0x21 && key[0] <= 0x7E) {
        return {true, static_cast<uint16_t>(key[0]), std::nullopt};
    }
    return {};
}

}  // namespace

std::optional<Keystroke> PageKeyTranslator::translate(const PageKeyEvent& event) {
    if (event.action == PageKeyAction::release_all) {
        held_ = HeldKeys{};
        return std::nullopt;
    }
    // Every event carries whether a SHIFT key is down, the SHIFT keys' own events included.
    held_.shift = event.shift ? SHIFT_BIT : 0;
    const Pc98Key key = pc98_key(event.key);
    if (key.matrix) {
        if (event.action == PageKeyAction::release) {
            held_.release(*key.matrix);
        } else {
            held_.press(*key.matrix);
        }
    }
    if (event.action == PageKeyAction::release || !key.types) {
        return std::nullopt;
    }
    return Keystroke{key.code, held_};
}

}  // namespace nuerata
