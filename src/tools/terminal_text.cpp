#include "tools/terminal_text.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "services/cell_text/cell_unicode.hpp"
#include "text/cp932_table.hpp"
#include "text/sjis.hpp"
#include "text/utf8.hpp"

namespace nuerata {

namespace {

char32_t single_byte_code_point(unsigned char byte) {
    if (byte >= 0x20 && byte < 0x7F) {
        return byte;
    }
    if (byte >= 0xA1 && byte <= 0xDF) {  // half-width katakana
        return static_cast<char32_t>(0xFF61 + (byte - 0xA1));
    }
    return 0;
}

// The index of a two-byte code among all (lead, 0x40-0xFC), as CP932's table counts them.
std::size_t pair_index(unsigned char lead, unsigned char trail) {
    const int lead_index = lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + (0x9F - 0x81 + 1);
    return static_cast<std::size_t>(lead_index * CP932_TRAIL_COUNT + (trail - 0x40));
}

// What write_terminal_utf8 writes for a two-byte code, found once for every code: converting
// a long file looks each up, where working each out took most of the time.
struct PairUtf8 {
    char bytes[UTF8_MAX_LENGTH];  // three at most: every character of CP932 is in the BMP
    uint8_t length;  // 0 when the second byte closes no character: the lead byte is one alone
};

const std::vector<PairUtf8>& pair_utf8() {
    static const std::vector<PairUtf8> table = [] {
        std::vector<PairUtf8> codes(CP932_LEAD_COUNT * CP932_TRAIL_COUNT);
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (!is_lead_byte(static_cast<uint8_t>(lead))) {
                continue;
            }
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                const char pair[] = {static_cast<char>(lead), static_cast<char>(trail)};
                const SjisChar c = sjis_char_at(std::string_view(pair, 2), 0);
                if (c.length == 2) {
                    PairUtf8& code =
                        codes[pair_index(static_cast<uint8_t>(lead), static_cast<uint8_t>(trail))];
                    code.length = static_cast<uint8_t>(encode_utf8(
                        c.code_point != 0 ? c.code_point : PLACEHOLDER_WIDE_CHAR, code.bytes));
                }
            }
        }
        return codes;
    }();
    return table;
}

}  // namespace

SjisChar sjis_char_at(std::string_view text, std::size_t at) {
    const unsigned char first = static_cast<unsigned char>(text[at]);
    if (is_lead_byte(first)) {
        if (at + 1 < text.size() && is_trail_byte(static_cast<unsigned char>(text[at + 1]))) {
            return {2, sjis_pair_to_unicode(first, static_cast<uint8_t>(text[at + 1]))};
        }
        return {1, 0};
    }
    return {1, single_byte_code_point(first)};
}

char* write_terminal_utf8(std::string_view sjis, char* out) {
    const std::vector<PairUtf8>& pairs = pair_utf8();
    for (std::size_t at = 0; at < sjis.size();) {
        const auto byte = static_cast<unsigned char>(sjis[at]);
        if (is_lead_byte(byte) && at + 1 < sjis.size()) {
            const auto trail = static_cast<unsigned char>(sjis[at + 1]);
            if (trail >= 0x40 && trail <= 0xFC) {
                const PairUtf8& code = pairs[pair_index(byte, trail)];
                if (code.length != 0) {
                    out = std::copy_n(code.bytes, code.length, out);
                    at += 2;
                    continue;
                }
            }
        }
        const SjisChar c = sjis_char_at(sjis, at);
        out += encode_utf8(c.code_point != 0 ? c.code_point : PLACEHOLDER_WIDE_CHAR, out);
        at += c.length;
    }
    return out;
}

std::string terminal_utf8(std::string_view sjis) {
    std::string out(sjis.size() * TERMINAL_UTF8_GROWTH, '\0');
    out.resize(static_cast<std::size_t>(write_terminal_utf8(sjis, out.data()) - out.data()));
    return out;
}

std::string grouped(uint64_t number) {
    const std::string digits = std::to_string(number);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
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
