/*
 * Measures and cuts Shift-JIS text by whole characters; the cuts are views into the caller's
 * bytes.
 */
#include "text/sjis_chars.hpp"

namespace nuerata {

std::size_t sjis_char_count(std::string_view text) {
    const SjisChars chars(text);
    return static_cast<std::size_t>(std::distance(chars.begin(), chars.end()));
}

std::string_view whole_chars_prefix(std::string_view text, std::size_t max_bytes) {
    std::size_t length = 0;
    for (const SjisChar c : SjisChars(text)) {
        // Stops at the first character that does not fit: two pairs with max_bytes 3 give 2 bytes.
        if (length + c.bytes.size() > max_bytes) {
            break;
        }
        length += c.bytes.size();
    }
    return text.substr(0, length);
}

std::string_view first_chars(std::string_view text, std::size_t count) {
    std::size_t length = 0;
    // The length test ends the walk when count exceeds the text.
    for (std::size_t taken = 0; taken < count && length < text.size(); ++taken) {
        length += sjis_char_length(text.substr(length));
    }
    return text.substr(0, length);
}

}  // namespace nuerata
