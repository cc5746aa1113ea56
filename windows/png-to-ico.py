#!/usr/bin/env python3
"""Wraps a PNG picture in an ICO file, as Windows (Vista and later) reads icons: one image,
stored as the PNG it is.  Usage: png-to-ico.py PICTURE.png ICON.ico"""
import struct
import sys

png = open(sys.argv[1], "rb").read()
if png[:8] != b"\x89PNG\r\n\x1a\n":
    sys.exit(f"{sys.argv[1]} is not a PNG file")
width, height = struct.unpack(">II", png[16:24])
# The header (reserved, type 1 = icon, one image), then the image's entry: its size (0 stands for
# 256), colour count, reserved, planes, bits per pixel, byte count and offset.
header = struct.pack("<HHH", 0, 1, 1)
entry = struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(png), 6 + 16)
open(sys.argv[2], "wb").write(header + entry + png)
