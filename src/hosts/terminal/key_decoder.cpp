#include "hosts/terminal/key_decoder.hpp"

#include <charconv>

#include "text/utf8.hpp"

namespace nuerata {

namespace {

constexpr char ESC = '\x1b';
// A sequence longer than this is not a key: it is dropped rather than held forever.
constexpr std::size_t MAX_SEQUENCE = 64;

// Kitty's codes for keys without a character.
constexpr int KITTY_LEFT_SHIFT = 57441;
constexpr int KITTY_RIGHT_SHIFT = 57447;
constexpr int KITTY_KEYPAD_ENTER = 57414;
constexpr int KITTY_KEYPAD_LEFT = 57417;
constexpr int KITTY_KEYPAD_RIGHT = 57418;
constexpr int KITTY_KEYPAD_UP = 57419;
constexpr int KITTY_KEYPAD_DOWN = 57420;

uint8_t byte_at(std::string_view bytes, std::size_t i) {
    return static_cast<uint8_t>(bytes[i]);
}

// The parameters of a CSI sequence: fields separated by ';', each with sub-fields after ':'.
// A missing value is -1.
struct Parameters {
    char prefix = 0;  // a private marker such as '?', '>', '<' or '='
    std::vector<std::vector<int>> fields;

    int get(std::size_t field, std::size_t sub = 0, int missing = -1) const {
        if (field >= fields.size() || sub >= fields[field].size() || fields[field][sub] < 0) {
            return missing;
        }
        return fields[field][sub];
    }
};

Parameters parse_parameters(std::string_view text) {
    Parameters parameters;
    if (!text.empty() && (text[0] == '?' || text[0] == '>' || text[0] == '<' || text[0] == '=')) {
        parameters.prefix = text[0];
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return parameters;
    }
    parameters.fields.emplace_back();
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != ';' && text[i] != ':') {
            continue;
        }
        int value = -1;
        const std::string_view part = text.substr(start, i - start);
        if (!part.empty()) {
            int parsed = 0;
            const auto [end, error] =
                std::from_chars(part.data(), part.data() + part.size(), parsed);
            if (error == std::errc() && end == part.data() + part.size()) {
                value = parsed;
            }
        }
        parameters.fields.back().push_back(value);
        if (i < text.size() && text[i] == ';') {
            parameters.fields.emplace_back();
        }
        start = i + 1;
    }
    return parameters;
}

// The modifier bits of an encoded modifier parameter (1 + bits); the lock keys are left out.
uint8_t modifier_bits(int encoded) {
    if (encoded <= 1) {
        return 0;
    }
    return static_cast<uint8_t>((encoded - 1) & 0x3F);
}

KeyAction action_of(int encoded) {
    switch (encoded) {
        case 2:
            return KeyAction::repeat;
        case 3:
            return KeyAction::release;
        default:
            return KeyAction::press;
    }
}

// A key given by its code, as in the CSI u, kitty and modifyOtherKeys forms.
InputEvent key_of_code(int code, uint8_t modifiers, KeyAction action) {
    switch (code) {
        case 27:
            return key_event(Key::escape, modifiers, action);
        case 13:
        case KITTY_KEYPAD_ENTER:
            return key_event(Key::enter, modifiers, action);
        case 9:
            return key_event(Key::tab, modifiers, action);
        case 8:
        case 127:
            return key_event(Key::backspace, modifiers, action);
        case KITTY_LEFT_SHIFT:
        case KITTY_RIGHT_SHIFT:
            return key_event(Key::shift, modifiers, action);
        case KITTY_KEYPAD_LEFT:
            return key_event(Key::left, modifiers, action);
        case KITTY_KEYPAD_RIGHT:
            return key_event(Key::right, modifiers, action);
        case KITTY_KEYPAD_UP:
            return key_event(Key::up, modifiers, action);
        case KITTY_KEYPAD_DOWN:
            return key_event(Key::down, modifiers, action);
        default:
            break;
    }
    if ((code >= 57358 && code <= 57360) || (code >= 57441 && code <= 57452)) {
        return key_event(Key::modifier, modifiers, action);  // locks, Ctrl, Alt, Super and so on
    }
    // Controls, private use, surrogates and numbers beyond Unicode are no characters.
    if (code < 0x20 || (code >= 0x7F && code < 0xA0) || (code >= 0xD800 && code <= 0xDFFF) ||
        (code >= 0xE000 && code <= 0xF8FF) || code > 0x10FFFF) {
        return key_event(Key::other, modifiers, action);
    }
    char32_t character = static_cast<char32_t>(code);
    if ((modifiers & MOD_SHIFT) != 0 && character >= U'a' && character <= U'z') {
        character = character - U'a' + U'A';
    }
    return char_event(character, modifiers, action);
}

