"""Lamps and lit push buttons. The plate paints them dark; a lit layer is the
glowing lens alone (with its halo), so drawn over the dark one at full
opacity it looks switched on and at zero changes nothing. A halo fades to
nothing a little inside its layer's rectangle (which is also the button's
hit area), so a lamp never shows the square it is drawn in."""

import math

import cairo

import palette
from materials import rounded_rect


def _lens_path(ctx, cx, cy, w, h):
    rounded_rect(ctx, cx - w / 2, cy - h / 2, w, h, min(w, h) * 0.18)


def seat(ctx, cx, cy, size, colour):
    seat_rect(ctx, cx, cy, size, size, colour)


def lit(ctx, bounds, size, colour):
    lit_rect(ctx, bounds, size, size, colour)


def seat_rect(ctx, cx, cy, w, h, colour, pressed=False):
    """The unlit button: a dark metal bezel and a lens of tinted glass; a
    pressed one sits deeper, in its bezel's shadow."""
    ctx.save()
    bw, bh = w + 4.0, h + 4.0
    if not pressed:
        for spread, alpha in ((3.0, 0.25), (1.8, 0.35), (0.8, 0.45)):
            _lens_path(ctx, cx + 1.0, cy + 1.6, bw + spread, bh + spread)
            ctx.set_source_rgba(0, 0, 0, alpha)
            ctx.fill()
    lin = cairo.LinearGradient(cx - bw / 2, cy - bh / 2, cx + bw / 2, cy + bh / 2)
    lin.add_color_stop_rgb(0.0, 0.55, 0.54, 0.5)
    lin.add_color_stop_rgb(0.5, 0.25, 0.24, 0.22)
    lin.add_color_stop_rgb(1.0, 0.08, 0.08, 0.07)
    _lens_path(ctx, cx, cy, bw, bh)
    ctx.set_source(lin)
    ctx.fill()
    _lens_path(ctx, cx, cy, w + 0.8, h + 0.8)
    ctx.set_source_rgb(0.02, 0.02, 0.02)
    ctx.fill()
    depth = 0.55 if pressed else 1.0
    g = cairo.RadialGradient(cx - w * 0.2, cy - h * 0.25, min(w, h) * 0.05, cx, cy, max(w, h) * 0.6)
    g.add_color_stop_rgb(0.0, *palette.shade(colour, 0.55 * depth))
    g.add_color_stop_rgb(0.6, *palette.shade(colour, 0.28 * depth))
    g.add_color_stop_rgb(1.0, *palette.shade(colour, 0.12 * depth))
    _lens_path(ctx, cx, cy, w, h)
    ctx.set_source(g)
    ctx.fill()
    _facets(ctx, cx, cy, w, h, 0.08)
    if pressed:
        g = cairo.LinearGradient(cx, cy - h / 2, cx, cy - h / 2 + 3)
        g.add_color_stop_rgba(0.0, 0, 0, 0, 0.6)
        g.add_color_stop_rgba(1.0, 0, 0, 0, 0.0)
        _lens_path(ctx, cx, cy, w, h)
        ctx.set_source(g)
        ctx.fill()
    else:
        _sheen(ctx, cx, cy, w, h)
    ctx.restore()


# How the light of a halo falls off from the lens (0) to where it ends (1):
# smoothly, with no step at either end.
HALO_FALLOFF = [(t / 8.0, (1.0 - t / 8.0) ** 1.7) for t in range(9)]
# Where every halo has died out: this far inside its layer's edge, in design px.
HALO_CLEARANCE = 1.0


def halo(ctx, bounds, colour, strength, inner):
    """The light a lamp throws round it, from `inner` design px off its centre
    (the centre of `bounds`): an ellipse that reaches as far as the rectangle
    allows and fades to nothing before its edge."""
    cx, cy = bounds.cx, bounds.cy
    rx, ry = bounds.w / 2 - HALO_CLEARANCE, bounds.h / 2 - HALO_CLEARANCE
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    g = cairo.RadialGradient(0, 0, inner / max(rx, ry), 0, 0, 1)
    for t, level in HALO_FALLOFF:
        g.add_color_stop_rgba(t, *colour, strength * level)
    g.set_extend(cairo.EXTEND_PAD)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.set_source(g)
    ctx.fill()
    ctx.restore()


