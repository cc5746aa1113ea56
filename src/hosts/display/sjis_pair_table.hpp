// The Unicode code point of every two-byte Shift-JIS code, made when the program is built
// (cmake/sjis-unicode-table.py): CP932 as the C library's converter has it, and the NEC
// box-drawing row 0x86A2-0x86ED as U+2500-U+254B.  0 where a code has no character.
#pragma once

#include <cstdint>

namespace nuerata {

inline constexpr int SJIS_LEAD_COUNT = 60;    // 0x81-0x9F and 0xE0-0xFC
inline constexpr int SJIS_TRAIL_COUNT = 189;  // 0x40-0xFC, the unused 0x7F included

// The place of a lead byte among the lead bytes.
constexpr int sjis_lead_index(uint8_t lead) {
    return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + (0x9F - 0x81 + 1);
}

// Indexed by sjis_lead_index(lead) * SJIS_TRAIL_COUNT + (trail - 0x40).  Every code point of
// CP932 lies in the Basic Multilingual Plane.
extern const uint16_t SJIS_PAIR_TABLE[SJIS_LEAD_COUNT * SJIS_TRAIL_COUNT];

}  // namespace nuerata
