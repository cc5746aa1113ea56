#!/usr/bin/env python3
"""The web page's pictures as PNG files, from the pixels the pixel display drew (page_pictures).

Usage:
    page-pictures.py IN_FOLDER OUT_FOLDER

IN_FOLDER holds icon.rgba (a square icon) and chooser.rgba (640 x 400), red, green, blue and alpha
bytes row by row.  OUT_FOLDER receives:
    icon-192.png, icon-512.png  the icon on black, grown by whole factors, for the app's manifest
    icon-maskable.png           512 px with the icon's drawing inside the central circle that
                                every mask keeps (80 % of the width), for launchers that crop icons
    favicon.ico                 the icon at its own size, one PNG image in an ICO file
    og-image.png                the chooser screen at twice its size, the preview of a shared link
The pixels are only repeated, never blended: the glyphs stay as sharp as the game shows them.
"""

import math
import os
import struct
import sys
import zlib

SCREEN_WIDTH, SCREEN_HEIGHT = 640, 400


def read_rgba(path, width=None):
    with open(path, "rb") as file:
        data = file.read()
    if width is None:
        width = math.isqrt(len(data) // 4)
    height = len(data) // 4 // width
    if width * height * 4 != len(data) or width == 0:
        sys.exit(f"page-pictures.py: {path} is not {width} pixels wide")
    rows = [data[y * width * 4:(y + 1) * width * 4] for y in range(height)]
    return width, height, rows


def enlarged(rows, factor):
    """Each pixel as a square of factor x factor pixels."""
    out = []
    for row in rows:
        wide = b"".join(row[x:x + 4] * factor for x in range(0, len(row), 4))
        out.extend([wide] * factor)
    return out


def centred(rows, width, size):
    """The picture in the middle of a black square of `size` pixels."""
    black = b"\x00\x00\x00\xff"
    margin = (size - width) // 2
    side = black * margin
    blank = black * size
    out = [blank] * margin
    out.extend(side + row + black * (size - width - margin) for row in rows)
    out.extend([blank] * (size - len(out)))
    return out


def png(rows):
    width, height = len(rows[0]) // 4, len(rows)
    opaque = all(row[x + 3] == 0xFF for row in rows for x in range(0, len(row), 4))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    if opaque:  # RGB: a quarter smaller
        rows = [b"".join(row[x:x + 3] for x in range(0, len(row), 4)) for row in rows]
    header = struct.pack(">IIBBBBB", width, height, 8, 2 if opaque else 6, 0, 0, 0)
    raw = b"".join(b"\x00" + row for row in rows)  # no filter
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def ico(png_bytes, size):
    """An ICO file of one PNG image (as browsers and Windows read them)."""
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(png_bytes),
                        len(header) + 16)
    return header + entry + png_bytes


def icon_in(rows, width, size, room):
    """The icon grown by the largest whole factor that fits `room` pixels, centred in `size`."""
    factor = max(1, room // width)
    return centred(enlarged(rows, factor), width * factor, size)


def lit_reach(rows, width):
    """How far from the picture's centre its farthest lit (not black) pixel reaches, in pixels."""
    centre = width / 2
    reach = 0.0
    for y, row in enumerate(rows):
        for x in range(width):
            if row[x * 4:x * 4 + 3] != b"\x00\x00\x00":
                dx = max(abs(x - centre), abs(x + 1 - centre))
                dy = max(abs(y - centre), abs(y + 1 - centre))
                reach = max(reach, math.hypot(dx, dy))
    return reach


def maskable(rows, width, size):
    """The icon grown as far as its drawing stays inside the circle of 80 % that masks keep."""
    factor = max(1, int(0.4 * size / lit_reach(rows, width)))
    return centred(enlarged(rows, factor), width * factor, size)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: page-pictures.py IN_FOLDER OUT_FOLDER")
    source, target = sys.argv[1], sys.argv[2]
    os.makedirs(target, exist_ok=True)
    icon_size, _, icon = read_rgba(os.path.join(source, "icon.rgba"))
    _, _, chooser = read_rgba(os.path.join(source, "chooser.rgba"), SCREEN_WIDTH)
    pictures = {
        "icon-192.png": png(icon_in(icon, icon_size, 192, 192)),
        "icon-512.png": png(icon_in(icon, icon_size, 512, 512)),
        "icon-maskable.png": png(maskable(icon, icon_size, 512)),
        "favicon.ico": ico(png(icon), icon_size),
        "og-image.png": png(enlarged(chooser, 2)),
    }
    for name, data in pictures.items():
        with open(os.path.join(target, name), "wb") as file:
            file.write(data)


if __name__ == "__main__":
    main()
