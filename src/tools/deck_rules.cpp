#include "tools/deck_rules.hpp"

#include <cstdio>

#include "text/sjis.hpp"
#include "text/utf8.hpp"
#include "tools/terminal_text.hpp"

namespace nuerata {

std::string hex_byte(unsigned char byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

std::string quoted_sjis(std::string_view sjis) {
    return "「" + terminal_utf8(sjis) + "」";
}

std::size_t sjis_char_count(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += sjis_char_at(text, at).length) {
        ++count;
    }
    return count;
}

std::size_t column_of(std::string_view line, std::size_t offset, bool utf8) {
    std::size_t column = 1;
    std::size_t at = 0;
    while (at < offset && at < line.size()) {
        if (utf8) {
            const Utf8Char c = decode_utf8(line.substr(at));
            at += c.length > 0 ? c.length : 1;
        } else {
            at += sjis_char_at(line, at).length;
        }
        ++column;
    }
    return column;
}

}  // namespace nuerata
