#include "services/cell_text/share_text.hpp"

#include <cstdint>

#include "services/cell_text/cell_unicode.hpp"
#include "text/sjis.hpp"
#include "text/utf8.hpp"

namespace nuerata {

namespace {

std::string utf8_of(std::string_view sjis) {
    std::string out;
    for (std::size_t at = 0; at < sjis.size();) {
        const uint8_t first = static_cast<uint8_t>(sjis[at]);
        if (is_lead_byte(first) && at + 1 < sjis.size() &&
            is_trail_byte(static_cast<uint8_t>(sjis[at + 1]))) {
            out += utf8(double_byte_char(first, static_cast<uint8_t>(sjis[at + 1])));
            at += 2;
        } else {
            out += utf8(single_byte_char(first));
            at += 1;
        }
    }
    return out;
}

// The text without the blanks at its end: the space a "？" brings into the work, say.
std::string without_trailing_blanks(std::string text) {
    for (;;) {
        if (text.ends_with(' ')) {
            text.pop_back();
        } else if (text.ends_with("　")) {
            text.resize(text.size() - std::string_view("　").size());
        } else {
            return text;
        }
    }
}

}  // namespace

std::string share_text(std::string_view work, std::string_view genre) {
    std::string text = "「" + without_trailing_blanks(utf8_of(work)) + "」";
    if (!genre.empty()) {
        text += "（" + utf8_of(genre) + "）";
    }
    return text;
}

}  // namespace nuerata
