// Shift-JIS from the game's files as the terminal is shown it: each character as itself, 〓 for
// what is none.
#include <gtest/gtest.h>

#include <string>

#include "text/utf8.hpp"
#include "tools/terminal_text.hpp"

namespace nuerata {
namespace {

TEST(TerminalUtf8, CharactersAsThemselvesAndWhatIsNoneAsTheGetaMark) {
    struct Case {
        const char* what;
        std::string sjis;
        std::string utf8;
    };
    const Case cases[] = {
        {"ASCII and half-width katakana", "ab \xB1\xDF", "ab ｱﾟ"},
        {"the first code of each lead range, and the last", "\x81\x40\xE0\x40\xFC\x4B", "　漾黑"},
        {"the NEC box-drawing row, which CP932 lacks", "\x86\xA2\x86\xED", "─╋"},
        {"control bytes", "\x1B[2J\x07\x7F", "〓[2J〓〓"},
        {"a pair CP932 has no character for, and the user-defined area", "\x85\x40\xF0\x40",
         "〓〓"},
        {"a lead byte before a byte that closes nothing: each a byte alone", "\x88\x7F\x88\x20",
         "〓〓〓 "},
        {"a lead byte at the end", "a\x88", "a〓"},
        {"bytes that start nothing", "\x80\xA0\xFD\xFF", "〓〓〓〓"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(terminal_utf8(c.sjis), c.utf8) << c.what;
    }
}

// Every two-byte code converts as the character sjis_char_at reads there, whatever precedes it.
TEST(TerminalUtf8, EveryPairAsTheCharacterItReads) {
    for (int lead = 0x80; lead <= 0xFF; ++lead) {
        for (int trail = 0; trail <= 0xFF; ++trail) {
            const std::string pair = {static_cast<char>(lead), static_cast<char>(trail)};
            std::string expected;
            for (std::size_t at = 0; at < pair.size();) {
                const SjisChar c = sjis_char_at(pair, at);
                expected += utf8(c.code_point != 0 ? c.code_point : U'〓');
                at += c.length;
            }
            ASSERT_EQ(terminal_utf8("a" + pair), "a" + expected) << lead << " " << trail;
        }
    }
}

}  // namespace
}  // namespace nuerata
