"""The filters plate's machine: a kitchen sieve over the heap of what fell
through it; the sieve ("logoSieve") shakes."""

import math

import cairo

import materials
from materials import set_rgb

WIRE = (0.70, 0.69, 0.65)


def draw(cv, ctx, L, parts):
    if "static" in parts:
        _heap(cv, ctx, L)
    if "logoSieve" in parts:
        sieve(cv, ctx, L)


def _heap(cv, ctx, L):
    """The little heap of what fell through, and a few grains still falling."""
    r = L.rect("logoSieveHeap")
    cx, base = r.cx, r.bottom
    heap = lambda c: (c.move_to(r.x, base), c.curve_to(r.x + 6, r.y + 1, r.right - 9, r.y, r.right, base),
                      c.close_path())
    materials.shadow(cv, heap, 1.0, 1.0, 1.0, 0.6)
    heap(ctx)
    g = cairo.LinearGradient(0, base - 7, 0, base)
    g.add_color_stop_rgb(0.0, 0.78, 0.70, 0.52)
    g.add_color_stop_rgb(1.0, 0.42, 0.35, 0.24)
    ctx.set_source(g)
    ctx.fill()
    for dx, dy in ((-6, -2.5), (2, -4), (8, -2), (-2, -1.5), (5, -0.8), (-10, -0.8)):
        ctx.arc(cx + dx, base + dy, 0.8, 0, 2 * math.pi)
        set_rgb(ctx, (0.35, 0.28, 0.18), 0.9)
        ctx.fill()
    for dx, dy in ((-3, -9), (2, -12), (-1, -15.5)):
        ctx.arc(cx + dx, base + dy, 0.55, 0, 2 * math.pi)
        set_rgb(ctx, (0.8, 0.72, 0.55), 0.85)
        ctx.fill()


def sieve(cv, ctx, L):
    """Wire-mesh bowl with a rolled rim, a long handle and a hook."""
    cx, cy = L.point("logoSievePivot")
    rim_y = cy - 9.0
    rx = 20.0
    bowl = lambda c: (c.move_to(cx - rx, rim_y),
                      c.curve_to(cx - rx, rim_y + 15, cx - 8, rim_y + 19, cx, rim_y + 19),
                      c.curve_to(cx + 8, rim_y + 19, cx + rx, rim_y + 15, cx + rx, rim_y), c.close_path())
    handle = lambda c: (c.move_to(cx - rx + 1, rim_y - 0.8), c.line_to(cx - rx - 17, rim_y - 6.5),
                        c.line_to(cx - rx - 17.5, rim_y - 4.0), c.line_to(cx - rx + 1, rim_y + 1.6), c.close_path())

    def outline(c):
        bowl(c)
        handle(c)
    materials.shadow(cv, outline, 1.5, 2.0, 1.2, 0.65)
    bowl(ctx)
    g = cairo.LinearGradient(cx - rx, rim_y, cx + rx, rim_y + 19)
    g.add_color_stop_rgba(0.0, 0.25, 0.24, 0.22, 0.9)
    g.add_color_stop_rgba(1.0, 0.05, 0.05, 0.05, 0.9)
    ctx.set_source(g)
    ctx.fill()
    ctx.save()
    bowl(ctx)
    ctx.clip()
    for k in range(-12, 13):
        x = cx + k * 1.7
        ctx.move_to(x - 6, rim_y)
        ctx.line_to(x + 6, rim_y + 20)
        ctx.move_to(x + 6, rim_y)
        ctx.line_to(x - 6, rim_y + 20)
    ctx.set_line_width(0.35)
    set_rgb(ctx, WIRE, 0.55)
    ctx.stroke()
    g = cairo.LinearGradient(cx - rx, 0, cx + rx, 0)
    g.add_color_stop_rgba(0.0, 0, 0, 0, 0.0)
    g.add_color_stop_rgba(0.3, 1, 1, 1, 0.12)
    g.add_color_stop_rgba(1.0, 0, 0, 0, 0.5)
    ctx.rectangle(cx - rx, rim_y, 2 * rx, 20)
    ctx.set_source(g)
    ctx.fill()
    ctx.restore()
    handle(ctx)
    g = cairo.LinearGradient(0, rim_y - 7, 0, rim_y + 2)
    g.add_color_stop_rgb(0.0, 0.85, 0.84, 0.8)
    g.add_color_stop_rgb(1.0, 0.25, 0.25, 0.24)
    ctx.set_source(g)
    ctx.fill()
    ctx.arc(cx - rx - 15.5, rim_y - 5.2, 1.0, 0, 2 * math.pi)
    ctx.set_source_rgb(0.05, 0.05, 0.05)
    ctx.fill()
    # The rolled rim, and the hook on the far side.
    ctx.save()
    ctx.translate(cx, rim_y)
    ctx.scale(1.0, 0.14)
    ctx.arc(0, 0, rx, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_line_width(1.5)
    set_rgb(ctx, WIRE)
    ctx.stroke()
    ctx.move_to(cx + rx, rim_y)
    ctx.curve_to(cx + rx + 4, rim_y - 1, cx + rx + 5, rim_y + 3, cx + rx + 3, rim_y + 4)
    ctx.set_line_width(1.2)
    set_rgb(ctx, WIRE, 0.9)
    ctx.stroke()
