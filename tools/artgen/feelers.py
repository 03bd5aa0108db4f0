"""The alien's two feelers, layers of their own so the face can sway them:
thin stalks with glowing bulbs, fading out where they join the head."""

import math

import cairo

import noise
import palette
from alien import SKIN, SKIN_DARK, SKIN_LIGHT
from materials import set_rgb


def draw(cv, ctx, L, side):
    """One feeler: a thin stalk from the head with a glowing bulb at its tip;
    transparent at the pivot so the joint never shows as it sways."""
    name = "feeler" + side
    px, py = L.point(name + "Pivot")
    r = L.rect(name)
    tip_x = r.x + 3.5 if side == "L" else r.right - 3.5
    tip_y = r.y + 3.5
    lean = -1.0 if side == "L" else 1.0
    ctx.move_to(px, py)
    ctx.curve_to(px + lean * 1.0, py - 10, tip_x - lean * 3.0, tip_y + 9, tip_x, tip_y + 2.5)
    path = ctx.copy_path()
    ctx.new_path()
    ctx.append_path(path)
    ctx.set_line_width(2.4)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    set_rgb(ctx, SKIN_DARK)
    ctx.stroke()
    ctx.append_path(path)
    ctx.set_line_width(1.5)
    set_rgb(ctx, SKIN)
    ctx.stroke()
    ctx.save()
    ctx.translate(-0.35, -0.3)
    ctx.append_path(path)
    ctx.set_line_width(0.5)
    set_rgb(ctx, SKIN_LIGHT, 0.8)
    ctx.stroke()
    ctx.restore()
    g = cairo.RadialGradient(tip_x, tip_y, 0, tip_x, tip_y, 3.4)
    g.add_color_stop_rgba(0.0, *palette.AMBER, 0.5)
    g.add_color_stop_rgba(1.0, *palette.AMBER, 0.0)
    ctx.arc(tip_x, tip_y, 3.4, 0, 2 * math.pi)
    ctx.set_source(g)
    ctx.fill()
    g = cairo.RadialGradient(tip_x - 0.6, tip_y - 0.6, 0.2, tip_x, tip_y, 2.1)
    g.add_color_stop_rgb(0.0, 1.0, 0.95, 0.8)
    g.add_color_stop_rgb(0.5, *palette.AMBER)
    g.add_color_stop_rgb(1.0, *palette.ACCENT)
    ctx.arc(tip_x, tip_y, 2.1, 0, 2 * math.pi)
    ctx.set_source(g)
    ctx.fill()
    # Fade the stalk out toward the pivot.
    rgba = cv.rgba()
    ys = cv.ys()
    fade = noise.smoothstep(py + 0.5, py - 5.5, ys)[:, None]
    cv.set_rgba(rgba * fade[..., None])
