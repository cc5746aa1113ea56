// The readable Shift-JIS literals agree with CP932 (and with the NEC box row, which CP932 lacks).
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "text/sjis_literal.hpp"

namespace nuerata {
namespace {

std::string cp932(const std::string& utf8_text) {
    iconv_t converter = iconv_open("CP932", "UTF-8");
    EXPECT_NE(converter, reinterpret_cast<iconv_t>(-1));
    std::string in = utf8_text;
    // Two bytes of room per input byte plus four is more than CP932 can need: a UTF-8 character of
    // one byte becomes one byte, a longer one at most two. The conversion therefore cannot fail
    // for lack of room.
    std::string out(in.size() * 2 + 4, '\0');
    char* in_pointer = in.data();
    char* out_pointer = out.data();
    size_t in_left = in.size();
    size_t out_left = out.size();
    EXPECT_NE(iconv(converter, &in_pointer, &in_left, &out_pointer, &out_left),
              static_cast<size_t>(-1))
        << utf8_text;
    iconv_close(converter);
    // `out_left` is the room iconv left unused, so the difference is what it wrote: "あ" has three
    // bytes, gets a buffer of ten, leaves eight and ends as two.
    out.resize(out.size() - out_left);
    return out;
}

TEST(SjisLiteral, AgreesWithCp932) {
    EXPECT_EQ(std::string("ジャンル：作品保存"_sjis), cp932("ジャンル：作品保存"));
    EXPECT_EQ(std::string("もうやめる？　（ｙ／ｎ）"_sjis), cp932("もうやめる？　（ｙ／ｎ）"));
    EXPECT_EQ(std::string("ヌエラタ ver 1.00 ＋混合無し空白"_sjis),
              cp932("ヌエラタ ver 1.00 ＋混合無し空白"));
    EXPECT_EQ(std::string("ムヴヶ１９ＡＺａｚｱﾟ"_sjis), cp932("ムヴヶ１９ＡＺａｚｱﾟ"));
}

TEST(SjisLiteral, EveryTableEntryAgreesWithCp932) {
    for (const auto& mapping : sjis_literal_detail::kTable) {
        // The lead byte is the high half of the code and comes first, so 0x82A0 becomes 0x82 0xA0.
        // Each entry has to be a two-byte code for this.
        const std::string expected = {static_cast<char>(mapping.sjis >> 8),
                                      static_cast<char>(mapping.sjis & 0xFF)};
        std::string text;
        char32_t cp = mapping.code_point;
        // This builds the three-byte form of UTF-8 only, which fits code points from U+0800 to
        // U+FFFF: U+3042 becomes 0xE3 0x81 0x82. An entry below that range would come out
        // overlong, and iconv would refuse it.
        text += static_cast<char>(0xE0 | (cp >> 12));
        text += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (cp & 0x3F));
        EXPECT_EQ(cp932(text), expected) << std::hex << static_cast<uint32_t>(cp);
    }
}

TEST(SjisLiteral, BoxDrawingUsesTheNecRow) {
    // The bytes are spelled out because `cp932` would give these characters the codes of another
    // row.
    EXPECT_EQ(std::string("─│┌┐└┘┬┴"_sjis),
              "\x86\xA2\x86\xA4\x86\xAE\x86\xB2\x86\xB6\x86\xBA\x86\xCE\x86\xD6");
}

}  // namespace
}  // namespace nuerata
