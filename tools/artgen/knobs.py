"""Knobs: the rotating layers (square, pointer at twelve o'clock, lit evenly
all round so that turning them never turns the light), and their seats on
the panel or plate: the cast shadow and the printed scale."""

import math
import random

import cairo

import lettering
import materials
import palette
from materials import set_rgb


class Style:
    def __init__(self, skirt=None, body=(0.07, 0.065, 0.06), top="gloss", top_colour=None,
                 pointer="line", pointer_colour=palette.CREAM, knurl=0, skirt_ratio=0.47, body_ratio=0.36):
        self.skirt, self.body, self.top, self.top_colour = skirt, body, top, top_colour
        self.pointer, self.pointer_colour, self.knurl = pointer, pointer_colour, knurl
        self.skirt_ratio, self.body_ratio = skirt_ratio, body_ratio


BAKELITE = Style(skirt=(0.09, 0.085, 0.08), knurl=0, top="gloss")
CHICKEN = Style(skirt=None, body=(0.16, 0.09, 0.06), top="gloss", pointer="chicken", body_ratio=0.3)
KNURLED = Style(skirt=None, body=(0.06, 0.06, 0.06), top="alu", knurl=36, body_ratio=0.44)
EQ_GAIN = Style(skirt=(0.08, 0.08, 0.08), top="cap", top_colour=palette.CREAM, pointer_colour=palette.INK,
                body_ratio=0.33)
EQ_FREQ = Style(skirt=(0.08, 0.08, 0.08), top="cap", top_colour=(0.42, 0.44, 0.45), pointer_colour=palette.CREAM,
                body_ratio=0.33)
ALU = Style(skirt=(0.06, 0.06, 0.06), top="alu", knurl=48, pointer="line", pointer_colour=palette.INK,
            body_ratio=0.37)


def draw(ctx, rect, style):
    """One knob filling the square `rect`, pointing at twelve o'clock."""
    cx, cy, d = rect.cx, rect.cy, min(rect.w, rect.h)
    ctx.save()
    # Ambient occlusion all round, so the knob sits on whatever is under it.
    g = cairo.RadialGradient(cx, cy, d * 0.40, cx, cy, d * 0.5)
    g.add_color_stop_rgba(0.0, 0, 0, 0, 0.55)
    g.add_color_stop_rgba(1.0, 0, 0, 0, 0.0)
    ctx.arc(cx, cy, d * 0.5, 0, 2 * math.pi)
    ctx.set_source(g)
    ctx.fill()
    if style.skirt is not None:
        _disc(ctx, cx, cy, d * style.skirt_ratio, style.skirt, 0.12)
        _ring_lines(ctx, cx, cy, d * style.skirt_ratio, d * (style.body_ratio + 0.03), 60, 0.06)
    if style.pointer == "chicken":
        _chicken(ctx, cx, cy, d, style)
    else:
        _disc(ctx, cx, cy, d * style.body_ratio, style.body, 0.18)
        if style.knurl:
            _ring_lines(ctx, cx, cy, d * style.body_ratio, d * style.body_ratio * 0.86, style.knurl, 0.22)
        _top(ctx, cx, cy, d * style.body_ratio * (0.8 if style.knurl else 0.86), style)
        _pointer(ctx, cx, cy, d, style)
    _grime(ctx, cx, cy, d * (style.skirt_ratio if style.skirt is not None else style.body_ratio))
    ctx.restore()


def _grime(ctx, cx, cy, r):
    """Specks of dust and fine scuffs that turn with the knob."""
    rng = random.Random(int(r * 100))
    for _ in range(int(r * 1.5)):
        a, rr = rng.uniform(0, 2 * math.pi), r * math.sqrt(rng.random()) * 0.95
        ctx.arc(cx + rr * math.sin(a), cy - rr * math.cos(a), rng.uniform(0.15, 0.35), 0, 2 * math.pi)
        ctx.set_source_rgba(0.75, 0.72, 0.66, rng.uniform(0.15, 0.4))
        ctx.fill()
    for _ in range(3):
        a = rng.uniform(0, 2 * math.pi)
        rr = r * rng.uniform(0.3, 0.85)
        ctx.arc(cx, cy, rr, a, a + rng.uniform(0.2, 0.6))
        ctx.set_line_width(0.25)
        ctx.set_source_rgba(1, 1, 1, 0.12)
        ctx.stroke()


def _disc(ctx, cx, cy, r, colour, rim):
    g = cairo.RadialGradient(cx, cy, r * 0.2, cx, cy, r)
    g.add_color_stop_rgb(0.0, *palette.shade(colour, 1.5))
    g.add_color_stop_rgb(0.8, *colour)
    g.add_color_stop_rgb(1.0, *palette.shade(colour, 0.6))
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source(g)
    ctx.fill()
    ctx.arc(cx, cy, r - 0.3, 0, 2 * math.pi)
    ctx.set_line_width(0.6)
    ctx.set_source_rgba(1, 1, 1, rim)
    ctx.stroke()


def _ring_lines(ctx, cx, cy, r0, r1, count, alpha):
    for k in range(count):
        a = 2 * math.pi * k / count
        ctx.move_to(cx + r0 * math.sin(a), cy - r0 * math.cos(a))
        ctx.line_to(cx + r1 * math.sin(a), cy - r1 * math.cos(a))
    ctx.set_line_width(0.45)
    ctx.set_source_rgba(0, 0, 0, alpha * 2)
    ctx.stroke()


