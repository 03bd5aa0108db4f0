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
    """Cast-iron body: the fixed jaw, the moving jaw on its slide, the base,
    and the screw running from the hub into the moving jaw."""
    bx, by = L.point("logoViceBodyPivot")
    hx, hy = L.point("logoViceHubPivot")
    blocks = ((bx - 25, by + 14, 50, 6, 0.5), (bx - 8, by - 5, 16, 10, 0.6), (bx + 4, by - 21, 18, 36, 0.45),
              (bx - 18, by - 15, 15, 30, 0.45))
    materials.shadow(cv, lambda c: [rounded_rect(c, x, y, w, h, 1.8) for x, y, w, h, _ in blocks],
                     2.0, 2.4, 1.6, 0.7)
    screw_end = bx - 16
    ctx.rectangle(hx, hy - 1.6, screw_end - hx, 3.2)
    g = cairo.LinearGradient(0, hy - 1.6, 0, hy + 1.6)
    g.add_color_stop_rgb(0.0, 0.8, 0.79, 0.75)
    g.add_color_stop_rgb(1.0, 0.2, 0.2, 0.19)
    ctx.set_source(g)
    ctx.fill()
    for k in range(int((screw_end - hx) / 1.4)):
        ctx.move_to(hx + 0.7 + k * 1.4, hy - 1.6)
        ctx.line_to(hx + 0.2 + k * 1.4, hy + 1.6)
    ctx.set_line_width(0.35)
    ctx.set_source_rgba(0, 0, 0, 0.5)
    ctx.stroke()
    for x, y, w, h, shade_to in blocks:
        rounded_rect(ctx, x, y, w, h, 1.8)
        g = cairo.LinearGradient(x, y, x + w, y + h)
        g.add_color_stop_rgb(0.0, *palette.shade(IRON, 1.5))
        g.add_color_stop_rgb(0.5, *IRON)
        g.add_color_stop_rgb(1.0, *palette.shade(IRON, shade_to))
        ctx.set_source(g)
        ctx.fill()
        materials.bevel(ctx, x, y, w, h, 1.8, 0.6, 0.35, 0.5)
    # Steel jaw plates with their teeth, face to face.
    for x in (bx - 1.5, bx + 5.5):
        ctx.rectangle(x - 1.5, by - 19, 3, 16)
        set_rgb(ctx, JAW)
        ctx.fill()
        for k in range(8):
            ctx.move_to(x - 1.5, by - 18 + 2 * k)
            ctx.line_to(x + 1.5, by - 18 + 2 * k)
        ctx.set_line_width(0.4)
        ctx.set_source_rgba(0, 0, 0, 0.5)
        ctx.stroke()
    for x, y, rr in ((bx + 14, by + 5, 1.6), (bx - 12, by + 8, 1.2)):
        ctx.arc(x, y, rr, 0, 2 * math.pi)
        set_rgb(ctx, palette.RUST, 0.8)
        ctx.fill()
    for x in (bx - 21, bx + 21):
        ctx.arc(x, by + 17, 1.3, 0, 2 * math.pi)
        set_rgb(ctx, (0.08, 0.08, 0.08))
        ctx.fill()


def handle(cv, ctx, L):
    """The tommy bar through the hub, with a fixed ball at its lower end."""
    cx, hy = L.point("logoViceHandlePivot")
    _, top = L.point("logoViceKnobPivot")
    bottom = hy + 29.0
    bar = lambda c: (rounded_rect(c, cx - 1.3, top, 2.6, bottom - top, 1.3),
                     c.new_sub_path(), c.arc(cx, bottom, 2.8, 0, 2 * math.pi))
    materials.shadow(cv, bar, 1.4, 1.6, 0.8, 0.6)
    rounded_rect(ctx, cx - 1.3, top, 2.6, bottom - top, 1.3)
    g = cairo.LinearGradient(cx - 1.3, 0, cx + 1.3, 0)
    g.add_color_stop_rgb(0.0, 0.9, 0.89, 0.85)
    g.add_color_stop_rgb(0.6, 0.45, 0.44, 0.42)
    g.add_color_stop_rgb(1.0, 0.15, 0.15, 0.15)
    ctx.set_source(g)
    ctx.fill()
    _ball(ctx, cx, bottom, 2.8)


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
