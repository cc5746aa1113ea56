#!/usr/bin/env python3
"""Writes raw RGBA pixels as an RGB PNG file, each pixel as a square of SCALE x SCALE.

    rgba-to-png.py IN.rgba WIDTH HEIGHT SCALE OUT.png

The file holds nothing but the picture (no time, no text chunk): the same pixels give the same
bytes.
"""
import struct
import sys
import zlib


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def main():
    if len(sys.argv) != 6:
        sys.exit("usage: rgba-to-png.py IN.rgba WIDTH HEIGHT SCALE OUT.png")
    source, width, height, scale, target = sys.argv[1], *map(int, sys.argv[2:5]), sys.argv[5]
    with open(source, "rb") as f:
        pixels = f.read()
    if len(pixels) != width * height * 4:
        sys.exit(f"{source}: {len(pixels)} bytes, not {width} x {height} RGBA pixels")
    rows = bytearray()
    for y in range(height):
        line = pixels[y * width * 4:(y + 1) * width * 4]
        rgb = bytearray()
        for x in range(width):
            rgb += line[x * 4:x * 4 + 3] * scale
        rows += (b"\0" + rgb) * scale  # filter type 0 on every row
    header = struct.pack(">IIBBBBB", width * scale, height * scale, 8, 2, 0, 0, 0)
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
           + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))
    with open(target, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main()
