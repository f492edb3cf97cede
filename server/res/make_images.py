#!/usr/bin/env python3
"""Draws DRUV.exe's toolbar bitmaps and icons: toolbar_main.bmp (toolbar 128), toolbar_inplace.bmp
(toolbar 4), druv.ico (program icon 128) and druv_doc.ico (document icon 129).

Run it from any folder; it writes next to itself. The images are committed with this script.
Toolbar buttons are 16 by 15 pixels on the light grey (192, 192, 192) that the toolbar maps to
the button face colour."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
GREY = (192, 192, 192)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
YELLOW = (255, 255, 0)
OLIVE = (128, 128, 0)
NAVY = (0, 0, 128)
BLUE = (0, 0, 255)
DARK = (128, 128, 128)
RED = (192, 0, 0)


class Canvas:
    def __init__(self, width, height, fill):
        self.w, self.h = width, height
        self.px = [[fill] * width for _ in range(height)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):  # inclusive corners, filled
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


def page(cv, ox):
    cv.rect(ox + 3, 1, ox + 11, 13, WHITE)
    cv.frame(ox + 3, 1, ox + 11, 13, BLACK)
    for y in (4, 6, 8, 10):
        cv.rect(ox + 5, y, ox + 9, y, DARK)


def folder(cv, ox):
    cv.rect(ox + 1, 4, ox + 6, 5, YELLOW)
    cv.rect(ox + 1, 5, ox + 13, 12, YELLOW)
    cv.frame(ox + 1, 5, ox + 13, 12, OLIVE)
    cv.rect(ox + 1, 4, ox + 6, 4, OLIVE)


def floppy(cv, ox):
    cv.rect(ox + 2, 1, ox + 13, 13, NAVY)
    cv.rect(ox + 4, 2, ox + 11, 6, WHITE)
    cv.rect(ox + 5, 9, ox + 10, 13, DARK)
    cv.rect(ox + 8, 10, ox + 9, 12, NAVY)


def bars(cv, ox, top=2, bottom=12):
    x = ox + 2
    for width in (1, 2, 1, 1, 3, 1, 2, 1):
        cv.rect(x, top, x + width - 1, bottom, BLACK)
        x += width + 1 if width < 3 else width


def gear(cv, ox):
    bars(cv, ox, 1, 8)
    cv.rect(ox + 9, 9, ox + 14, 14, DARK)
    cv.rect(ox + 11, 10, ox + 12, 13, WHITE)
    cv.rect(ox + 10, 11, ox + 13, 12, WHITE)


def pencil(cv, ox):
    bars(cv, ox, 1, 9)
    for i in range(6):
        cv.put(ox + 9 + i, 14 - i, RED)
        cv.put(ox + 10 + i, 14 - i, RED)
    cv.put(ox + 8, 14, BLACK)


def question(cv, ox):
    cv.rect(ox + 5, 2, ox + 10, 3, NAVY)
    cv.rect(ox + 9, 3, ox + 11, 6, NAVY)
    cv.rect(ox + 7, 6, ox + 9, 8, NAVY)
    cv.rect(ox + 4, 3, ox + 5, 5, NAVY)
    cv.rect(ox + 7, 11, ox + 9, 13, NAVY)


def write_bmp(path, cv):
    stride = (cv.w * 3 + 3) & ~3
    rows = b""
    for y in range(cv.h - 1, -1, -1):
        row = b"".join(bytes((b, g, r)) for (r, g, b) in cv.px[y])
        rows += row + b"\0" * (stride - len(row))
    header = struct.pack("<IiiHHIIiiII", 40, cv.w, cv.h, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", 14 + len(header) + len(rows), 0, 0, 14 + len(header)))
        f.write(header + rows)


def icon_image(size, draw):
    """One 32-bit icon image: BITMAPINFOHEADER (double height), BGRA rows, AND mask."""
    cv = Canvas(size, size, None)
    draw(cv, size)
    xor = b""
    mask = b""
    mask_stride = ((size + 31) // 32) * 4
    for y in range(size - 1, -1, -1):
        bits = 0
        row_mask = bytearray(mask_stride)
        for x in range(size):
            c = cv.px[y][x]
            if c is None:
                xor += b"\0\0\0\0"
                row_mask[x // 8] |= 0x80 >> (x % 8)
            else:
                xor += bytes((c[2], c[1], c[0], 255))
        mask += bytes(row_mask)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return header + xor + mask


def write_ico(path, draw):
    images = [(size, icon_image(size, draw)) for size in (32, 16)]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(path, "wb") as f:
        f.write(out + b"".join(data for _, data in images))


def program_icon(cv, s):
    # A white label with black bars and a blue band: the barcode server.
    cv.rect(0, s // 8, s - 1, s - 1 - s // 8, WHITE)
    cv.frame(0, s // 8, s - 1, s - 1 - s // 8, BLACK)
    unit = max(1, s // 16)
    x = 2 * unit
    for width in (1, 1, 2, 1, 3, 1, 1, 2, 1):
        cv.rect(x, s // 4, x + width * unit - 1, s - 1 - s // 3, BLACK)
        x += (width + 1) * unit
    cv.rect(1, s - s // 3 + unit, s - 2, s - 2 - s // 8, BLUE)


def document_icon(cv, s):
    # A page with a folded corner carrying a small barcode.
    left, right = s // 8, s - 1 - s // 8
    cv.rect(left, 0, right, s - 1, WHITE)
    cv.frame(left, 0, right, s - 1, BLACK)
    fold = s // 4
    for i in range(fold):
        for x in range(right - fold + 1 + i, right + 1):
            cv.put(x, i, None)
        cv.put(right - fold + i, i, BLACK)
    unit = max(1, s // 16)
    x = left + 2 * unit
    for width in (1, 2, 1, 1, 2, 1):
        cv.rect(x, s // 3, x + width * unit - 1, s - 1 - s // 6, BLACK)
        x += (width + 1) * unit


def main():
    main_bar = Canvas(16 * 5, 15, GREY)
    for i, draw in enumerate((page, folder, floppy, gear, question)):
        draw(main_bar, 16 * i)
    write_bmp(os.path.join(HERE, "toolbar_main.bmp"), main_bar)
    inplace_bar = Canvas(16 * 2, 15, GREY)
    pencil(inplace_bar, 0)
    question(inplace_bar, 16)
    write_bmp(os.path.join(HERE, "toolbar_inplace.bmp"), inplace_bar)
    write_ico(os.path.join(HERE, "druv.ico"), program_icon)
    write_ico(os.path.join(HERE, "druv_doc.ico"), document_icon)


if __name__ == "__main__":
    main()
