// The CP932 (Microsoft's Shift-JIS) tables, both ways.  The table to Unicode is generated while
// building from the C library's converter (cmake/cp932_table.cmake); the table from Unicode is
// built from it when first asked (text/cp932_from_unicode.cpp), with the few pairs that no rule
// gives generated beside it.  The two are not each other's inverse: CP932 has some characters
// under two codes, and the way from Unicode gives one of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "text/sjis.hpp"

namespace nuerata {

// A code point and its code: a one-byte code, or lead byte * 256 + trail byte.
struct Cp932Pair {
    uint16_t code_point;
    uint16_t sjis;
};

// The pairs of the way from Unicode that the table to Unicode does not give: a code point that
// takes the code of a like character (U+00A5 takes 0x5C, U+00A2 that of U+FFE0), sorted by code
// point.
extern const Cp932Pair CP932_ONE_WAY[];
extern const std::size_t CP932_ONE_WAY_COUNT;

// To Unicode: the code point of every two-byte code, 0 where CP932 has none.  Every code point
// of CP932 lies in the Basic Multilingual Plane.  Read it through cp932_to_unicode.
inline constexpr int CP932_LEAD_COUNT = 60;    // 0x81-0x9F and 0xE0-0xFC
inline constexpr int CP932_TRAIL_COUNT = 189;  // 0x40-0xFC, the unused 0x7F included

// Indexed by lead * CP932_TRAIL_COUNT + trail, counting each among the lead and trail bytes: the
// high and the low byte of each code point, kept apart because they compress better so (the
// page moves its module compressed).
extern const uint8_t CP932_TO_UNICODE_HIGH[CP932_LEAD_COUNT * CP932_TRAIL_COUNT];
extern const uint8_t CP932_TO_UNICODE_LOW[CP932_LEAD_COUNT * CP932_TRAIL_COUNT];

// The code point at `index` of the table to Unicode, 0 for none.
inline char32_t cp932_table_code_point(int index) {
    return static_cast<char32_t>(CP932_TO_UNICODE_HIGH[index] << 8 | CP932_TO_UNICODE_LOW[index]);
}

// The code point of the two-byte code (lead, trail), or 0 when CP932 has none.
inline char32_t cp932_to_unicode(uint8_t lead, uint8_t trail) {
    if (!is_lead_byte(lead) || !is_trail_byte(trail)) {
        return 0;
    }
    const int lead_index = lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + (0x9F - 0x81 + 1);
    return cp932_table_code_point(lead_index * CP932_TRAIL_COUNT + (trail - 0x40));
}

// The code CP932 gives a code point of the Basic Multilingual Plane, or nullopt where it has
// none.  The text layer reads it through sjis_code_of (text/utf8_to_sjis.hpp).
std::optional<uint16_t> cp932_from_unicode(char32_t code_point);

// What cp932_from_unicode reads, built once on its first call: the code of each code point of
// the plane, CP932_NO_CODE where CP932 has none.
inline constexpr uint16_t CP932_NO_CODE = 0xFFFF;  // 0xFF opens no code
std::vector<uint16_t> cp932_codes_by_code_point();

}  // namespace nuerata
