#!/usr/bin/env python3
"""Makes the about box's two animation strips as 16-colour .bmp files.

aniSide.bmp (902 x 192, 10 frames of 82 x 192, lime shown as the box's
colour): the Object Inspector, a tall window, slides out to the right
screen edge until only its strip is left.
aniTop.bmp (2392 x 52, 8 frames of 299 x 52, red shown as the box's
colour): the IDE's main window, a wide flat one, slides up off the top
screen edge. The about box plays each one forward and back.

Run it from anywhere: python3 vantorel/res/make_strips.py
"""
import os
import struct

# The standard 16-colour palette, by index.
PALETTE = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
           (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
           (255, 0, 255), (0, 255, 255), (255, 255, 255)]
BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER, GRAY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE = range(16)


class Picture:
    def __init__(self, width, height, background):
        self.width, self.height = width, height
        self.px = [[background] * width for _ in range(height)]

    def put(self, x, y, c, clip):
        x0, y0, x1, y1 = clip
        if x0 <= x < x1 and y0 <= y < y1:
            self.px[y][x] = c

    def fill(self, x0, y0, x1, y1, c, clip):
        for y in range(max(y0, clip[1]), min(y1, clip[3])):
            for x in range(max(x0, clip[0]), min(x1, clip[2])):
                self.px[y][x] = c

    def frame(self, x0, y0, x1, y1, c, clip):
        for x in range(x0, x1):
            self.put(x, y0, c, clip)
            self.put(x, y1 - 1, c, clip)
        for y in range(y0, y1):
            self.put(x0, y, c, clip)
            self.put(x1 - 1, y, c, clip)

    def save(self, path):
        row_bytes = ((self.width * 4 + 31) // 32) * 4
        data = bytearray()
        for y in range(self.height - 1, -1, -1):
            row = self.px[y] + [0]
            packed = bytearray((row[x] << 4) | row[x + 1] for x in range(0, self.width, 2))
            data += packed + b'\0' * (row_bytes - len(packed))
        palette = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in PALETTE)
        offset = 14 + 40 + len(palette)
        with open(path, 'wb') as f:
            f.write(struct.pack('<2sIHHI', b'BM', offset + len(data), 0, 0, offset))
            f.write(struct.pack('<IiiHHIIiiII', 40, self.width, self.height, 1, 4, 0, len(data), 2835, 2835, 16, 0))
            f.write(palette)
            f.write(data)


def window(p, x, y, w, h, clip, caption_rows, body):
    """A window of the desktop: raised frame, navy caption with a close box."""
    p.fill(x, y, x + w, y + h, SILVER, clip)
    p.frame(x, y, x + w, y + h, BLACK, clip)
    for i in range(1, w - 1):
        p.put(x + i, y + 1, WHITE, clip)
    for j in range(1, h - 1):
        p.put(x + 1, y + j, WHITE, clip)
    p.fill(x + 3, y + 3, x + w - 3, y + 3 + caption_rows, NAVY, clip)
    # caption text as a row of white dashes, and the close box
    for i in range(6, min(w - 16, 40), 3):
        p.fill(x + i, y + 3 + caption_rows // 2 - 1, x + i + 2, y + 3 + caption_rows // 2 + 1, WHITE, clip)
    p.fill(x + w - 12, y + 4, x + w - 4, y + 2 + caption_rows, SILVER, clip)
    p.frame(x + w - 12, y + 4, x + w - 4, y + 2 + caption_rows, BLACK, clip)
    body(x, y + 3 + caption_rows, clip)


def side_strip():
    fw, fh, frames = 82, 192, 10
    p = Picture(902, fh, LIME)
    ww, wh = 62, 150
    for i in range(frames):
        clip = (fw * i, 0, fw * i + fw, fh)
        left = fw * i
        # The screen's right edge: the window goes behind it.
        edge = left + fw - 4
        inner = (clip[0], clip[1], edge, clip[3])
        x = left + 10 + i * 7
        y = 22

        def inspector(bx, by, c):
            # property rows: names on the left, values on the right
            for row in range(12):
                ry = by + 4 + row * 9
                p.fill(bx + 4, ry, bx + ww - 4, ry + 8, WHITE, c)
                p.fill(bx + 6, ry + 3, bx + 6 + 10 + (row * 7) % 12, ry + 5, BLACK, c)
                p.fill(bx + ww // 2, ry, bx + ww // 2 + 1, ry + 8, GRAY, c)
                p.fill(bx + ww // 2 + 3, ry + 3, bx + ww // 2 + 3 + 6 + (row * 5) % 14, ry + 5, NAVY, c)
        window(p, x, y, ww, wh, inner, 9, inspector)
        # the edge itself and a shadow on the desktop beyond it
        p.fill(edge, 0, edge + 4, fh, GRAY, clip)
        p.fill(edge, 0, edge + 1, fh, BLACK, clip)
        # an arrow under the window that points the way it goes
        ay = y + wh + 10
        ax = left + 12 + i * 5
        p.fill(ax, ay - 1, ax + 20, ay + 2, NAVY, inner)
        for k in range(6):
            p.fill(ax + 20 + k, ay - 6 + k, ax + 21 + k, ay + 7 - k, NAVY, inner)
    return p


def top_strip():
    fw, fh, frames = 299, 52, 8
    p = Picture(fw * frames, fh, RED)
    ww, wh = 285, 44
    for i in range(frames):
        clip = (fw * i, 0, fw * i + fw, fh)
        left = fw * i
        # The screen's top edge.
        inner = (clip[0], 3, clip[2], clip[3])
        x = left + 7
        y = 6 - i * 6

        def main_window(bx, by, c):
            # menu row
            for m in range(7):
                p.fill(bx + 8 + m * 22, by + 3, bx + 8 + m * 22 + 14, by + 5, BLACK, c)
            # speed buttons on the left, the component palette's tabs and
            # icons on the right
            for b in range(8):
                bx0 = bx + 6 + (b % 4) * 12
                by0 = by + 9 + (b // 4) * 11
                p.fill(bx0, by0, bx0 + 10, by0 + 9, WHITE, c)
                p.frame(bx0, by0, bx0 + 10, by0 + 9, GRAY, c)
                p.fill(bx0 + 3, by0 + 2, bx0 + 7, by0 + 6, [BLUE, GREEN, YELLOW, TEAL][b % 4], c)
            for t in range(6):
                p.fill(bx + 62 + t * 34, by + 9, bx + 62 + t * 34 + 30, by + 13, WHITE if t == 0 else SILVER, c)
                p.frame(bx + 62 + t * 34, by + 9, bx + 62 + t * 34 + 30, by + 14, GRAY, c)
            for k in range(14):
                ix = bx + 64 + k * 15
                p.fill(ix, by + 17, ix + 12, by + 28, SILVER, c)
                p.frame(ix, by + 17, ix + 12, by + 28, GRAY, c)
                p.fill(ix + 3, by + 20, ix + 9, by + 25, [NAVY, GREEN, PURPLE, TEAL, OLIVE, BLUE, BLACK][k % 7], c)
        window(p, x, y, ww, wh, inner, 8, main_window)
        p.fill(left, 0, left + fw, 3, GRAY, clip)
        p.fill(left, 2, left + fw, 3, BLACK, clip)
    return p


if __name__ == '__main__':
    here = os.path.dirname(os.path.abspath(__file__))
    side_strip().save(os.path.join(here, 'aniSide.bmp'))
    top_strip().save(os.path.join(here, 'aniTop.bmp'))
