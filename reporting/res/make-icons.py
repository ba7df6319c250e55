#!/usr/bin/env python3
"""Draws the preview tool bar's icons of the report engine (11002-11006) into PNG files beside
this script, with the shapes of the framework's icon script.

The pictures are kept in the repository; run this again only to change them.
"""
import os
import runpy
import types

here = os.path.dirname(os.path.abspath(__file__))
# The framework's icon script, loaded as a module (its drawing runs only as a main script).
fw = types.SimpleNamespace(**runpy.run_path(
    os.path.join(here, "..", "..", "ui", "framework", "res", "make-icons.py"), run_name="framework_icons"))

ICONS = {
    # Save: a disk with its label and shutter.
    "11002.png": [
        (fw.box(4, 4, 27, 27), fw.BLUE),
        (fw.box(8, 4, 23, 12), fw.WHITE),
        (fw.box(9, 17, 22, 27), fw.GREY),
        (fw.box(18, 5, 21, 10), fw.GREY),
    ],
    # Print: a printer with its sheet.
    "11003.png": [
        (fw.box(8, 3, 23, 12), fw.WHITE),
        (fw.box(3, 11, 28, 23), fw.GREY),
        (fw.box(8, 19, 23, 28), fw.WHITE),
        (fw.stroke([(11, 23), (20, 23)], 1.5), fw.GREY),
        (fw.disc(24, 15, 1.5), fw.GREEN),
    ],
    # Reload: a circular arrow.
    "11004.png": [
        (fw.ring(16, 16, 10, 3.5), fw.GREEN_DARK),
        (fw.stroke([(20, 4), (27, 7), (22, 12)], 3), fw.GREEN_DARK),
    ],
    # First page: a bar and a triangle pointing left.
    "11005.png": [
        (fw.box(6, 7, 9, 25), fw.BLUE),
        (fw.stroke([(24, 7), (12, 16), (24, 25), (24, 7)], 3), fw.BLUE),
    ],
    # Last page: a triangle pointing right and a bar.
    "11006.png": [
        (fw.box(23, 7, 26, 25), fw.BLUE),
        (fw.stroke([(8, 7), (20, 16), (8, 25), (8, 7)], 3), fw.BLUE),
    ],
}


def main():
    for name, shapes in ICONS.items():
        fw.write_png(os.path.join(here, name), fw.draw(shapes))


if __name__ == "__main__":
    main()
