"""The drive plate's machine: an enamel pot on a gas ring, its lid rattling
(a layer of its own, "logoHotpotLid")."""

import math

import cairo

import materials
import palette
from materials import rounded_rect, set_rgb

ENAMEL = (0.86, 0.82, 0.72)
ENAMEL_EDGE = (0.10, 0.09, 0.09)
LIQUID = (0.96, 0.93, 0.84)


def draw(cv, ctx, L, parts):
    """Draws the static pot and whichever of its moving parts are asked for."""
    if "static" in parts:
        _pot(cv, ctx, L)
    if "logoHotpotLid" in parts:
        lid(cv, ctx, L)


def _geometry(L):
    """Centre, rim height and half width of the pot; its lid sits on the rim."""
    pot = L.rect("logoHotpotPot")
    return pot.cx, pot.y, pot.w / 2 - 1.0


def _pot(cv, ctx, L):
    cx, rim_y, rx = _geometry(L)
    bottom = L.rect("logoHotpotPot").bottom - 2.0
    body = lambda c: (c.move_to(cx - rx, rim_y), c.line_to(cx - rx + 1.5, bottom - 2),
                      c.curve_to(cx - rx + 2, bottom + 1.5, cx + rx - 2, bottom + 1.5, cx + rx - 1.5, bottom - 2),
                      c.line_to(cx + rx, rim_y), c.close_path())
    # The gas ring and its flames under the pot.
    ring_y = bottom + 5.5
    materials.shadow(cv, lambda c: c.rectangle(cx - 22, ring_y - 2, 44, 5), 1.5, 2.0, 1.2, 0.7)
    rounded_rect(ctx, cx - 22, ring_y - 2, 44, 4.5, 2)
    g = cairo.LinearGradient(0, ring_y - 2, 0, ring_y + 2.5)
    g.add_color_stop_rgb(0.0, 0.45, 0.44, 0.42)
    g.add_color_stop_rgb(1.0, 0.08, 0.08, 0.08)
    ctx.set_source(g)
    ctx.fill()
    for k in range(7):
        fx = cx - 15 + k * 5
        h = 4.2 + (k % 3) * 0.9
        ctx.move_to(fx - 1.6, ring_y - 1.8)
        ctx.curve_to(fx - 1.4, ring_y - 3.5, fx - 0.3, ring_y - h + 0.5, fx, ring_y - h)
        ctx.curve_to(fx + 0.4, ring_y - h + 0.8, fx + 1.4, ring_y - 3.5, fx + 1.6, ring_y - 1.8)
        ctx.close_path()
        g = cairo.LinearGradient(0, ring_y - h, 0, ring_y - 1.8)
        g.add_color_stop_rgba(0.0, *palette.AMBER, 0.9)
        g.add_color_stop_rgba(0.6, *palette.ACCENT, 0.9)
        g.add_color_stop_rgba(1.0, 0.25, 0.45, 0.95, 0.95)
        ctx.set_source(g)
        ctx.fill()
    g = cairo.RadialGradient(cx, ring_y - 2, 2, cx, ring_y - 2, 26)
    g.add_color_stop_rgba(0.0, *palette.ACCENT, 0.25)
    g.add_color_stop_rgba(1.0, *palette.ACCENT, 0.0)
    ctx.rectangle(cx - 28, ring_y - 14, 56, 18)
    ctx.set_source(g)
    ctx.fill()
    # The pot: chipped cream enamel, dark rim, two loop handles.
    materials.shadow(cv, body, 2.0, 2.5, 1.8, 0.7)
    for side in (-1, 1):
        hx = cx + side * (rx + 3.2)
        ctx.new_path()
        ctx.arc(hx, rim_y + 7, 3.2, 0, 2 * math.pi)
        ctx.set_line_width(1.6)
        set_rgb(ctx, ENAMEL_EDGE)
        ctx.stroke()
    body(ctx)
    g = cairo.LinearGradient(cx - rx, 0, cx + rx, 0)
    g.add_color_stop_rgb(0.0, *palette.shade(ENAMEL, 0.55))
    g.add_color_stop_rgb(0.22, *palette.shade(ENAMEL, 1.08))
    g.add_color_stop_rgb(0.5, *ENAMEL)
    g.add_color_stop_rgb(1.0, *palette.shade(ENAMEL, 0.35))
    ctx.set_source(g)
    ctx.fill()
    ctx.save()
    body(ctx)
    ctx.clip()
    for x, y, r in ((cx - 12, rim_y + 14, 2.0), (cx + 9, rim_y + 20, 2.6), (cx + 16, rim_y + 6, 1.4),
                    (cx - 4, bottom - 3, 1.8)):
        ctx.new_path()
        ctx.arc(x, y, r, 0, 2 * math.pi)
        set_rgb(ctx, (0.12, 0.11, 0.11), 0.95)
        ctx.fill()
        ctx.arc(x + 0.2, y + 0.3, r * 0.55, 0, 2 * math.pi)
        set_rgb(ctx, palette.RUST, 0.8)
        ctx.fill()
    ctx.rectangle(cx - rx, bottom - 4, 2 * rx, 6)
    set_rgb(ctx, ENAMEL_EDGE, 0.9)
    ctx.fill()
    ctx.restore()
    # Band of dark enamel at the rim, then the mouth with the soup in it.
    ctx.save()
    ctx.translate(cx, rim_y)
    ctx.scale(1.0, 0.16)
    ctx.arc(0, 0, rx + 0.8, 0, 2 * math.pi)
    ctx.restore()
    set_rgb(ctx, ENAMEL_EDGE)
    ctx.fill()
    ctx.save()
    ctx.translate(cx, rim_y)
    ctx.scale(1.0, 0.13)
    ctx.arc(0, 0, rx - 1.0, 0, 2 * math.pi)
    ctx.restore()
    set_rgb(ctx, LIQUID)
    ctx.fill()


