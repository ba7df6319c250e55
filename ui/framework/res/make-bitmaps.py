#!/usr/bin/env python3
"""Draws the framework's bitmaps (image strips and button faces) into PNG files beside this
script, as plain RGB pictures whose background is the mask colour the program cuts away.

    make-bitmaps.py          rewrites every bitmap

    6580   command trees: 17 images of 16 x 16, mask RGB(0, 128, 128)
    6581   command trees, state images: 2 images of 16 x 16, same mask
    6636   tree bars: 5 images of 16 x 16, mask white
    11356, 11354  contact-channel types: 8 images of 16 x 16 and the same 8 at 32 x 32
    11330, 11329  contact types: 8 images of 16 x 16 and the same 8 at 32 x 32
    4700   fuel tanks and dispensers lists: 1 image of 16 x 16, mask RGB(0, 128, 128)
    7983   credit-card list: 1 image of 16 x 16, same mask
    12016  restaurant table states: 5 images of 32 x 32 (0 free, 1 ordered, 2 pre-bill,
           3 spare, 4 occupied), mask RGB(0, 128, 128)
    11327, 11326  order states: 10 images of 16 x 16 and the same 10 at 32 x 32 (same index, same
           picture), mask RGB(0, 128, 128)
    5596   partner information tree: 10 images of 16 x 16, mask RGB(0, 128, 128)
    5597   partner information tree, state images: 2 images of 16 x 16 (1: primary), same mask
    5591   persons tree: 4 images of 16 x 16, same mask
    5592, 5589  contact trees: 26 images of 16 x 16 (see CONTACT_TREE_IMAGES), same mask
    5586, 5587  contact trees, state images: 5 images of 16 x 16 (1-4 the probability bands)
    11323  contact list, probability bands: 4 images of 16 x 16, same mask
    5488-5491  the contact form's probability icons: one image of 16 x 16 each, on white
    5588   collaborators tree: 11 images of 16 x 16, same mask
    11317  partner and persons tree buttons: 5 images of 16 x 16 (search, load all, reload,
           insert, delete), same mask
    8002, 8003  touch keypad and its article menu: 10 images of 32 x 32 and the same 10 at
           16 x 16 (same index, same picture), mask RGB(0, 128, 128)
    6616-6627  print preview buttons: 4 faces of 23 x 22 each (normal, pressed, focused,
           disabled) in the standard button colours (black, grey 128, grey 192, white)

The pictures are kept in the repository; run this again only to change them.
"""
import os
import struct
import zlib

TEAL = (0, 128, 128)
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
DARK = (128, 128, 128)
FACE = (192, 192, 192)
YELLOW = (255, 255, 0)
OLIVE = (128, 128, 0)
NAVY = (0, 0, 128)
BLUE = (0, 0, 255)
GREEN = (0, 128, 0)
LIME = (0, 255, 0)
RED = (255, 0, 0)
MAROON = (128, 0, 0)
PURPLE = (128, 0, 128)


class Canvas:
    def __init__(self, width, height, background):
        self.w, self.h = width, height
        self.px = [[background] * width for _ in range(height)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):  # filled, inclusive
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.set(x, y0, c)
            self.set(x, y1, c)
        for y in range(y0, y1 + 1):
            self.set(x0, y, c)
            self.set(x1, y, c)

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.set(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)

    def blit(self, other, dx, dy, transparent=None):
        for y in range(other.h):
            for x in range(other.w):
                c = other.px[y][x]
                if c != transparent:
                    self.set(dx + x, dy + y, c)

    def png(self, path):
        raw = b"".join(b"\x00" + bytes(v for c in row for v in c) for row in self.px)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        data = b"\x89PNG\r\n\x1a\n"
        data += chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0))
        data += chunk(b"IDAT", zlib.compress(raw, 9))
        data += chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(data)


# --- 16 x 16 images -------------------------------------------------------------------

def folder_closed(c, bg):
    c.rect(1, 3, 6, 4, OLIVE)
    c.rect(1, 5, 14, 13, YELLOW)
    c.frame(1, 4, 14, 13, OLIVE)


