#!/usr/bin/env python3
"""Makes the options dialog's glyphs as 16-colour .bmp files.

Every glyph's background is olive, the colour of its bottom-left pixel,
which buttons and tabs show as transparent.
  optAccept.bmp    36 x 18  Accept button: a green tick, and its greyed twin
  tabHiding.bmp    24 x 13  a window sliding off against the screen edge
  tabSound.bmp     25 x 25  a loudspeaker with sound waves
  tabMovement.bmp  25 x 25  a window with motion streaks behind it
  tabGeneral.bmp   25 x 25  a sheet with ticked boxes
  browse.bmp       28 x 14  the path editors' browse button: an open folder,
                            and its greyed twin

Run it from anywhere: python3 vantorel/res/make_option_glyphs.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_strips import Picture, BLACK, MAROON, GREEN, OLIVE, NAVY, SILVER, GRAY, RED, LIME, YELLOW, WHITE  # noqa: E402


def canvas(w, h):
    p = Picture(w, h, OLIVE)
    return p, (0, 0, w, h)


def plot(p, clip, points, c):
    for x, y in points:
        p.put(x, y, c, clip)


def line(p, clip, x0, y0, x1, y1, c):
    n = max(abs(x1 - x0), abs(y1 - y0), 1)
    plot(p, clip, [(x0 + round((x1 - x0) * i / n), y0 + round((y1 - y0) * i / n)) for i in range(n + 1)], c)


def tick(p, clip, ox, oy, c, shadow=None):
    """A tick mark three pixels thick in an 18 x 18 cell."""
    strokes = [(3, 9, 7, 13), (7, 13, 14, 4)]
    for dx, dy, col in ([(1, 1, shadow)] if shadow is not None else []) + [(0, 0, c)]:
        for x0, y0, x1, y1 in strokes:
            for t in range(3):
                line(p, clip, ox + x0 + dx, oy + y0 + dy - t, ox + x1 + dx, oy + y1 + dy - t, col)


def accept():
    p, clip = canvas(36, 18)
    tick(p, clip, 0, 0, GREEN)
    tick(p, clip, 18, 0, GRAY, WHITE)
    return p


def hiding():
    p, clip = canvas(24, 13)
    # The screen edge on the right, the window half past it.
    p.fill(19, 0, 21, 13, BLACK, clip)
    p.fill(11, 2, 24, 11, WHITE, clip)
    p.frame(11, 2, 24, 11, BLACK, clip)
    p.fill(12, 3, 23, 5, NAVY, clip)
    p.fill(19, 0, 21, 13, BLACK, clip)
    # An arrow toward the edge.
    line(p, clip, 1, 6, 8, 6, RED)
    line(p, clip, 1, 7, 8, 7, RED)
    for i in range(4):
        line(p, clip, 9 - i, 6 - i, 9 - i, 7 + i, RED)
    return p


def sound():
    p, clip = canvas(25, 25)
    # The loudspeaker: a box and a cone.
    p.fill(3, 9, 8, 16, GRAY, clip)
    p.frame(3, 9, 8, 16, BLACK, clip)
    for i in range(6):
        line(p, clip, 8 + i, 9 - i, 8 + i, 15 + i, BLACK if i in (0, 5) else SILVER)
    line(p, clip, 8, 9, 13, 4, BLACK)
    line(p, clip, 8, 15, 13, 20, BLACK)
    # Three waves, each a little arc further out.
    for r, c in ((4, NAVY), (7, NAVY), (10, NAVY)):
        for y in range(-r, r + 1):
            x = int((r * r - y * y) ** 0.5)
            if abs(y) <= r * 0.8:
                p.put(13 + x, 12 + y, c, clip)
    return p


def movement():
    p, clip = canvas(25, 25)
    # Motion streaks on the left, the window on the right.
    for y, x0 in ((8, 1), (12, 3), (16, 1)):
        line(p, clip, x0, y, x0 + 7, y, GRAY)
    p.fill(11, 5, 24, 20, WHITE, clip)
    p.frame(11, 5, 24, 20, BLACK, clip)
    p.fill(12, 6, 23, 9, NAVY, clip)
    for y in (11, 13, 15, 17):
        line(p, clip, 13, y, 19, y, GRAY)
    return p


def general():
    p, clip = canvas(25, 25)
    p.fill(4, 1, 21, 24, WHITE, clip)
    p.frame(4, 1, 21, 24, BLACK, clip)
    for i, y in enumerate((3, 10, 17)):
        p.frame(6, y, 12, y + 6, BLACK, clip)
        if i != 1:
            line(p, clip, 7, y + 2, 8, y + 4, RED)
            line(p, clip, 8, y + 4, 11, y + 1, RED)
        line(p, clip, 14, y + 3, 19, y + 3, NAVY)
    return p


def folder(p, clip, ox, body, edge, tab):
    # The tab on top, then the folder's body.
    p.fill(ox + 1, 2, ox + 6, 4, tab, clip)
    p.frame(ox + 1, 2, ox + 6, 4, edge, clip)
    p.fill(ox + 1, 4, ox + 13, 12, body, clip)
    p.frame(ox + 1, 4, ox + 13, 12, edge, clip)
    line(p, clip, ox + 2, 5, ox + 11, 5, WHITE)


def browse():
    p, clip = canvas(28, 14)
    folder(p, clip, 0, YELLOW, BLACK, YELLOW)
    folder(p, clip, 14, SILVER, GRAY, SILVER)
    return p


if __name__ == '__main__':
    here = os.path.dirname(os.path.abspath(__file__))
    for name, make in (('optAccept', accept), ('tabHiding', hiding), ('tabSound', sound),
                       ('tabMovement', movement), ('tabGeneral', general), ('browse', browse)):
        make().save(os.path.join(here, name + '.bmp'))