void decode_csi(std::string_view body, char final, std::vector<InputEvent>& events) {
    const Parameters p = parse_parameters(body);
    const uint8_t modifiers = modifier_bits(p.get(1));
    const KeyAction action = action_of(p.get(1, 1));
    if (p.prefix == '?') {
        if (final == 'u') {
            events.push_back(kitty_flags_event(p.get(0, 0, 0)));
        } else if (final == 'c') {
            events.push_back(device_attributes_event());
        }
        return;
    }
    if (p.prefix == '>') {
        if (final == 'm' && p.get(0) == 4) {  // CSI > 4 ; level m
            events.push_back(modify_other_keys_event(p.get(1, 0, 0)));
        }
        return;
    }
    if (p.prefix != 0) {
        return;
    }
    switch (final) {
        case 'A':
            events.push_back(key_event(Key::up, modifiers, action));
            return;
        case 'B':
            events.push_back(key_event(Key::down, modifiers, action));
            return;
        case 'C':
            events.push_back(key_event(Key::right, modifiers, action));
            return;
        case 'D':
            events.push_back(key_event(Key::left, modifiers, action));
            return;
        case 'Z':  // Shift+Tab
            events.push_back(key_event(Key::tab, modifiers | MOD_SHIFT, action));
            return;
        case 'P':
            events.push_back(key_event(Key::f1, modifiers, action));
            return;
        case 'E':
        case 'F':
        case 'H':
        case 'Q':
        case 'S':
            events.push_back(key_event(Key::other, modifiers, action));
            return;
        case 'R':
            if (p.fields.size() == 2 && p.get(0) > 0 && p.get(1) > 0) {
                events.push_back(cursor_position_event(p.get(0), p.get(1)));
            }
            return;
        case 'u':
            if (p.get(0) >= 0) {
                events.push_back(key_of_code(p.get(0), modifiers, action));
            }
            return;
        case '~':
            if (p.get(0) == 27) {  // modifyOtherKeys: CSI 27 ; modifiers ; code ~
                if (p.get(2) >= 0) {
                    events.push_back(key_of_code(p.get(2), modifiers, KeyAction::press));
                }
            } else if (p.get(0) == 11) {  // F1 in the VT220 form
                events.push_back(key_event(Key::f1, modifiers, action));
            } else if (p.get(0) >= 0 && p.get(0) != 200 && p.get(0) != 201) {
                events.push_back(key_event(Key::other, modifiers, action));
            }
            return;
        default:
            return;  // focus reports and anything else that is not a key
    }
}

void decode_ss3(std::string_view body, char final, std::vector<InputEvent>& events) {
    const Parameters p = parse_parameters(body);
    const uint8_t modifiers = modifier_bits(p.get(p.fields.size() > 1 ? 1 : 0));
    switch (final) {
        case 'A':
            events.push_back(key_event(Key::up, modifiers));
            return;
        case 'B':
            events.push_back(key_event(Key::down, modifiers));
            return;
        case 'C':
            events.push_back(key_event(Key::right, modifiers));
            return;
        case 'D':
            events.push_back(key_event(Key::left, modifiers));
            return;
        case 'M':
            events.push_back(key_event(Key::enter, modifiers));
            return;
        case 'P':
            events.push_back(key_event(Key::f1, modifiers));
            return;
        default:
            events.push_back(key_event(Key::other, modifiers));
            return;
    }
}

void decode_byte(uint8_t byte, std::vector<InputEvent>& events) {
    switch (byte) {
        case '\r':
        case '\n':
            events.push_back(key_event(Key::enter));
            return;
        case '\t':
            events.push_back(key_event(Key::tab));
            return;
        case 0x08:
        case 0x7F:
            events.push_back(key_event(Key::backspace));
            return;
        case 0x1B:
            events.push_back(key_event(Key::escape));
            return;
        default:
            break;
    }
    if (byte >= 0x01 && byte <= 0x1A) {  // Ctrl and a letter
        events.push_back(char_event(U'a' + byte - 1, MOD_CTRL));
    } else if (byte < 0x20) {
        events.push_back(key_event(Key::other, MOD_CTRL));
    } else if (byte < 0x7F) {
        events.push_back(char_event(byte));
    }
}

