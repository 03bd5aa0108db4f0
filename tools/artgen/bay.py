"""The empty bay behind the section plates: back wall, rack rails with
their holes, a cable loom and dust. It shows wherever a plate is lifted."""

import random

import cairo

import materials
import palette
import wear
from layout import Rect
from materials import set_rgb

RAIL_W = 24.0


def draw(cv, ctx, L):
    bay = L.rect("bay")
    ctx.save()
    ctx.rectangle(bay.x, bay.y, bay.w, bay.h)
    ctx.clip()
    wall = lambda region: materials.painted(region, palette.shade(palette.INK, 0.55), 71, mottle=0.12, lit=False,
                                           specks=0.1)
    materials.fill_with(ctx, cv, wall, lambda c: c.rectangle(bay.x, bay.y, bay.w, bay.h))
    _loom(ctx, bay)
    for x in (bay.x + 2, bay.right - 2 - RAIL_W):
        _rail(cv, ctx, Rect(x, bay.y, RAIL_W, bay.h))
    # Deep in the case the light from the top left hardly reaches: the lip
    # of the opening throws its shadow down and to the right.
    top = cairo.LinearGradient(0, bay.y, 0, bay.y + 60)
    top.add_color_stop_rgba(0.0, 0, 0, 0, 0.85)
    top.add_color_stop_rgba(1.0, 0, 0, 0, 0.0)
    ctx.rectangle(bay.x, bay.y, bay.w, 60)
    ctx.set_source(top)
    ctx.fill()
    left = cairo.LinearGradient(bay.x, 0, bay.x + 30, 0)
    left.add_color_stop_rgba(0.0, 0, 0, 0, 0.7)
    left.add_color_stop_rgba(1.0, 0, 0, 0, 0.0)
    ctx.rectangle(bay.x, bay.y, 30, bay.h)
    ctx.set_source(left)
    ctx.fill()
    ctx.restore()
    wear.grime(cv, Rect(bay.x, bay.bottom - 14, bay.w, 14), 72, strength=0.5, depth=14,
               colour=(0.22, 0.19, 0.15))


def _rail(cv, ctx, r):
    """A zinc-plated rack rail with square holes in threes per unit."""
    steel = lambda region: materials.bare_steel(region, 73, tone=0.55)
    materials.shadow(cv, lambda c: c.rectangle(r.x, r.y, r.w, r.h), 2.0, 0, 2.5, 0.8)

    def rail_path(c):
        c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
        c.rectangle(r.x, r.y, r.w, r.h)
        for y in _hole_rows(r):
            c.rectangle(r.cx - 2.6, y - 2.6, 5.2, 5.2)
    materials.fill_with(ctx, cv, steel, rail_path)
    for y in _hole_rows(r):
        ctx.rectangle(r.cx - 2.6, y - 2.6, 5.2, 5.2)
        ctx.set_source_rgba(0.02, 0.02, 0.02, 1)
        ctx.fill()
        ctx.move_to(r.cx - 2.6, y + 2.6 - 0.25)
        ctx.line_to(r.cx + 2.6, y + 2.6 - 0.25)
        ctx.set_line_width(0.5)
        ctx.set_source_rgba(1, 1, 1, 0.18)
        ctx.stroke()
    materials.bevel(ctx, r.x, r.y - 2, r.w, r.h + 4, 0, 1.0, 0.25, 0.6)
    wear.scratches(ctx, r, int(r.x) + 7, 6, length=(3, 10), alpha=0.25)


def _hole_rows(r):
    unit = 44.0
    rows = []
    k = 0
    while True:
        base = r.y + 4 + unit * k
        if base > r.bottom:
            break
        rows += [base + 6.0, base + 22.0, base + 38.0]
        k += 1
    return [y for y in rows if y < r.bottom - 3]


def _loom(ctx, bay):
    """Wires that run down the back wall, tied in bundles."""
    rng = random.Random(74)
    colours = [(0.09, 0.08, 0.07), (0.25, 0.1, 0.07), (0.12, 0.11, 0.1), (0.3, 0.26, 0.18)]
    for k in range(5):
        x0 = 140 + k * 4.2 + rng.uniform(-1, 1)
        ctx.move_to(x0, bay.y)
        ctx.curve_to(x0 + rng.uniform(-20, 20), bay.y + 180, x0 + rng.uniform(-30, 30), bay.y + 330,
                     x0 + 40 + rng.uniform(-8, 8), bay.bottom)
        ctx.set_line_width(3.4)
        ctx.set_source_rgba(0, 0, 0, 0.6)
        ctx.stroke_preserve()
        ctx.set_line_width(2.6)
        set_rgb(ctx, colours[k % len(colours)])
        ctx.stroke_preserve()
        ctx.set_line_width(0.6)
        ctx.translate(-0.6, -0.4)
        ctx.set_source_rgba(1, 1, 1, 0.10)
        ctx.stroke()
        ctx.translate(0.6, 0.4)
    for y in (300.0, 470.0, 620.0):
        ctx.rectangle(133, y, 40, 2.4)
        ctx.set_source_rgba(0.55, 0.52, 0.45, 0.5)
        ctx.fill()
    # A back-plane strip with connectors the modules plug into.
    ctx.rectangle(bay.x + 250, bay.y + 10, 40, bay.h - 20)
    ctx.set_source_rgba(0.05, 0.07, 0.05, 1)
    ctx.fill()
    for k in range(int((bay.h - 40) / 22)):
        y = bay.y + 20 + 22 * k
        ctx.rectangle(bay.x + 256, y, 28, 10)
        ctx.set_source_rgba(0.02, 0.02, 0.02, 1)
        ctx.fill()
        for p in range(6):
            ctx.rectangle(bay.x + 258.5 + 4.4 * p, y + 3.5, 1.6, 3)
            set_rgb(ctx, palette.BRASS, 0.6)
            ctx.fill()
