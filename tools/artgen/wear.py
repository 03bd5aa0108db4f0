"""Wear, all procedural and seeded, of a rack that was used and looked after:
chipped paint with bare steel showing, a dent, a few scratches, rust runs
from the screws, grime in the lower recesses and paint polished by hands.
Everything is lit from the top left like the rest of the face."""

import math
import random

import numpy as np

import materials
import noise
import palette
from layout import Rect
from materials import set_rgb


def _blob(ctx, x, y, r, rng, points=9):
    ctx.new_sub_path()
    for k in range(points):
        a = 2 * math.pi * k / points + rng.uniform(-0.2, 0.2)
        rr = r * rng.uniform(0.55, 1.15)
        px, py = x + rr * math.cos(a), y + rr * math.sin(a) * rng.uniform(0.6, 1.0)
        if k == 0:
            ctx.move_to(px, py)
        else:
            ctx.line_to(px, py)
    ctx.close_path()


def chip(ctx, x, y, r, rng, rusty=False):
    """One chip of paint knocked off, showing steel (or rust, when old)."""
    ctx.save()
    _blob(ctx, x, y, r, rng)
    path = ctx.copy_path()
    colour = palette.mix(palette.RUST, palette.RUST_DARK, rng.uniform(0, 0.5)) if rusty else \
        palette.mix(palette.STEEL, palette.STEEL_DARK, rng.uniform(0.0, 0.6))
    set_rgb(ctx, colour, 0.95)
    ctx.fill()
    ctx.append_path(path)
    ctx.clip()
    ctx.append_path(path)
    ctx.translate(0.45, 0.55)
    ctx.append_path(path)
    ctx.set_line_width(0.7)
    ctx.set_source_rgba(0, 0, 0, 0.55)
    ctx.stroke()
    ctx.restore()
    ctx.save()
    ctx.translate(0.2, 0.3)
    ctx.append_path(path)
    ctx.set_line_width(0.35)
    ctx.set_source_rgba(1, 1, 1, 0.18)
    ctx.stroke()
    ctx.restore()


def edge_chips(ctx, rect, seed, count, size=1.6, rust_share=0.35, corners=True):
    """Chips along the edges of a rectangle, thickest at the corners."""
    rng = random.Random(seed)
    x, y, w, h = rect.x, rect.y, rect.w, rect.h
    spots = []
    if corners:
        # A corner takes the knock a little way in from its tip.
        for cx, cy, ix, iy in ((x, y, 1, 1), (x + w, y, -1, 1), (x, y + h, 1, -1), (x + w, y + h, -1, -1)):
            if rng.random() < 0.8:
                spots.append((cx + ix * rng.uniform(0.8, 2.2), cy + iy * rng.uniform(0.8, 2.2),
                              size * rng.uniform(1.0, 2.0)))
    for _ in range(count):
        side = rng.choice("ttbblr")
        t = rng.random()
        inset = rng.uniform(0.0, 1.2)
        if side == "t":
            px, py = x + t * w, y + inset
        elif side == "b":
            px, py = x + t * w, y + h - inset
        elif side == "l":
            px, py = x + inset, y + t * h
        else:
            px, py = x + w - inset, y + t * h
        spots.append((px, py, size * rng.uniform(0.35, 1.1)))
    for px, py, r in spots:
        chip(ctx, px, py, r, rng, rng.random() < rust_share)


def scratches(ctx, rect, seed, count, length=(2.0, 12.0), alpha=0.22):
    """Thin scratches through the paint: a bright line with a dark lip."""
    rng = random.Random(seed)
    for _ in range(count):
        x0 = rng.uniform(rect.x, rect.right)
        y0 = rng.uniform(rect.y, rect.bottom)
        a = rng.gauss(-0.35, 0.6)
        n = rng.uniform(*length)
        bend = rng.uniform(-0.08, 0.08) * n
        x1, y1 = x0 + n * math.cos(a), y0 + n * math.sin(a)
        mx, my = (x0 + x1) / 2 - bend * math.sin(a), (y0 + y1) / 2 + bend * math.cos(a)
        wid = rng.uniform(0.3, 0.6)
        strength = alpha * rng.uniform(0.5, 1.0)
        for dx, dy, colour, line, k in ((0.35, 0.4, (0, 0, 0), wid + 0.25, 0.8),
                                        (0.0, 0.0, palette.STEEL_LIGHT, wid, 1.0)):
            ctx.move_to(x0 + dx, y0 + dy)
            ctx.curve_to(mx + dx, my + dy, mx + dx, my + dy, x1 + dx, y1 + dy)
            ctx.set_line_width(line)
            set_rgb(ctx, colour, strength * k)
            ctx.stroke()


