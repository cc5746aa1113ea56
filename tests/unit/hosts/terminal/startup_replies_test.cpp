// The terminal's answers to the start-up queries, as bytes in the order terminals send them:
// the DA1 reply ends the wait, and what came before it decides the keyboard protocol and the
// width of ambiguous characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/terminal/key_decoder.hpp"
#include "hosts/terminal/startup_replies.hpp"

namespace nuerata {
namespace {

const std::string DA1 = "\x1b[?62;22c";
const std::string KITTY_FLAGS = "\x1b[?0u";
const std::string NARROW = "\x1b[2;2R";  // the cursor after one column
const std::string WIDE = "\x1b[2;3R";    // after two

struct RepliesCase {
    const char* name;
    std::vector<std::string> reads;
    bool complete;
    bool kitty;
    AmbiguousWidth width;
    std::size_t keys;
};

TEST(StartupReplies, TheDa1ReplyEndsTheNegotiation) {
    const RepliesCase cases[] = {
        {"like xterm", {NARROW + DA1}, true, false, AmbiguousWidth::narrow, 0},
        {"like xterm with wide characters", {WIDE + DA1}, true, false, AmbiguousWidth::wide, 0},
        {"like kitty", {KITTY_FLAGS + NARROW + DA1}, true, true, AmbiguousWidth::narrow, 0},
        {"only DA1", {DA1}, true, false, AmbiguousWidth::narrow, 0},
        {"replies cut between reads",
         {KITTY_FLAGS.substr(0, 3), KITTY_FLAGS.substr(3) + WIDE.substr(0, 4),
          WIDE.substr(4) + DA1.substr(0, 5), DA1.substr(5)},
         true,
         true,
         AmbiguousWidth::wide,
         0},
        {"DA1 still to come", {KITTY_FLAGS + WIDE}, false, true, AmbiguousWidth::wide, 0},
        {"nothing yet", {}, false, false, AmbiguousWidth::narrow, 0},
        // Keys typed before and right after the replies are the game's.
        {"keys around the replies",
         {"\x1b[B" + NARROW + DA1 + "\r"},
         true,
         false,
         AmbiguousWidth::narrow,
         2},
        // A cursor position report for another row is no answer to the probe.
        {"another row", {"\x1b[5;3R" + DA1}, true, false, AmbiguousWidth::narrow, 0},
        // Whatever comes after DA1 answers none of the queries.
        {"late replies", {DA1 + KITTY_FLAGS + WIDE}, true, false, AmbiguousWidth::narrow, 0},
    };
    for (const RepliesCase& c : cases) {
        SCOPED_TRACE(c.name);
        KeyDecoder decoder;
        StartupReplies replies;
        for (const std::string& read : c.reads) {
            std::vector<InputEvent> events;
            decoder.feed(read, events);
            for (const InputEvent& event : events) {
                replies.take(event);
            }
        }
        EXPECT_EQ(replies.complete(), c.complete);
        EXPECT_EQ(replies.kitty_keyboard(), c.kitty);
        EXPECT_EQ(replies.ambiguous_width(), c.width);
        EXPECT_EQ(replies.take_keys().size(), c.keys);
    }
}

}  // namespace
}  // namespace nuerata
