"""Screws, rivets and holes: small hardware drawn with cairo alone."""

import math
import random

import cairo

import palette
from materials import set_rgb


def _soft_disc(ctx, x, y, r, spread, alpha):
    gradient = cairo.RadialGradient(x, y, max(0.0, r - spread * 0.3), x, y, r + spread)
    gradient.add_color_stop_rgba(0.0, 0, 0, 0, alpha)
    gradient.add_color_stop_rgba(1.0, 0, 0, 0, 0.0)
    ctx.set_source(gradient)
    ctx.arc(x, y, r + spread, 0, 2 * math.pi)
    ctx.fill()


def screw(ctx, x, y, r, seed, cross=True, rusty=0.0):
    """A domed screw head lit from the top left, its slot at a random turn."""
    rng = random.Random(seed)
    ctx.save()
    _soft_disc(ctx, x + 0.5, y + 0.8, r, 1.2, 0.7)
    ctx.arc(x, y, r + 0.35, 0, 2 * math.pi)
    ctx.set_source_rgba(0, 0, 0, 0.55)
    ctx.fill()
    head = cairo.RadialGradient(x - 0.4 * r, y - 0.45 * r, 0.1 * r, x, y, r * 1.05)
    head.add_color_stop_rgb(0.0, *palette.STEEL_LIGHT)
    head.add_color_stop_rgb(0.45, *palette.STEEL)
    head.add_color_stop_rgb(1.0, *palette.shade(palette.STEEL_DARK, 0.6))
    ctx.set_source(head)
    ctx.arc(x, y, r, 0, 2 * math.pi)
    ctx.fill()
    if rusty > 0:
        rust = cairo.RadialGradient(x + r * rng.uniform(-0.4, 0.4), y + r * rng.uniform(0, 0.5), 0, x, y, r)
        rust.add_color_stop_rgba(0.0, *palette.RUST, rusty)
        rust.add_color_stop_rgba(1.0, *palette.RUST_DARK, rusty * 0.6)
        ctx.set_source(rust)
        ctx.arc(x, y, r, 0, 2 * math.pi)
        ctx.fill()
    turn = rng.uniform(0, math.pi)
    ctx.translate(x, y)
    ctx.rotate(turn)
    arms = (0.0, math.pi / 2) if cross else (0.0,)
    for arm in arms:
        ctx.save()
        ctx.rotate(arm)
        ctx.rectangle(-0.78 * r, -0.13 * r, 1.56 * r, 0.26 * r)
        ctx.restore()
    ctx.set_source_rgba(0.05, 0.045, 0.04, 0.9)
    ctx.fill()
    ctx.rotate(-turn)
    ctx.set_line_width(0.35)
    ctx.arc(0, 0, r - 0.2, math.radians(200), math.radians(290))
    ctx.set_source_rgba(1, 1, 1, 0.35)
    ctx.stroke()
    ctx.restore()


def empty_hole(ctx, x, y, r):
    """Where a screw went missing: a threaded hole and a rust ring."""
    ctx.save()
    ctx.arc(x, y, r * 1.25, 0, 2 * math.pi)
    ctx.set_source_rgba(*palette.RUST_DARK, 0.55)
    ctx.fill()
    ctx.arc(x, y, r * 0.8, 0, 2 * math.pi)
    ctx.set_source_rgb(0.03, 0.025, 0.02)
    ctx.fill()
    for k in range(3):
        ctx.arc(x + 0.15, y + 0.2, r * (0.72 - 0.16 * k), math.radians(20), math.radians(160))
        ctx.set_line_width(0.3)
        set_rgb(ctx, palette.STEEL_DARK, 0.7 - 0.2 * k)
        ctx.stroke()
    ctx.arc(x, y, r * 0.8, math.radians(190), math.radians(300))
    ctx.set_line_width(0.4)
    ctx.set_source_rgba(0, 0, 0, 0.8)
    ctx.stroke()
    ctx.arc(x, y, r * 0.82, math.radians(10), math.radians(120))
    ctx.set_line_width(0.35)
    ctx.set_source_rgba(1, 1, 1, 0.25)
    ctx.stroke()
    ctx.restore()


def rivet(ctx, x, y, r):
    ctx.save()
    _soft_disc(ctx, x + 0.3, y + 0.45, r, 0.6, 0.6)
    head = cairo.RadialGradient(x - 0.4 * r, y - 0.4 * r, 0.05 * r, x, y, r)
    head.add_color_stop_rgb(0.0, *palette.STEEL_LIGHT)
    head.add_color_stop_rgb(1.0, *palette.STEEL_DARK)
    ctx.set_source(head)
    ctx.arc(x, y, r, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()
