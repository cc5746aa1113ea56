#!/usr/bin/env python3
"""Writes the C++ source of the table from Unicode to CP932 (Microsoft's Shift-JIS) that the text
layer converts UTF-8 card files with, as the C library's own converter maps each code point of
the Basic Multilingual Plane.

    cp932-table.py ICONV OUTPUT.cpp

ICONV is glibc's iconv program.  It is given every code point on a line of its own and told to
leave out what CP932 does not have (-c), so a line that comes back empty is a code point without
a code.  The output defines what text/cp932_table.hpp declares.  A converter that knows fewer
characters than JIS X 0208 has stops the build, so the game never carries half a table.
"""

import os
import subprocess
import sys

NEWLINE = 0x0A
# JIS X 0208 alone has some 7,000 characters.
FEWEST_PAIRS = 7000


def code_points():
    """Every code point of the plane but the surrogates and the newline that separates them."""
    return [cp for cp in range(0x10000) if not 0xD800 <= cp <= 0xDFFF and cp != NEWLINE]


def cp932_pairs(iconv):
    points = code_points()
    text = "".join(chr(cp) + "\n" for cp in points).encode("utf-8")
    result = subprocess.run([iconv, "-c", "-f", "UTF-8", "-t", "CP932"], input=text,
                            capture_output=True, check=False)
    lines = result.stdout.split(b"\n")
    if len(lines) != len(points) + 1 or lines[-1] != b"":
        sys.exit("cp932-table.py: the converter did not give one line a code point: "
                 + result.stderr.decode("utf-8", "replace"))
    pairs = {NEWLINE: NEWLINE}
    for cp, code in zip(points, lines):
        if len(code) == 1:
            pairs[cp] = code[0]
        elif len(code) == 2:
            pairs[cp] = code[0] << 8 | code[1]
    if len(pairs) < FEWEST_PAIRS:
        sys.exit(f"cp932-table.py: only {len(pairs)} code points convert; "
                 "the CP932 converter is not usable")
    return sorted(pairs.items())


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: cp932-table.py ICONV OUTPUT.cpp")
    iconv, output = sys.argv[1], sys.argv[2]
    pairs = cp932_pairs(iconv)
    lines = [
        "// Generated while building by cmake/cp932-table.py from the C library's CP932 converter.",
        "// Do not edit.",
        '#include "text/cp932_table.hpp"',
        "",
        "namespace nuerata {",
        "",
        "const Cp932Pair CP932_FROM_UNICODE[] = {",
    ]
    for start in range(0, len(pairs), 5):
        row = pairs[start:start + 5]
        lines.append("    " + " ".join(f"{{0x{cp:04X}, 0x{code:04X}}}," for cp, code in row))
    lines += [
        "};",
        "",
        "const std::size_t CP932_FROM_UNICODE_COUNT =",
        "    sizeof CP932_FROM_UNICODE / sizeof CP932_FROM_UNICODE[0];",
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
