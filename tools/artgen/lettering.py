"""Legends: printed and engraved lettering and the scales around knobs.

A string is laid out whole, as a typesetter would: the font's advances, its
pair kerning and the tracking, then drawn once as outlines, so the spacing
is exact at every density. At each density the baseline and the capital
height are fitted to whole pixels, which keeps small capitals crisp at 1x.
The DejaVu fonts come with Debian's fonts-dejavu-core; they are narrowed a
little for the look of old engraved panels."""

import functools
import math

import cairo
from PIL import ImageFont

import palette

SANS = "DejaVu Sans"
SERIF = "DejaVu Serif"
CAP_HEIGHT = 0.729  # of the font size, for both families
_FONT_FOLDER = "/usr/share/fonts/truetype/dejavu/"
_FONT_FILES = {(SANS, False): "DejaVuSans.ttf", (SANS, True): "DejaVuSans-Bold.ttf",
               (SERIF, False): "DejaVuSerif.ttf", (SERIF, True): "DejaVuSerif-Bold.ttf"}
_EM = 2048  # the fonts' units per em: measuring at this size gives their exact kerning
# The dark lip under engraved letters, in design px (fitted to whole pixels).
_LIP = (0.35, 0.55)


class Style:
    """How a string is set: size in design px, weight, narrowing, tracking (design px between letters), family."""

    def __init__(self, size, bold=True, condensed=0.86, tracking=0.0, family=SANS):
        self.size, self.bold, self.condensed, self.tracking, self.family = size, bold, condensed, tracking, family


@functools.lru_cache(maxsize=None)
def _measuring_font(family, bold):
    return ImageFont.truetype(_FONT_FOLDER + _FONT_FILES[(family, bold)], _EM, layout_engine=ImageFont.Layout.RAQM)


@functools.lru_cache(maxsize=None)
def _kerning(family, bold, pair):
    """The font's kerning between two characters, in ems."""
    font = _measuring_font(family, bold)
    return (font.getlength(pair) - font.getlength(pair[0]) - font.getlength(pair[1])) / _EM


def _pixels_per_unit(ctx):
    """Device pixels per user unit, across and down (the contexts here are never rotated)."""
    return abs(ctx.user_to_device_distance(1.0, 0.0)[0]), abs(ctx.user_to_device_distance(0.0, 1.0)[1])


def _select(ctx, style):
    """Sets the font; its height is fitted so that capitals span whole device pixels."""
    ctx.select_font_face(style.family, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if style.bold else cairo.FONT_WEIGHT_NORMAL)
    cap = CAP_HEIGHT * style.size * _pixels_per_unit(ctx)[1]
    height = style.size * max(1, round(cap)) / cap
    ctx.set_font_matrix(cairo.Matrix(style.size * style.condensed, 0, 0, height))


def _glyphs(ctx, s, style):
    """The glyphs of `s` set from x = 0 on the baseline y = 0, and the string's width."""
    scaled = ctx.get_scaled_font()
    glyphs = scaled.text_to_glyphs(0, 0, s, False)
    placed, shift = [], 0.0
    for k, glyph in enumerate(glyphs):
        if k > 0:
            shift += _kerning(style.family, style.bold, s[k - 1: k + 1]) * style.size * style.condensed
            shift += style.tracking
        placed.append((glyph.index, glyph.x + shift, glyph.y))
    if not placed:
        return placed, 0.0
    last = placed[-1]
    return placed, last[1] + scaled.glyph_extents([cairo.Glyph(*last)]).x_advance


def _snapped(ctx, x, y):
    """(x, y) with y moved onto the nearest device pixel boundary."""
    dx, dy = ctx.user_to_device(x, y)
    return ctx.device_to_user(dx, round(dy))


def text(ctx, s, x, y, size, colour, align="left", bold=True, condensed=0.86, tracking=0.0, alpha=1.0,
         family=SANS):
    """Draws `s` with its baseline at y; x is its left end, centre or right end."""
    return _draw(ctx, s, x, y, Style(size, bold, condensed, tracking, family), colour, align, alpha)


def _draw(ctx, s, x, y, style, colour, align, alpha, offset=(0.0, 0.0)):
    """`text`, moved by `offset` design px fitted to whole device pixels."""
    ctx.save()
    _select(ctx, style)
    glyphs, w = _glyphs(ctx, s, style)
    x0 = {"left": x, "centre": x - w / 2, "right": x - w}[align]
    px, py = _pixels_per_unit(ctx)
    bx, by = _snapped(ctx, x0, y)
    bx += round(offset[0] * px) / px
    by += round(offset[1] * py) / py
    ctx.glyph_path([cairo.Glyph(index, bx + gx, by + gy) for index, gx, gy in glyphs])
    ctx.set_source_rgba(colour[0], colour[1], colour[2], alpha)
    ctx.fill()
    ctx.restore()
    return w


def legend(ctx, s, x, y, size, align="left", colour=palette.CREAM, alpha=0.92, tracking=0.3, bold=True,
           condensed=0.86, family=SANS):
    """Cream paint filled into engraved letters: a dark lip under each stroke
    keeps them legible on the dark paint."""
    style = Style(size, bold, condensed, tracking, family)
    _draw(ctx, s, x, y, style, (0.0, 0.0, 0.0), align, 0.75, offset=_LIP)
    return _draw(ctx, s, x, y, style, colour, align, alpha)


def centred(ctx, s, cx, cy, size, colour=palette.CREAM, alpha=0.92, bold=True, tracking=0.2, engraved=True):
    """Text centred on a point, vertically by its capital height."""
    baseline = cy + CAP_HEIGHT * size / 2
    if engraved:
        return legend(ctx, s, cx, baseline, size, "centre", colour, alpha, tracking, bold)
    return text(ctx, s, cx, baseline, size, colour, "centre", bold, 0.86, tracking, alpha)


def direction(degrees):
    """Unit vector of an angle measured clockwise from twelve o'clock."""
    a = math.radians(degrees)
    return math.sin(a), -math.cos(a)


def ticks(ctx, cx, cy, r0, r1, angles, line_width, colour=palette.CREAM, alpha=0.85):
    """Radial tick marks at the given angles, with the same dark lip as the
    lettering."""
    def strokes(dx, dy):
        for a in angles:
            ux, uy = direction(a)
            ctx.move_to(cx + dx + ux * r0, cy + dy + uy * r0)
            ctx.line_to(cx + dx + ux * r1, cy + dy + uy * r1)

    ctx.save()
    ctx.set_line_cap(cairo.LINE_CAP_BUTT)
    strokes(0.35, 0.5)
    ctx.set_line_width(line_width + 0.3)
    ctx.set_source_rgba(0, 0, 0, 0.6 * alpha)
    ctx.stroke()
    strokes(0.0, 0.0)
    ctx.set_line_width(line_width)
    ctx.set_source_rgba(colour[0], colour[1], colour[2], alpha)
    ctx.stroke()
    ctx.restore()


def arc_labels(ctx, cx, cy, radius, items, size, colour=palette.CREAM, alpha=0.9):
    """Labels (angle, text) centred on a circle around (cx, cy)."""
    for angle, label in items:
        ux, uy = direction(angle)
        centred(ctx, label, cx + ux * radius, cy + uy * radius, size, colour, alpha)
