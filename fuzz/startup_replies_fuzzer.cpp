// The terminal's answers to the start-up queries, among keys typed meanwhile, in any order and
// any number: what StartupReplies learns of them only moves forward (first round, second round,
// settled), settles once the rounds' device-attribute replies are in, keeps every key for the
// game, and never takes a reply for a key.
// The input: the bytes the terminal sends, decoded as the session decodes them.
#include <string_view>
#include <vector>

#include "fuzz_support.hpp"
#include "hosts/terminal/key_decoder.hpp"
#include "hosts/terminal/startup_replies.hpp"

namespace nuerata::fuzzing {
namespace {

using Stage = StartupReplies::Stage;
using News = StartupReplies::News;

void check_replies(const std::vector<InputEvent>& events) {
    StartupReplies replies;
    int rounds_answered = 0;  // device-attribute replies seen
    for (const InputEvent& event : events) {
        const Stage before = replies.stage();
        const AmbiguousWidth width_before = replies.ambiguous_width();
        const bool kitty_before = replies.kitty_keyboard();
        const News news = replies.take(event);
        require((news == News::key) == (event.kind == InputKind::key),
                "a key is not a reply, and a reply is no key");
        require(replies.stage() >= before, "the stage went back");
        require(!kitty_before || replies.kitty_keyboard(), "the kitty protocol was forgotten");
        require(!replies.kitty_keyboard() || replies.true_colour(),
                "a terminal with the kitty protocol without 24-bit colour");
        require(!replies.kitty_keyboard() || replies.shift_return_reported() != false,
                "the kitty protocol without SHIFT+RETURN");
        require(replies.ambiguous_width() == width_before || before == Stage::first_round,
                "the ambiguous width measured after the first round");
        if (event.kind == InputKind::device_attributes) {
            ++rounds_answered;
        }
        const bool settled = rounds_answered >= 2 || (rounds_answered >= 1 && kitty_before) ||
                             before == Stage::settled;
        require((replies.stage() == Stage::settled) == settled,
                "settled otherwise than after its rounds' replies");
        require(replies.stage() != Stage::second_round || !replies.kitty_keyboard(),
                "a second round for a terminal with the kitty protocol");
    }
}

}  // namespace
}  // namespace nuerata::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace nuerata;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    KeyDecoder decoder;
    std::vector<InputEvent> events;
    decoder.feed(bytes, events);
    decoder.flush(events);
    fuzzing::check_replies(events);
    return 0;
}
