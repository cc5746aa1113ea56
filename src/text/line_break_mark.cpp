#include "text/line_break_mark.hpp"

#include <cstring>

#include "text/sjis.hpp"

namespace nuerata {

PhraseLines split_at_line_break(const char* phrase) {
    const char* mark = find_char(phrase, '/');
    if (mark == nullptr) {
        return {phrase, std::strlen(phrase), nullptr, 0};
    }
    const std::size_t first_length = static_cast<std::size_t>(mark - phrase);
    const char after = mark[1];
    if (after >= '0' && after <= '9') {
        return {phrase, first_length, mark + 2, static_cast<int16_t>(after - '0')};
    }
    return {phrase, first_length, mark + 1, 0};
}

}  // namespace nuerata