// A character typed: a whole, well-formed UTF-8 sequence of something that can be shown.
void decode_typed_char(std::string_view unit, std::vector<InputEvent>& events) {
    const Utf8Char typed = decode_utf8(unit);
    if (typed.length != unit.size() || typed.code_point < 0xA0) {
        return;  // not UTF-8, or a C1 control: nothing was typed that can be shown
    }
    events.push_back(char_event(typed.code_point));
}

// The start of a positive XTGETTCAP reply, DCS 1 + r, and the end of every DCS string, ST.
constexpr std::string_view CAPABILITY_REPLY = "\x1bP1+r";
constexpr std::string_view CAPABILITY_REFUSAL = "\x1bP0+r";
constexpr std::string_view STRING_TERMINATOR = "\x1b\\";
// Longer than any reply to the capabilities the session asks for.
constexpr std::size_t MAX_CAPABILITY_REPLY = 256;

// The length of the XTGETTCAP reply `bytes` starts with (ESC P), 0 while it may still be one,
// and 1 when it is not one: ESC is then the Esc key, or Alt with the key after it.
// The terminator is looked for in the first MAX_CAPABILITY_REPLY bytes only, and a reply
// without one there is dropped at exactly that length, so where the reads were cut never
// changes what is dropped and what is read as keys after it.
std::size_t capability_reply_length(std::string_view bytes) {
    const std::string_view start = bytes.substr(0, CAPABILITY_REPLY.size());
    if (!CAPABILITY_REPLY.starts_with(start) && !CAPABILITY_REFUSAL.starts_with(start)) {
        return 1;
    }
    const std::string_view window = bytes.substr(0, MAX_CAPABILITY_REPLY);
    const std::size_t end = window.find(STRING_TERMINATOR);
    if (end != std::string_view::npos) {
        return end + STRING_TERMINATOR.size();
    }
    return window.size() < MAX_CAPABILITY_REPLY ? 0 : MAX_CAPABILITY_REPLY;  // overlong
}

// A positive reply names each capability it has, in hex, before '=' and its value if any:
// "1+r5463" for Tc, "1+r524742" for RGB.  Either means 24-bit colour.
void decode_capability_reply(std::string_view unit, std::vector<InputEvent>& events) {
    if (!unit.ends_with(STRING_TERMINATOR)) {
        return;
    }
    std::string_view body = unit.substr(CAPABILITY_REPLY.size());
    body.remove_suffix(STRING_TERMINATOR.size());
    while (!body.empty()) {
        const std::size_t end = std::min(body.find(';'), body.size());
        const std::string_view name = body.substr(0, std::min(end, body.find('=')));
        if (name == "5463" || name == "524742") {
            events.push_back(true_colour_event());
            return;
        }
        body.remove_prefix(std::min(end + 1, body.size()));
    }
}

}  // namespace

InputEvent key_event(Key key, uint8_t modifiers, KeyAction action) {
    InputEvent event;
    event.key = key;
    event.modifiers = modifiers;
    event.action = action;
    return event;
}

InputEvent char_event(char32_t character, uint8_t modifiers, KeyAction action) {
    InputEvent event = key_event(Key::character, modifiers, action);
    event.character = character;
    return event;
}

InputEvent cursor_position_event(int row, int column) {
    InputEvent event;
    event.kind = InputKind::cursor_position;
    event.row = row;
    event.column = column;
    return event;
}

InputEvent kitty_flags_event(int flags) {
    InputEvent event;
    event.kind = InputKind::kitty_flags;
    event.flags = flags;
    return event;
}

InputEvent device_attributes_event() {
    InputEvent event;
    event.kind = InputKind::device_attributes;
    return event;
}

InputEvent true_colour_event() {
    InputEvent event;
    event.kind = InputKind::true_colour;
    return event;
}

InputEvent modify_other_keys_event(int level) {
    InputEvent event;
    event.kind = InputKind::modify_other_keys;
    event.flags = level;
    return event;
}

