#!/usr/bin/env python3
"""Writes the C++ source of the CP932 (Microsoft's Shift-JIS) tables, both ways, as the C
library's own converter maps each code: from every code point of the Basic Multilingual Plane
to its code, with which the text layer converts UTF-8 card files, and from every two-byte code
to its code point, with which the hosts show the screen's cells.

    cp932-table.py ICONV OUTPUT.cpp

ICONV is glibc's iconv program.  It is given every code point, then every two-byte code, on a
line of its own, and told to leave out what it cannot convert (-c), so a line that comes back
empty has nothing in the other encoding.  Of a two-byte code it cannot convert it leaves out
the first byte only, and converts the second as a code of its own: a line that gives what a
single byte stands for (ASCII, or a half-width katakana) is a code without a character too.
The output defines what text/cp932_table.hpp declares.  A converter that knows fewer characters
than JIS X 0208 has stops the build, so the game never carries half a table.

The two tables are not each other's inverse: CP932 has some characters twice (the NEC-selected
IBM extensions, rows 89-92, and again as IBM's at 0xFA40-0xFC4B, for one), and the converter
gives only one code of each.  The game builds the table from Unicode when it runs, from the
table to Unicode by the rule of `derived_codes` (text/cp932_from_unicode.cpp keeps the same
rule), so only the pairs that rule cannot give are written: the one-way pairs, as U+00A5 to
0x5C.  A converter the rule no longer describes stops the build.
"""

import os
import subprocess
import sys

NEWLINE = 0x0A
# JIS X 0208 alone has some 7,000 characters.
FEWEST_CHARACTERS = 7000
LEADS = list(range(0x81, 0xA0)) + list(range(0xE0, 0xFD))
TRAILS = range(0x40, 0xFD)  # 0x7F included, which is no trail byte, so that rows index simply
HALF_WIDTH_KATAKANA = range(0xFF61, 0xFFA0)


def is_trail_byte(byte):
    return 0x40 <= byte <= 0x7E or 0x80 <= byte <= 0xFC


def convert_lines(iconv, source, target, items):
    """The converter's output for each of `items` (bytes), each given on a line of its own."""
    text = b"".join(item + b"\n" for item in items)
    result = subprocess.run([iconv, "-c", "-f", source, "-t", target], input=text,
                            capture_output=True, check=False)
    lines = result.stdout.split(b"\n")
    if len(lines) != len(items) + 1 or lines[-1] != b"":
        sys.exit("cp932-table.py: the converter did not give one line each: "
                 + result.stderr.decode("utf-8", "replace"))
    return lines[:-1]


def from_unicode(iconv):
    """(code point, code) for each code point of the plane that has a code, sorted."""
    # Every code point but the surrogates and the newline that separates them.
    points = [cp for cp in range(0x10000) if not 0xD800 <= cp <= 0xDFFF and cp != NEWLINE]
    lines = convert_lines(iconv, "UTF-8", "CP932", [chr(cp).encode("utf-8") for cp in points])
    pairs = {NEWLINE: NEWLINE}
    for cp, code in zip(points, lines):
        if len(code) == 1:
            pairs[cp] = code[0]
        elif len(code) == 2:
            pairs[cp] = code[0] << 8 | code[1]
    if len(pairs) < FEWEST_CHARACTERS:
        sys.exit(f"cp932-table.py: only {len(pairs)} code points convert; "
                 "the CP932 converter is not usable")
    return sorted(pairs.items())


def to_unicode(iconv):
    """The code point of each two-byte code, lead by lead and trail by trail; 0 for none."""
    codes = [bytes([lead, trail]) for lead in LEADS for trail in TRAILS if is_trail_byte(trail)]
    lines = convert_lines(iconv, "CP932", "UTF-8", codes)
    converted = {}
    for code, line in zip(codes, lines):
        text = line.decode("utf-8")
        if len(text) == 1 and ord(text) >= 0x80 and ord(text) not in HALF_WIDTH_KATAKANA:
            converted[code] = ord(text)
    if len(converted) < FEWEST_CHARACTERS:
        sys.exit(f"cp932-table.py: only {len(converted)} codes convert; "
                 "the CP932 converter is not usable")
    return [converted.get(bytes([lead, trail]), 0) for lead in LEADS for trail in TRAILS]


def preference(code):
    """Of a code point's codes the least wins, but an NEC-selected IBM extension (leads 0xED and
    0xEE) yields to any other."""
    return (0xED <= code >> 8 <= 0xEE, code)


def derived_codes(points):
    """The code of each code point as the rule derives it from the table to Unicode: ASCII and
    half-width katakana by their bytes, every other code point by its preferred code."""
    codes = {cp: cp for cp in range(0x80)}
    codes.update({cp: cp - HALF_WIDTH_KATAKANA[0] + 0xA1 for cp in HALF_WIDTH_KATAKANA})
    for (lead, trail), cp in zip(((lead, trail) for lead in LEADS for trail in TRAILS), points):
        code = lead << 8 | trail
        if cp != 0 and (cp not in codes or preference(code) < preference(codes[cp])):
            codes[cp] = code
    return codes


def one_way_pairs(pairs, points):
    """The pairs of the converter's table from Unicode that the rule does not derive."""
    derived = derived_codes(points)
    converted = dict(pairs)
    extra = sorted(set(derived) - set(converted))
    if extra:
        sys.exit("cp932-table.py: the converter has no code for "
                 + ", ".join(f"U+{cp:04X}" for cp in extra)
                 + " that the table to Unicode gives; text/cp932_from_unicode.cpp needs a new rule")
    return [(cp, code) for cp, code in pairs if derived.get(cp) != code]


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: cp932-table.py ICONV OUTPUT.cpp")
    iconv, output = sys.argv[1], sys.argv[2]
    points = to_unicode(iconv)
    one_way = one_way_pairs(from_unicode(iconv), points)
    lines = [
        "// Generated while building by cmake/cp932-table.py from the C library's CP932 converter.",
        "// Do not edit.",
        '#include "text/cp932_table.hpp"',
        "",
        "namespace nuerata {",
        "",
        "const Cp932Pair CP932_ONE_WAY[] = {",
    ]
    for start in range(0, len(one_way), 5):
        row = one_way[start:start + 5]
        lines.append("    " + " ".join(f"{{0x{cp:04X}, 0x{code:04X}}}," for cp, code in row))
    lines += [
        "};",
        "",
        "const std::size_t CP932_ONE_WAY_COUNT = sizeof CP932_ONE_WAY / sizeof CP932_ONE_WAY[0];",
    ]
    # The code points' high bytes and low bytes apart, which compress better than the code
    # points whole: the page's module moves them compressed.
    for name, byte_of in (("CP932_TO_UNICODE_HIGH", lambda cp: cp >> 8),
                          ("CP932_TO_UNICODE_LOW", lambda cp: cp & 0xFF)):
        lines += ["", f"const uint8_t {name}[CP932_LEAD_COUNT * CP932_TRAIL_COUNT] = {{"]
        for start in range(0, len(points), 16):
            row = points[start:start + 16]
            lines.append("    " + " ".join(f"0x{byte_of(cp):02X}," for cp in row))
        lines.append("};")
    lines += [
        "",
        "}  // namespace nuerata",
        "",
    ]
    partial = output + ".partial"
    with open(partial, "w", encoding="ascii") as out:
        out.write("\n".join(lines))
    os.replace(partial, output)


if __name__ == "__main__":
    main()
