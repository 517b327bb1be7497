#!/usr/bin/env python3
"""Draws the configuration dialog's printer glyph as a 24-bit Windows bitmap.

Run: python3 orvanel/res/make_cfg_pictures.py
The .bmp lands next to this script and is committed; the build only reads
it. The bottom-left pixel is the transparent colour (olive).
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OLIVE = (128, 128, 0)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
GREY = (128, 128, 128)
SILVER = (192, 192, 192)
YELLOW = (255, 255, 0)
GREEN = (0, 160, 0)


def write_bmp(path, px):
    h, w = len(px), len(px[0])
    stride = (w * 3 + 3) & ~3
    rows = b""
    for y in range(h - 1, -1, -1):
        row = b"".join(struct.pack("BBB", b, g, r) for (r, g, b) in px[y])
        rows += row + b"\0" * (stride - w * 3)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(rows), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + rows)


def printer():
    w = h = 16
    px = [[OLIVE] * w for _ in range(h)]

    def rect(x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                px[y][x] = c

    def frame(x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            px[y0][x] = c
            px[y1][x] = c
        for y in range(y0, y1 + 1):
            px[y][x0] = c
            px[y][x1] = c

    rect(4, 1, 11, 6, WHITE)        # paper going in
    frame(4, 1, 11, 6, BLACK)
    rect(1, 6, 14, 11, SILVER)      # the printer's body
    frame(1, 6, 14, 11, BLACK)
    rect(2, 10, 13, 10, GREY)
    px[8][12] = GREEN               # its lamp
    rect(3, 11, 12, 14, WHITE)      # the printed sheet
    frame(3, 11, 12, 14, BLACK)
    for x in range(5, 11, 2):
        px[12][x] = GREY
    px[15][0] = OLIVE
    return px


write_bmp(os.path.join(HERE, "CFGPRINTERGLYPH.bmp"), printer())
