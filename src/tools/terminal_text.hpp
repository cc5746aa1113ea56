// Shift-JIS text from the game's files, shown as UTF-8 in a terminal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace nuerata {

// The character at `text[at]`: its bytes (1 or 2) and its code point, or 0 for no character
// (a control byte, a byte outside Shift-JIS, a lead byte without its second byte, a pair with no
// character).  A lead byte that pairs with nothing is one byte on its own.
struct SjisChar {
    std::size_t length;
    char32_t code_point;
};
SjisChar sjis_char_at(std::string_view text, std::size_t at);

// The UTF-8 of a Shift-JIS text, each character as itself and 〓 for each byte or pair that is
// none: whatever the file holds, nothing written can act on the terminal.
std::string terminal_utf8(std::string_view sjis);
// The same written at `out`, which has room for TERMINAL_UTF8_GROWTH bytes a byte of `sjis`;
// the end of what was written.
inline constexpr std::size_t TERMINAL_UTF8_GROWTH = 3;  // 〓 for a byte; a pair in 3 at most
char* write_terminal_utf8(std::string_view sjis, char* out);

// A code point named for a message: 「X」 (U+XXXX), or only (U+XXXX) when the character itself
// would act on a terminal.
std::string code_point_label(char32_t code_point);

// "34,464": a number with its thousands marked, as the messages name the game's limits.
std::string grouped(uint64_t number);

}  // namespace nuerata
