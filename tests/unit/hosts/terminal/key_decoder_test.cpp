// The terminal's bytes as key events: each case is the reads as they arrive and the events
// they give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/terminal/key_decoder.hpp"

namespace nuerata {
namespace {

// Feeds a key decoder the bytes a terminal sends, cut into reads as they might arrive, and
// compares all the events that come out. Most tests are tables of these cases, which check() runs
// one by one: it feeds the reads in order, lets the ESC timeout pass if the case asks for it, and
// compares the whole list. The decoder keeps unfinished bytes from one read to the next, so where
// a read is cut must not change the events. The last test drives a decoder by hand to see when it
// reports unfinished input.
struct DecoderCase {
    const char* name;
    std::vector<std::string> reads;
    bool then_flush;  // the ESC timeout passes after the last read
    std::vector<InputEvent> events;
};

// Only repeats and releases need a name here; an expected event without an action is a press.
constexpr KeyAction REPEAT = KeyAction::repeat;
constexpr KeyAction RELEASE = KeyAction::release;

std::string describe_all(const std::vector<InputEvent>& events) {
    std::string text;
    for (const InputEvent& event : events) {
        text += "[" + describe(event) + "] ";
    }
    return text;
}

void check(const std::vector<DecoderCase>& cases) {
    for (const DecoderCase& c : cases) {
        // A new decoder for each case, so unfinished bytes of one case cannot leak into the next.
        KeyDecoder decoder;
        std::vector<InputEvent> events;
        for (const std::string& read : c.reads) {
            // Each feed appends to the same list, so the order across reads is tested too.
            decoder.feed(read, events);
        }
        if (c.then_flush) {
            decoder.flush(events);
        }
        // Compares the complete lists: an event too many fails as surely as one missing.
        EXPECT_EQ(events, c.events)
            << c.name << ": got " << describe_all(events) << "; wanted " << describe_all(c.events);
        // Only a flush promises that nothing is left waiting. A case without one may end with
        // bytes held, as a lone ESC does.
        EXPECT_FALSE(c.then_flush && decoder.pending()) << c.name;
    }
}

// A control byte is its letter less 0x60: 0x03 is Ctrl+C and 0x1a is Ctrl+Z. Return, line feed and
// tab lie in the same range but must come out as keys of their own.
TEST(KeyDecoder, PlainBytes) {
    // In the invalid input, 0xff can start no character and 0xc3 wants a continuation byte, which
    // y is not. Both are dropped, and y must still be read as a key.
    check({
        {"letter", {"s"}, false, {char_event('s')}},
        {"capital", {"S"}, false, {char_event('S')}},
        {"space", {" "}, false, {char_event(' ')}},
        {"return", {"\r"}, false, {key_event(Key::enter)}},
        {"line feed", {"\n"}, false, {key_event(Key::enter)}},
        {"tab", {"\t"}, false, {key_event(Key::tab)}},
        {"delete", {"\x7f"}, false, {key_event(Key::backspace)}},
        {"ctrl-c", {"\x03"}, false, {char_event('c', MOD_CTRL)}},
        {"ctrl-z", {"\x1a"}, false, {char_event('z', MOD_CTRL)}},
        {"several in one read",
         {"ab\x1b[Ac"},
         false,
         {char_event('a'), char_event('b'), key_event(Key::up), char_event('c')}},
        {"UTF-8", {"\xc3\xa9\xe3\x81\x82"}, false, {char_event(U'é'), char_event(U'あ')}},
        {"invalid UTF-8 gives nothing", {"\xff\xc3y"}, false, {char_event('y')}},
    });
}

// The modifier parameter is one more than the sum of its bits, with shift 1 and ctrl 4. So 2 means
// shift, 5 means ctrl, and 1 means none.
TEST(KeyDecoder, CursorKeysInEveryForm) {
    check({
        {"CSI up", {"\x1b[A"}, false, {key_event(Key::up)}},
        {"CSI down", {"\x1b[B"}, false, {key_event(Key::down)}},
        {"CSI right", {"\x1b[C"}, false, {key_event(Key::right)}},
        {"CSI left", {"\x1b[D"}, false, {key_event(Key::left)}},
        {"SS3 up", {"\x1bOA"}, false, {key_event(Key::up)}},
        {"SS3 left", {"\x1bOD"}, false, {key_event(Key::left)}},
        {"SS3 keypad enter", {"\x1bOM"}, false, {key_event(Key::enter)}},
        {"shift up", {"\x1b[1;2A"}, false, {key_event(Key::up, MOD_SHIFT)}},
        {"ctrl left", {"\x1b[1;5D"}, false, {key_event(Key::left, MOD_CTRL)}},
        {"shift tab", {"\x1b[Z"}, false, {key_event(Key::tab, MOD_SHIFT)}},
        {"function key", {"\x1b[15~"}, false, {key_event(Key::other)}},
        // F1, which shows the key help in a terminal of 24 rows, in each form terminals send.
        {"SS3 F1", {"\x1bOP"}, false, {key_event(Key::f1)}},
        {"CSI F1", {"\x1b[P"}, false, {key_event(Key::f1)}},
        {"VT220 F1", {"\x1b[11~"}, false, {key_event(Key::f1)}},
        {"kitty F1 released", {"\x1b[1;1:3P"}, false, {key_event(Key::f1, 0, RELEASE)}},
        {"focus report is no key", {"\x1b[I"}, false, {}},
    });
}

// The two forms order their numbers differently: xterm sends 27, the modifier, then the character
// code, ending in ~, while CSI u sends the code first. Both must give the same event for the same
// key.
TEST(KeyDecoder, ModifyOtherKeysAndCsiU) {
    // The three codes that are no characters sit at the borders: 56441 is U+DC79, 57344 is U+E000,
    // and 1114112 is 0x110000, one past the last code point. Each still gives an event, as
    // Key::other with its modifiers kept, never a character.
    check({
        {"xterm shift+return", {"\x1b[27;2;13~"}, false, {key_event(Key::enter, MOD_SHIFT)}},
        {"xterm shift+space", {"\x1b[27;2;32~"}, false, {char_event(' ', MOD_SHIFT)}},
        {"xterm ctrl+c", {"\x1b[27;5;99~"}, false, {char_event('c', MOD_CTRL)}},
        {"CSI u shift+return", {"\x1b[13;2u"}, false, {key_event(Key::enter, MOD_SHIFT)}},
        {"CSI u shift+space", {"\x1b[32;2u"}, false, {char_event(' ', MOD_SHIFT)}},
        {"CSI u escape", {"\x1b[27u"}, false, {key_event(Key::escape)}},
        // Codes that are no characters: a surrogate, private use, beyond Unicode.
        {"CSI u surrogate", {"\x1b[56441;2u"}, false, {key_event(Key::other, MOD_SHIFT)}},
        {"CSI u private use", {"\x1b[57344u"}, false, {key_event(Key::other)}},
        {"CSI u beyond Unicode", {"\x1b[1114112u"}, false, {key_event(Key::other)}},
    });
}

// The number after the colon tells the action: 1 press, 2 repeat, 3 release, and press when it is
// left out. Keys without a character have codes in the private use area, so the decoder must know
// those it names before treating the rest as Key::other.
TEST(KeyDecoder, KittyPressRepeatAndRelease) {
    // Caps lock is bit 64 and num lock bit 128, so the modifier 193 is 1 + 64 + 128 and leaves no
    // modifier once both are dropped. With shift, code 115 becomes S whether or not the terminal
    // adds the shifted code 83.
    check({
        {"s pressed", {"\x1b[115u"}, false, {char_event('s')}},
        {"shift+s is S", {"\x1b[115;2u"}, false, {char_event('S', MOD_SHIFT)}},
        {"s repeated", {"\x1b[115;1:2u"}, false, {char_event('s', 0, REPEAT)}},
        {"s released", {"\x1b[115;1:3u"}, false, {char_event('s', 0, RELEASE)}},
        {"explicit press", {"\x1b[122;1:1u"}, false, {char_event('z')}},
        {"left shift down", {"\x1b[57441;2u"}, false, {key_event(Key::shift, MOD_SHIFT)}},
        {"left shift up", {"\x1b[57441;1:3u"}, false, {key_event(Key::shift, 0, RELEASE)}},
        {"right shift down", {"\x1b[57447;2u"}, false, {key_event(Key::shift, MOD_SHIFT)}},
        {"ctrl alone", {"\x1b[57442;5u"}, false, {key_event(Key::modifier, MOD_CTRL)}},
        {"up released", {"\x1b[1;1:3A"}, false, {key_event(Key::up, 0, RELEASE)}},
        {"shift held, up repeated",
         {"\x1b[1;2:2A"},
         false,
         {key_event(Key::up, MOD_SHIFT, REPEAT)}},
        {"return released", {"\x1b[13;1:3u"}, false, {key_event(Key::enter, 0, RELEASE)}},
        {"escape", {"\x1b[27u"}, false, {key_event(Key::escape)}},
        {"ctrl+c as a key", {"\x1b[99;5u"}, false, {char_event('c', MOD_CTRL)}},
        {"caps and num lock are left out", {"\x1b[115;193u"}, false, {char_event('s')}},
        {"shifted and base keys given", {"\x1b[115:83;2u"}, false, {char_event('S', MOD_SHIFT)}},
        {"keypad enter", {"\x1b[57414u"}, false, {key_event(Key::enter)}},
        {"keypad up", {"\x1b[57419u"}, false, {key_event(Key::up)}},
    });
}

// Answers to the program's queries arrive in the same stream as typed keys, so they must become
// events of their own and leave the key behind them intact. The cursor position comes row first.
// For modifyOtherKeys only resource 4 counts, and a missing level reads as 0.
TEST(KeyDecoder, RepliesAreNotKeys) {
    check({
        {"cursor position", {"\x1b[2;3R"}, false, {cursor_position_event(2, 3)}},
        {"kitty flags", {"\x1b[?0u"}, false, {kitty_flags_event(0)}},
        {"kitty flags set", {"\x1b[?11u"}, false, {kitty_flags_event(11)}},
        {"device attributes", {"\x1b[?62;22c"}, false, {device_attributes_event()}},
        {"modifyOtherKeys level", {"\x1b[>4;2m"}, false, {modify_other_keys_event(2)}},
        {"modifyOtherKeys off", {"\x1b[>4m"}, false, {modify_other_keys_event(0)}},
        {"another resource's level", {"\x1b[>1;2m"}, false, {}},
        {"all three and a key",
         {"\x1b[?0u\x1b[?1;2c\x1b[2;2Rs"},
         false,
         {kitty_flags_event(0), device_attributes_event(), cursor_position_event(2, 2),
          char_event('s')}},
    });
}

// The reply names capabilities in hexadecimal, so 5463 is Tc, and the digit after ESC P is 1 for a
// known name and 0 for a refused one. Alt+P sends the same first two bytes; what follows, or the
// timeout, decides between a reply and keys.
TEST(KeyDecoder, CapabilityRepliesTellTrueColourAndAltPStaysAKey) {
    // The opening ESC P 1 + r is 5 bytes, so 251 digits fill the limit of 256 and the s after them
    // is a key again. With 250 digits the ESC of the terminator is byte 256 and is dropped with
    // the rest, which leaves the backslash to be read as a key.
    check({
        {"Tc", {"\x1bP1+r5463\x1b\\"}, false, {true_colour_event()}},
        {"RGB with a value", {"\x1bP1+r524742=382F382F38\x1b\\"}, false, {true_colour_event()}},
        {"Tc after another name",
         {"\x1bP1+r636F6C6F7273=323536;5463\x1b\\"},
         false,
         {true_colour_event()}},
        {"another capability", {"\x1bP1+r636F6C6F7273=323536\x1b\\"}, false, {}},
        {"refused", {"\x1bP0+r5463\x1b\\"}, false, {}},
        {"cut across reads", {"\x1bP1+r54", "63\x1b", "\\"}, false, {true_colour_event()}},
        {"then a key", {"\x1bP1+r5463\x1b\\s"}, false, {true_colour_event(), char_event('s')}},
        {"Alt+P then a key",
         {"\x1bPs"},
         false,
         {key_event(Key::escape), char_event('P'), char_event('s')}},
        {"Alt+P alone", {"\x1bP"}, true, {key_event(Key::escape), char_event('P')}},
        // 256 bytes without a terminator are dropped, however the reads cut them.
        {"an overlong reply is dropped",
         {"\x1bP1+r" + std::string(251, '5'), "s"},
         false,
         {char_event('s')}},
        {"an overlong reply in one read",
         {"\x1bP1+r" + std::string(251, '5') + "s"},
         false,
         {char_event('s')}},
        {"an overlong reply cut before its end",
         {"\x1bP1+r" + std::string(100, '5'), std::string(151, '5') + "s"},
         false,
         {char_event('s')}},
        {"a terminator past the limit ends nothing",
         {"\x1bP1+r" + std::string(250, '5') + "\x1b\\s"},
         false,
         {char_event('\\'), char_event('s')}},
    });
}

// No cut may produce an event early or lose bytes: the unfinished part waits for the next read,
// inside a UTF-8 character as well as inside an escape sequence.
TEST(KeyDecoder, SequencesSplitAcrossReads) {
    check({
        {"ESC, then the rest", {"\x1b", "[A"}, false, {key_event(Key::up)}},
        {"cut in the parameters", {"\x1b[1", ";2A"}, false, {key_event(Key::up, MOD_SHIFT)}},
        {"byte by byte",
         {"\x1b", "[", "2", "7", ";", "2", ";", "1", "3", "~"},
         false,
         {key_event(Key::enter, MOD_SHIFT)}},
        {"kitty release cut", {"\x1b[115;1", ":3u"}, false, {char_event('s', 0, RELEASE)}},
        {"UTF-8 cut", {"\xe3\x81", "\x82"}, false, {char_event(U'あ')}},
        {"reply cut", {"\x1b[2;", "3R"}, false, {cursor_position_event(2, 3)}},
    });
}

// ESC is both a key and the start of every sequence, so alone it is held until more bytes or the
// timeout settle it. A following byte that cannot continue a sequence, a second ESC included,
// settles it at once.
TEST(KeyDecoder, LoneEscapeNeedsTheTimeout) {
    // At the timeout ESC [ can still be two typed keys and is given as such, but with parameters
    // begun it is a broken sequence and gives nothing. A control byte inside a sequence discards
    // the sequence and is then read for itself.
    check({
        {"held until the timeout", {"\x1b"}, false, {}},
        {"the timeout makes it Esc", {"\x1b"}, true, {key_event(Key::escape)}},
        {"ESC ESC: the first is Esc",
         {"\x1b\x1b"},
         true,
         {key_event(Key::escape), key_event(Key::escape)}},
        {"ESC before a sequence",
         {"\x1b\x1b[B"},
         false,
         {key_event(Key::escape), key_event(Key::down)}},
        {"ESC then a letter", {"\x1by"}, false, {key_event(Key::escape), char_event('y')}},
        {"ESC [ alone is Esc and [", {"\x1b["}, true, {key_event(Key::escape), char_event('[')}},
        {"an unfinished sequence is dropped", {"\x1b[1;"}, true, {}},
        {"a control byte breaks a sequence", {"\x1b[1\x03"}, false, {char_event('c', MOD_CTRL)}},
    });
}

TEST(KeyDecoder, PendingTellsWhenToWait) {
    KeyDecoder decoder;
    std::vector<InputEvent> events;
    decoder.feed("s", events);
    EXPECT_FALSE(decoder.pending());
    // Cut after the semicolon: no event yet, but bytes are held, so the caller has something to
    // wait for.
    decoder.feed("\x1b[1;", events);
    EXPECT_TRUE(decoder.pending());
    // Completes ESC [ 1 ; 2 B, shift and down, and nothing is held any more.
    decoder.feed("2B", events);
    EXPECT_FALSE(decoder.pending());
    EXPECT_EQ(events, (std::vector<InputEvent>{char_event('s'), key_event(Key::down, MOD_SHIFT)}));
}

}  // namespace
}  // namespace nuerata
