#!/usr/bin/env python3
"""Writes the C++ source of the table from two-byte Shift-JIS codes to Unicode that the display
library shows the screen's cells with, as the C library's CP932 converter (glibc's iconv, called
through ctypes) maps each code, and with the NEC box-drawing row 0x86A2-0x86ED, which CP932 does
not have, as U+2500-U+254B.

    sjis-unicode-table.py OUTPUT.cpp

The output defines what src/hosts/display/sjis_pair_table.hpp declares.  The script runs on the
building machine, so a cross build gets the same table.  A converter that knows fewer characters
than JIS X 0208 has stops the build.
"""

import ctypes
import ctypes.util
import os
import sys

LEADS = list(range(0x81, 0xA0)) + list(range(0xE0, 0xFD))
TRAILS = range(0x40, 0xFD)  # 0x7F included, which is no trail byte
# JIS X 0208 alone has some 7,000 characters.
FEWEST_CODES = 7000


def converter():
    libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
    libc.iconv_open.restype = ctypes.c_void_p
    libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
    pointer = ctypes.POINTER(ctypes.c_void_p)
    size = ctypes.POINTER(ctypes.c_size_t)
    libc.iconv.restype = ctypes.c_size_t
    libc.iconv.argtypes = [ctypes.c_void_p, pointer, size, pointer, size]
    handle = libc.iconv_open(b"UTF-32LE", b"CP932")
    if handle is None or handle == ctypes.c_void_p(-1).value:
        sys.exit("sjis-unicode-table.py: the C library has no CP932 converter")

    def convert(lead, trail):
        """The code point of one pair, 0 when it has none."""
        source = ctypes.create_string_buffer(bytes([lead, trail]), 2)
        target = ctypes.create_string_buffer(8)
        source_at = ctypes.c_void_p(ctypes.addressof(source))
        target_at = ctypes.c_void_p(ctypes.addressof(target))
        source_left = ctypes.c_size_t(2)
        target_left = ctypes.c_size_t(8)
        libc.iconv(handle, None, None, None, None)
        done = libc.iconv(handle, ctypes.byref(source_at), ctypes.byref(source_left),
                          ctypes.byref(target_at), ctypes.byref(target_left))
        if done == ctypes.c_size_t(-1).value or 8 - target_left.value != 4:
            return 0
        return int.from_bytes(target.raw[:4], "little")

    return convert


def is_trail_byte(byte):
    return 0x40 <= byte <= 0x7E or 0x80 <= byte <= 0xFC


def table():
    convert = converter()
    codes = []
    for lead in LEADS:
        for trail in TRAILS:
            if lead == 0x86 and 0xA2 <= trail <= 0xED:
                codes.append(0x2500 + trail - 0xA2)
            else:
                codes.append(convert(lead, trail) if is_trail_byte(trail) else 0)
    if sum(1 for code in codes if code != 0) < FEWEST_CODES:
        sys.exit("sjis-unicode-table.py: the CP932 converter is not usable")
    if max(codes) > 0xFFFF:
        sys.exit("sjis-unicode-table.py: a code point beyond U+FFFF")
    return codes


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: sjis-unicode-table.py OUTPUT.cpp")
    output = sys.argv[1]
    codes = table()
    lines = [
        "// Generated while building by cmake/sjis-unicode-table.py from the C library's CP932",
        "// converter.  Do not edit.",
        '#include "hosts/display/sjis_pair_table.hpp"',
        "",
        "namespace nuerata {",
        "",
        "const uint16_t SJIS_PAIR_TABLE[SJIS_LEAD_COUNT * SJIS_TRAIL_COUNT] = {",
    ]
    for start in range(0, len(codes), 12):
        lines.append("    " + " ".join(f"0x{code:04X}," for code in codes[start:start + 12]))
    lines += ["};", "", "}  // namespace nuerata", ""]
    partial = output + ".partial"
    with open(partial, "w", encoding="ascii") as out:
        out.write("\n".join(lines))
    os.replace(partial, output)


if __name__ == "__main__":
    main()
