#include "text/line_break_mark.hpp"

#include "text/sjis.hpp"
#include "text/whole_chars.hpp"

namespace nuerata {

PhraseLines split_at_line_break(const char* phrase) {
    const char* mark = find_char(phrase, '/');
    if (mark == nullptr) {
        return {phrase, whole_chars_length(phrase), nullptr, 0, 0};
    }
    const std::size_t first_length = static_cast<std::size_t>(mark - phrase);
    const char after = mark[1];
    const bool has_digit = after >= '0' && after <= '9';
    // The byte after the "/" is the indent's place and is dropped with it; only a two-byte
    // character there is kept whole, and a "/" at the end drops nothing more.
    const bool keeps_next = after == '\0' || is_lead_byte(static_cast<unsigned char>(after));
    const char* continuation = keeps_next ? mark + 1 : mark + 2;
    const int16_t indent = has_digit ? static_cast<int16_t>(after - '0') : 0;
    return {phrase, first_length, continuation, whole_chars_length(continuation), indent};
}

}  // namespace nuerata