def _top(ctx, cx, cy, r, style):
    if style.top == "alu":
        g = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
        g.add_color_stop_rgb(0.0, 0.78, 0.77, 0.74)
        g.add_color_stop_rgb(0.7, 0.62, 0.61, 0.58)
        g.add_color_stop_rgb(1.0, 0.45, 0.44, 0.42)
        ctx.arc(cx, cy, r, 0, 2 * math.pi)
        ctx.set_source(g)
        ctx.fill()
        for k in range(1, 7):
            ctx.arc(cx, cy, r * k / 7.0, 0, 2 * math.pi)
            ctx.set_line_width(0.25)
            ctx.set_source_rgba(1, 1, 1, 0.12 if k % 2 else 0.0)
            ctx.stroke()
            ctx.arc(cx, cy, r * (k - 0.5) / 7.0, 0, 2 * math.pi)
            ctx.set_source_rgba(0, 0, 0, 0.06)
            ctx.stroke()
    elif style.top == "cap":
        g = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
        g.add_color_stop_rgb(0.0, *palette.shade(style.top_colour, 1.05))
        g.add_color_stop_rgb(0.85, *palette.shade(style.top_colour, 0.9))
        g.add_color_stop_rgb(1.0, *palette.shade(style.top_colour, 0.55))
        ctx.arc(cx, cy, r, 0, 2 * math.pi)
        ctx.set_source(g)
        ctx.fill()
    else:
        g = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
        g.add_color_stop_rgba(0.0, 1, 1, 1, 0.16)
        g.add_color_stop_rgba(0.55, 1, 1, 1, 0.05)
        g.add_color_stop_rgba(1.0, 1, 1, 1, 0.0)
        ctx.arc(cx, cy, r, 0, 2 * math.pi)
        ctx.set_source(g)
        ctx.fill()


def _pointer(ctx, cx, cy, d, style):
    r_in = d * 0.08
    r_out = d * (style.skirt_ratio - 0.02 if style.skirt is not None else style.body_ratio - 0.03)
    w = max(0.9, d * 0.045)
    ctx.move_to(cx, cy - r_in)
    ctx.line_to(cx, cy - r_out)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_width(w + 0.6)
    ctx.set_source_rgba(0, 0, 0, 0.5)
    ctx.stroke()
    ctx.move_to(cx, cy - r_in)
    ctx.line_to(cx, cy - r_out)
    ctx.set_line_width(w)
    set_rgb(ctx, style.pointer_colour, 0.95)
    ctx.stroke()


def _chicken(ctx, cx, cy, d, style):
    """A chicken-head knob: a round boss with a long pointed beak."""
    r = d * style.body_ratio
    tip = d * 0.47
    ctx.save()
    ctx.move_to(cx, cy - tip)
    ctx.curve_to(cx + r * 0.5, cy - tip * 0.6, cx + r * 1.05, cy - r * 0.4, cx + r * 1.05, cy + r * 0.1)
    ctx.arc(cx, cy + r * 0.1, r * 1.05, 0, math.pi)
    ctx.curve_to(cx - r * 1.05, cy - r * 0.4, cx - r * 0.5, cy - tip * 0.6, cx, cy - tip)
    ctx.close_path()
    path = ctx.copy_path()
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, tip)
    g.add_color_stop_rgb(0.0, *palette.shade(style.body, 1.6))
    g.add_color_stop_rgb(0.7, *style.body)
    g.add_color_stop_rgb(1.0, *palette.shade(style.body, 0.6))
    ctx.set_source(g)
    ctx.fill()
    ctx.append_path(path)
    ctx.set_line_width(0.6)
    ctx.set_source_rgba(1, 1, 1, 0.12)
    ctx.stroke()
    ctx.move_to(cx, cy - r * 0.3)
    ctx.line_to(cx, cy - tip + 1.2)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_width(max(0.8, d * 0.04))
    set_rgb(ctx, style.pointer_colour, 0.95)
    ctx.stroke()
    ctx.restore()


def seat(cv, ctx, rect, ticks, labels, label_size=6.2, tick_gap=2.0, tick_len=3.0, label_gap=5.5,
         body_ratio=0.47, centre_detent=False):
    """The knob's place: its cast shadow toward the bottom right and its
    scale: `ticks` and `labels` as (position 0..1[, text])."""
    cx, cy, d = rect.cx, rect.cy, min(rect.w, rect.h)
    r = d * body_ratio
    materials.shadow(cv, lambda c: c.arc(cx, cy, r, 0, 2 * math.pi), 1.4, 2.2, 1.8, 0.75)
    angle = lambda p: -150.0 + 300.0 * p
    r0 = d / 2 + tick_gap
    major = [angle(p) for p, _ in labels] + ([0.0] if centre_detent else [])
    minor = [angle(p) for p in ticks if all(abs(angle(p) - m) > 6.0 for m in major)]
    lettering.ticks(ctx, cx, cy, r0, r0 + tick_len, minor, 0.7)
    lettering.ticks(ctx, cx, cy, r0, r0 + tick_len + 1.2, major, 0.9)
    lettering.arc_labels(ctx, cx, cy, r0 + tick_len + label_gap, [(angle(p), t) for p, t in labels], label_size)
