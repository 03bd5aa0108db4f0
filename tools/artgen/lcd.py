"""The LCD window's glass: backlit ("lcdFrame") and dark ("lcdFrameDim").
The face draws its dot-matrix text on top."""

import cairo
import numpy as np

import noise
import palette
from materials import rounded_rect

LIT = palette.LCD_LIT
DARK = palette.LCD_DARK


def draw(cv, L, lit):
    ctx = cv.context()
    r = L.rect("lcd")
    rounded_rect(ctx, r.x, r.y, r.w, r.h, 3)
    g = cairo.LinearGradient(r.x, r.y, r.x, r.bottom)
    g.add_color_stop_rgb(0.0, 0.10, 0.10, 0.095)
    g.add_color_stop_rgb(1.0, 0.03, 0.03, 0.03)
    ctx.set_source(g)
    ctx.fill()
    glass = r.grown(-4.5, -4.0)
    rounded_rect(ctx, glass.x, glass.y, glass.w, glass.h, 1.5)
    path = ctx.copy_path()
    if lit:
        g = cairo.RadialGradient(glass.cx, glass.cy, 4, glass.cx, glass.cy, glass.w * 0.6)
        g.add_color_stop_rgb(0.0, *palette.shade(LIT, 1.08))
        g.add_color_stop_rgb(1.0, *palette.shade(LIT, 0.78))
    else:
        g = cairo.LinearGradient(glass.x, glass.y, glass.x, glass.bottom)
        g.add_color_stop_rgb(0.0, *palette.shade(DARK, 1.25))
        g.add_color_stop_rgb(1.0, *palette.shade(DARK, 0.8))
    ctx.set_source(g)
    ctx.fill()
    # Uneven backlight and the faint grain of the polariser.
    xs, ys = cv.xs(), cv.ys()
    inside = cv.mask(lambda c: (c.append_path(path), c.fill()))
    tone = noise.fbm(141, 18.0, xs, ys, octaves=2) * (0.05 if lit else 0.03)
    alpha = np.abs(tone) * inside
    shade = np.where(tone < 0, 0.0, 1.0).astype(np.float32)
    cv.over(np.concatenate([np.repeat(shade[..., None], 3, axis=2) * alpha[..., None], alpha[..., None]], axis=2))
    # The bezel's shadow on the glass, and a sheen across its top.
    ctx.append_path(path)
    ctx.clip()
    g = cairo.LinearGradient(0, glass.y, 0, glass.y + 4)
    g.add_color_stop_rgba(0.0, 0, 0, 0, 0.5)
    g.add_color_stop_rgba(1.0, 0, 0, 0, 0.0)
    ctx.rectangle(glass.x, glass.y, glass.w, 4)
    ctx.set_source(g)
    ctx.fill()
    ctx.move_to(glass.x, glass.y + glass.h * 0.42)
    ctx.curve_to(glass.x + glass.w * 0.3, glass.y + glass.h * 0.3, glass.x + glass.w * 0.7, glass.y + glass.h * 0.28,
                 glass.right, glass.y + glass.h * 0.2)
    ctx.line_to(glass.right, glass.y)
    ctx.line_to(glass.x, glass.y)
    ctx.close_path()
    ctx.set_source_rgba(1, 1, 1, 0.10 if lit else 0.05)
    ctx.fill()
