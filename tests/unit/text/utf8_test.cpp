// The one UTF-8 encoder and decoder: every length at its bounds, and every way a sequence can be
// malformed, which must decode to nothing rather than to a wrong character.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "text/utf8.hpp"

namespace nuerata {
namespace {

TEST(Utf8, EncodesAndDecodesEveryLengthAtItsBounds) {
    struct Case {
        char32_t code_point;
        std::string_view bytes;
    };
    const Case cases[] = {
        {0x00, std::string_view("\x00", 1)},
        {U'A', "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {U'é', "\xC3\xA9"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {U'あ', "\xE3\x81\x82"},
        {U'─', "\xE2\x94\x80"},
        {0xD7FF, "\xED\x9F\xBF"},
        {0xE000, "\xEE\x80\x80"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x1F600, "\xF0\x9F\x98\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<uint32_t>(c.code_point));
        EXPECT_EQ(utf8(c.code_point), c.bytes);
        const Utf8Char decoded = decode_utf8(c.bytes);
        EXPECT_EQ(decoded.code_point, c.code_point);
        EXPECT_EQ(decoded.length, c.bytes.size());
        EXPECT_EQ(utf8_sequence_length(static_cast<unsigned char>(c.bytes[0])), c.bytes.size());
    }
}

TEST(Utf8, DecodesOnlyTheFirstCharacter) {
    const Utf8Char first = decode_utf8("あい");
    EXPECT_EQ(first.code_point, U'あ');
    EXPECT_EQ(first.length, 3u);
}

TEST(Utf8, MalformedSequencesDecodeToNothing) {
    const std::string_view cases[] = {
        "",
        "\x80",              // a continuation byte alone
        "\xBF\x80",          // another
        "\xC0\x80",          // NUL, overlong
        "\xC1\xBF",          // U+7F, overlong
        "\xE0\x9F\xBF",      // U+7FF, overlong
        "\xF0\x8F\xBF\xBF",  // U+FFFF, overlong
        "\xED\xA0\x80",      // a surrogate
        "\xED\xBF\xBF",      // another
        "\xF4\x90\x80\x80",  // beyond U+10FFFF
        "\xF5\x80\x80\x80",  // a lead byte no sequence has
        "\xFF",              // a byte UTF-8 never uses
        "\xE3\x81",          // cut short
        "\xE3\x41\x82",      // broken by an ASCII byte
        "\xC3\xC3\xA9",      // broken by a lead byte
    };
    for (const std::string_view bytes : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(bytes)));
        EXPECT_EQ(decode_utf8(bytes).length, 0u);
    }
}

// The decoder works while compiling: the Shift-JIS literals are converted with it.
static_assert(decode_utf8("\xE3\x81\x82").code_point == U'あ');
static_assert(decode_utf8("\xC0\x80").length == 0);

}  // namespace
}  // namespace nuerata
