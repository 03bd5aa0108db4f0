"""Materials of the rack: painted steel, bare steel and brass, lit by one
light from the top left, and the cairo helpers that fill shapes with them."""

import math

import cairo
import numpy as np

import noise
import palette
from layout import Rect

CANVAS_W, CANVAS_H = 634.0, 840.0


def light(xs, ys):
    """Brightness of the one light over the whole face: strongest at the top
    left, falling off toward the bottom right and into the corners, with the
    soft reflection of the lamp across the semi-gloss paint."""
    u = xs[None, :] / CANVAS_W
    v = ys[:, None] / CANVAS_H
    ramp = 1.18 - 0.22 * u - 0.30 * v
    dx, dy = u - 0.40, v - 0.38
    vignette = 0.22 * (dx * dx + dy * dy)
    diagonal = u * 0.55 + v * 0.45 - 0.30
    sheen = 0.07 * np.exp(-diagonal * diagonal / 0.012)
    return (ramp - vignette + sheen).astype(np.float32)


def painted(cv, colour, seed, mottle=0.07, peel=0.035, grain=0.03, lit=True, texture=None, relief=1.0,
            specks=0.5):
    """Opaque RGBA of old semi-gloss paint on steel: blotchy with age, with
    orange peel, grain and specks of dust; `texture` "hammer" or "crinkle"
    gives the finishes old equipment was sprayed with, raised by `relief`: a
    number, or a function of the design grid (xs, ys) giving one per pixel."""
    xs, ys = cv.xs(), cv.ys()
    shade = 1.0 + mottle * noise.fbm(seed, 48.0, xs, ys, octaves=3)
    shade += 0.05 * noise.fbm(seed + 3, 9.0, xs, ys, octaves=3)
    shade += peel * noise.field(seed + 7, 1.6, xs, ys)
    shade += grain * noise.field(seed + 11, 0.55, xs, ys)
    if texture is not None:
        cell, strength = (2.6, 0.9) if texture == "hammer" else (0.9, 1.1)
        shift = cell * 0.25
        bumps = noise.fbm(seed + 21, cell, xs, ys, octaves=2) - noise.fbm(seed + 21, cell, xs + shift, ys + shift,
                                                                          octaves=2)
        shade += strength * (relief(xs, ys) if callable(relief) else relief) * bumps
    if lit:
        shade *= light(xs, ys)
    tint = noise.fbm(seed + 41, 30.0, xs, ys, octaves=2)[..., None] * np.asarray((0.05, 0.015, -0.03), np.float32)
    rgb = np.asarray(colour, np.float32)[None, None, :] * shade[..., None] * (1.0 + tint)
    dust = np.clip((noise.field(seed + 31, 0.45, xs, ys) - 0.82) * 6.0, 0.0, 1.0)[..., None]
    rgb = rgb + (np.asarray((0.42, 0.40, 0.37), np.float32) - rgb) * dust * specks
    return _with_alpha(rgb)


def bare_steel(cv, seed, tone=1.0):
    """Worn bare steel: grey, faintly brushed and speckled."""
    xs, ys = cv.xs(), cv.ys()
    brushed = noise.field(seed, 0.7, xs, ys * 0.08) * 0.06
    shade = tone * (1.0 + brushed + 0.10 * noise.fbm(seed + 3, 6.0, xs, ys, octaves=3)) * light(xs, ys)
    return opaque(palette.STEEL, shade)


def opaque(colour, shade):
    rgb = np.asarray(colour, np.float32)[None, None, :] * shade[..., None]
    return _with_alpha(rgb)


def _with_alpha(rgb):
    h, w = rgb.shape[:2]
    return np.concatenate([np.clip(rgb, 0.0, 1.0), np.ones((h, w, 1), np.float32)], axis=2)


def extents(cv, path, stroke=0.0):
    """The design-space bounding box of the shape `path(ctx)` draws."""
    scratch = cairo.Context(cairo.ImageSurface(cairo.FORMAT_A8, 1, 1))
    scratch.set_matrix(cv.matrix())
    path(scratch)
    if stroke > 0:
        scratch.set_line_width(stroke)
        x0, y0, x1, y1 = scratch.stroke_extents()
    else:
        x0, y0, x1, y1 = scratch.fill_extents()
    return Rect(x0, y0, x1 - x0, y1 - y0)


def fill_with(ctx, cv, material, path):
    """Fills the shape `path(ctx)` with a material: `material(region)` gives
    the picture for a region of the layer (only the shape's box is made)."""
    box = extents(cv, path)
    x0, y0, x1, y1 = cv.window(box)
    if x1 <= x0 or y1 <= y0:
        return
    region = cv.region((x0, y0, x1, y1))
    ctx.save()
    path(ctx)
    ctx.set_source(region.pattern(material(region)))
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
    (dx, dy) design px and blurred by `blur` design px. It is worked out in
    a margin wide enough for the blur, so every layer showing the place
    agrees on it."""
    sigma = cv.px(blur)
    box = extents(cv, path).moved(dx, dy)
    # Only what can reach this layer: the blur spreads less than `pad` pixels.
    pad = int(math.ceil(3.5 * sigma)) + 2
    x0, y0, x1, y1 = cv.pixel_bounds(box, pad=pad)
    x0, y0, x1, y1 = max(x0, -pad), max(y0, -pad), min(x1, cv.width + pad), min(y1, cv.height + pad)
    if x1 <= x0 or y1 <= y0:
        return
    region = cv.region((x0, y0, x1, y1))

    def draw(ctx):
        ctx.translate(dx, dy)
        path(ctx)
        ctx.fill()
    coverage = noise.blur(region.mask(draw), sigma) * alpha
    a = np.clip(coverage, 0.0, 1.0)[..., None]
    region.set_rgba(np.concatenate([np.asarray(colour, np.float32)[None, None, :] * a, a], axis=2))
    cv.paste(region)


def set_rgb(ctx, colour, alpha=1.0):
    ctx.set_source_rgba(colour[0], colour[1], colour[2], alpha)
