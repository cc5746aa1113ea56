// UTF-8 turned into the game's Shift-JIS: which texts count as UTF-8, the codes each character
// gets, and what a character without a code becomes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/files.hpp"
#include "support/sample_decks.hpp"
#include "support/sjis_file.hpp"
#include "text/utf8_to_sjis.hpp"

namespace nuerata {
namespace {

using testing_support::deck_source_folder;
using testing_support::file_names_in;
using testing_support::read_file;
using testing_support::sjis;

TEST(IsUtf8Text, WellFormedWithAMultiByteCharacterOrAByteOrderMark) {
    struct Case {
        std::string bytes;
        bool utf8;
    };
    const Case cases[] = {
        {"genr\nおやつ\n", true},
        {"\xEF\xBB\xBFgenr\nsnacks\n", true},  // a byte-order mark, then ASCII only
        {"genr\nsnacks\n", false},             // ASCII reads the same either way
        {"", false},
        {sjis("genr\nおやつ\n"), false},
        {"genr\nおやつ\n\xFF", false},  // one stray byte: not UTF-8 throughout
        {"genr\nおや\xE3\x81", false},  // cut in the middle of a character
    };
    for (const Case& c : cases) {
        EXPECT_EQ(is_utf8_text(c.bytes), c.utf8) << testing::PrintToString(c.bytes);
    }
}

TEST(SjisCodeOf, Cp932WithTheNecBoxRow) {
    struct Case {
        char32_t code_point;
        int sjis;  // -1 for none
    };
    const Case cases[] = {
        {U'A', 0x41},        {U'\\', 0x5C},   {U'~', 0x7E}, {U'\uFF71', 0xB1},  // ｱ, half-width
        {U'\u3042', 0x82A0},                                                    // あ
        {U'\u9D7A', 0xEA4B},                                                    // 鵺
        {U'\uFF5E', 0x8160},                   // ～, as CP932 has it
        {U'\u2252', 0x81E0},                   // ≒: the JIS code, not the NEC duplicate 0x8790
        {U'\u2460', 0x8740},                   // ①, NEC special characters
        {U'\u2500', 0x86A2},                   // ─: the PC-98 row, where CP932 would say 0x849F
        {U'\u2502', 0x86A4},                   // │
        {U'\u254B', 0x86ED},                   // ╋, the row's last
        {U'\u254C', -1},     {U'\uE000', -1},  // private use: a user-defined code shows nothing
        {U'\U0001F600', -1}, {U'\u00E9', -1},  // é
    };
    for (const Case& c : cases) {
        const std::optional<uint16_t> code = sjis_code_of(c.code_point);
        if (c.sjis < 0) {
            EXPECT_FALSE(code.has_value()) << std::hex << static_cast<uint32_t>(c.code_point);
        } else {
            EXPECT_EQ(code, static_cast<uint16_t>(c.sjis))
                << std::hex << static_cast<uint32_t>(c.code_point);
        }
    }
}

TEST(SjisFromUtf8, ConvertsKeepingLineEndsAndMarksWhatShiftJisLacks) {
    EXPECT_EQ(sjis_from_utf8("genr\r\nおやつ\n"), sjis("genr") + "\r\n" + sjis("おやつ") + "\n");
    EXPECT_EQ(sjis_from_utf8("\xEF\xBB\xBF"
                             "card\n"),
              "card\n");
    EXPECT_EQ(sjis_from_utf8("┌─┐"), "\x86\xAE\x86\xA2\x86\xB2");

    std::vector<UnmappedChar> unmapped;
    EXPECT_EQ(sjis_from_utf8("\xEF\xBB\xBF"
                             "あé\nい😀う\n",
                             &unmapped),
              sjis("あ〓\nい〓う\n"));
    ASSERT_EQ(unmapped.size(), 2u);
    EXPECT_EQ(unmapped[0].line, 1u);
    EXPECT_EQ(unmapped[0].column, 2u);  // the byte-order mark is no column
    EXPECT_EQ(unmapped[0].code_point, U'\u00E9');
    EXPECT_EQ(unmapped[1].line, 2u);
    EXPECT_EQ(unmapped[1].column, 2u);
    EXPECT_EQ(unmapped[1].code_point, U'\U0001F600');

    // Bytes that are no UTF-8 are never passed on as they are.
    EXPECT_EQ(sjis_from_utf8("a\xFF"
                             "b"),
              sjis("a〓b"));
}

TEST(SjisFromUtf8, AgreesWithTheCLibrarysConverter) {
    // The test support converts with iconv when the test runs; the game's table was made from
    // the same converter while building.  Kana, kanji, symbols, full-width and half-width forms,
    // NEC special characters, and every deck source of the repository:
    std::vector<std::string> texts = {
        "ヌエラタ、「剣と魔法」！？…―～　ＡＢＣ１２３ｱｲｳ①№㈱∵≒♪★→〒々〆ヶ"};
    for (const std::string& name : file_names_in(deck_source_folder(), ".txt")) {
        texts.push_back(read_file(deck_source_folder() / name));
    }
    for (const std::string& text : texts) {
        EXPECT_EQ(sjis_from_utf8(text), sjis(text)) << text.substr(0, 40);
    }
}

}  // namespace
}  // namespace nuerata
