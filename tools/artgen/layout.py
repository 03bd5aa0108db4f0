"""The layout of the face, read from art.json: rectangles, points and values
in design pixels of the 634 x 840 canvas."""

import json
import math


class Rect:
    """A rectangle in design pixels; points are rectangles of no size."""

    def __init__(self, x, y, w=0.0, h=0.0):
        self.x, self.y, self.w, self.h = float(x), float(y), float(w), float(h)

    @property
    def right(self):
        return self.x + self.w

    @property
    def bottom(self):
        return self.y + self.h

    @property
    def cx(self):
        return self.x + self.w / 2

    @property
    def cy(self):
        return self.y + self.h / 2

    def grown(self, dx, dy=None):
        dy = dx if dy is None else dy
        return Rect(self.x - dx, self.y - dy, self.w + 2 * dx, self.h + 2 * dy)

    def moved(self, dx, dy):
        return Rect(self.x + dx, self.y + dy, self.w, self.h)

    def union(self, other):
        x, y = min(self.x, other.x), min(self.y, other.y)
        return Rect(x, y, max(self.right, other.right) - x, max(self.bottom, other.bottom) - y)

    def contains(self, other):
        return (other.x >= self.x and other.y >= self.y
                and other.right <= self.right and other.bottom <= self.bottom)

    def pixel_size(self, density):
        """A layer's image size: its rectangle rounded to whole pixels at 1x,
        and exactly two or three times that at 2x and 3x."""
        return density * max(1, math.floor(self.w + 0.5)), density * max(1, math.floor(self.h + 0.5))

    def __repr__(self):
        return f"Rect({self.x}, {self.y}, {self.w}, {self.h})"


class Layout:
    """art.json: the design canvas and the named layout entries."""

    def __init__(self, path):
        with open(path, encoding="utf-8") as f:
            self.document = json.load(f)
        design = self.document["design"]
        self.width, self.height = design["width"], design["height"]
        self.entries = self.document["layout"]

    def __contains__(self, name):
        return name in self.entries

    def values(self, name):
        return self.entries[name]

    def rect(self, name):
        return Rect(*self.entries[name])

    def point(self, name):
        x, y = self.entries[name][:2]
        return float(x), float(y)

    def value(self, name):
        return float(self.entries[name][0])

    def canvas(self):
        return Rect(0, 0, self.width, self.height)


def knob_angle(position):
    """Degrees clockwise from twelve o'clock for a normalised knob position:
    the knobs turn 300 degrees, from -150 to +150."""
    return -150.0 + 300.0 * position


def log_position(value, low, high):
    return math.log(value / low) / math.log(high / low)
