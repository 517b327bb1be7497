#!/usr/bin/env python3
"""Draws the panel's button glyphs and the message box's picture as .bmp
files in this folder. Glyphs: 24-bit, the bottom-left pixel's colour (olive)
is the transparent one, as the button takes it. The picture: 256 colours."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OLIVE = (128, 128, 0)


def write24(name, w, h, pixel):
    stride = (w * 3 + 3) // 4 * 4
    rows = b""
    for y in range(h - 1, -1, -1):
        row = b"".join(bytes(pixel(x, y)[::-1]) for x in range(w))
        rows += row + b"\0" * (stride - len(row))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(rows), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(header + info + rows)


def write8(name, w, h, palette, index):
    stride = (w + 3) // 4 * 4
    rows = b""
    for y in range(h - 1, -1, -1):
        row = bytes(index(x, y) for x in range(w))
        rows += row + b"\0" * (stride - len(row))
    pal = b"".join(bytes((b, g, r, 0)) for (r, g, b) in palette)
    off = 54 + len(pal)
    header = struct.pack("<2sIHHI", b"BM", off + len(rows), 0, 0, off)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 8, 0, len(rows), 2835, 2835, 256, 0)
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(header + info + pal + rows)


def arrow_up(w, h, color):
    """A green arrow pointing up over the transparent colour."""
    def px(x, y):
        cx = w // 2
        if y < h // 2 and abs(x - cx + 0.5) <= y:
            return color
        if y >= h // 2 and abs(x - cx + 0.5) <= w // 5:
            return color
        return OLIVE
    return px


def stop_sign(x, y):
    d = max(abs(x - 9.5), abs(y - 9.5))
    if d <= 8:
        return (255, 255, 255) if 7 <= y <= 12 and 3 <= x <= 16 else (192, 0, 0)
    return OLIVE


def options_pair(x, y):
    # Two 16 x 16 images side by side: enabled (blue sliders), disabled (grey).
    color = (0, 0, 160) if x < 16 else (128, 128, 128)
    lx = x % 16
    if y in (3, 8, 13) and 1 <= lx <= 14:
        return (0, 0, 0) if x < 16 else (128, 128, 128)
    if (y in (2, 3, 4) and lx in (4, 5)) or (y in (7, 8, 9) and lx in (10, 11)) or (
            y in (12, 13, 14) and lx in (6, 7)):
        return color
    return OLIVE


def about_mark(x, y):
    d = ((x - 9.5) ** 2 + (y - 9.5) ** 2) ** 0.5
    if d <= 9:
        if 8 <= x <= 11 and (4 <= y <= 5 or 8 <= y <= 15):
            return (255, 255, 255)
        return (0, 0, 192)
    return OLIVE


def hide_glyph(x, y):
    # A window sliding off to the right: a frame with a caption bar, and an
    # arrow beside it. Row 12 and column 0 stay transparent.
    if y == 12 or x == 0:
        return OLIVE
    if 1 <= x <= 16 and (y in (0, 11) or x in (1, 16)):
        return (0, 0, 0)
    if 2 <= x <= 15 and y <= 3:
        return (0, 0, 128)
    if 2 <= x <= 15 and y <= 10:
        return (255, 255, 255)
    if 18 <= x <= 22 and abs(y - 5.5) <= (22 - x) + 0.5:
        return (0, 128, 0)
    return OLIVE


def oops_picture():
    palette = [(0, 0, 0)] * 256
    palette[0] = (192, 192, 192)
    palette[1] = (0, 0, 0)
    palette[2] = (255, 255, 0)
    palette[3] = (255, 255, 255)
    palette[4] = (192, 0, 0)
    for i in range(5, 256):
        palette[i] = (i, i, 255 - i // 2)

    def index(x, y):
        # A yellow face with round eyes and an open mouth over a shaded stand.
        d = ((x - 37) ** 2 + (y - 40) ** 2) ** 0.5
        if d <= 33:
            if ((x - 26) ** 2 + (y - 32) ** 2) ** 0.5 <= 5 or ((x - 48) ** 2 + (y - 32) ** 2) ** 0.5 <= 5:
                return 1
            if ((x - 37) ** 2 / 100 + (y - 55) ** 2 / 36) <= 1:
                return 4
            return 2 if d <= 31 else 1
        if y >= 80:
            return 5 + (y - 80) * 6
        return 0
    write8("OOPSPICTURE.bmp", 75, 119, palette, index)


write24("ABOUTGLYPH.bmp", 20, 20, lambda x, y: about_mark(x, y))
write24("STARTGLYPH.bmp", 16, 20, arrow_up(16, 20, (0, 128, 0)))
write24("STOPGLYPH.bmp", 20, 20, stop_sign)
write24("OPTIONSGLYPH.bmp", 32, 16, options_pair)
write24("HIDEGLYPH.bmp", 24, 13, hide_glyph)
oops_picture()
