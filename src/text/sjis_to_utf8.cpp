#include "text/sjis_to_utf8.hpp"

#include <algorithm>
#include <vector>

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

// The UTF-8 of a two-byte character, length 0 when it has no code point to show.
struct PairUtf8 {
    char bytes[UTF8_MAX_LENGTH];
    uint8_t length;
};

// Every pair's place in the table of pair_utf8(), counted as CP932's table counts them.
std::size_t pair_index(unsigned char lead, unsigned char trail) {
    const int lead_index = lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + (0x9F - 0x81 + 1);
    return static_cast<std::size_t>(lead_index * CP932_TRAIL_COUNT + (trail - 0x40));
}

// The UTF-8 of every two-byte character, found once: a long text looks each up, where working
// each out took most of the time of converting it.
const std::vector<PairUtf8>& pair_utf8() {
    static const std::vector<PairUtf8> table = [] {
        std::vector<PairUtf8> pairs(CP932_LEAD_COUNT * CP932_TRAIL_COUNT);
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                const auto l = static_cast<uint8_t>(lead);
                const auto t = static_cast<uint8_t>(trail);
                if (!is_sjis_pair(l, t)) {
                    continue;
                }
                if (const char32_t cp = sjis_pair_to_unicode(l, t); cp != 0) {
                    PairUtf8& pair = pairs[pair_index(l, t)];
                    pair.length = static_cast<uint8_t>(encode_utf8(cp, pair.bytes));
                }
            }
        }
        return pairs;
    }();
    return table;
}

}  // namespace

char32_t sjis_pair_to_unicode(uint8_t lead, uint8_t trail) {
    if (lead == BOX_LEAD && trail >= FIRST_BOX_TRAIL && trail <= LAST_BOX_TRAIL) {
        return FIRST_BOX_CHAR + (trail - FIRST_BOX_TRAIL);
    }
    const char32_t cp = cp932_to_unicode(lead, trail);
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
    if (code >= FIRST_HALF_WIDTH_KATAKANA && code <= LAST_HALF_WIDTH_KATAKANA) {
        return FIRST_HALF_WIDTH_KATAKANA_CHAR + (code - FIRST_HALF_WIDTH_KATAKANA);
    }
    return 0;
}

char32_t shown_code_point(uint16_t code, const SjisPlaceholders& placeholders) {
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
    std::string out(sjis.size() * UTF8_PER_SJIS_BYTE, '\0');
    out.resize(static_cast<std::size_t>(write_utf8_from_sjis(sjis, placeholders, out.data()) -
                                        out.data()));
    return out;
}

char* write_utf8_from_sjis(std::string_view sjis, const SjisPlaceholders& placeholders, char* out) {
    const std::vector<PairUtf8>& pairs = pair_utf8();
    for (std::size_t at = 0; at < sjis.size();) {
        const auto byte = static_cast<unsigned char>(sjis[at]);
        if (byte >= 0x20 && byte < 0x7F) {  // ASCII, itself under every policy
            *out++ = static_cast<char>(byte);
            ++at;
            continue;
        }
        const std::size_t length = sjis_char_length(sjis.substr(at));
        if (length == 2) {
            const PairUtf8& pair =
                pairs[pair_index(byte, static_cast<unsigned char>(sjis[at + 1]))];
            if (pair.length != 0) {
                out = std::copy_n(pair.bytes, pair.length, out);
                at += 2;
                continue;
            }
        }
        const SjisChar c{sjis.substr(at, length), at};
        out += encode_utf8(shown_code_point(c.code(), placeholders), out);
        at += length;
    }
    return out;
}

bool is_shown_sjis(std::string_view text) {
    const SjisChars chars(text);
    return std::all_of(chars.begin(), chars.end(),
                       [](const SjisChar c) { return sjis_code_to_unicode(c.code()) != 0; });
}

}  // namespace nuerata
