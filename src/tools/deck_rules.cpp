/*
 * Helpers that word bytes and Shift-JIS text for findings, and turn byte offsets into columns
 * counted in characters.
 */
#include "tools/deck_rules.hpp"

#include <cstdio>

#include "text/sjis_chars.hpp"
#include "text/sjis_to_utf8.hpp"
#include "text/utf8.hpp"

namespace nuerata {

std::string hex_byte(unsigned char byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

std::string quoted_sjis(std::string_view sjis) {
    return "「" + utf8_from_sjis(sjis, EVERY_FAULT_AS_GETA) + "」";
}

std::size_t column_of(std::string_view line, std::size_t offset, bool utf8) {
    if (!utf8) {
        return 1 + sjis_char_count(line.substr(0, offset));
    }
    // An undecodable byte counts as one column, so the loop still moves on; an offset past the end
    // stops there.
    std::size_t column = 1;
    for (std::size_t at = 0; at < offset && at < line.size(); ++column) {
        const Utf8Char c = decode_utf8(line.substr(at));
        at += c.length > 0 ? c.length : 1;
    }
    return column;
}

}  // namespace nuerata
