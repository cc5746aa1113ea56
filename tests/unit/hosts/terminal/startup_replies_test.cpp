// The terminal's answers to the start-up queries, as bytes in the order terminals send them:
// each round's DA1 reply ends it, and what came before it decides the keyboard protocol, the
// width of ambiguous characters and whether SHIFT+RETURN is told from RETURN (which a RETURN
// with Shift proves, whatever the answers said).
#include <gtest/gtest.h>

#include <optional>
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

const std::string MODIFY_OTHER_KEYS_2 = "\x1b[>4;2m";
const std::string SHIFT_RETURN_CSI_U = "\x1b[13;2u";  // tmux with extended keys
const std::string SHIFT_RETURN_MODIFY_OTHER_KEYS = "\x1b[27;2;13~";
constexpr std::optional<bool> NOT_KNOWN = std::nullopt;

using Stage = StartupReplies::Stage;

struct RepliesCase {
    const char* name;
    std::vector<std::string> reads;
    Stage stage;
    bool kitty;
    AmbiguousWidth width;
    std::optional<bool> shift_return;
    std::size_t keys;
};

TEST(StartupReplies, EachRoundEndsWithItsDa1Reply) {
    const RepliesCase cases[] = {
        {"like kitty",
         {KITTY_FLAGS + NARROW + DA1},
         Stage::settled,
         true,
         AmbiguousWidth::narrow,
         true,
         0},
        {"like xterm: modifyOtherKeys confirmed",
         {NARROW + DA1, MODIFY_OTHER_KEYS_2 + DA1},
         Stage::settled,
         false,
         AmbiguousWidth::narrow,
         true,
         0},
        {"like VTE: no level in the second round",
         {WIDE + DA1, DA1},
         Stage::settled,
         false,
         AmbiguousWidth::wide,
         false,
         0},
        {"modifyOtherKeys at level 1 reports no Shift on RETURN",
         {DA1, "\x1b[>4;1m" + DA1},
         Stage::settled,
         false,
         AmbiguousWidth::narrow,
         false,
         0},
        {"only the first round answered",
         {DA1},
         Stage::second_round,
         false,
         AmbiguousWidth::narrow,
         NOT_KNOWN,
         0},
        // tmux with extended keys: neither query answered, then SHIFT+RETURN arrives as itself.
        {"a RETURN with Shift after the answers",
         {DA1, DA1, "\r", SHIFT_RETURN_CSI_U},
         Stage::settled,
         false,
         AmbiguousWidth::narrow,
         true,
         2},
        {"a RETURN with Shift before any answer",
         {SHIFT_RETURN_MODIFY_OTHER_KEYS},
         Stage::first_round,
         false,
         AmbiguousWidth::narrow,
         true,
         1},
        // Shift on another key, or Ctrl on RETURN, proves nothing of SHIFT+RETURN.
        {"Shift+Tab, Shift+Space and Ctrl+RETURN",
         {DA1, DA1, "\x1b[Z\x1b[32;2u\x1b[13;5u"},
         Stage::settled,
         false,
         AmbiguousWidth::narrow,
         false,
         3},
        {"replies cut between reads",
         {KITTY_FLAGS.substr(0, 3), KITTY_FLAGS.substr(3) + WIDE.substr(0, 4),
          WIDE.substr(4) + DA1.substr(0, 5), DA1.substr(5)},
         Stage::settled,
         true,
         AmbiguousWidth::wide,
         true,
         0},
        // A kitty answer however late, as long as it comes before its round's DA1.
        {"DA1 still to come",
         {KITTY_FLAGS + WIDE},
         Stage::first_round,
         true,
         AmbiguousWidth::wide,
         NOT_KNOWN,
         0},
        {"nothing yet", {}, Stage::first_round, false, AmbiguousWidth::narrow, NOT_KNOWN, 0},
        // Keys typed before, between and after the replies are the game's.
        {"keys around the replies",
         {"\x1b[B" + NARROW + DA1 + "\r", "a" + DA1},
         Stage::settled,
         false,
         AmbiguousWidth::narrow,
         false,
         3},
        // A cursor position report for another row is no answer to the probe.
        {"another row",
         {"\x1b[5;3R" + DA1},
         Stage::second_round,
         false,
         AmbiguousWidth::narrow,
         NOT_KNOWN,
         0},
        // A level before it was asked for, and first-round answers after their DA1, answer
        // nothing.
        {"out of their round",
         {MODIFY_OTHER_KEYS_2 + DA1 + KITTY_FLAGS + WIDE + DA1},
         Stage::settled,
         false,
         AmbiguousWidth::narrow,
         false,
         0},
    };
    for (const RepliesCase& c : cases) {
        SCOPED_TRACE(c.name);
        KeyDecoder decoder;
        StartupReplies replies;
        std::size_t keys = 0;
        for (const std::string& read : c.reads) {
            std::vector<InputEvent> events;
            decoder.feed(read, events);
            for (const InputEvent& event : events) {
                keys += replies.take(event) == StartupReplies::News::key ? 1 : 0;
            }
        }
        EXPECT_EQ(replies.stage(), c.stage);
        EXPECT_EQ(replies.kitty_keyboard(), c.kitty);
        EXPECT_EQ(replies.ambiguous_width(), c.width);
        EXPECT_EQ(replies.shift_return_reported(), c.shift_return);
        EXPECT_EQ(keys, c.keys);
    }
}

// 24-bit colour: said by the terminal in the second round, or known from the kitty protocol
// (such terminals are not asked).
TEST(StartupReplies, TrueColourFromTheCapabilityAnswerOrTheKittyProtocol) {
    const struct {
        const char* name;
        std::vector<std::string> reads;
        bool true_colour;
    } cases[] = {
        {"kitty", {KITTY_FLAGS + NARROW + DA1}, true},
        {"Tc in the second round", {NARROW + DA1, "\x1bP1+r5463\x1b\\" + DA1}, true},
        {"refused", {NARROW + DA1, "\x1bP0+r5463\x1b\\" + DA1}, false},
        {"not answered", {NARROW + DA1, DA1}, false},
    };
    for (const auto& c : cases) {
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
        EXPECT_EQ(replies.stage(), Stage::settled);
        EXPECT_EQ(replies.true_colour(), c.true_colour);
    }
}

}  // namespace
}  // namespace nuerata