def lid(cv, ctx, L):
    """The lid at rest on the pot, with its knob, and its own soft shadow."""
    cx, rim_y, rx = _geometry(L)
    dome = lambda c: (c.move_to(cx - rx - 1.5, rim_y + 0.6),
                      c.curve_to(cx - rx + 1, rim_y - 8.5, cx + rx - 1, rim_y - 8.5, cx + rx + 1.5, rim_y + 0.6),
                      c.close_path())
    materials.shadow(cv, dome, 0.6, 0.9, 0.7, 0.6)
    dome(ctx)
    g = cairo.LinearGradient(cx - rx, rim_y - 8, cx + rx * 0.6, rim_y + 1)
    g.add_color_stop_rgb(0.0, *palette.shade(ENAMEL, 1.1))
    g.add_color_stop_rgb(0.5, *ENAMEL)
    g.add_color_stop_rgb(1.0, *palette.shade(ENAMEL, 0.45))
    ctx.set_source(g)
    ctx.fill()
    dome(ctx)
    ctx.set_line_width(0.8)
    set_rgb(ctx, ENAMEL_EDGE, 0.9)
    ctx.stroke()
    ctx.new_path()
    ctx.arc(cx + 8, rim_y - 3.8, 1.4, 0, 2 * math.pi)
    set_rgb(ctx, (0.12, 0.11, 0.11))
    ctx.fill()
    knob = lambda c: rounded_rect(c, cx - 3.2, rim_y - 13.5, 6.4, 5.8, 2.4)
    knob(ctx)
    g = cairo.LinearGradient(cx - 3, 0, cx + 3, 0)
    g.add_color_stop_rgb(0.0, 0.25, 0.24, 0.22)
    g.add_color_stop_rgb(0.35, 0.12, 0.11, 0.1)
    g.add_color_stop_rgb(1.0, 0.02, 0.02, 0.02)
    ctx.set_source(g)
    ctx.fill()
