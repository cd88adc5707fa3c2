#!/usr/bin/env python3
"""Draws the installer's pictures: the bitmap "Install" (114 x 105, 16 colours) and the icon
"Install" (32 x 32, 16 colours). Both show a diskette whose label carries a hyphenated word.

    make_pictures.py OUTPUT_DIR      writes Install.bmp and Install.ico there
"""
import os
import struct
import sys

# The 16 colours of the standard VGA palette, as (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, SILVER, GREY, WHITE = 0, 7, 8, 15

# A 5 x 7 pixel font for the letters of the label.
GLYPHS = {
    "d": ["....#", "....#", ".####", "#...#", "#...#", "#...#", ".####"],
    "e": [".....", ".....", ".###.", "#...#", "#####", "#....", ".###."],
    "l": [".##..", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "n": [".....", ".....", "####.", "#...#", "#...#", "#...#", "#...#"],
    "i": ["..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###."],
    "s": [".....", ".....", ".####", "#....", ".###.", "....#", "####."],
    "o": [".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."],
    "v": [".....", ".....", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "-": [".....", ".....", ".....", ".###.", ".....", ".....", "....."],
}


class Canvas:
    def __init__(self, width, height, ground=WHITE):
        self.width, self.height = width, height
        self.pixels = [[ground] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def fill(self, x0, y0, x1, y1, colour):  # inclusive corners
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, colour)

    def frame(self, x0, y0, x1, y1, colour=BLACK):
        for x in range(x0, x1 + 1):
            self.put(x, y0, colour)
            self.put(x, y1, colour)
        for y in range(y0, y1 + 1):
            self.put(x0, y, colour)
            self.put(x1, y, colour)

    def box(self, x0, y0, x1, y1, inside, outline=BLACK):
        self.fill(x0, y0, x1, y1, inside)
        self.frame(x0, y0, x1, y1, outline)

    def text(self, x, y, word, colour=BLACK):
        for ch in word:
            for row, bits in enumerate(GLYPHS[ch]):
                for col, bit in enumerate(bits):
                    if bit == "#":
                        self.put(x + col, y + row, colour)
            x += 6


def diskette(c, x0, y0, size, cut, shutter, label, protect):
    """A 3.5-inch diskette with its top-right corner cut off, outlined in black."""
    x1, y1 = x0 + size - 1, y0 + size - 1
    c.fill(x0 + 2, y0 + 2, x1 + 2, y1 + 2, GREY)  # shadow
    c.box(x0, y0, x1, y1, WHITE)
    for i in range(cut + 2):  # the cut corner, and the shadow beside it
        for x in range(x1 - cut + i + 1, x1 + 3):
            c.put(x, y0 + i, WHITE)
    for i in range(cut + 1):
        c.put(x1 - cut + i, y0 + i, BLACK)
    sx0, sx1, sy1, slot = shutter
    c.box(sx0, y0, sx1, sy1, SILVER)
    c.box(slot[0], slot[1], slot[2], slot[3], GREY)
    lx0, ly0, lx1 = label
    c.box(lx0, ly0, lx1, y1, WHITE)
    px, py, ps = protect
    c.box(px, py, px + ps, py + ps, BLACK)


def bitmap():
    c = Canvas(114, 105)
    diskette(c, 13, 7, 88, cut=6, shutter=(36, 76, 38, (61, 12, 69, 33)),
             label=(22, 48, 92), protect=(17, 84, 4))
    # the label: a hyphenated word above ruled lines
    word = "de-le-nie"
    width = len(word) * 6 - 1
    c.text(22 + (92 - 22 + 1 - width) // 2, 55, word)
    for y in (70, 77, 84):
        for x in range(27, 88):
            c.put(x, y, GREY)
    return c


def icon():
    c = Canvas(32, 32)
    diskette(c, 2, 2, 27, cut=3, shutter=(9, 22, 12, (17, 4, 20, 10)),
             label=(6, 16, 24), protect=(3, 24, 1))
    for x0 in (8, 14, 20):  # a divided word: bars with hyphens between
        c.fill(x0, 20, x0 + 3, 21, BLACK)
    c.put(12, 21, BLACK)
    c.put(18, 21, BLACK)
    for x in range(8, 24):
        c.put(x, 25, GREY)
    return c


def palette_bytes():
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)


def rows_4bpp(c, row_bytes):
    out = b""
    for y in reversed(range(c.height)):  # bottom-up
        row = c.pixels[y] + [0] * (row_bytes * 2 - c.width)
        out += bytes((row[i] << 4) | row[i + 1] for i in range(0, row_bytes * 2, 2))
    return out


def info_header(width, height, image_size):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, image_size, 0, 0, 16, 0)


def write_bmp(path, c):
    row_bytes = ((c.width * 4 + 31) // 32) * 4
    image = rows_4bpp(c, row_bytes)
    offset = 14 + 40 + 64
    data = (b"BM" + struct.pack("<IHHI", offset + len(image), 0, 0, offset)
            + info_header(c.width, c.height, len(image)) + palette_bytes() + image)
    with open(path, "wb") as f:
        f.write(data)


def write_ico(path, c):
    # Transparent: the white around the diskette that touches the border.
    outside = set()
    todo = [(x, y) for x in range(c.width) for y in (0, c.height - 1)]
    todo += [(x, y) for y in range(c.height) for x in (0, c.width - 1)]
    while todo:
        x, y = todo.pop()
        if (x, y) in outside or not (0 <= x < c.width and 0 <= y < c.height):
            continue
        if c.pixels[y][x] != WHITE:
            continue
        outside.add((x, y))
        todo += [(x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)]
    for x, y in outside:
        c.pixels[y][x] = BLACK  # XOR part black where the AND mask keeps the screen
    xor = rows_4bpp(c, 16)
    mask = b""
    for y in reversed(range(c.height)):
        bits = 0
        for x in range(32):
            bits = (bits << 1) | (1 if (x, y) in outside else 0)
        mask += struct.pack(">I", bits)
    image = info_header(32, 64, len(xor) + len(mask)) + palette_bytes() + xor + mask
    data = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", 32, 32, 16, 0, 1, 4, len(image), 22) + image
    with open(path, "wb") as f:
        f.write(data)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    write_bmp(os.path.join(out, "Install.bmp"), bitmap())
    write_ico(os.path.join(out, "Install.ico"), icon())


if __name__ == "__main__":
    main()
