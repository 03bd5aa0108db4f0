"""The rack itself: the wall behind it, the painted steel case with its top
rail and side cheeks, the meter bridge panel and the fader panel, worn."""

import math

import cairo

import hardware
import materials
import noise
import palette
import wear
from layout import Rect
from materials import rounded_rect, set_rgb

RACK_TOP = 50.0
CHEEK = 12.0
PANEL_SCREW_R = 3.3


def backdrop(cv, ctx):
    """A dark workshop wall, a little light falling on it from the top left."""
    xs, ys = cv.xs(), cv.ys()
    glow = 0.75 + 0.45 * materials.light(xs, ys) - 0.6
    glow = glow + 0.05 * noise.fbm(301, 60.0, xs, ys, octaves=3)
    rgba = materials._opaque(palette.BACKDROP, glow * 1.3)
    materials.fill_with(ctx, cv, rgba, lambda c: c.rectangle(-10, -10, 660, RACK_TOP + 20))


def case(cv, ctx, L):
    """The front of the case: one sheet of painted steel with rolled side
    cheeks and a rounded top rail; the bay is cut out of it."""
    paint = materials.painted(cv, palette.SLATE, 11, mottle=0.08)
    bay = L.rect("bay")

    def body(c):
        c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
        rounded_rect(c, 0, RACK_TOP, 634, 900 - RACK_TOP, 5)
        c.rectangle(bay.x, bay.y, bay.w, bay.h)

    materials.fill_with(ctx, cv, paint, body)
    # The rolled cheeks and the rounded top rail catch the light on their
    # upper left curve and fall into shade on the far side.
    for x0, flip in ((0.0, False), (634.0 - CHEEK, True)):
        g = cairo.LinearGradient(x0, 0, x0 + CHEEK, 0)
        stops = [(0.0, 0, 0, 0, 0.55), (0.25, 1, 1, 1, 0.10), (0.5, 1, 1, 1, 0.02), (0.85, 0, 0, 0, 0.25),
                 (1.0, 0, 0, 0, 0.5)]
        for t, r, g_, b, a in stops:
            g.add_color_stop_rgba(1 - t if flip else t, r, g_, b, a)
        ctx.rectangle(x0, RACK_TOP + 2, CHEEK, 900)
        ctx.set_source(g)
        ctx.fill()
    rail = cairo.LinearGradient(0, RACK_TOP, 0, RACK_TOP + 14)
    rail.add_color_stop_rgba(0.0, 1, 1, 1, 0.28)
    rail.add_color_stop_rgba(0.2, 1, 1, 1, 0.10)
    rail.add_color_stop_rgba(0.6, 0, 0, 0, 0.05)
    rail.add_color_stop_rgba(1.0, 0, 0, 0, 0.45)
    rounded_rect(ctx, 0, RACK_TOP, 634, 14, 5)
    ctx.set_source(rail)
    ctx.fill()
    ctx.move_to(4, RACK_TOP + 0.5)
    ctx.line_to(630, RACK_TOP + 0.5)
    ctx.set_line_width(1.0)
    ctx.set_source_rgba(1, 1, 1, 0.22)
    ctx.stroke()


def sub_panel(cv, ctx, rect, seed, screws, missing=()):
    """A panel bolted into the case: raised a little, bevelled, screwed."""
    path = lambda c: rounded_rect(c, rect.x, rect.y, rect.w, rect.h, 2.5)
    materials.shadow(cv, path, 0.8, 1.3, 1.4, 0.8)
    materials.fill_with(ctx, cv, materials.painted(cv, palette.mix(palette.SLATE, palette.INK, 0.35), seed), path)
    materials.bevel(ctx, rect.x, rect.y, rect.w, rect.h, 2.5, 1.0, 0.30, 0.7)
    for k, (x, y) in enumerate(screws):
        if (x, y) in missing:
            hardware.empty_hole(ctx, x, y, PANEL_SCREW_R)
        else:
            hardware.screw(ctx, x, y, PANEL_SCREW_R, seed * 10 + k, cross=True, rusty=0.25 * (k % 2))


def case_wear(cv, ctx, L):
    """Chips on every edge a rack gets knocked on, rust at its weak spots."""
    bay = L.rect("bay")
    wear.edge_chips(ctx, Rect(0, RACK_TOP, 634, 790), 41, 60, size=1.8)
    wear.edge_chips(ctx, Rect(bay.x - 1, bay.y - 1, bay.w + 2, bay.h + 2), 42, 40, size=1.3)
    wear.scratches(ctx, Rect(0, RACK_TOP, 634, 790), 43, 40)
    wear.rust_bloom(cv, 6, 690, 7, 44)
    wear.rust_bloom(cv, 628, 250, 5, 45, stretch=2.0)
    wear.rust_bloom(cv, 150, RACK_TOP + 3, 4, 46)