def smudges(cv, rect, seed, count, alpha=0.12):
    """Greasy fingerprints and dark smears, soft and irregular."""
    rng = random.Random(seed)
    for k in range(count):
        cx, cy = rng.uniform(rect.x, rect.right), rng.uniform(rect.y, rect.bottom)
        radius = rng.uniform(3.0, 9.0)
        bounds, xs, ys = _local(cv, Rect(cx - radius, cy - radius, 2 * radius, 2 * radius))
        if len(xs) == 0 or len(ys) == 0:
            continue
        d = np.sqrt(((xs[None, :] - cx) / radius) ** 2 + ((ys[:, None] - cy) / (radius * rng.uniform(0.5, 1.0))) ** 2)
        ridges = 0.6 + 0.4 * np.sin(d * radius * 2.6 + noise.field(seed + k, 1.5, xs, ys) * 2.0)
        a = noise.smoothstep(1.0, 0.2, d + 0.3 * noise.fbm(seed + k, radius * 0.5, xs, ys, octaves=2))
        a = a * ridges * alpha * rng.uniform(0.5, 1.0)
        rgba = np.concatenate([np.broadcast_to(np.asarray((0.05, 0.04, 0.03), np.float32), a.shape + (3,))
                               * a[..., None], a[..., None]], axis=2)
        cv.over_window(bounds, rgba.astype(np.float32))


def dust(cv, rect, seed, depth=3.0, alpha=0.22):
    """Dust settled along the top edge of a ledge."""
    bounds, xs, ys = _local(cv, Rect(rect.x, rect.y, rect.w, depth * 2))
    if len(xs) == 0 or len(ys) == 0:
        return
    t = np.clip((ys[:, None] - rect.y) / depth, 0.0, 2.0)
    a = np.exp(-t * t * 1.5) * np.clip(0.5 + 0.8 * noise.fbm(seed, 3.0, xs, ys, octaves=3), 0.0, 1.0) * alpha
    a = a * ((xs[None, :] >= rect.x) & (xs[None, :] <= rect.right))
    rgba = np.concatenate([np.broadcast_to(np.asarray((0.55, 0.52, 0.47), np.float32), a.shape + (3,))
                           * a[..., None], a[..., None]], axis=2)
    cv.over_window(bounds, rgba.astype(np.float32))


def rubbed(cv, cx, cy, radius, seed, amount=0.08):
    """Where hands keep touching: the paint polished smooth and a little
    lighter, fading out irregularly."""
    bounds, xs, ys = _local(cv, Rect(cx - radius, cy - radius, 2 * radius, 2 * radius))
    if len(xs) == 0 or len(ys) == 0:
        return
    d = np.sqrt((xs[None, :] - cx) ** 2 + (ys[:, None] - cy) ** 2) / radius
    a = noise.smoothstep(1.0, 0.3, d + 0.35 * noise.fbm(seed, radius * 0.4, xs, ys, octaves=3)) * amount
    rgba = np.concatenate([np.broadcast_to(np.asarray((0.85, 0.82, 0.76), np.float32), a.shape + (3,))
                           * a[..., None], a[..., None]], axis=2)
    cv.over_window(bounds, rgba)


def worn_edges(cv, rect, seed, width=1.6, amount=0.6, along=0.35, clip=None):
    """Paint rubbed through along a panel's edges, in broken runs, showing the
    dull steel under it: most at the corners, which take the knocks, and
    `along` as much along the edges between them."""
    bounds, xs, ys = _local(cv, rect)
    if len(xs) == 0 or len(ys) == 0:
        return
    dx = np.minimum(xs - rect.x, rect.right - xs)[None, :]
    dy = np.minimum(ys - rect.y, rect.bottom - ys)[:, None]
    d = np.minimum(dx, dy)
    n = noise.fbm(seed, 4.0, xs, ys, octaves=3)
    a = noise.smoothstep(width, 0.3, d + 2.2 * n) * amount
    a *= noise.smoothstep(-0.3, 0.1, noise.field(seed + 1, 14.0, xs, ys))
    a *= along + (1.0 - along) * noise.smoothstep(24.0, 6.0, np.sqrt(dx * dx + dy * dy))
    if clip is not None:
        a *= clip(xs, ys)
    else:
        a *= ((dx >= 0) & (dy >= 0))
    t = np.clip(0.5 + noise.field(seed + 2, 1.5, xs, ys), 0.0, 1.0)[..., None]
    steel = np.asarray(palette.STEEL_DARK, np.float32) + (np.asarray(palette.STEEL, np.float32)
                                                          - np.asarray(palette.STEEL_DARK, np.float32)) * t
    steel = steel * materials.light(xs, ys)[..., None]
    rgba = np.concatenate([steel * a[..., None], a[..., None]], axis=2).astype(np.float32)
    cv.over_window(bounds, rgba)