std::string describe(const InputEvent& event) {
    switch (event.kind) {
        case InputKind::cursor_position:
            return "cursor at row " + std::to_string(event.row) + ", column " +
                   std::to_string(event.column);
        case InputKind::kitty_flags:
            return "kitty flags " + std::to_string(event.flags);
        case InputKind::device_attributes:
            return "device attributes";
        case InputKind::modify_other_keys:
            return "modifyOtherKeys " + std::to_string(event.flags);
        case InputKind::true_colour:
            return "true colour";
        case InputKind::key:
            break;
    }
    static const char* const names[] = {"other",     "character", "escape", "enter", "tab",
                                        "backspace", "up",        "down",   "left",  "right",
                                        "shift",     "modifier",  "f1"};
    std::string text = names[static_cast<int>(event.key)];
    if (event.key == Key::character) {
        text += " U+" + std::to_string(static_cast<uint32_t>(event.character));
    }
    text += " mods " + std::to_string(event.modifiers);
    static const char* const actions[] = {" press", " repeat", " release"};
    return text + actions[static_cast<int>(event.action)];
}

std::size_t KeyDecoder::unit_length(std::string_view bytes) const {
    const uint8_t first = byte_at(bytes, 0);
    if (first >= 0x80) {
        const std::size_t length = utf8_sequence_length(first);
        if (length == 0) {
            return 1;
        }
        for (std::size_t i = 1; i < length; ++i) {
            if (i >= bytes.size()) {
                return 0;
            }
            if (!is_utf8_continuation(byte_at(bytes, i))) {
                return i;  // broken: dropped up to the byte that does not belong
            }
        }
        return length;
    }
    if (first != ESC) {
        return 1;
    }
    if (bytes.size() < 2) {
        return 0;
    }
    const uint8_t second = byte_at(bytes, 1);
    if (second == 'P') {
        return capability_reply_length(bytes);
    }
    if (second == '[' || second == 'O') {
        for (std::size_t i = 2; i < bytes.size(); ++i) {
            const uint8_t byte = byte_at(bytes, i);
            if (byte >= 0x40 && byte <= 0x7E) {
                return i + 1;
            }
            if (byte < 0x20 || byte > 0x3F || i >= MAX_SEQUENCE) {
                return i;  // not a sequence after all: dropped up to here
            }
        }
        return 0;
    }
    return 1;  // ESC before anything else is the Esc key; the next byte is a key of its own
}

void KeyDecoder::decode_unit(std::string_view unit, std::vector<InputEvent>& events) {
    if (unit.starts_with(CAPABILITY_REPLY)) {
        decode_capability_reply(unit, events);
        return;
    }
    const uint8_t first = byte_at(unit, 0);
    if (first >= 0x80) {
        decode_typed_char(unit, events);
        return;
    }
    if (unit.size() == 1) {
        decode_byte(first, events);
        return;
    }
    if (unit.size() < 3) {
        return;  // ESC [ or ESC O cut short by a byte that cannot follow
    }
    const uint8_t final = byte_at(unit, unit.size() - 1);
    if (final < 0x40 || final > 0x7E) {
        return;  // a broken or overlong sequence
    }
    const std::string_view body = unit.substr(2, unit.size() - 3);
    if (unit[1] == '[') {
        decode_csi(body, static_cast<char>(final), events);
    } else if (unit[1] == 'O') {
        decode_ss3(body, static_cast<char>(final), events);
    }
}

void KeyDecoder::feed(std::string_view bytes, std::vector<InputEvent>& events) {
    held_.append(bytes);
    std::size_t start = 0;
    while (start < held_.size()) {
        const std::string_view rest = std::string_view(held_).substr(start);
        const std::size_t length = unit_length(rest);
        if (length == 0) {
            break;
        }
        decode_unit(rest.substr(0, length), events);
        start += length;
    }
    held_.erase(0, start);
}

void KeyDecoder::flush(std::vector<InputEvent>& events) {
    if (!held_.empty() && held_[0] == ESC && held_.size() <= 2) {
        events.push_back(key_event(Key::escape));
        if (held_.size() == 2) {
            decode_byte(static_cast<uint8_t>(held_[1]), events);
        }
    }
    held_.clear();
}

}  // namespace nuerata
