// UTF-8: the encoding of the source's literals, of the terminal and of every text a host shows.
// The game itself works on Shift-JIS bytes; these are the one encoder and decoder for the
// places where its texts meet Unicode.
//
// Only well-formed UTF-8 decodes: no overlong forms, no surrogates, nothing above U+10FFFF.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace nuerata {

// The most bytes one code point takes.
inline constexpr std::size_t UTF8_MAX_LENGTH = 4;

// The length of the sequence that `lead` starts: 1 for ASCII, 2 to 4, or 0 for a byte that
// starts none (a continuation byte, 0xC0, 0xC1, 0xF5-0xFF).
constexpr std::size_t utf8_sequence_length(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

// A byte that continues a sequence: 10xxxxxx.
constexpr bool is_utf8_continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

struct Utf8Char {
    char32_t code_point = 0;
    // The bytes it takes; 0 when the text does not start with a whole, well-formed character.
    std::size_t length = 0;
};

// The character at the start of `text`.
constexpr Utf8Char decode_utf8(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = utf8_sequence_length(lead);
    if (length == 1) {
        return {lead, 1};
    }
    if (length == 0 || text.size() < length) {
        return {};
    }
    // The lead byte holds 5, 4 or 3 bits of the code point, each continuation byte 6.
    char32_t code_point = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!is_utf8_continuation(byte)) {
            return {};
        }
        code_point = code_point << 6 | (byte & 0x3F);
    }
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code_point < smallest[length] || code_point > 0x10FFFF ||
        (code_point >= 0xD800 && code_point <= 0xDFFF)) {
        return {};  // overlong, beyond Unicode, or a surrogate
    }
    return {code_point, length};
}

// Writes the UTF-8 of `code_point` (at most U+10FFFF) to `out`, which has room for
// UTF8_MAX_LENGTH bytes, and returns its length.
constexpr std::size_t encode_utf8(char32_t code_point, char* out) {
    if (code_point < 0x80) {
        out[0] = static_cast<char>(code_point);
        return 1;
    }
    if (code_point < 0x800) {
        out[0] = static_cast<char>(0xC0 | (code_point >> 6));
        out[1] = static_cast<char>(0x80 | (code_point & 0x3F));
        return 2;
    }
    if (code_point < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (code_point >> 12));
        out[1] = static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (code_point & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (code_point >> 18));
    out[1] = static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (code_point & 0x3F));
    return 4;
}

// The UTF-8 of one code point.
inline std::string utf8(char32_t code_point) {
    char bytes[UTF8_MAX_LENGTH];
    return std::string(bytes, encode_utf8(code_point, bytes));
}

}  // namespace nuerata
