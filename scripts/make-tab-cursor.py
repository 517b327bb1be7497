#!/usr/bin/env python3
"""Writes controls/res/WBTabCursor.cur: the notebook's design-time cursor
over a tab, an arrow with a small tab beside its tip (32 x 32, two colours).

    python3 scripts/make-tab-cursor.py [output]
"""
import struct
import sys

# '#' black, '.' white, ' ' transparent; hot spot at the arrow's tip (0, 0).
ART = [
    "#",
    "##",
    "#.#",
    "#..#",
    "#...#",
    "#....#",
    "#.....#",
    "#......#",
    "#.......#",
    "#........#",
    "#.....#####",
    "#..#..#",
    "#.# #..#",
    "##  #..#",
    "#    #..#",
    "     #..#",
    "      ##",
    "",
    "           ########",
    "          #........#",
    "         #..........#",
    "        #............#",
    "        #............#",
    "        #............#",
    "  #########################",
    "  #.......................#",
    "  #.......................#",
    "  #########################",
]
W = H = 32


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "controls/res/WBTabCursor.cur"
    rows = [r.ljust(W)[:W] for r in ART] + [" " * W] * (H - len(ART))
    xor_rows, and_rows = [], []
    for r in reversed(rows):  # bottom-up, as a DIB stores them
        xbits = abits = 0
        for x, ch in enumerate(r):
            bit = 1 << (31 - x)
            if ch == ".":
                xbits |= bit
            elif ch == " ":
                abits |= bit
        xor_rows.append(struct.pack(">I", xbits))
        and_rows.append(struct.pack(">I", abits))
    header = struct.pack("<IiiHHIIiiII", 40, W, 2 * H, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = struct.pack("<II", 0x000000, 0xFFFFFF)
    image = header + palette + b"".join(xor_rows) + b"".join(and_rows)
    icondir = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", W, H, 0, 0, 0, 0, len(image), 6 + 16)
    with open(out, "wb") as f:
        f.write(icondir + entry + image)


if __name__ == "__main__":
    main()
