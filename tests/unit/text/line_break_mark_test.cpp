// Splitting a phrase at its line-break mark, and bounding texts by whole characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/line_break_mark.hpp"
#include "text/sjis_literal.hpp"
#include "text/whole_chars.hpp"

namespace nuerata {
namespace {

struct SplitCase {
    std::string phrase;
    std::string first;
    bool has_mark;
    std::string continuation;
    int16_t indent;
};

TEST(LineBreakMark, SplitsAtTheFirstSlash) {
    const std::vector<SplitCase> cases = {
        {"あいう/4えお"_sjis, "あいう"_sjis, true, "えお"_sjis, 4},
        {"あいう"_sjis, "あいう"_sjis, false, "", 0},
        {"/0x", "", true, "x", 0},
        {"a/9b/2c", "a", true, "b/2c", 9},  // only the first mark breaks the line
        // Without a digit the line still breaks, with no indent.  A one-byte character in the
        // digit's place is dropped with the "/"; a two-byte one is kept whole.
        {"あ/い"_sjis, "あ"_sjis, true, "い"_sjis, 0},
        {"ab/cd", "ab", true, "d", 0},
        {"あい/"_sjis, "あい"_sjis, true, "", 0},  // a "/" at the end: an empty second row
        {"", "", false, "", 0},
        // A lead byte dangling at the end is no part of either line.
        {std::string("あ"_sjis) + "\x82", "あ"_sjis, false, "", 0},
        {std::string("あ/1い"_sjis) + "\x82", "あ"_sjis, true, "い"_sjis, 1},
        // The full-width ／ is no mark.
        {"ソ／"_sjis, "ソ／"_sjis, false, "", 0},
    };
    for (const SplitCase& c : cases) {
        const PhraseLines lines = split_at_line_break(c.phrase.c_str());
        const std::string label = testing::PrintToString(c.phrase);
        EXPECT_EQ(lines.first, c.phrase.c_str()) << label;
        EXPECT_EQ(std::string(lines.first, lines.first_length), c.first) << label;
        ASSERT_EQ(lines.continuation != nullptr, c.has_mark) << label;
        if (c.has_mark) {
            EXPECT_EQ(std::string(lines.continuation, lines.continuation_length), c.continuation)
                << label;
        }
        EXPECT_EQ(lines.indent, c.indent) << label;
    }
}

TEST(LineBreakMark, TheSecondByteOfATwoByteCharacterIsNoMark) {
    // 0x82 0x2F would be a lead byte followed by the byte of "/": one character, not a mark.
    const char phrase[] = {'\x82', '/', 'a', '\0'};
    EXPECT_EQ(split_at_line_break(phrase).continuation, nullptr);
}

struct LengthCase {
    std::string text;
    std::size_t max_bytes;
    std::size_t length;
};

TEST(WholeCharsLength, NeverSplitsACharacter) {
    const std::vector<LengthCase> cases = {
        {"あいう"_sjis, 6, 6}, {"あいう"_sjis, 5, 4}, {"あいう"_sjis, 100, 6},
        {"aあ"_sjis, 2, 1},    {"aあ"_sjis, 3, 3},    {"abc", 2, 2},
        {"abc", 0, 0},         {"a\x82", 10, 1},  // a dangling lead byte is left out
    };
    for (const LengthCase& c : cases) {
        EXPECT_EQ(whole_chars_length(c.text.c_str(), c.max_bytes), c.length)
            << testing::PrintToString(c.text) << " in " << c.max_bytes;
    }
}

TEST(WholeCharsLength, ReadsNothingPastTheLimit) {
    // A field filled to its end without a terminator; the byte after it must not be looked at,
    // even when the field's last byte is a lead byte.
    const char field[5] = {'a', 'b', '\x82', '\xA0', '\x82'};
    EXPECT_EQ(whole_chars_length(field, 4), 4u);
    EXPECT_EQ(whole_chars_length(field, 5), 4u);
}

}  // namespace
}  // namespace nuerata
