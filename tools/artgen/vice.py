"""The compressor plate's machine: a bench vice. Its body, handle, the knob
at the handle's end and the screw's hub are separate layers, so the face
can turn the handle (foreshortening it) and make the body shudder."""

import math

import cairo

import materials
import palette
from materials import rounded_rect, set_rgb

IRON = (0.27, 0.33, 0.38)
JAW = (0.55, 0.55, 0.52)


def draw(cv, ctx, L, parts):
    for name, fn in (("logoViceBody", body), ("logoViceHandle", handle), ("logoViceKnob", knob),
                     ("logoViceHub", hub)):
        if name in parts:
            fn(cv, ctx, L)


def body(cv, ctx, L):
    r = L.rect("logoViceBody")
    hx, hy = L.point("logoViceHubPivot")
    base_y = r.bottom - 9
    parts = lambda c: (rounded_rect(c, r.x + 3, base_y, r.w - 6, 6, 1.5),
                       rounded_rect(c, r.right - 22, r.y + 6, 18, base_y - r.y - 5, 2),
                       rounded_rect(c, r.x + 10, r.y + 12, 15, base_y - r.y - 11, 2),
                       c.rectangle(r.x + 20, hy - 5, r.w - 40, 10))
    materials.shadow(cv, parts, 2.0, 2.4, 1.6, 0.7)
    # The screw from the hub into the moving jaw.
    ctx.rectangle(hx, hy - 1.6, r.x + 12 - hx, 3.2)
    g = cairo.LinearGradient(0, hy - 1.6, 0, hy + 1.6)
    g.add_color_stop_rgb(0.0, 0.8, 0.79, 0.75)
    g.add_color_stop_rgb(1.0, 0.2, 0.2, 0.19)
    ctx.set_source(g)
    ctx.fill()
    for k in range(int((r.x + 12 - hx) / 1.4)):
        ctx.move_to(hx + 0.7 + k * 1.4, hy - 1.6)
        ctx.line_to(hx + 0.2 + k * 1.4, hy + 1.6)
    ctx.set_line_width(0.35)
    ctx.set_source_rgba(0, 0, 0, 0.5)
    ctx.stroke()
    for rect, shade_to in ((( r.x + 3, base_y, r.w - 6, 6), 0.5), ((r.x + 20, hy - 5, r.w - 40, 10), 0.6),
                           ((r.right - 22, r.y + 6, 18, base_y - r.y - 5), 0.45),
                           ((r.x + 10, r.y + 12, 15, base_y - r.y - 11), 0.45)):
        x, y, w, h = rect
        rounded_rect(ctx, x, y, w, h, 1.8)
        g = cairo.LinearGradient(x, y, x + w, y + h)
        g.add_color_stop_rgb(0.0, *palette.shade(IRON, 1.5))
        g.add_color_stop_rgb(0.5, *IRON)
        g.add_color_stop_rgb(1.0, *palette.shade(IRON, shade_to))
        ctx.set_source(g)
        ctx.fill()
        materials.bevel(ctx, x, y, w, h, 1.8, 0.6, 0.35, 0.5)
    # Steel jaw plates with their teeth, face to face.
    for x in (r.x + 25, r.right - 24.5):
        ctx.rectangle(x - 1.5, r.y + 6, 3, 16)
        set_rgb(ctx, JAW)
        ctx.fill()
        for k in range(8):
            ctx.move_to(x - 1.5, r.y + 7 + 2 * k)
            ctx.line_to(x + 1.5, r.y + 7 + 2 * k)
        ctx.set_line_width(0.4)
        ctx.set_source_rgba(0, 0, 0, 0.5)
        ctx.stroke()
    for x, y, rr in ((r.right - 14, r.y + 30, 1.6), (r.x + 16, r.y + 34, 1.2)):
        ctx.arc(x, y, rr, 0, 2 * math.pi)
        set_rgb(ctx, palette.RUST, 0.8)
        ctx.fill()
    for x in (r.x + 7, r.right - 7):
        ctx.arc(x, base_y + 3, 1.3, 0, 2 * math.pi)
        set_rgb(ctx, (0.08, 0.08, 0.08))
        ctx.fill()


def handle(cv, ctx, L):
    """The tommy bar through the hub, with a fixed ball at its lower end."""
    r = L.rect("logoViceHandle")
    cx = r.cx
    bar = lambda c: (rounded_rect(c, cx - 1.3, r.y + 4, 2.6, r.h - 6, 1.3),
                     c.new_sub_path(), c.arc(cx, r.bottom - 3.4, 2.8, 0, 2 * math.pi))
    materials.shadow(cv, bar, 1.4, 1.6, 0.8, 0.6)
    rounded_rect(ctx, cx - 1.3, r.y + 4, 2.6, r.h - 6, 1.3)
    g = cairo.LinearGradient(cx - 1.3, 0, cx + 1.3, 0)
    g.add_color_stop_rgb(0.0, 0.9, 0.89, 0.85)
    g.add_color_stop_rgb(0.6, 0.45, 0.44, 0.42)
    g.add_color_stop_rgb(1.0, 0.15, 0.15, 0.15)
    ctx.set_source(g)
    ctx.fill()
    _ball(ctx, cx, r.bottom - 3.4, 2.8)


def knob(cv, ctx, L):
    kx, ky = L.point("logoViceKnobPivot")
    materials.shadow(cv, lambda c: c.arc(kx, ky, 3.6, 0, 2 * math.pi), 1.2, 1.5, 0.8, 0.6)
    _ball(ctx, kx, ky, 3.6)


def hub(cv, ctx, L):
    hx, hy = L.point("logoViceHubPivot")
    materials.shadow(cv, lambda c: c.arc(hx, hy, 4.6, 0, 2 * math.pi), 1.2, 1.5, 0.8, 0.6)
    g = cairo.RadialGradient(hx - 1.5, hy - 1.5, 0.3, hx, hy, 4.6)
    g.add_color_stop_rgb(0.0, *palette.shade(IRON, 1.8))
    g.add_color_stop_rgb(1.0, *palette.shade(IRON, 0.5))
    ctx.arc(hx, hy, 4.6, 0, 2 * math.pi)
    ctx.set_source(g)
    ctx.fill()
    ctx.arc(hx, hy, 1.7, 0, 2 * math.pi)
    set_rgb(ctx, (0.85, 0.84, 0.8))
    ctx.fill()


def _ball(ctx, x, y, r):
    g = cairo.RadialGradient(x - r * 0.4, y - r * 0.4, r * 0.1, x, y, r)
    g.add_color_stop_rgb(0.0, 0.95, 0.94, 0.9)
    g.add_color_stop_rgb(0.5, 0.55, 0.54, 0.5)
    g.add_color_stop_rgb(1.0, 0.12, 0.12, 0.12)
    ctx.arc(x, y, r, 0, 2 * math.pi)
    ctx.set_source(g)
    ctx.fill()
