/*
 * Copies a path into a new string one UTF-8 character at a time, each either unchanged or escaped.
 * A byte that decodes to no character is escaped alone and decoding resumes at the next byte, so
 * valid text after it still shows as it is.
 */
#include "text/shown_path.hpp"

#include <algorithm>
#include <iterator>

#include "text/utf8.hpp"

namespace nuerata {

namespace {

// Unicode's Bidi_Control characters (PropList.txt): each turns the direction of the text
// around it.
constexpr char32_t BIDI_CONTROLS[] = {0x061C, 0x200E, 0x200F, 0x202A, 0x202B, 0x202C,
                                      0x202D, 0x202E, 0x2066, 0x2067, 0x2068, 0x2069};
constexpr char32_t LINE_SEPARATOR = 0x2028;
constexpr char32_t PARAGRAPH_SEPARATOR = 0x2029;

#ifdef _WIN32
constexpr bool BACKSLASH_SEPARATES_FOLDERS = true;
#else
constexpr bool BACKSLASH_SEPARATES_FOLDERS = false;
#endif

// Tests the decoded code point, since a C1 control takes two bytes in UTF-8 and its second byte
// also occurs inside ordinary characters.
bool acts_on_a_terminal(char32_t code_point) {
    const bool control = code_point < 0x20 || (code_point >= 0x7F && code_point < 0xA0);
    const bool breaks_the_line = code_point == LINE_SEPARATOR || code_point == PARAGRAPH_SEPARATOR;
    return control || breaks_the_line ||
           std::find(std::begin(BIDI_CONTROLS), std::end(BIDI_CONTROLS), code_point) !=
               std::end(BIDI_CONTROLS);
}

// Always three digits, so a digit following in the path cannot join the escape: U+2028, bytes E2
// 80 A8, gives \342\200\250.
void append_octal(std::string& out, std::string_view bytes) {
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        out += '\\';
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
        // An undecodable byte counts as length 1; with 0 the loop would never advance.
        const std::size_t length = c.length > 0 ? c.length : 1;
        const std::string_view bytes = path.substr(at, length);
        if (c.length == 0 || acts_on_a_terminal(c.code_point)) {
            append_octal(out, bytes);
        } else if (c.code_point == U'\\' && !BACKSLASH_SEPARATES_FOLDERS) {
            out += "\\\\";
        } else {
            out += bytes;
        }
        at += length;
    }
    return out;
}

}  // namespace nuerata
