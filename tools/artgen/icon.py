#!/usr/bin/python3
"""Draws the application's icon: the alien's head with its feelers, as it
lies on top of the rack, drawn afresh at each size (not scaled from one
picture), into the hicolor theme's folders.

    icon.py --art-json art/art.json --out DIR --name NAME --sizes 16,32,...

writes DIR/<size>x<size>/apps/NAME.png for each size.
"""

import sys

sys.dont_write_bytecode = True

import argparse  # noqa: E402
import os  # noqa: E402

import cairo  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import alien  # noqa: E402
import feelers  # noqa: E402
from canvas import Canvas  # noqa: E402
from layout import Layout, Rect  # noqa: E402

# The square of the face the icon shows, in design pixels: the head, its
# feelers and the start of the body, the head in the middle.
SQUARE = Rect(197.0, 1.0, 74.0, 74.0)


def square_canvas(rect, size):
    """A size x size pixel canvas showing `rect`: icon sizes are not whole
    multiples of the design, as the face's densities are."""
    cv = Canvas.__new__(Canvas)
    cv.rect = rect
    cv.density = size / rect.w
    cv.width = cv.height = size
    cv.sx = size / rect.w
    cv.sy = size / rect.h
    cv.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    return cv


def draw(L, size):
    cv = square_canvas(SQUARE, size)
    for side in ("L", "R"):
        feelers.draw(cv, cv.context(), L, side)
    alien.draw(cv, cv.context(), "alienRest")
    return cv


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--art-json", required=True)
    parser.add_argument("--out", required=True, help="the theme's folder (e.g. .../icons/hicolor)")
    parser.add_argument("--name", required=True, help="the icon's name, without .png")
    parser.add_argument("--sizes", required=True, help="pixel sizes, comma-separated")
    args = parser.parse_args()
    L = Layout(os.path.abspath(args.art_json))
    for size in (int(s) for s in args.sizes.split(",")):
        folder = os.path.join(args.out, "%dx%d" % (size, size), "apps")
        os.makedirs(folder, exist_ok=True)
        draw(L, size).save_png(os.path.join(folder, args.name + ".png"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