def _local(cv, rect):
    bounds = cv.window(rect)
    x0, y0, x1, y1 = bounds
    return bounds, cv.xs()[x0:x1], cv.ys()[y0:y1]


def streak(cv, x, y, length, width, seed, colour=palette.RUST, alpha=0.6, clip=None):
    """A run of rust or dirt washed down from a point."""
    area = Rect(x - width * 2, y, width * 4, length)
    bounds, xs, ys = _local(cv, area)
    if len(xs) == 0 or len(ys) == 0:
        return
    t = np.clip((ys[:, None] - y) / length, 0.0, 1.0)
    wobble = 0.8 * width * noise.field(seed, 8.0, np.zeros(1, np.float32), ys)[:, :1]
    across = np.abs(xs[None, :] - x - wobble) / (width * (0.6 + 0.8 * t))
    a = np.clip(1.0 - across, 0.0, 1.0) ** 1.5 * (1.0 - t) ** 1.3
    a *= 0.75 + 0.25 * noise.field(seed + 1, 1.2, xs, ys)
    a *= alpha
    if clip is not None:
        a *= clip(xs, ys)
    rgba = np.concatenate([np.broadcast_to(np.asarray(colour, np.float32), a.shape + (3,)) * a[..., None],
                           a[..., None]], axis=2)
    cv.over_window(bounds, rgba)


def grime(cv, rect, seed, strength=0.35, edge="bottom", depth=8.0, colour=(0.05, 0.04, 0.03), clip=None):
    """Dirt gathered along one edge of a recess or panel, patchy."""
    bounds, xs, ys = _local(cv, rect)
    if len(xs) == 0 or len(ys) == 0:
        return
    if edge == "bottom":
        d = (rect.bottom - ys)[:, None] + 0 * xs[None, :]
    elif edge == "top":
        d = (ys - rect.y)[:, None] + 0 * xs[None, :]
    elif edge == "left":
        d = (xs - rect.x)[None, :] + 0 * ys[:, None]
    else:
        d = (rect.right - xs)[None, :] + 0 * ys[:, None]
    a = np.clip(1.0 - d / depth, 0.0, 1.0) ** 1.6
    a *= np.clip(0.6 + 0.7 * noise.fbm(seed, 10.0, xs, ys, octaves=3), 0.0, 1.0)
    a *= strength
    if clip is not None:
        a *= clip(xs, ys)
    rgba = np.concatenate([np.broadcast_to(np.asarray(colour, np.float32), a.shape + (3,)) * a[..., None],
                           a[..., None]], axis=2)
    cv.over_window(bounds, rgba)


def rust_run(cv, x, y, length, seed, strength=1.0):
    """Rust washed down the paint from under a screw head at (x, y): a thin
    orange-brown run, darker in its middle, fading as it goes."""
    streak(cv, x, y, length, 2.2, seed, colour=palette.RUST, alpha=0.6 * strength)
    streak(cv, x, y, length * 0.75, 0.9, seed + 1, colour=palette.RUST_DARK, alpha=0.55 * strength)


def dent(cv, cx, cy, rx, ry, seed, depth=1.0):
    """A shallow dent knocked into the steel: its upper left wall turned away
    from the light and in shade, its lower right wall catching it, the paint
    crazed at the bottom."""
    bounds, xs, ys = _local(cv, Rect(cx - 2 * rx, cy - 2 * ry, 4 * rx, 4 * ry))
    if len(xs) == 0 or len(ys) == 0:
        return
    u = (xs[None, :] - cx) / rx + 0.12 * noise.field(seed, 3.0, xs, ys)
    v = (ys[:, None] - cy) / ry
    r2 = u * u + v * v
    height = -depth * np.clip(1.0 - r2, 0.0, 1.0) ** 2
    gy, gx = np.gradient(height, 1.0 / cv.sy, 1.0 / cv.sx)
    # The slope's turn toward (positive) or away from the light, top left.
    facing = (gx * 0.6 + gy * 0.8) * 2.2
    lit = np.clip(facing, 0.0, 1.0) * 0.35
    shaded = np.clip(-facing, 0.0, 1.0) * 0.55
    crazing = np.clip(noise.field(seed + 1, 0.8, xs, ys) - 0.55, 0.0, 1.0) * 2.5 * np.clip(1.0 - r2 * 2.5, 0, 1)
    a = np.clip(lit + shaded + 0.4 * crazing, 0.0, 1.0)
    grey = np.where(lit >= shaded, 1.0, 0.0) * (1.0 - crazing) + 0.55 * crazing
    rgb = np.broadcast_to(grey[..., None], a.shape + (3,)) * np.asarray((0.92, 0.9, 0.86), np.float32)
    cv.over_window(bounds, np.concatenate([rgb * a[..., None], a[..., None]], axis=2).astype(np.float32))
