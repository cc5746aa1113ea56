// Reading UTF-8 strictly: the form card files written in today's editors come in.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace nuerata {

struct Utf8Char {
    char32_t code_point;
    std::size_t length;  // bytes, 1-4
};

// The character whose encoding starts at `text[at]`, or nothing when the bytes there are no
// well-formed UTF-8: a stray continuation byte, a sequence cut short, an overlong form, a
// surrogate or a value beyond U+10FFFF.
std::optional<Utf8Char> decode_utf8(std::string_view text, std::size_t at);

// The byte-order mark some editors put at the start of a UTF-8 file.
inline constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

}  // namespace nuerata
