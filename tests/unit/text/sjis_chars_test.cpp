// Walking Shift-JIS text by whole characters, over literal bytes: where a character ends, what
// fits a width, and the joiner that takes the bytes one at a time.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/sjis_chars.hpp"

namespace nuerata {
namespace {

using Pieces = std::vector<std::string>;

struct SplitCase {
    const char* name;
    std::string bytes;
    Pieces chars;
};

// How a text falls into characters.  Both ends of the trail range pair, the bytes just outside
// it (0x3F, 0x7F, 0xFD) do not, and neither do the bytes that look like leads but are none.
const SplitCase SPLIT_CASES[] = {
    {"ASCII and a kana pair", "a\x82\xA0z", {"a", "\x82\xA0", "z"}},
    {"a lead byte cut off at the end", "a\x82", {"a", "\x82"}},
    {"a lead byte alone", "\x9F", {"\x9F"}},
    {"the lowest trail byte", "\x81\x40", {"\x81\x40"}},
    {"the highest trail byte", "\xFC\xFC", {"\xFC\xFC"}},
    {"below the trail range", "\x81\x3F", {"\x81", "\x3F"}},
    {"0x7F inside the trail range is none", "\x81\x7F", {"\x81", "\x7F"}},
    {"0x80 after the gap is one", "\x81\x80", {"\x81\x80"}},
    {"above the trail range", "\x81\xFD", {"\x81", "\xFD"}},
    {"a lead byte can be a trail byte", "\x81\x81\x40", {"\x81\x81", "\x40"}},
    {"the second lead range", "\xE0\x40\xEF\x9F", {"\xE0\x40", "\xEF\x9F"}},
    {"half-width katakana are one byte each", "\xB1\xDF\xA1", {"\xB1", "\xDF", "\xA1"}},
    {"bytes between the lead ranges and after them",
     "\xA0\x80\xFD\xFF",
     {"\xA0", "\x80", "\xFD", "\xFF"}},
    {"a control byte never pairs", "\x82\n\x82\x1B", {"\x82", "\n", "\x82", "\x1B"}},
    {"NUL is a character like any other byte",
     std::string("\x00\x82\xA0", 3),
     {std::string(1, '\0'), "\x82\xA0"}},
    {"nothing", "", {}},
};

TEST(SjisChars, FallIntoWholeCharacters) {
    for (const SplitCase& c : SPLIT_CASES) {
        Pieces pieces;
        std::size_t expected_offset = 0;
        for (const SjisChar ch : SjisChars(c.bytes)) {
            EXPECT_EQ(ch.offset, expected_offset) << c.name;
            EXPECT_EQ(ch.bytes.data(), c.bytes.data() + ch.offset) << c.name;
            expected_offset += ch.bytes.size();
            pieces.emplace_back(ch.bytes);
        }
        EXPECT_EQ(pieces, c.chars) << c.name;
        EXPECT_EQ(sjis_char_count(c.bytes), c.chars.size()) << c.name;
    }
}

TEST(SjisChars, TellALoneLeadByteAndGiveCodes) {
    const std::string text =
        "\x82\xA0"
        "a\x82\n\x82";
    std::vector<uint16_t> codes;
    std::vector<bool> lone;
    for (const SjisChar c : SjisChars(text)) {
        codes.push_back(c.code());
        lone.push_back(c.is_lone_lead());
    }
    EXPECT_EQ(codes, (std::vector<uint16_t>{0x82A0, 'a', 0x82, '\n', 0x82}));
    EXPECT_EQ(lone, (std::vector<bool>{false, false, true, false, true}));
    EXPECT_TRUE(is_two_byte_code(0x8140));
    EXPECT_FALSE(is_two_byte_code(0xFF));
}

TEST(SjisChars, CutsOnlyBetweenCharacters) {
    struct Case {
        std::string text;
        std::size_t max_bytes;
        std::string prefix;
    };
    const Case cases[] = {
        {"ab\x82\xA0", 3, "ab"},          // the pair does not fit
        {"ab\x82\xA0", 4, "ab\x82\xA0"},  // it does
        {"\x82\xA0\xB1", 1, ""},          // nothing fits
        {"a\x82", 2, "a\x82"},            // a lone lead byte is one column
        {"\x82\xA0\x82\xA2", 100, "\x82\xA0\x82\xA2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(whole_chars_prefix(c.text, c.max_bytes), c.prefix) << c.max_bytes;
    }
    EXPECT_EQ(first_chars("\x82\xA0"
                          "a\x82\xA2"
                          "b",
                          3),
              "\x82\xA0"
              "a\x82\xA2");
    EXPECT_EQ(first_chars("ab", 5), "ab");
    EXPECT_EQ(first_chars("ab", 0), "");
}

// Bytes that come one by one join as the walk joins them, except that a lead byte with no trail
// byte after it is dropped, and a new start forgets one that waits.
TEST(SjisByteJoiner, JoinsAsTheWalkDoesAndDropsLoneLeads) {
    for (const SplitCase& c : SPLIT_CASES) {
        SjisByteJoiner joiner;
        std::vector<uint16_t> joined;
        for (const char byte : c.bytes) {
            if (const std::optional<uint16_t> code =
                    joiner.take(static_cast<unsigned char>(byte))) {
                joined.push_back(*code);
            }
        }
        joiner.drop_lead();
        std::vector<uint16_t> walked;
        for (const SjisChar ch : SjisChars(c.bytes)) {
            if (!ch.is_lone_lead()) {
                walked.push_back(ch.code());
            }
        }
        EXPECT_EQ(joined, walked) << c.name;
    }
    SjisByteJoiner joiner;
    EXPECT_FALSE(joiner.take(0x82).has_value());
    EXPECT_TRUE(joiner.holds_lead());
    joiner.drop_lead();
    EXPECT_EQ(joiner.take(0xA0), 0xA0) << "the trail byte came after a new start: alone";
}

}  // namespace
}  // namespace nuerata