def folder_open(c, bg):
    c.rect(1, 3, 6, 4, OLIVE)
    c.frame(1, 4, 12, 13, OLIVE)
    c.rect(2, 5, 11, 12, YELLOW)
    for i in range(6):
        c.line(3 + i, 8 + i // 2, 15, 8 + i // 2, YELLOW)
    c.line(3, 8, 15, 8, OLIVE)
    c.line(15, 8, 12, 13, OLIVE)


def page(c, bg, ink=BLACK):
    c.rect(3, 1, 12, 14, WHITE)
    c.frame(3, 1, 12, 14, ink)


def page_new(c, bg):
    page(c, bg)
    c.line(8, 4, 8, 10, GREEN)
    c.line(5, 7, 11, 7, GREEN)


def page_report(c, bg):
    page(c, bg)
    c.rect(5, 9, 6, 12, BLUE)
    c.rect(8, 6, 9, 12, RED)
    c.rect(10, 4, 10, 12, GREEN)


def page_lines(c, bg):
    page(c, bg)
    for y in (4, 6, 8, 10, 12):
        c.line(5, y, 10, y, NAVY)


def gear(c, bg):
    c.rect(5, 5, 10, 10, DARK)
    for x, y in ((7, 2), (7, 12), (2, 7), (12, 7)):
        c.rect(x, y, x + 1, y + 1, DARK)
    c.rect(7, 7, 8, 8, bg)


def grid(c, bg):
    c.rect(2, 3, 13, 12, WHITE)
    c.frame(2, 3, 13, 12, NAVY)
    for x in (6, 10):
        c.line(x, 3, x, 12, NAVY)
    for y in (6, 9):
        c.line(2, y, 13, y, NAVY)


def person(c, bg):
    c.rect(6, 2, 9, 6, MAROON)
    c.rect(4, 8, 11, 14, BLUE)


def box(c, bg):
    c.rect(3, 5, 12, 13, OLIVE)
    c.frame(3, 5, 12, 13, BLACK)
    c.line(3, 5, 6, 2, BLACK)
    c.line(12, 5, 15, 2, BLACK)
    c.line(6, 2, 15, 2, BLACK)


def tank(c, bg):
    c.rect(2, 4, 13, 13, DARK)
    c.frame(2, 4, 13, 13, BLACK)
    c.rect(3, 9, 12, 12, YELLOW)
    c.rect(6, 2, 9, 3, BLACK)


def card(c, bg):
    c.rect(1, 4, 14, 12, BLUE)
    c.frame(1, 4, 14, 12, BLACK)
    c.rect(1, 6, 14, 7, BLACK)
    c.rect(3, 9, 6, 10, YELLOW)


def transfer(c, bg):
    c.line(2, 5, 12, 5, GREEN)
    c.line(12, 5, 9, 2, GREEN)
    c.line(12, 5, 9, 8, GREEN)
    c.line(13, 11, 3, 11, RED)
    c.line(3, 11, 6, 8, RED)
    c.line(3, 11, 6, 14, RED)


def tools(c, bg):
    c.line(3, 13, 11, 5, DARK)
    c.line(4, 13, 12, 5, DARK)
    c.frame(10, 2, 13, 5, BLACK)


def dot(colour):
    def draw(c, bg):
        c.rect(6, 6, 9, 9, colour)
    return draw


def blank(c, bg):
    pass


def star(c, bg):
    c.line(8, 2, 8, 13, PURPLE)
    c.line(3, 7, 13, 7, PURPLE)
    c.line(4, 3, 12, 11, PURPLE)
    c.line(12, 3, 4, 11, PURPLE)


def marker(c, bg):
    for i in range(5):
        c.line(5 + i, 3 + i, 5 + i, 12 - i, GREEN)


def building(c, bg):
    c.rect(3, 2, 12, 14, FACE)
    c.frame(3, 2, 12, 14, BLACK)
    for y in (4, 7, 10):
        for x in (5, 9):
            c.rect(x, y, x + 1, y + 1, NAVY)
    c.rect(7, 12, 8, 14, MAROON)


def house(c, bg):
    for i in range(6):
        c.line(7 - i, 2 + i, 8 + i, 2 + i, MAROON)
    c.rect(3, 8, 12, 14, YELLOW)
    c.frame(3, 8, 12, 14, BLACK)
    c.rect(7, 11, 8, 14, OLIVE)


def pin(c, bg):
    c.rect(5, 2, 10, 7, RED)
    c.frame(5, 2, 10, 7, MAROON)
    c.rect(7, 4, 8, 5, WHITE)
    c.line(7, 8, 7, 14, MAROON)
    c.line(8, 8, 8, 14, MAROON)


def envelope(c, bg):
    c.rect(1, 4, 14, 12, WHITE)
    c.frame(1, 4, 14, 12, NAVY)
    c.line(1, 4, 7, 9, NAVY)
    c.line(14, 4, 8, 9, NAVY)


def fax(c, bg):
    c.rect(5, 1, 12, 6, WHITE)
    c.frame(5, 1, 12, 6, BLACK)
    c.rect(2, 7, 14, 14, DARK)
    c.frame(2, 7, 14, 14, BLACK)
    for x in (4, 7, 10):
        c.rect(x, 9, x + 1, 9, WHITE)
        c.rect(x, 12, x + 1, 12, WHITE)


def phone(c, bg):
    c.rect(2, 3, 13, 5, BLACK)
    c.rect(2, 6, 4, 7, BLACK)
    c.rect(11, 6, 13, 7, BLACK)
    c.rect(4, 9, 11, 14, DARK)
    c.frame(4, 9, 11, 14, BLACK)
    c.rect(7, 11, 8, 12, WHITE)


def flag(c, bg):
    c.line(4, 2, 4, 14, BLACK)
    c.rect(5, 2, 12, 7, RED)


def letter(c, bg):
    c.line(4, 13, 8, 2, NAVY)
    c.line(5, 13, 9, 2, NAVY)
    c.line(11, 13, 8, 2, NAVY)
    c.line(12, 13, 9, 2, NAVY)
    c.line(6, 9, 10, 9, NAVY)


def magnifier(c, bg):
    c.frame(2, 2, 8, 8, NAVY)
    c.rect(3, 3, 7, 7, WHITE)
    c.line(8, 8, 13, 13, BLACK)
    c.line(9, 8, 14, 13, BLACK)


def load_all(c, bg):
    for y in (2, 7, 12):
        c.rect(6, y, 13, y + 2, YELLOW)
        c.frame(6, y, 13, y + 2, OLIVE)
    c.line(2, 1, 2, 13, BLACK)
    for y in (3, 8, 13):
        c.line(3, y, 5, y, BLACK)


def reload(c, bg):
    ring = ((5, 3, 10, 3), (11, 4, 12, 5), (13, 6, 13, 9), (12, 10, 11, 11), (10, 12, 5, 12),
            (4, 11, 3, 10), (2, 9, 2, 6))
    for x0, y0, x1, y1 in ring:  # the circle, open at the top left
        c.line(x0, y0, x1, y1, GREEN)
    c.rect(3, 3, 6, 4, GREEN)  # the arrow head
    c.line(4, 1, 6, 3, GREEN)
    c.line(4, 6, 6, 4, GREEN)


def cross(c, bg):
    for i in range(10):
        c.rect(3 + i, 3 + i, 4 + i, 3 + i, RED)
        c.rect(11 - i, 3 + i, 12 - i, 3 + i, RED)


def strip(path, drawers, background, scale=1):
    size = 16 * scale
    out = Canvas(size * len(drawers), size, background)
    for i, drawer in enumerate(drawers):
        c = Canvas(16, 16, background)
        drawer(c, background)
        for y in range(16):
            for x in range(16):
                out.rect(size * i + x * scale, y * scale, size * i + x * scale + scale - 1,
                         y * scale + scale - 1, c.px[y][x])
    out.png(path)


TREE_IMAGES = [
    folder_closed,  # 0 closed folder
    folder_open,    # 1 open folder
    page_new,       # 2 new record or document
    page_report,    # 3 statistics report
    page_lines,     # 4 list
    gear,           # 5 process
    grid,           # 6 table
    person,         # 7 person
    box,            # 8 article
    transfer,       # 9 data transfer
    tools,          # 10 utility
    page,           # 11 page
    blank,          # 12 spacer
    dot(RED),       # 13
    dot(GREEN),     # 14
    dot(BLUE),      # 15
    star,           # 16
]

TREE_STATES = [blank, marker]

# The icons of contact-channel and contact types, chosen by index (ICONA).
def disc(colour):
    def draw(c, bg):
        for y in range(16):
            for x in range(16):
                if (x - 7.5) ** 2 + (y - 7.5) ** 2 <= 30:
                    c.set(x, y, colour)
    return draw


def check(c, bg):
    for i in range(4):
        c.rect(3 + i, 8 + i, 4 + i, 9 + i, GREEN)
    for i in range(7):
        c.rect(7 + i, 11 - i, 8 + i, 12 - i, GREEN)


def hourglass(c, bg):
    c.line(4, 2, 11, 2, BLACK)
    c.line(4, 13, 11, 13, BLACK)
    for i in range(5):
        c.line(5 + i, 3 + i, 10 - i, 3 + i, OLIVE)
        c.line(5 + i, 12 - i, 10 - i, 12 - i, OLIVE)


# The order states: pending, partly done, done, sent, accepted, refused, closed and others.
ORDER_STATE_ICONS = [disc(RED), disc(YELLOW), disc(GREEN), disc(BLUE), envelope, check, cross, hourglass,
                     star, page]

# The table states of the room plan, by STATO_TAVOLO.ICONA.
TABLE_STATE_ICONS = [disc(LIME), page_lines, envelope, disc(BLUE), disc(RED)]

TYPE_ICONS = [page_lines, person, star, gear, dot(RED), dot(GREEN), dot(BLUE), page]

# The images a touch keypad's sections and buttons choose by index (ICON, ICONA), and the F3
# menu's articles by their command number.
TOUCH_IMAGES = [box, disc(RED), disc(YELLOW), disc(GREEN), disc(BLUE), star, check, flag, house, hourglass]

# The partner information tree: its nodes by kind.
PARTNER_INFO_IMAGES = [
    folder_closed,  # 0 group, closed
    folder_open,    # 1 group, open
    person,         # 2 person
    building,       # 3 partner
    house,          # 4 branch or shipping address
    pin,            # 5 address
    page,           # 6 spare
    envelope,       # 7 e-mail
    fax,            # 8 fax
    phone,          # 9 telephone, and a channel without an icon
]

PARTNER_INFO_STATES = [blank, flag]  # 1: the primary address

PERSONS_IMAGES = [folder_closed, folder_open, letter, person]  # root closed/open, initial, person

# root closed/open, collaborator, collaborator with an end date, home address, (unused x 4),
# company, site
COLLABORATORS_IMAGES = [folder_closed, folder_open, person, dot(RED), house, blank, blank, blank, blank,
                        building, pin]

TREE_BUTTONS = [magnifier, load_all, reload, page_new, cross]  # search, load all, reload, insert, delete

BAR_IMAGES = [folder_open, folder_closed, page_lines, gear, star]

# The contact trees: root and "Scaduti" closed/open, collaborator, partner, due date (15),
# own company (25); the places between are unused.
CONTACT_TREE_IMAGES = [folder_closed, folder_open, person, building] + [blank] * 11 + [page] + [blank] * 9 + [house]
# The probability bands: not valued, falling, steady, rising.
PROBABILITY_BANDS = [dot(DARK), dot(RED), dot(YELLOW), dot(GREEN)]
CONTACT_TREE_STATES = [blank] + PROBABILITY_BANDS
# The probability button's icons by band.
PROBABILITY_ICONS = {5490: 0, 5491: 1, 5489: 2, 5488: 3}


# --- print preview buttons (23 x 22, four faces) -------------------------------------

def glyph_print(c):
    c.rect(6, 4, 15, 8, WHITE)
    c.frame(6, 4, 15, 8, BLACK)
    c.rect(4, 9, 17, 14, FACE)
    c.frame(4, 9, 17, 14, BLACK)
    c.rect(6, 13, 15, 17, WHITE)
    c.frame(6, 13, 15, 17, BLACK)


def glyph_arrow(c, left, bar):
    x0, x1 = (7, 14) if left else (14, 7)
    step = 1 if left else -1
    for i in range(5):
        c.line(x0 + i * step, 10 - i, x0 + i * step, 10 + i, BLACK)
    if bar:
        bx = 5 if left else 16
        c.line(bx, 5, bx, 15, BLACK)


def glyph_pages(c, count):
    if count == 1:
        c.rect(7, 3, 14, 17, WHITE)
        c.frame(7, 3, 14, 17, BLACK)
    else:
        for x in (3, 11):
            c.rect(x, 3, x + 7, 17, WHITE)
            c.frame(x, 3, x + 7, 17, BLACK)


def glyph_zoom(c, plus):
    c.frame(5, 4, 12, 11, BLACK)
    c.line(12, 11, 16, 15, BLACK)
    c.line(13, 11, 17, 15, BLACK)
    c.line(7, 7, 10, 7, BLACK)
    if plus:
        c.line(8, 6, 8, 9, BLACK)


def glyph_goto(c):
    c.rect(6, 3, 14, 17, WHITE)
    c.frame(6, 3, 14, 17, BLACK)
    c.line(8, 9, 12, 9, BLACK)
    c.line(10, 7, 12, 9, BLACK)
    c.line(10, 11, 12, 9, BLACK)


def button(path, glyph):
    w, h = 23, 22
    out = Canvas(4 * w, h, FACE)
    for state in range(4):  # normal, pressed, focused, disabled
        c = Canvas(w, h, FACE)
        pressed = state == 1
        c.line(0, 0, w - 1, 0, DARK if pressed else WHITE)
        c.line(0, 0, 0, h - 1, DARK if pressed else WHITE)
        c.line(0, h - 1, w - 1, h - 1, WHITE if pressed else BLACK)
        c.line(w - 1, 0, w - 1, h - 1, WHITE if pressed else BLACK)
        g = Canvas(w, h, FACE)
        glyph(g)
        if state == 3:  # disabled: the glyph's ink in grey
            for y in range(h):
                for x in range(w):
                    if g.px[y][x] == BLACK:
                        g.px[y][x] = DARK
        c.blit(g, 1 if pressed else 0, 1 if pressed else 0, transparent=FACE)
        if state == 2:
            for x in range(3, w - 3, 2):
                c.set(x, 2, BLACK)
                c.set(x, h - 3, BLACK)
        out.blit(c, state * w, 0)
    out.png(path)


BUTTONS = {
    6616: lambda c: glyph_pages(c, 2),         # two pages
    6617: lambda c: glyph_pages(c, 1),         # one page
    6618: lambda c: glyph_arrow(c, True, False),   # previous page
    6619: glyph_print,                         # print
    6620: lambda c: glyph_zoom(c, True),        # zoom in
    6623: glyph_goto,                          # go to page
    6624: lambda c: glyph_zoom(c, False),       # zoom out
    6625: lambda c: glyph_arrow(c, False, True),   # last page
    6626: lambda c: glyph_arrow(c, True, True),    # first page
    6627: lambda c: glyph_arrow(c, False, False),  # next page
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    strip(os.path.join(here, "6580.png"), TREE_IMAGES, TEAL)
    strip(os.path.join(here, "6581.png"), TREE_STATES, TEAL)
    strip(os.path.join(here, "6636.png"), BAR_IMAGES, WHITE)
    for small, large in ((11356, 11354), (11330, 11329)):
        strip(os.path.join(here, f"{small}.png"), TYPE_ICONS, TEAL)
        strip(os.path.join(here, f"{large}.png"), TYPE_ICONS, TEAL, 2)
    strip(os.path.join(here, "11327.png"), ORDER_STATE_ICONS, TEAL)
    strip(os.path.join(here, "11326.png"), ORDER_STATE_ICONS, TEAL, 2)
    strip(os.path.join(here, "12016.png"), TABLE_STATE_ICONS, TEAL, 2)
    strip(os.path.join(here, "4700.png"), [tank], TEAL)
    strip(os.path.join(here, "7983.png"), [card], TEAL)
    strip(os.path.join(here, "8002.png"), TOUCH_IMAGES, TEAL, 2)
    strip(os.path.join(here, "8003.png"), TOUCH_IMAGES, TEAL)
    strip(os.path.join(here, "5596.png"), PARTNER_INFO_IMAGES, TEAL)
    strip(os.path.join(here, "5597.png"), PARTNER_INFO_STATES, TEAL)
    strip(os.path.join(here, "5591.png"), PERSONS_IMAGES, TEAL)
    strip(os.path.join(here, "5588.png"), COLLABORATORS_IMAGES, TEAL)
    strip(os.path.join(here, "11317.png"), TREE_BUTTONS, TEAL)
    for number in (5592, 5589):
        strip(os.path.join(here, f"{number}.png"), CONTACT_TREE_IMAGES, TEAL)
    for number in (5586, 5587):
        strip(os.path.join(here, f"{number}.png"), CONTACT_TREE_STATES, TEAL)
    strip(os.path.join(here, "11323.png"), PROBABILITY_BANDS, TEAL)
    for number, band in PROBABILITY_ICONS.items():
        strip(os.path.join(here, f"{number}.png"), [PROBABILITY_BANDS[band]], WHITE)
    for number, glyph in BUTTONS.items():
        button(os.path.join(here, f"{number}.png"), glyph)


if __name__ == "__main__":
    main()
