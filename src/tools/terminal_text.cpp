#include "tools/terminal_text.hpp"

#include <cstdint>
#include <cstdio>

#include "text/sjis.hpp"
#include "text/sjis_to_utf8.hpp"
#include "text/utf8.hpp"

namespace nuerata {

namespace {

char32_t single_byte_code_point(unsigned char byte) {
    if (byte >= 0x20 && byte < 0x7F) {
        return byte;
    }
    if (byte >= 0xA1 && byte <= 0xDF) {  // half-width katakana
        return static_cast<char32_t>(0xFF61 + (byte - 0xA1));
    }
    return 0;
}

}  // namespace

SjisChar sjis_char_at(std::string_view text, std::size_t at) {
    const unsigned char first = static_cast<unsigned char>(text[at]);
    if (is_lead_byte(first)) {
        if (at + 1 < text.size() && is_trail_byte(static_cast<unsigned char>(text[at + 1]))) {
            return {2, sjis_pair_to_unicode(first, static_cast<uint8_t>(text[at + 1]))};
        }
        return {1, 0};
    }
    return {1, single_byte_code_point(first)};
}

std::string terminal_utf8(std::string_view sjis) {
    return utf8_from_sjis(sjis, EVERY_FAULT_AS_GETA);
}

std::string grouped(uint64_t number) {
    const std::string digits = std::to_string(number);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            text += ',';
        }
        text += digits[i];
    }
    return text;
}

std::string code_point_label(char32_t code_point) {
    char code[16];
    std::snprintf(code, sizeof code, "(U+%04X)", static_cast<unsigned>(code_point));
    const bool printable = code_point >= 0xA0 && code_point <= 0x10FFFF;
    return printable ? "「" + utf8(code_point) + "」 " + code : code;
}

}  // namespace nuerata
