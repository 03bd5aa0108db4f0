"""The rack itself: the wall behind it, the painted steel case with its top
rail and side cheeks, the meter bridge panel and the fader panel, worn."""

import cairo
import numpy as np

import hardware
import materials
import noise
import palette
import wear
from layout import Rect
from materials import rounded_rect

PANEL_SCREW_R = 3.3
BRICK_W, BRICK_H = 23.0, 7.6


def backdrop(cv, ctx, L):
    """The workshop wall behind the rack: old brick painted over dark, its
    courses and mortar picked out by the light falling on it from the top
    left."""
    wall = L.rect("wall")

    def paint(region):
        xs, ys = region.xs(), region.ys()
        x, y = xs[None, :], ys[:, None]
        row = np.floor(y / BRICK_H)
        u = x + np.where(row % 2 == 1, BRICK_W / 2, 0.0)
        col = np.floor(u / BRICK_W)
        fx, fy = u - col * BRICK_W, y - row * BRICK_H
        edge = np.minimum(np.minimum(fx, BRICK_W - fx), np.minimum(fy, BRICK_H - fy))
        # Each brick's face stands proud of the mortar, worn rough.
        rough = noise.fbm(303, 1.6, xs, ys, octaves=3)
        height = noise.smoothstep(0.2, 1.0, edge + 0.25 * rough) + 0.12 * rough
        step = 1.0 / region.scale
        gy, gx = np.gradient(height, step)
        lit = np.clip(1.0 + 0.35 * (-gx * -0.6 + -gy * -0.8), 0.55, 1.4)
        # One brick a little lighter or darker than the next.
        tone = 1.0 + 0.25 * np.sin(row * 12.9898 + col * 78.233) * np.cos(row * 4.1 + col * 1.7)
        mortar = 1.0 - noise.smoothstep(0.9, 0.2, edge)
        glow = 0.1 + 0.5 * materials.light(xs, ys) + 0.05 * noise.fbm(301, 60.0, xs, ys, octaves=3)
        shade = glow * lit * (tone * mortar + 0.65 * (1.0 - mortar))
        return materials.opaque(palette.BRICK_PAINT, shade.astype(np.float32))
    materials.fill_with(ctx, cv, paint, lambda c: c.rectangle(wall.x - 10, wall.y - 10, wall.w + 20, wall.h + 20))


def case(cv, ctx, L):
    """The front of the case: one sheet of painted steel with rolled side
    cheeks and a rounded top rail; the bay is cut out of it."""
    paint = lambda region: materials.painted(region, palette.SLATE, 11, mottle=0.1, texture="hammer", relief=0.45)
    bay = L.rect("bay")
    rail = L.rect("rackTop")

    def body(c):
        c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
        rounded_rect(c, rail.x, rail.y, rail.w, 900 - rail.y, 5)
        c.rectangle(bay.x, bay.y, bay.w, bay.h)

    materials.fill_with(ctx, cv, paint, body)
    # The rolled cheeks and the rounded top rail catch the light on their
    # upper left curve and fall into shade on the far side.
    for cheek, flip in ((L.rect("cheekL"), False), (L.rect("cheekR"), True)):
        g = cairo.LinearGradient(cheek.x, 0, cheek.right, 0)
        stops = [(0.0, 0, 0, 0, 0.55), (0.25, 1, 1, 1, 0.10), (0.5, 1, 1, 1, 0.02), (0.85, 0, 0, 0, 0.25),
                 (1.0, 0, 0, 0, 0.5)]
        for t, r, g_, b, a in stops:
            g.add_color_stop_rgba(1 - t if flip else t, r, g_, b, a)
        ctx.rectangle(cheek.x, cheek.y + 2, cheek.w, cheek.h)
        ctx.set_source(g)
        ctx.fill()
    g = cairo.LinearGradient(0, rail.y, 0, rail.bottom)
    g.add_color_stop_rgba(0.0, 1, 1, 1, 0.28)
    g.add_color_stop_rgba(0.2, 1, 1, 1, 0.10)
    g.add_color_stop_rgba(0.6, 0, 0, 0, 0.05)
    g.add_color_stop_rgba(1.0, 0, 0, 0, 0.45)
    rounded_rect(ctx, rail.x, rail.y, rail.w, rail.h, 5)
    ctx.set_source(g)
    ctx.fill()
    ctx.move_to(rail.x + 4, rail.y + 0.5)
    ctx.line_to(rail.right - 4, rail.y + 0.5)
    ctx.set_line_width(1.0)
    ctx.set_source_rgba(1, 1, 1, 0.22)
    ctx.stroke()


def sub_panel(cv, ctx, rect, seed, screws, missing=()):
    """A panel bolted into the case: raised a little, bevelled, screwed."""
    path = lambda c: rounded_rect(c, rect.x, rect.y, rect.w, rect.h, 2.5)
    materials.shadow(cv, path, 0.8, 1.3, 1.4, 0.8)
    paint = lambda region: materials.painted(region, palette.mix(palette.SLATE, palette.INK, 0.35), seed)
    materials.fill_with(ctx, cv, paint, path)
    materials.bevel(ctx, rect.x, rect.y, rect.w, rect.h, 2.5, 1.0, 0.30, 0.7)
    wear.worn_edges(cv, rect, seed + 3, amount=0.5)
    for k, (x, y) in enumerate(screws):
        if (x, y) in missing:
            wear.rust_run(cv, x + 0.3, y + 2.5, 20, seed + 7)
            hardware.empty_hole(ctx, x, y, PANEL_SCREW_R)
        else:
            hardware.screw(ctx, x, y, PANEL_SCREW_R, seed * 10 + k, cross=True, rusty=0.25 * (k % 2))


def case_wear(cv, ctx, L):
    """Chips where a rack gets knocked, on its edges and round the bay, and a
    few fine scratches."""
    bay = L.rect("bay")
    rail = L.rect("rackTop")
    front = Rect(rail.x, rail.y, rail.w, 840 - rail.y)
    wear.edge_chips(ctx, front, 41, 26, size=1.6, rust_share=0.1)
    wear.edge_chips(ctx, Rect(bay.x - 1, bay.y - 1, bay.w + 2, bay.h + 2), 42, 14, size=1.2, rust_share=0.1)
    wear.scratches(ctx, front, 43, 14, alpha=0.16)
