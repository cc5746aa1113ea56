// Card files written in UTF-8, turned into the Shift-JIS the game reads every text in.
//
// The codes are CP932's (Microsoft's Shift-JIS, text/cp932_table.hpp), except that the
// box-drawing characters U+2500-U+254B take the PC-98's own row 0x86A2-0x86ED, where the game's
// frames are, and that the private use area has none.  A character Shift-JIS does not have
// becomes 〓, the geta mark.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nuerata {

inline constexpr uint16_t GETA_MARK = 0x81AC;  // 〓

// The byte-order mark some editors put at the start of a UTF-8 file.
inline constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

// What a text holds as UTF-8.
struct Utf8Census {
    std::size_t multibyte_chars = 0;  // well-formed characters of two bytes or more
    std::size_t invalid_bytes = 0;    // bytes that start no well-formed character
    std::size_t first_invalid = 0;    // offset of the first of them, when there is one
};
Utf8Census utf8_census(std::string_view bytes);

// Whether `bytes` is to be read as UTF-8: well-formed UTF-8 throughout that holds at least one
// multi-byte character or begins with a byte-order mark.  Any other text, Shift-JIS or plain
// ASCII, is read as it is.
bool is_utf8_text(std::string_view bytes);

// The Shift-JIS code of a code point (below 0x100 for a one-byte character), or nothing when
// Shift-JIS has none.
std::optional<uint16_t> sjis_code_of(char32_t code_point);

// A character of a UTF-8 text that has no Shift-JIS code.
struct UnmappedChar {
    std::size_t line;    // from 1
    std::size_t column;  // in characters, from 1
    char32_t code_point;
};

// The Shift-JIS form of a UTF-8 text.  A byte-order mark at the start is dropped and line ends
// stay as they are (LF or CR LF); a character without a Shift-JIS code, and any byte that is no
// well-formed UTF-8, becomes 〓, and the characters without a code are listed in `unmapped`
// when it is given.
std::string sjis_from_utf8(std::string_view utf8, std::vector<UnmappedChar>* unmapped = nullptr);

}  // namespace nuerata