def lit_rect(ctx, bounds, w, h, colour):
    """The lens switched on, centred in `bounds`: a hot core, the colour, and
    its halo."""
    cx, cy = bounds.cx, bounds.cy
    ctx.save()
    halo(ctx, bounds, colour, 0.85, 0.45 * min(w, h))
    g = cairo.RadialGradient(cx - w * 0.08, cy - h * 0.1, min(w, h) * 0.02, cx, cy, max(w, h) * 0.62)
    g.add_color_stop_rgb(0.0, *palette.mix(colour, (1.0, 1.0, 0.95), 0.8))
    g.add_color_stop_rgb(0.45, *palette.mix(colour, (1.0, 1.0, 0.9), 0.3))
    g.add_color_stop_rgb(0.85, *colour)
    g.add_color_stop_rgb(1.0, *palette.shade(colour, 0.7))
    _lens_path(ctx, cx, cy, w, h)
    ctx.set_source(g)
    ctx.fill()
    _facets(ctx, cx, cy, w, h, 0.12)
    _sheen(ctx, cx, cy, w, h)
    ctx.restore()


def _facets(ctx, cx, cy, w, h, alpha):
    """Moulded ribs in the lens."""
    ctx.save()
    _lens_path(ctx, cx, cy, w, h)
    ctx.clip()
    step = w / 5.0
    for k in range(1, 5):
        x = cx - w / 2 + k * step
        ctx.move_to(x, cy - h / 2)
        ctx.line_to(x, cy + h / 2)
    ctx.set_line_width(0.5)
    ctx.set_source_rgba(0, 0, 0, alpha)
    ctx.stroke()
    ctx.restore()


def _sheen(ctx, cx, cy, w, h):
    ctx.save()
    _lens_path(ctx, cx, cy, w, h)
    ctx.clip()
    g = cairo.LinearGradient(cx, cy - h / 2, cx, cy)
    g.add_color_stop_rgba(0.0, 1, 1, 1, 0.35)
    g.add_color_stop_rgba(1.0, 1, 1, 1, 0.0)
    ctx.rectangle(cx - w / 2, cy - h / 2, w, h * 0.45)
    ctx.set_source(g)
    ctx.fill()
    ctx.restore()


def led_seat(ctx, cx, cy, r, colour):
    """A small round LED in a chrome ring, off."""
    ctx.save()
    ctx.arc(cx + 0.4, cy + 0.7, r + 1.6, 0, 2 * math.pi)
    ctx.set_source_rgba(0, 0, 0, 0.6)
    ctx.fill()
    g = cairo.LinearGradient(cx - r, cy - r, cx + r, cy + r)
    g.add_color_stop_rgb(0.0, 0.75, 0.74, 0.7)
    g.add_color_stop_rgb(1.0, 0.2, 0.2, 0.19)
    ctx.arc(cx, cy, r + 1.2, 0, 2 * math.pi)
    ctx.set_source(g)
    ctx.fill()
    g = cairo.RadialGradient(cx - r * 0.3, cy - r * 0.35, 0.1, cx, cy, r)
    g.add_color_stop_rgb(0.0, *palette.shade(colour, 0.6))
    g.add_color_stop_rgb(1.0, *palette.shade(colour, 0.15))
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source(g)
    ctx.fill()
    ctx.arc(cx - r * 0.35, cy - r * 0.4, r * 0.3, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.5)
    ctx.fill()
    ctx.restore()


def led_lit(ctx, bounds, r, colour):
    """The LED on, centred in `bounds`."""
    cx, cy = bounds.cx, bounds.cy
    ctx.save()
    halo(ctx, bounds, colour, 0.85, r * 0.8)
    g = cairo.RadialGradient(cx - r * 0.2, cy - r * 0.25, 0.1, cx, cy, r)
    g.add_color_stop_rgb(0.0, 1.0, 1.0, 0.92)
    g.add_color_stop_rgb(0.5, *palette.mix(colour, (1, 1, 1), 0.3))
    g.add_color_stop_rgb(1.0, *colour)
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source(g)
    ctx.fill()
    ctx.restore()
