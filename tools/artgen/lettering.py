"""Legends: printed and engraved lettering and the scales around knobs.
DejaVu Sans comes with fontconfig on every Debian system; it is narrowed a
little for the look of old engraved panels."""

import math

import cairo

import palette

FONT = "DejaVu Sans"
CAP_HEIGHT = 0.73  # of the font size


def _select(ctx, size, bold, condensed):
    ctx.select_font_face(FONT, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_matrix(cairo.Matrix(size * condensed, 0, 0, size))


def width(ctx, text, size, bold=True, condensed=0.86, tracking=0.0):
    ctx.save()
    _select(ctx, size, bold, condensed)
    total = sum(ctx.text_extents(c).x_advance for c in text) + tracking * max(0, len(text) - 1)
    ctx.restore()
    return total


def _run(ctx, text, x, y, tracking):
    for c in text:
        ctx.move_to(x, y)
        ctx.show_text(c)
        x += ctx.text_extents(c).x_advance + tracking


def text(ctx, s, x, y, size, colour, align="left", bold=True, condensed=0.86, tracking=0.0, alpha=1.0):
    """Draws `s` with its baseline at y; x is its left end, centre or right end."""
    w = width(ctx, s, size, bold, condensed, tracking)
    x0 = {"left": x, "centre": x - w / 2, "right": x - w}[align]
    ctx.save()
    _select(ctx, size, bold, condensed)
    ctx.set_source_rgba(colour[0], colour[1], colour[2], alpha)
    _run(ctx, s, x0, y, tracking)
    ctx.restore()
    ctx.new_path()
    return w


def legend(ctx, s, x, y, size, align="left", colour=palette.CREAM, alpha=0.92, tracking=0.3,
           bold=True, condensed=0.86):
    """Cream paint filled into engraved letters: a dark lip under each stroke
    keeps them legible on the dark paint."""
    text(ctx, s, x + 0.35, y + 0.55, size, (0.0, 0.0, 0.0), align, bold, condensed, tracking, 0.75)
    return text(ctx, s, x, y, size, colour, align, bold, condensed, tracking, alpha)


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
