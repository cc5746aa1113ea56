/*
 * Turns Shift-JIS character codes into Unicode and whole texts into UTF-8, with a caller's policy
 * filling the gaps. A text is walked character by character, and each code goes through the pair
 * or one-byte conversion, where 0 means nothing to show. Only then does the policy pick a
 * placeholder. The yes-or-no check on a text uses the same conversion without a policy, so both
 * agree on what can be shown.
 */
#include "text/sjis_to_utf8.hpp"

#include <algorithm>

#include "text/cp932_table.hpp"
#include "text/sjis_chars.hpp"
#include "text/utf8.hpp"

namespace nuerata {

namespace {

bool is_control_code_point(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
}

bool is_private_use(char32_t cp) {
    return cp >= 0xE000 && cp <= 0xF8FF;
}

bool is_control_byte(uint16_t code) {
    return code < 0x20 || code == 0x7F;
}

// The NEC box-drawing row, which CP932 does not have: 0x86A2 + n is U+2500 + n.
constexpr uint8_t BOX_LEAD = 0x86;
constexpr uint8_t FIRST_BOX_TRAIL = 0xA2;
constexpr uint8_t LAST_BOX_TRAIL = 0xED;
constexpr char32_t FIRST_BOX_CHAR = 0x2500;

constexpr uint8_t FIRST_HALF_WIDTH_KATAKANA = 0xA1;
constexpr uint8_t LAST_HALF_WIDTH_KATAKANA = 0xDF;
constexpr char32_t FIRST_HALF_WIDTH_KATAKANA_CHAR = 0xFF61;

}  // namespace

char32_t sjis_pair_to_unicode(uint8_t lead, uint8_t trail) {
    // The box row is tested before the CP932 lookup, which has no such row. Trail 0xA2 gives
    // U+2500 and 0xED, 0x4B further on, gives U+254B.
    if (lead == BOX_LEAD && trail >= FIRST_BOX_TRAIL && trail <= LAST_BOX_TRAIL) {
        return FIRST_BOX_CHAR + (trail - FIRST_BOX_TRAIL);
    }
    const char32_t cp = cp932_to_unicode(lead, trail);
    // A 0 from the table counts as a control character here, so it stays 0.
    return is_control_code_point(cp) || is_private_use(cp) ? 0 : cp;
}

char32_t sjis_code_to_unicode(uint16_t code) {
    if (is_two_byte_code(code)) {
        return sjis_pair_to_unicode(static_cast<uint8_t>(code >> 8),
                                    static_cast<uint8_t>(code & 0xFF));
    }
    if (code >= 0x20 && code < 0x7F) {
        return code;
    }
    // For example, 0xB1 is 0x10 past the first and becomes U+FF71.
    if (code >= FIRST_HALF_WIDTH_KATAKANA && code <= LAST_HALF_WIDTH_KATAKANA) {
        return FIRST_HALF_WIDTH_KATAKANA_CHAR + (code - FIRST_HALF_WIDTH_KATAKANA);
    }
    return 0;
}

char32_t shown_code_point(uint16_t code, const SjisPlaceholders& placeholders) {
    // This comes before the conversion, which gives 0 for LF and CR and would turn them into the
    // control placeholder.
    if (placeholders.keeps_line_breaks && (code == '\n' || code == '\r')) {
        return code;
    }
    const char32_t cp = sjis_code_to_unicode(code);
    if (cp != 0) {
        return cp;
    }
    if (is_two_byte_code(code)) {
        return placeholders.pair;
    }
    return is_control_byte(code) ? placeholders.control : placeholders.byte;
}

std::string utf8_from_sjis(std::string_view sjis, const SjisPlaceholders& placeholders) {
    std::string out;
    // Only a first estimate: a one-byte katakana takes three bytes in UTF-8, so the string may
    // still grow.
    out.reserve(sjis.size());
    for (const SjisChar c : SjisChars(sjis)) {
        out += utf8(shown_code_point(c.code(), placeholders));
    }
    return out;
}

bool is_shown_sjis(std::string_view text) {
    // An empty text passes, as no character in it fails.
    const SjisChars chars(text);
    return std::all_of(chars.begin(), chars.end(),
                       [](const SjisChar c) { return sjis_code_to_unicode(c.code()) != 0; });
}

}  // namespace nuerata
