// The table from Unicode to CP932, generated while building from the C library's converter
// (cmake/cp932_table.cmake): one pair for each code point of the Basic Multilingual Plane that
// CP932 has, sorted by code point.  Read it through sjis_code_of (text/utf8_to_sjis.hpp).
#pragma once

#include <cstddef>
#include <cstdint>

namespace nuerata {

struct Cp932Pair {
    uint16_t code_point;
    uint16_t sjis;  // a one-byte code, or lead byte * 256 + trail byte
};

extern const Cp932Pair CP932_FROM_UNICODE[];
extern const std::size_t CP932_FROM_UNICODE_COUNT;

}  // namespace nuerata
