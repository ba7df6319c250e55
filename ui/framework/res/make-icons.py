#!/usr/bin/env python3
"""Draws the framework's icons (simple shapes, anti-aliased) into PNG files beside this script.

    make-icons.py            rewrites every picture

The pictures are kept in the repository; run this again only to change them.
"""
import math
import os
import struct
import zlib

SIZE = 32
SAMPLES = 4  # per axis, for anti-aliasing


def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def draw(shapes):
    """shapes: list of (inside(x, y) -> bool, (r, g, b)); later shapes paint over earlier ones."""
    rows = []
    for y in range(SIZE):
        row = bytearray([0])  # filter type none
        for x in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    px = x + (sx + 0.5) / SAMPLES
                    py = y + (sy + 0.5) / SAMPLES
                    colour = None
                    for inside, rgb in shapes:
                        if inside(px, py):
                            colour = rgb
                    if colour:
                        acc[0] += colour[0]
                        acc[1] += colour[1]
                        acc[2] += colour[2]
                        acc[3] += 1
            n = acc[3]
            if n:
                row += bytes([round(acc[0] / n), round(acc[1] / n), round(acc[2] / n),
                              round(255 * n / (SAMPLES * SAMPLES))])
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return b"".join(rows)


def write_png(path, raw):
    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def stroke(points, width):
    half = width / 2
    segs = list(zip(points, points[1:]))
    return lambda x, y: any(seg_dist(x, y, *a, *b) <= half for a, b in segs)


def disc(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) <= r


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) <= width / 2


GREEN_DARK = (20, 110, 30)
GREEN = (60, 175, 60)
RED_DARK = (150, 20, 20)
RED = (215, 50, 45)
GREY = (70, 70, 70)
GLASS = (205, 230, 250)
WHITE = (255, 255, 255)
BLUE = (40, 90, 190)
YELLOW = (235, 185, 40)


