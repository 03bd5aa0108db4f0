"""The gate plate's machine: a toll barrier. The post and the rest fork are
painted on the plate (and again in "logoTollArmBase"); the striped arm
("logoTollArm") swings up about its hub."""

import math

import cairo

import materials
import palette
from materials import rounded_rect, set_rgb

STRIPE_LIGHT = palette.CREAM
STRIPE_DARK = (0.62, 0.16, 0.10)


def draw(cv, ctx, L, parts):
    if "static" in parts:
        _post(cv, ctx, L)
    if "logoTollArm" in parts:
        arm(cv, ctx, L)


def _post(cv, ctx, L):
    px, py = L.point("logoTollArmPivot")
    post = L.rect("logoTollPost")
    ground = post.bottom
    # The rest fork at the far end of the arm.
    fx = L.rect("logoTollFork").cx
    fork = lambda c: (c.rectangle(fx - 1.1, py + 2.5, 2.2, ground - py - 2.5),
                      c.move_to(fx - 3.5, py - 1.5), c.line_to(fx - 2.5, py + 3.5), c.line_to(fx + 2.5, py + 3.5),
                      c.line_to(fx + 3.5, py - 1.5), c.line_to(fx + 2.2, py - 1.5), c.line_to(fx + 1.4, py + 2),
                      c.line_to(fx - 1.4, py + 2), c.line_to(fx - 2.2, py - 1.5), c.close_path())
    materials.shadow(cv, fork, 1.5, 1.5, 0.8, 0.6)
    fork(ctx)
    set_rgb(ctx, (0.55, 0.53, 0.48))
    ctx.fill()
    ctx.rectangle(fx - 4, ground - 1.2, 8, 2.2)
    set_rgb(ctx, (0.2, 0.19, 0.18))
    ctx.fill()
    # The post: a housing for the counterweight, striped, on a foot.
    house = lambda c: rounded_rect(c, post.x, post.y, post.w, post.h, 1.5)
    materials.shadow(cv, house, 2.0, 2.2, 1.4, 0.7)
    house(ctx)
    g = cairo.LinearGradient(px - 6, 0, px + 6, 0)
    g.add_color_stop_rgb(0.0, *palette.shade(STRIPE_LIGHT, 0.95))
    g.add_color_stop_rgb(0.6, *palette.shade(STRIPE_LIGHT, 0.75))
    g.add_color_stop_rgb(1.0, *palette.shade(STRIPE_LIGHT, 0.4))
    ctx.set_source(g)
    ctx.fill()
    ctx.save()
    house(ctx)
    ctx.clip()
    for k in range(4):
        y = py + 3 + k * 6
        ctx.move_to(px - 7, y + 3)
        ctx.line_to(px + 7, y - 1)
        ctx.line_to(px + 7, y + 2)
        ctx.line_to(px - 7, y + 6)
        ctx.close_path()
    set_rgb(ctx, STRIPE_DARK, 0.9)
    ctx.fill()
    ctx.restore()
    rounded_rect(ctx, px - 8, ground - 1.5, 16, 3, 1)
    set_rgb(ctx, (0.18, 0.17, 0.16))
    ctx.fill()
    # A little lamp on top of the housing.
    ctx.arc(px, py - 10.5, 2.0, math.pi, 2 * math.pi)
    ctx.close_path()
    set_rgb(ctx, palette.shade(palette.ACCENT, 0.7))
    ctx.fill()


def arm(cv, ctx, L):
    """The striped barrier arm, lying on its fork, with its hub."""
    px, py = L.point("logoTollArmPivot")
    r = L.rect("logoTollArm")
    x0 = r.x + 1.5
    bar = lambda c: rounded_rect(c, x0, py - 1.9, px + 7 - x0, 3.8, 1.9)
    materials.shadow(cv, bar, 0.8, 1.4, 0.8, 0.6)
    bar(ctx)
    set_rgb(ctx, STRIPE_LIGHT)
    ctx.fill()
    ctx.save()
    bar(ctx)
    ctx.clip()
    x = x0 + 2
    while x < px - 4:
        ctx.move_to(x, py + 2)
        ctx.line_to(x + 3, py - 2)
        ctx.line_to(x + 7, py - 2)
        ctx.line_to(x + 4, py + 2)
        ctx.close_path()
        x += 9
    set_rgb(ctx, STRIPE_DARK)
    ctx.fill()
    g = cairo.LinearGradient(0, py - 2, 0, py + 2)
    g.add_color_stop_rgba(0.0, 1, 1, 1, 0.3)
    g.add_color_stop_rgba(0.5, 1, 1, 1, 0.0)
    g.add_color_stop_rgba(1.0, 0, 0, 0, 0.45)
    ctx.rectangle(x0, py - 2, px + 7 - x0, 4)
    ctx.set_source(g)
    ctx.fill()
    ctx.restore()
    g = cairo.RadialGradient(px - 0.8, py - 0.8, 0.2, px, py, 3.2)
    g.add_color_stop_rgb(0.0, 0.85, 0.84, 0.8)
    g.add_color_stop_rgb(1.0, 0.2, 0.2, 0.19)
    ctx.arc(px, py, 3.0, 0, 2 * math.pi)
    ctx.set_source(g)
    ctx.fill()
