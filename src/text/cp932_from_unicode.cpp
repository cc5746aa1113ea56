// CP932 from Unicode, derived from the generated table to Unicode so that the game carries one
// table, not two.  The rule is the converter's (cmake/cp932-table.py checks it against the C
// library's while building, and writes the pairs it does not give to CP932_ONE_WAY).
#include <cstddef>

#include "text/cp932_table.hpp"

namespace nuerata {

namespace {

constexpr char32_t PLANE_SIZE = 0x10000;
constexpr char32_t FIRST_HALF_WIDTH_KATAKANA = 0xFF61;
constexpr char32_t LAST_HALF_WIDTH_KATAKANA = 0xFF9F;
constexpr uint16_t FIRST_HALF_WIDTH_KATAKANA_CODE = 0xA1;
constexpr int LOW_LEAD_COUNT = 0x9F - 0x81 + 1;  // 0x81-0x9F, then 0xE0-0xFC

// Of a code point's codes the least wins, but an NEC-selected IBM extension (leads 0xED and
// 0xEE) yields to any other: IBM's own code of the same character, or JIS X 0208's.
bool preferred(uint16_t code, uint16_t other) {
    const auto nec_selected = [](uint16_t c) { return c >= 0xED00 && c <= 0xEEFF; };
    if (nec_selected(code) != nec_selected(other)) {
        return !nec_selected(code);
    }
    return code < other;
}

uint16_t two_byte_code(int lead_index, int trail_index) {
    const int lead =
        lead_index < LOW_LEAD_COUNT ? 0x81 + lead_index : 0xE0 + (lead_index - LOW_LEAD_COUNT);
    return static_cast<uint16_t>(lead << 8 | (0x40 + trail_index));
}

}  // namespace

std::vector<uint16_t> cp932_codes_by_code_point() {
    std::vector<uint16_t> codes(PLANE_SIZE, CP932_NO_CODE);
    for (char32_t cp = 0; cp < 0x80; ++cp) {
        codes[cp] = static_cast<uint16_t>(cp);
    }
    for (char32_t cp = FIRST_HALF_WIDTH_KATAKANA; cp <= LAST_HALF_WIDTH_KATAKANA; ++cp) {
        codes[cp] = static_cast<uint16_t>(FIRST_HALF_WIDTH_KATAKANA_CODE +
                                          (cp - FIRST_HALF_WIDTH_KATAKANA));
    }
    for (int lead = 0; lead < CP932_LEAD_COUNT; ++lead) {
        for (int trail = 0; trail < CP932_TRAIL_COUNT; ++trail) {
            const char32_t cp = cp932_table_code_point(lead * CP932_TRAIL_COUNT + trail);
            const uint16_t code = two_byte_code(lead, trail);
            if (cp != 0 && (codes[cp] == CP932_NO_CODE || preferred(code, codes[cp]))) {
                codes[cp] = code;
            }
        }
    }
    for (std::size_t i = 0; i < CP932_ONE_WAY_COUNT; ++i) {
        codes[CP932_ONE_WAY[i].code_point] = CP932_ONE_WAY[i].sjis;
    }
    return codes;
}

std::optional<uint16_t> cp932_from_unicode(char32_t code_point) {
    // Built on the first call; C++ makes that once, also when threads race for it.
    static const std::vector<uint16_t> codes = cp932_codes_by_code_point();
    if (code_point >= PLANE_SIZE || codes[code_point] == CP932_NO_CODE) {
        return std::nullopt;
    }
    return codes[code_point];
}

}  // namespace nuerata
