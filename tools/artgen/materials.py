"""Materials of the rack: painted steel, bare steel and brass, lit by one
light from the top left, and the cairo helpers that fill shapes with them."""

import math

import cairo
import numpy as np

import noise
import palette

CANVAS_W, CANVAS_H = 634.0, 840.0


def light(xs, ys):
    """Brightness of the one light over the whole face: strongest at the top
    left, falling off toward the bottom right and the corners."""
    u = xs[None, :] / CANVAS_W
    v = ys[:, None] / CANVAS_H
    ramp = 1.10 - 0.16 * u - 0.20 * v
    dx, dy = u - 0.42, v - 0.42
    return (ramp - 0.10 * (dx * dx + dy * dy)).astype(np.float32)


def painted(cv, colour, seed, mottle=0.07, peel=0.035, grain=0.03, lit=True):
    """Opaque RGBA of old semi-gloss paint on steel over the whole layer."""
    xs, ys = cv.xs(), cv.ys()
    shade = 1.0 + mottle * noise.fbm(seed, 48.0, xs, ys, octaves=3)
    shade += peel * noise.field(seed + 7, 1.6, xs, ys)
    shade += grain * noise.field(seed + 11, 0.55, xs, ys)
    if lit:
        shade *= light(xs, ys)
    return _opaque(colour, shade)


def bare_steel(cv, seed, tone=1.0):
    """Worn bare steel: grey, faintly brushed and speckled."""
    xs, ys = cv.xs(), cv.ys()
    brushed = noise.field(seed, 0.7, xs, ys * 0.08) * 0.06
    shade = tone * (1.0 + brushed + 0.10 * noise.fbm(seed + 3, 6.0, xs, ys, octaves=3)) * light(xs, ys)
    return _opaque(palette.STEEL, shade)


def rust(cv, seed):
    """Rust: orange-brown, mottled and pitted."""
    xs, ys = cv.xs(), cv.ys()
    n = noise.fbm(seed, 5.0, xs, ys, octaves=4)
    pits = noise.field(seed + 5, 0.6, xs, ys)
    t = np.clip(0.5 + 0.8 * n, 0.0, 1.0)[..., None]
    dark, mid, bright = (np.asarray(c, np.float32) for c in (palette.RUST_DARK, palette.RUST, palette.RUST_LIGHT))
    rgb = np.where(t < 0.5, dark + (mid - dark) * (t / 0.5), mid + (bright - mid) * ((t - 0.5) / 0.5))
    rgb *= (1.0 - 0.25 * np.clip(pits, 0.0, 1.0))[..., None]
    rgb *= light(xs, ys)[..., None]
    return _with_alpha(rgb)


def _opaque(colour, shade):
    rgb = np.asarray(colour, np.float32)[None, None, :] * shade[..., None]
    return _with_alpha(rgb)


def _with_alpha(rgb):
    h, w = rgb.shape[:2]
    return np.concatenate([np.clip(rgb, 0.0, 1.0), np.ones((h, w, 1), np.float32)], axis=2)


def fill_with(ctx, cv, rgba, path):
    """Fills the path drawn by `path(ctx)` with a material picture."""
    ctx.save()
    path(ctx)
    ctx.set_source(cv.pattern(rgba))
    ctx.fill()
    ctx.restore()


# Shapes --------------------------------------------------------------------

def rounded_rect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2, h / 2))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def bevel(ctx, x, y, w, h, r, width=1.0, light_alpha=0.35, dark_alpha=0.55):
    """Lit top-left edge and shaded bottom-right edge of a raised shape."""
    gradient = cairo.LinearGradient(x, y, x + w * 0.35, y + h)
    gradient.add_color_stop_rgba(0.0, 1, 1, 1, light_alpha)
    gradient.add_color_stop_rgba(0.45, 1, 1, 1, light_alpha * 0.25)
    gradient.add_color_stop_rgba(0.55, 0, 0, 0, dark_alpha * 0.3)
    gradient.add_color_stop_rgba(1.0, 0, 0, 0, dark_alpha)
    ctx.save()
    inset = width / 2
    rounded_rect(ctx, x + inset, y + inset, w - width, h - width, max(0.0, r - inset))
    ctx.set_source(gradient)
    ctx.set_line_width(width)
    ctx.stroke()
    ctx.restore()


def recess(ctx, x, y, w, h, r, width=1.0, alpha=0.6):
    """The inverse of a bevel: a cut-out shaded at its top left."""
    gradient = cairo.LinearGradient(x, y, x + w * 0.35, y + h)
    gradient.add_color_stop_rgba(0.0, 0, 0, 0, alpha)
    gradient.add_color_stop_rgba(0.5, 0, 0, 0, alpha * 0.3)
    gradient.add_color_stop_rgba(1.0, 1, 1, 1, alpha * 0.35)
    ctx.save()
    inset = width / 2
    rounded_rect(ctx, x + inset, y + inset, w - width, h - width, max(0.0, r - inset))
    ctx.set_source(gradient)
    ctx.set_line_width(width)
    ctx.stroke()
    ctx.restore()


def shadow(cv, path, dx, dy, blur, alpha, colour=(0.0, 0.0, 0.0)):
    """Composites the soft shadow of the shape `path(ctx)` (filled), moved by
    (dx, dy) design px and blurred by `blur` design px."""
    def draw(ctx):
        ctx.translate(dx, dy)
        path(ctx)
        ctx.fill()
    cv.paint_colour(colour, soft_mask(cv, draw, blur) * alpha)


def soft_mask(cv, draw, blur):
    """The coverage of `draw`, blurred by `blur` design px, computed beyond
    the layer's edges so that every layer showing a place agrees on it."""
    sigma = cv.px(blur)
    pad = int(math.ceil(3.5 * sigma)) + 2
    coverage = noise.blur(cv.mask(draw, pad), sigma)
    return coverage[pad: pad + cv.height, pad: pad + cv.width]


def inner_shadow(cv, path, dx, dy, blur, alpha):
    """Shadow inside a hole: the shape's complement moved and blurred, kept
    inside the shape."""
    inside = cv.mask(lambda ctx: (path(ctx), ctx.fill()))

    def outside(ctx):
        ctx.translate(dx, dy)
        ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
        ctx.rectangle(-2000, -2000, 5000, 5000)
        path(ctx)
        ctx.fill()
    cv.paint_colour((0.0, 0.0, 0.0), soft_mask(cv, outside, blur) * inside * alpha)


def set_rgb(ctx, colour, alpha=1.0):
    ctx.set_source_rgba(colour[0], colour[1], colour[2], alpha)
