// The terminal's key decoder and the keystroke translator on any bytes.  The bytes arrive in
// reads of any size, so cutting them anywhere gives the same events as one read; every event
// is sound (a character is a Unicode scalar value, a reply carries sane numbers), and the
// translator turns any of them into a keystroke or none, with or without key releases.
// The input: the first byte chooses where the bytes are cut, the rest are the bytes.
#include <string_view>
#include <vector>

#include "fuzz_support.hpp"
#include "hosts/terminal/key_decoder.hpp"
#include "hosts/terminal/keystroke_translator.hpp"

namespace nuerata::fuzzing {
namespace {

std::vector<InputEvent> decode_in_one_read(std::string_view bytes) {
    KeyDecoder decoder;
    std::vector<InputEvent> events;
    decoder.feed(bytes, events);
    decoder.flush(events);
    require(!decoder.pending(), "a flush leaves bytes held");
    return events;
}

// Cut into reads whose sizes follow the bits of `cuts`: 1 to 8 bytes each, round and round.
std::vector<InputEvent> decode_in_pieces(std::string_view bytes, uint8_t cuts) {
    KeyDecoder decoder;
    std::vector<InputEvent> events;
    for (unsigned turn = 0; !bytes.empty(); ++turn) {
        const std::size_t length = 1 + ((cuts >> (turn % 6)) & 7);
        decoder.feed(bytes.substr(0, length), events);
        bytes.remove_prefix(std::min(length, bytes.size()));
    }
    decoder.flush(events);
    return events;
}

void check_event(const InputEvent& event) {
    switch (event.kind) {
        case InputKind::key:
            if (event.key == Key::character) {
                require(event.character <= 0x10FFFF &&
                            (event.character < 0xD800 || event.character > 0xDFFF),
                        "a character beyond Unicode");
            }
            break;
        case InputKind::cursor_position:
            require(event.row >= 0 && event.column >= 0, "a negative cursor position");
            break;
        case InputKind::kitty_flags:
        case InputKind::device_attributes:
        case InputKind::modify_other_keys:
        case InputKind::true_colour:
            break;
    }
    require(!describe(event).empty(), "an event without a description");
}

}  // namespace
}  // namespace nuerata::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace nuerata;
    using namespace nuerata::fuzzing;
    if (size == 0) {
        return 0;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::vector<InputEvent> events = decode_in_one_read(bytes);
    require(decode_in_pieces(bytes, data[0]) == events, "cut reads give other events");
    KeystrokeTranslator with_releases(true);
    KeystrokeTranslator without_releases(false);
    for (const InputEvent& event : events) {
        check_event(event);
        with_releases.translate(event);
        without_releases.translate(event);
    }
    return 0;
}
