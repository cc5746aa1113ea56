// Shift-JIS to UTF-8 under each placeholder policy, over literal bytes: the characters every
// policy shows alike, and the bytes each one writes its own way.
#include <gtest/gtest.h>

#include <string>

#include "text/sjis_to_utf8.hpp"

namespace nuerata {
namespace {

struct Case {
    const char* name;
    std::string sjis;
    std::string screen;    // AS_THE_SCREEN_SHOWS
    std::string by_lines;  // AS_THE_SCREEN_SHOWS_BY_LINES
    std::string message;   // EVERY_FAULT_AS_GETA
};

const Case CASES[] = {
    {"ASCII", "a b~", "a b~", "a b~", "a b~"},
    {"a kanji and a kana", "\x8E\x9A\x82\xA0", "字あ", "字あ", "字あ"},
    {"the NEC box-drawing row", "\x86\xA2\x86\xED", "\u2500\u254B", "\u2500\u254B", "\u2500\u254B"},
    {"half-width katakana", "\xB1\xDF\xA1", "ｱﾟ｡", "ｱﾟ｡", "ｱﾟ｡"},
    {"line breaks", "a\r\nb\n", "a  b ", "a\r\nb\n", "a〓〓b〓"},
    {"other control bytes", "\x1B[2J\t\x7F", " [2J  ", " [2J  ", "〓[2J〓〓"},
    {"a pair without a character", "\x85\x40", "〓", "〓", "〓"},
    {"the user-defined area", "\xF0\x40", "〓", "〓", "〓"},
    {"bytes that are no character", "\x80\xA0\xFD\xFF", "????", "????", "〓〓〓〓"},
    {"a lead byte cut off at the end", "x\x82", "x?", "x?", "x〓"},
    {"a lead byte before a line break keeps the break", "\x82\r\nx", "?  x", "?\r\nx", "〓〓〓x"},
    {"a lead byte before 0x7F", "\x81\x7F", "? ", "? ", "〓〓"},
};

TEST(SjisToUtf8, EachPolicyWritesItsOwnPlaceholders) {
    for (const Case& c : CASES) {
        EXPECT_EQ(utf8_from_sjis(c.sjis, AS_THE_SCREEN_SHOWS), c.screen) << c.name;
        EXPECT_EQ(utf8_from_sjis(c.sjis, AS_THE_SCREEN_SHOWS_BY_LINES), c.by_lines) << c.name;
        EXPECT_EQ(utf8_from_sjis(c.sjis, EVERY_FAULT_AS_GETA), c.message) << c.name;
    }
}

TEST(SjisToUtf8, OnlyCharactersToShowAreShownSjis) {
    EXPECT_TRUE(is_shown_sjis("deck \x8E\x44\x97\x56\x82\xD1.dat"));  // 札遊び
    EXPECT_TRUE(is_shown_sjis("\xB1\x86\xA2"));
    EXPECT_TRUE(is_shown_sjis(""));
    for (const char* text : {"a\x82", "\x85\x40", "\x80", "a\tb", "\x7F", "\xF0\x40"}) {
        EXPECT_FALSE(is_shown_sjis(text)) << text;
    }
}

}  // namespace
}  // namespace nuerata
