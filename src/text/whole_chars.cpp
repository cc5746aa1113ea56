/*
 * Measures Shift-JIS text by stepping one or two bytes per character; the unlimited form runs the
 * limited one with the largest size.
 */
#include "text/whole_chars.hpp"

#include <cstdint>

#include "text/sjis.hpp"

namespace nuerata {

std::size_t whole_chars_length(const char* text, std::size_t max_bytes) {
    std::size_t length = 0;
    // The limit is tested first, so the byte at `max_bytes` is not read.
    while (length < max_bytes && text[length] != '\0') {
        if (!is_lead_byte(static_cast<unsigned char>(text[length]))) {
            ++length;
        } else if (length + 2 <= max_bytes && text[length + 1] != '\0') {
            length += 2;
        } else {
            break;  // the character does not fit, or its lead byte dangles
        }
    }
    return length;
}

std::size_t whole_chars_length(const char* text) {
    return whole_chars_length(text, SIZE_MAX);
}

}  // namespace nuerata
