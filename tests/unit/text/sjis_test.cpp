// The Shift-JIS text helpers, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/sjis.hpp"
#include "text/sjis_literal.hpp"

namespace nuerata {
namespace {

using Bytes = std::vector<unsigned char>;

// あ い う え お as their Shift-JIS bytes.
const std::string A = "\x82\xA0", I = "\x82\xA2", U = "\x82\xA4", E = "\x82\xA6";

// Copies by count and not up to a terminator, so that zero bytes take part in the comparison.
Bytes bytes_of(const char* buffer, std::size_t count) {
    return Bytes(buffer, buffer + count);
}

// A buffer filled with 0xEE, so that every byte written is visible.
struct Canvas {
    // The buffer must be larger than the longest output of a case, which is 22 bytes here, or a
    // write past the expected end would leave it unseen.
    char bytes[64];
    Canvas() { std::fill(std::begin(bytes), std::end(bytes), '\xEE'); }
    // How many bytes from the start were written (up to the first untouched 0xEE).
    std::size_t written() const {
        // The count ends at the first 0xEE, so a case whose expected output held that byte would
        // look shorter than it is.
        std::size_t n = 0;
        while (n < sizeof bytes && bytes[n] != '\xEE') {
            ++n;
        }
        return n;
    }
};

TEST(ByteClasses, LeadAndTrailRanges) {
    // The counter is an int because an unsigned char could never reach 256, and the loop would not
    // end.
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        EXPECT_EQ(is_lead_byte(byte), (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) << b;
        EXPECT_EQ(is_trail_byte(byte), (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC)) << b;
    }
}

// `index` counts bytes from the start of the text. A role of 0 is a one-byte character, 1 a lead
// byte, 2 a trail byte, and -1 an index that is negative, at or past the terminator, or on a byte
// that cannot follow the lead before it.
struct CharTypeCase {
    std::string text;
    int16_t index;
    int16_t role;
};

// A byte's role depends on what stands before it. In 0x81 0x20 0x81 0x40 the 0x20 is no trail byte
// and gets -1, yet the next 0x81 starts a new pair, with 0x40 as its second byte.
TEST(CharTypeAt, RolesOfBytes) {
    const std::vector<CharTypeCase> cases = {
        {A + "a", 0, 1},
        {A + "a", 1, 2},
        {A + "a", 2, 0},
        {A + "a", 3, -1},
        {A + "a", -1, -1},
        {"\x81\x20\x81\x40", 1, -1},
        {"\x81\x20\x81\x40", 2, 1},
        {"\x81\x20\x81\x40", 3, 2},
        {"ab", 1, 0},
        {"ab", 5, -1},
        {"\xB1", 0, 0},  // half-width katakana is one byte
        {"\x81", 0, 1},  // a dangling lead byte is still a lead
    };
    for (const CharTypeCase& c : cases) {
        EXPECT_EQ(char_type_at(c.text.c_str(), c.index), c.role)
            << testing::PrintToString(c.text) << " at " << c.index;
    }
}

// `count` is in characters, not bytes: two kana with a count of 2 write four bytes, and no
// terminator follows once the count is used up. When the source ends early, zero bytes are written
// after it.
struct CopyCase {
    std::string source;
    uint16_t count;
    Bytes expected;  // every byte written, and no more
};

TEST(CopyChars, WritesCharactersAndZeroFill) {
    const std::string konngou = "混合"_sjis;
    Bytes konngou_filled(konngou.begin(), konngou.end());
    // 混合 is two characters in four bytes; the other 18 of the count of 20 become one zero byte
    // each, 22 bytes in all.
    konngou_filled.resize(22, 0);
    const std::vector<CopyCase> cases = {
        {A + I, 5, {0x82, 0xA0, 0x82, 0xA2, 0, 0, 0}},
        {A + I, 2, {0x82, 0xA0, 0x82, 0xA2}},
        {A + I, 1, {0x82, 0xA0}},
        {A + I, 0, {}},
        {konngou, 20, konngou_filled},
        {"a\x81", 4, {0x61, 0, 0, 0}},
        {"\x81", 1, {0, 0}},
        {"", 3, {0, 0, 0}},
        {"abcdef", 3, {'a', 'b', 'c'}},
    };
    for (const CopyCase& c : cases) {
        Canvas canvas;
        EXPECT_EQ(copy_chars(canvas.bytes, c.source.c_str(), c.count), canvas.bytes);
        EXPECT_EQ(bytes_of(canvas.bytes, canvas.written()), c.expected)
            << testing::PrintToString(c.source) << " count " << c.count;
    }
}

struct AppendCase {
    std::string dest;
    std::string source;
    uint16_t count;
    std::string expected;
};

// The count limits the characters taken from the source. A lead byte dangling at the end of the
// destination goes even when the count is 0, as otherwise it would pair with the first byte
// appended.
TEST(AppendChars, AppendsWholeCharactersAndTerminates) {
    const std::vector<AppendCase> cases = {
        {"A\x81", "B", 1, "AB"},
        {"A\x81", "B", 0, "A"},
        {"x", A + I + U, 2, "x" + A + I},
        {"x" + A, "", 5, "x" + A},
        {"", A, 1, A},
        {"ab", "c\x81", 5, "abc"},  // a dangling lead byte of the source is not kept
        {A, I + U, 1, A + I},
    };
    for (const AppendCase& c : cases) {
        Canvas canvas;
        std::copy(c.dest.begin(), c.dest.end(), canvas.bytes);
        // The canvas holds no zero byte of its own, so the destination needs its terminator before
        // append_chars can find its end.
        canvas.bytes[c.dest.size()] = '\0';
        EXPECT_EQ(append_chars(canvas.bytes, c.source.c_str(), c.count), canvas.bytes);
        EXPECT_EQ(std::string(canvas.bytes), c.expected)
            << testing::PrintToString(c.dest) << " + " << testing::PrintToString(c.source);
    }
}

// With room for ten characters and only two to append, four bytes are touched: the old "x", the
// two new ones and a terminator. This is where append_chars differs from copy_chars.
TEST(AppendChars, HasNoZeroFill) {
    Canvas canvas;
    canvas.bytes[0] = 'x';
    canvas.bytes[1] = '\0';
    append_chars(canvas.bytes, "ab", 10);
    EXPECT_EQ(bytes_of(canvas.bytes, canvas.written()), (Bytes{'x', 'a', 'b', 0}));
}

// A two-byte character's code has its lead byte in the high half, so い is 0x82A2, and `offset`
// counts bytes. Code 0 finds nothing, not even the terminator.
struct FindCase {
    std::string text;
    uint16_t code;
    int offset;  // -1 for not found
};

TEST(FindChar, MatchesWholeCharactersOnly) {
    const std::vector<FindCase> cases = {
        {A + I + "/3" + U + E, '/', 4},
        {A + I + U, '/', -1},
        {"\x83\x5C", 0x5C, -1},  // ソ ends in the byte of "\"
        {"\x83\x5C", 0x835C, 0},
        {A + I, 0, -1},
        {"ab\x81", 'x', -1},  // a dangling lead byte ends the search
        {"ab/", '/', 2},
        {A + I, 0x82A2, 2},
    };
    for (const FindCase& c : cases) {
        const char* found = find_char(c.text.c_str(), c.code);
        const int offset = found == nullptr ? -1 : static_cast<int>(found - c.text.c_str());
        EXPECT_EQ(offset, c.offset) << testing::PrintToString(c.text) << " code " << c.code;
    }
}

struct CompareCase {
    std::string a;
    std::string b;
    int16_t result;
};

// Codes are compared as numbers, so every one-byte code sorts before a two-byte one: 0xB1 is less
// than 0x82A0, though a comparison byte by byte would put 0xB1 after 0x82. Results are exactly -1,
// 0 or 1, and a dangling lead byte counts as the end of the text.
TEST(CompareText, OrdersByCharacterCodes) {
    const std::vector<CompareCase> cases = {
        {"無し"_sjis, "無し"_sjis, 0},
        {"空白"_sjis, "無し"_sjis, -1},
        {"無し"_sjis, "空白"_sjis, 1},
        {"ab", "abc", -1},
        {"abc", "ab", 1},
        {A, "z", 1},
        {"\xB1", A, -1},  // half-width katakana is a one-byte code
        {"a\x81", "a", 0},
        {"", "", 0},
    };
    for (const CompareCase& c : cases) {
        EXPECT_EQ(compare_text(c.a.c_str(), c.b.c_str()), c.result)
            << testing::PrintToString(c.a) << " vs " << testing::PrintToString(c.b);
    }
}

// Every token of `text` split at `delimiters`, then one more continuation.
std::vector<std::string> tokens(std::string text, const char* delimiters, int extra_calls = 1) {
    std::vector<std::string> result;
    // The first call passes the text and later ones pass null to go on from a position kept
    // between calls. `text` is taken by value because the splitting writes zeros into it.
    char* token = next_token(text.data(), delimiters);
    while (token != nullptr) {
        result.emplace_back(token);
        token = next_token(nullptr, delimiters);
    }
    // Once the text is used up, asking again must keep giving null and not start over.
    for (int i = 0; i < extra_calls; ++i) {
        EXPECT_EQ(next_token(nullptr, delimiters), nullptr);
    }
    return result;
}

struct TokenCase {
    std::string text;
    std::string delimiters;
    std::vector<std::string> expected;
};

// Delimiters in a row, at the start or at the end give no empty tokens, so ",,," yields none at
// all.
TEST(NextToken, SplitsAtWholeDelimiterCharacters) {
    const std::string comma_ten = "\x81\x41";  // 、 whose second byte is "A"
    const std::vector<TokenCase> cases = {
        {A + "," + I + ",," + U, ",", {A, I, U}},
        {",,,", ",", {}},
        {"", ",", {}},
        {"a,", ",", {"a"}},
        {",a", ",", {"a"}},
        {"A" + comma_ten + "B", comma_ten, {"A", "B"}},
        {"\x83\x5C,x", "\x5C", {"\x83\x5C,x"}},  // "\" never matches inside ソ
        {"ab\x81", ",", {"ab\x81"}},             // a dangling lead byte stays in the token
        {"a,b", ",\x81", {"a", "b"}},            // a dangling lead byte in the set matches nothing
    };
    for (const TokenCase& c : cases) {
        EXPECT_EQ(tokens(c.text, c.delimiters.c_str(), 2), c.expected)
            << testing::PrintToString(c.text);
    }
}

TEST(NextToken, ZeroesOneDelimiterInPlace) {
    std::string text = A + I + "\n";
    char* token = next_token(text.data(), "\n");
    ASSERT_NE(token, nullptr);
    EXPECT_EQ(std::string(token), A + I);
    EXPECT_EQ(text[4], '\0');

    // The literal is in two parts because "b" is a hexadecimal digit and would otherwise be read
    // as part of the escape before it.
    std::string pair =
        "a\x81\x41"
        "b";
    next_token(pair.data(), "\x81\x41");
    // A two-byte delimiter is zeroed whole; a trail byte left behind would stand as a stray "A"
    // before the next token.
    EXPECT_EQ(pair[1], '\0');
    EXPECT_EQ(pair[2], '\0');
}

TEST(NextToken, NullWithNothingStarted) {
    // The position next_token keeps outlives a single test, so it is cleared here to make the
    // result independent of the tests run before.
    reset_next_token();
    EXPECT_EQ(next_token(nullptr, ","), nullptr);
}

}  // namespace
}  // namespace nuerata
