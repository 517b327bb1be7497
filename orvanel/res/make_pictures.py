#!/usr/bin/env python3
"""Draws the main window's pictures as 24-bit Windows bitmaps.

Run from anywhere: python3 orvanel/res/make_pictures.py
The .bmp files land next to this script and are committed; the build only
reads them. The bottom-left pixel of every glyph is the transparent colour
(olive), as the speed buttons and the image list take it from there.
"""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

OLIVE = (128, 128, 0)      # transparent
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
GREY = (128, 128, 128)
SILVER = (192, 192, 192)
DARK = (64, 64, 64)
NAVY = (0, 0, 128)
BLUE = (0, 0, 255)
TEAL = (0, 128, 128)
YELLOW = (255, 255, 0)
RED = (192, 0, 0)
GREEN = (0, 128, 0)
BROWN = (128, 64, 0)


class Canvas:
    def __init__(self, w, h, bg=OLIVE):
        self.w, self.h = w, h
        self.px = [[bg] * w for _ in range(h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):          # inclusive corners, filled
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.put(x, y0, c)
            self.put(x, y1, c)
        for y in range(y0, y1 + 1):
            self.put(x0, y, c)
            self.put(x1, y, c)

    def hline(self, x0, x1, y, c):
        for x in range(x0, x1 + 1):
            self.put(x, y, c)

    def vline(self, x, y0, y1, c):
        for y in range(y0, y1 + 1):
            self.put(x, y, c)

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.put(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)

    def disc(self, cx, cy, r, c):
        for y in range(self.h):
            for x in range(self.w):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.put(x, y, c)

    def blit(self, other, ox, oy):
        for y in range(other.h):
            for x in range(other.w):
                self.put(ox + x, oy + y, other.px[y][x])


def disabled(src):
    """The greyed twin of a glyph: dark pixels become an etched shadow."""
    out = Canvas(src.w, src.h)
    dark = [[src.px[y][x] != OLIVE and sum(src.px[y][x]) < 3 * 160
             for x in range(src.w)] for y in range(src.h)]
    for y in range(src.h):
        for x in range(src.w):
            if dark[y][x]:
                out.put(x + 1, y + 1, WHITE)
    for y in range(src.h):
        for x in range(src.w):
            if dark[y][x]:
                out.put(x, y, GREY)
    # the transparent key stays in the bottom-left corner
    out.put(0, src.h - 1, OLIVE)
    return out


def side_by_side(*parts):
    out = Canvas(sum(p.w for p in parts), parts[0].h)
    x = 0
    for p in parts:
        out.blit(p, x, 0)
        x += p.w
    return out


def printer():
    c = Canvas(24, 24)
    # paper going in at the back
    c.rect(7, 1, 16, 8, WHITE)
    c.frame(7, 1, 16, 8, BLACK)
    for y in (3, 5):
        c.hline(9, 14, y, GREY)
    # body
    c.rect(2, 9, 21, 17, SILVER)
    c.frame(2, 9, 21, 17, BLACK)
    c.hline(3, 20, 10, WHITE)
    c.hline(3, 20, 16, GREY)
    c.rect(17, 11, 19, 12, GREEN)
    # slot and the printed sheet
    c.rect(5, 14, 18, 14, BLACK)
    c.rect(6, 15, 17, 22, WHITE)
    c.frame(6, 15, 17, 22, BLACK)
    for y in (17, 19):
        c.hline(8, 15, y, NAVY)
    return c


def gear():
    c = Canvas(24, 24)
    cx, cy = 11.5, 11.5
    for y in range(24):
        for x in range(24):
            dx, dy = x - cx, y - cy
            r = math.hypot(dx, dy)
            a = math.atan2(dy, dx)
            tooth = (math.cos(8 * a) > 0.2)
            outer = 10.5 if tooth else 8.0
            if r <= outer:
                c.put(x, y, BLACK if r > outer - 1.2 else SILVER)
            if r <= 3.2:
                c.put(x, y, BLACK if r > 2.0 else OLIVE)
    # light from the top left
    for y in range(24):
        for x in range(24):
            if c.px[y][x] == SILVER and x + y < 19:
                c.put(x, y, WHITE)
    c.put(0, 23, OLIVE)
    return c


def door():
    c = Canvas(24, 24)
    # frame and open door
    c.rect(3, 2, 13, 21, DARK)
    c.rect(4, 3, 12, 21, BLACK)
    c.rect(4, 3, 10, 21, BROWN)
    c.frame(4, 3, 10, 21, BLACK)
    c.put(9, 12, YELLOW)
    c.hline(1, 15, 22, BLACK)
    # arrow out to the right
    c.rect(13, 11, 19, 13, RED)
    for i in range(5):
        c.vline(19 + i, 8 + i, 16 - i, RED)
    c.line(13, 10, 19, 10, BLACK)
    c.line(13, 14, 19, 14, BLACK)
    c.line(19, 7, 23, 12, BLACK)
    c.line(19, 17, 23, 12, BLACK)
    c.vline(19, 7, 10, BLACK)
    c.vline(19, 14, 17, BLACK)
    c.put(0, 23, OLIVE)
    return c


def table_image():
    c = Canvas(16, 16)
    c.rect(1, 2, 14, 13, WHITE)
    c.rect(1, 2, 14, 4, NAVY)
    c.frame(1, 2, 14, 13, BLACK)
    for y in (7, 10):
        c.hline(2, 13, y, GREY)
    for x in (5, 10):
        c.vline(x, 5, 12, GREY)
    return c


def other_file_image():
    c = Canvas(16, 16)
    c.rect(3, 1, 12, 14, WHITE)
    c.frame(3, 1, 12, 14, BLACK)
    # folded corner
    for i in range(4):
        c.hline(13 - 4 + i, 12, 1 + i, OLIVE)
    c.line(9, 1, 12, 4, BLACK)
    c.vline(9, 1, 4, BLACK)
    c.hline(9, 12, 4, BLACK)
    for y in (6, 8, 10, 12):
        c.hline(5, 10, y, GREY)
    return c


def alias_mark():
    c = Canvas(16, 11)
    # a small database drum
    c.rect(3, 2, 12, 8, TEAL)
    for x in range(3, 13):
        c.put(x, 1, TEAL)
    c.hline(4, 11, 0, BLACK)
    c.hline(4, 11, 10, BLACK)
    c.vline(2, 1, 9, BLACK)
    c.vline(13, 1, 9, BLACK)
    c.hline(3, 12, 9, TEAL)
    c.hline(4, 11, 2, BLACK)
    c.hline(4, 11, 1, YELLOW)
    c.hline(3, 12, 5, WHITE)
    c.put(0, 10, OLIVE)
    return c


def write_bmp(name, c):
    row = (c.w * 3 + 3) & ~3
    data = bytearray()
    for y in range(c.h - 1, -1, -1):
        line = bytearray()
        for x in range(c.w):
            r, g, b = c.px[y][x]
            line += bytes((b, g, r))
        line += b"\0" * (row - len(line))
        data += line
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, c.w, c.h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(header + info + data)


def main():
    p = printer()
    write_bmp("PRINTGLYPH.bmp", side_by_side(p, disabled(p)))
    write_bmp("CONFIGGLYPH.bmp", gear())
    d = door()
    write_bmp("EXITGLYPH.bmp", side_by_side(d, disabled(d)))
    write_bmp("BDEPICTURE.bmp", alias_mark())
    write_bmp("TABLEIMAGES.bmp", side_by_side(table_image(), other_file_image()))


if __name__ == "__main__":
    main()