def box(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1

def arc(cx, cy, r, width, start, end):
    """A ring between the angles (degrees, counter-clockwise from the right, y downwards)."""
    def inside(x, y):
        if abs(math.hypot(x - cx, y - cy) - r) > width / 2:
            return False
        a = math.degrees(math.atan2(cy - y, x - cx)) % 360
        return start <= a <= end if start <= end else (a >= start or a <= end)
    return inside


ICONS = {
    # OK: a green tick.
    "11346.png": [
        (stroke([(5, 17), (12, 25), (27, 7)], 7.5), GREEN_DARK),
        (stroke([(5, 17), (12, 25), (27, 7)], 4.5), GREEN),
    ],
    # Cancel: a red cross.
    "11401.png": [
        (stroke([(7, 7), (25, 25)], 7.5), RED_DARK),
        (stroke([(25, 7), (7, 25)], 7.5), RED_DARK),
        (stroke([(7, 7), (25, 25)], 4.5), RED),
        (stroke([(25, 7), (7, 25)], 4.5), RED),
    ],
    # Zoom cursor: a magnifying glass with a plus.
    "11507.png": [
        (disc(13, 13, 9), GLASS),
        (ring(13, 13, 9, 3), GREY),
        (stroke([(20, 20), (28, 28)], 4.5), GREY),
        (stroke([(9, 13), (17, 13)], 2.2), GREY),
        (stroke([(13, 9), (13, 17)], 2.2), GREY),
    ],
    # Control panel: four coloured tiles.
    "6629.png": [
        (box(3, 3, 14, 14), BLUE),
        (box(17, 3, 28, 14), GREEN),
        (box(3, 17, 14, 28), YELLOW),
        (box(17, 17, 28, 28), RED),
    ],
    # Further management functions: a menu of three lines and a pointer.
    "11369.png": [
        (box(3, 4, 22, 27), GREY),
        (box(5, 6, 20, 25), WHITE),
        (stroke([(8, 11), (17, 11)], 2.2), BLUE),
        (stroke([(8, 16), (17, 16)], 2.2), BLUE),
        (stroke([(8, 21), (17, 21)], 2.2), BLUE),
        (stroke([(22, 13), (29, 16), (22, 19), (22, 13)], 2.5), GREEN_DARK),
    ],
    # Insert: a green plus.
    "11366.png": [
        (stroke([(16, 5), (16, 27)], 7.5), GREEN_DARK),
        (stroke([(5, 16), (27, 16)], 7.5), GREEN_DARK),
        (stroke([(16, 5), (16, 27)], 4.5), GREEN),
        (stroke([(5, 16), (27, 16)], 4.5), GREEN),
    ],
    # Modify: a pencil.
    "11364.png": [
        (stroke([(8, 24), (25, 7)], 7.5), GREY),
        (stroke([(9, 23), (24, 8)], 5), YELLOW),
        (stroke([(4, 28), (8, 24)], 3), GREY),
    ],
    # Show: an eye.
    "11377.png": [
        (lambda x, y: ((x - 16) / 14) ** 2 + ((y - 16) / 8) ** 2 <= 1, GREY),
        (lambda x, y: ((x - 16) / 12.5) ** 2 + ((y - 16) / 6.5) ** 2 <= 1, WHITE),
        (disc(16, 16, 5.5), BLUE),
        (disc(16, 16, 2.5), GREY),
    ],
    # Delete: a bin.
    "11360.png": [
        (box(6, 6, 26, 9), RED_DARK),
        (box(13, 3, 19, 6), RED_DARK),
        (box(8, 10, 24, 29), RED_DARK),
        (box(10, 12, 22, 27), RED),
        (stroke([(13, 14), (13, 25)], 1.6), RED_DARK),
        (stroke([(16, 14), (16, 25)], 1.6), RED_DARK),
        (stroke([(19, 14), (19, 25)], 1.6), RED_DARK),
    ],
    # Refresh: a circular arrow.
    "11355.png": [
        (arc(16, 16, 10, 4, 60, 360), BLUE),
        (stroke([(26, 4), (26, 14), (16, 14)], 3.5), BLUE),
    ],
    # Print: a printer with its sheet.
    "11372.png": [
        (box(9, 3, 23, 12), WHITE),
        (box(3, 11, 29, 23), GREY),
        (box(9, 18, 23, 29), WHITE),
        (stroke([(11, 22), (21, 22)], 1.4), GREY),
        (stroke([(11, 25), (21, 25)], 1.4), GREY),
        (disc(25, 14.5, 1.5), GREEN),
    ],
    # Clear the filters: an eraser.
    "11373.png": [
        (stroke([(9, 21), (21, 9)], 11), GREY),
        (stroke([(9, 21), (21, 9)], 8), WHITE),
        (stroke([(16, 14), (21, 9)], 8), RED),
        (stroke([(4, 28), (28, 28)], 1.6), GREY),
    ],
    # Search title: a magnifying glass over a sheet.
    "11393.png": [
        (box(3, 3, 21, 27), GREY),
        (box(5, 5, 19, 25), WHITE),
        (stroke([(7, 9), (16, 9)], 1.6), BLUE),
        (stroke([(7, 13), (14, 13)], 1.6), BLUE),
        (disc(19, 18, 6.5), GLASS),
        (ring(19, 18, 6.5, 2.5), GREY),
        (stroke([(24, 23), (29, 28)], 3.5), GREY),
    ],
    # Put into the list: a green arrow to the right.
    "11405.png": [
        (stroke([(4, 16), (26, 16)], 6), GREEN_DARK),
        (stroke([(17, 7), (26, 16), (17, 25)], 6), GREEN_DARK),
        (stroke([(4, 16), (25, 16)], 3), GREEN),
        (stroke([(17, 7), (26, 16), (17, 25)], 3), GREEN),
    ],
    # Take out of the list: a red arrow to the left.
    "11398.png": [
        (stroke([(28, 16), (6, 16)], 6), RED_DARK),
        (stroke([(15, 7), (6, 16), (15, 25)], 6), RED_DARK),
        (stroke([(28, 16), (7, 16)], 3), RED),
        (stroke([(15, 7), (6, 16), (15, 25)], 3), RED),
    ],
    # Move up: a blue arrow upwards.
    "11381.png": [
        (stroke([(16, 28), (16, 6)], 5), BLUE),
        (stroke([(7, 15), (16, 6), (25, 15)], 5), BLUE),
    ],
    # Move down: a blue arrow downwards.
    "11310.png": [
        (stroke([(16, 4), (16, 26)], 5), BLUE),
        (stroke([(7, 17), (16, 26), (25, 17)], 5), BLUE),
    ],
    # Move to a position: an arrow onto a numbered line.
    "11311.png": [
        (box(21, 4, 29, 28), GREY),
        (box(23, 6, 27, 26), WHITE),
        (stroke([(24, 16), (26, 16)], 2.2), BLUE),
        (stroke([(3, 16), (17, 16)], 4.5), BLUE),
        (stroke([(11, 9), (18, 16), (11, 23)], 4.5), BLUE),
    ],
    # Totals: a sum sign.
    "11394.png": [
        (stroke([(25, 6), (7, 6), (17, 16), (7, 26), (25, 26)], 4), GREY),
    ],
    # Save: a floppy disk.
    "11358.png": [
        (box(4, 4, 28, 28), BLUE),
        (box(9, 4, 23, 12), WHITE),
        (box(18, 6, 21, 10), BLUE),
        (box(8, 17, 24, 28), GLASS),
        (stroke([(11, 21), (21, 21)], 1.6), GREY),
        (stroke([(11, 25), (21, 25)], 1.6), GREY),
    ],
    # Choose a room: a floor plan with two tables.
    "11404.png": [
        (box(3, 5, 29, 27), GREY),
        (box(5, 7, 27, 25), WHITE),
        (disc(11, 13, 3.5), YELLOW),
        (box(17, 15, 24, 22), YELLOW),
        (box(5, 19, 9, 25), GREY),
    ],
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, shapes in ICONS.items():
        write_png(os.path.join(here, name), draw(shapes))


if __name__ == "__main__":
    main()
