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
    const char* continuation = has_digit ? mark + 2 : mark + 1;
    const int16_t indent = has_digit ? static_cast<int16_t>(after - '0') : 0;
    return {phrase, first_length, continuation, whole_chars_length(continuation), indent};
}

}  // namespace nuerata
