"""The fader's cap: black ribbed plastic with a white index line, carrying
its own soft shadow since it slides."""

import cairo

import materials
from materials import rounded_rect, set_rgb

CAP_W, CAP_H = 32.0, 16.0


def draw(cv, L):
    ctx = cv.context()
    x, _, _, _ = L.values("faderTravel")
    rest = L.value("faderRestY")
    left, top = x - CAP_W / 2, rest - CAP_H / 2
    body = lambda c: rounded_rect(c, left, top, CAP_W, CAP_H, 2.5)
    materials.shadow(cv, body, 1.6, 2.8, 1.6, 0.8)
    body(ctx)
    g = cairo.LinearGradient(0, top, 0, top + CAP_H)
    g.add_color_stop_rgb(0.0, 0.30, 0.29, 0.28)
    g.add_color_stop_rgb(0.12, 0.14, 0.135, 0.13)
    g.add_color_stop_rgb(0.5, 0.06, 0.06, 0.06)
    g.add_color_stop_rgb(0.88, 0.10, 0.10, 0.10)
    g.add_color_stop_rgb(1.0, 0.02, 0.02, 0.02)
    ctx.set_source(g)
    ctx.fill()
    # Finger ribs, each lit on its upper edge.
    for k in (-5.0, -3.0, 3.0, 5.0):
        y = rest + k
        ctx.rectangle(left + 2.5, y - 0.45, CAP_W - 5, 0.45)
        ctx.set_source_rgba(1, 1, 1, 0.10)
        ctx.fill()
        ctx.rectangle(left + 2.5, y, CAP_W - 5, 0.5)
        ctx.set_source_rgba(0, 0, 0, 0.6)
        ctx.fill()
    ctx.rectangle(left + 1.5, rest - 0.7, CAP_W - 3, 1.4)
    set_rgb(ctx, (0.95, 0.93, 0.88))
    ctx.fill()
    materials.bevel(ctx, left, top, CAP_W, CAP_H, 2.5, 0.8, 0.3, 0.6)
