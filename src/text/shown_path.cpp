/*
 * Escapes a path in one pass: each step decodes the character at the current offset, then copies
 * it, doubles it if it is a backslash, or hands its bytes to the octal writer.
 */
#include "text/shown_path.hpp"

#include "text/utf8.hpp"

namespace nuerata {

namespace {

bool acts_on_a_terminal(char32_t code_point) {
    const bool control = code_point < 0x20 || (code_point >= 0x7F && code_point < 0xA0);
    const bool line_or_direction = (code_point >= 0x200E && code_point <= 0x200F) ||
                                   (code_point >= 0x2028 && code_point <= 0x202E) ||
                                   (code_point >= 0x2066 && code_point <= 0x2069);
    return control || line_or_direction;
}

void append_octal(std::string& out, std::string_view bytes) {
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        out += '\\';
        // The three digits are the byte's top two, middle three and low three bits: 0x1B splits
        // into 0, 3 and 3.
        out += static_cast<char>('0' + (byte >> 6));
        out += static_cast<char>('0' + ((byte >> 3) & 7));
        out += static_cast<char>('0' + (byte & 7));
    }
}

}  // namespace

std::string shown_path(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    for (std::size_t at = 0; at < path.size();) {
        const Utf8Char c = decode_utf8(path.substr(at));
        // A byte that decodes to nothing still moves the loop on by one, so it ends and decoding
        // resumes at the next byte.
        const std::size_t length = c.length > 0 ? c.length : 1;
        const std::string_view bytes = path.substr(at, length);
        if (c.length == 0 || acts_on_a_terminal(c.code_point)) {
            append_octal(out, bytes);
        } else if (c.code_point == U'\\') {
            out += "\\\\";
        } else {
            out += bytes;
        }
        at += length;
    }
    return out;
}

}  // namespace nuerata
