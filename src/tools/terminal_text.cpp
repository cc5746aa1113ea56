/*
 * Formats numbers and code points as short text for messages, keeping no state.
 */
#include "tools/terminal_text.hpp"

#include <cstdint>
#include <cstdio>

#include "text/utf8.hpp"

namespace nuerata {

std::string grouped(uint64_t number) {
    const std::string digits = std::to_string(number);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Counts the digits still to come: in 34464 the comma falls at i = 2, where 3 are left.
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
