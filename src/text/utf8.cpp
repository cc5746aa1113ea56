/*
 * Decodes the one UTF-8 character at a byte offset: the lead byte settles the length and the
 * smallest code point that length may carry, and the continuation bytes add six bits each.
 */
#include "text/utf8.hpp"

namespace nuerata {

std::optional<Utf8Char> decode_utf8(std::string_view text, std::size_t at) {
    if (at >= text.size()) {
        return std::nullopt;
    }
    const unsigned char first = static_cast<unsigned char>(text[at]);
    if (first < 0x80) {
        return Utf8Char{first, 1};
    }
    std::size_t length = 0;
    char32_t code_point = 0;
    char32_t smallest = 0;  // below it the form is overlong
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
        code_point = first & 0x1F;
        smallest = 0x80;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        code_point = first & 0x0F;
        smallest = 0x800;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        code_point = first & 0x07;
        smallest = 0x10000;
    } else {
        return std::nullopt;  // a continuation byte, or a lead byte UTF-8 never uses
    }
    // `at` is below the size here, so the subtraction cannot wrap; a sequence cut short by the end
    // is refused before its bytes are read.
    if (text.size() - at < length) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        code_point = code_point << 6 | (next & 0x3F);
    }
    // E0 80 AF has the right shape but gives 0x2F, below 0x800; ED A0 80 gives the surrogate
    // 0xD800.
    if (code_point < smallest || code_point > 0x10FFFF ||
        (code_point >= 0xD800 && code_point <= 0xDFFF)) {
        return std::nullopt;
    }
    return Utf8Char{code_point, length};
}

}  // namespace nuerata
