#include "hosts/browser/page_keys.hpp"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "pc98/pc98_keys.hpp"

namespace nuerata {

namespace {

// A key event's action and the name the page gives it.
struct NamedAction {
    std::string_view name;
    PageKeyAction action;
};

constexpr NamedAction NAMED_ACTIONS[] = {
    {"press", PageKeyAction::press},
    {"repeat", PageKeyAction::repeat},
    {"release", PageKeyAction::release},
    {"release_all", PageKeyAction::release_all},
};

// A key the page names (KeyboardEvent.key, and the KeyboardEvent.code of the key that gives
// it) and the PC-98 key it stands for.
struct NamedKey {
    std::string_view name;
    std::string_view code;
    Pc98Key key;
};

constexpr NamedKey NAMED_KEYS[] = {
    {"Escape", "Escape", PC98_ESC},
    {"Enter", "Enter", PC98_RETURN},
    {"ArrowUp", "ArrowUp", PC98_UP},
    {"ArrowDown", "ArrowDown", PC98_DOWN},
    {"ArrowLeft", "ArrowLeft", PC98_LEFT},
    {"ArrowRight", "ArrowRight", PC98_RIGHT},
    {"Backspace", "Backspace", PC98_BACKSPACE},
    {" ", "Space", PC98_SPACE},
    {"s", "KeyS", pc98_character_key('s')},
    {"S", "KeyS", pc98_character_key('S')},
    {"z", "KeyZ", pc98_character_key('z')},
    {"Z", "KeyZ", pc98_character_key('Z')},
};

bool is_letter(std::string_view name) {
    return name.size() == 1 &&
           ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= 'A' && name[0] <= 'Z'));
}

// The key a page's key name stands for; none when it types nothing the PC-98 would.
std::optional<NamedKey> named_key(std::string_view name) {
    for (const NamedKey& entry : NAMED_KEYS) {
        if (entry.name == name) {
            return entry;
        }
    }
    // Any other printable ASCII character types itself; longer names ("F1", "Shift", "Tab") and
    // characters beyond ASCII type nothing the PC-98 would.
    if (name.size() == 1 && name[0] >= 0x21 && name[0] <= 0x7E) {
        return NamedKey{name, {}, pc98_character_key(static_cast<uint16_t>(name[0]))};
    }
    return std::nullopt;
}

}  // namespace

std::optional<PageKeyAction> page_key_action_named(std::string_view name) {
    for (const NamedAction& entry : NAMED_ACTIONS) {
        if (entry.name == name) {
            return entry.action;
        }
    }
    return std::nullopt;
}

std::string page_key_action_names() {
    std::string names;
    for (const NamedAction& entry : NAMED_ACTIONS) {
        names += (names.empty() ? "" : " ") + std::string(entry.name);
    }
    return names;
}

std::string game_key_codes() {
    std::string codes;
    for (const NamedKey* entry = std::begin(NAMED_KEYS); entry != std::end(NAMED_KEYS); ++entry) {
        // The letters are characters, which the page keeps for the game by themselves.
        const bool taken = game_senses(entry->key) && !is_letter(entry->name);
        const bool listed = std::any_of(std::begin(NAMED_KEYS), entry, [entry](const NamedKey& k) {
            return k.code == entry->code;
        });
        if (taken && !listed) {
            codes += (codes.empty() ? "" : " ") + std::string(entry->code);
        }
    }
    return codes;
}

std::optional<Keystroke> PageKeyTranslator::translate(const PageKeyEvent& event) {
    if (event.action == PageKeyAction::release_all) {
        held_ = HeldKeys{};
        return std::nullopt;
    }
    // Every event carries whether a SHIFT key is down, the SHIFT keys' own events included.
    held_.shift = event.shift ? SHIFT_BIT : 0;
    const std::optional<NamedKey> key = named_key(event.key);
    if (!key) {
        return std::nullopt;
    }
    // A page tells of every key going up, but only the keys the game senses are held.
    const std::optional<MatrixKey> matrix =
        game_senses(key->key) ? key->key.matrix() : std::nullopt;
    if (matrix) {
        if (event.action == PageKeyAction::release) {
            held_.release(*matrix);
        } else {
            held_.press(*matrix);
        }
    }
    if (event.action == PageKeyAction::release) {
        return std::nullopt;
    }
    return Keystroke{key->key.character, held_};
}

}  // namespace nuerata
