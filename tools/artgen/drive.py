"""The drive plate: a three-stage saturator with a pot on the boil as its
emblem, a big drive knob, stage buttons, a jewel lamp that only lights when
stage 3 runs hot, and that stage's scorch ring, smoke and sparks."""

import math

import cairo
import numpy as np

import buttons
import hotpot
import knobs
import lettering
import materials
import noise
import palette
import plates
from materials import set_rgb

KNOB = knobs.BAKELITE
STAGE_LENS = 12.0
STAGE_COLOUR = palette.ACCENT
JEWEL = (0.95, 0.22, 0.12)
MOVING = ("logoHotpotLid",)


def draw(cv, L, omit=()):
    ctx = cv.context()
    plate = L.rect("plateDrive")
    plates.body(cv, ctx, L, "Drive", 101, polished=("knobDrive",), rusty_screw=2)
    plates.title(ctx, plate, "DRIVE", "HOTPOT THREE-STAGE")
    knob = L.rect("knobDrive")
    knobs.seat(cv, ctx, knob, [k / 10 for k in range(11)],
               [(k / 5, str(2 * k)) for k in range(6)], label_size=6.6)
    for n in (1, 2, 3):
        lamp = L.rect("stage%dLit" % n)
        buttons.seat(ctx, lamp.cx, lamp.cy, STAGE_LENS, STAGE_COLOUR)
        lettering.legend(ctx, str(n), lamp.cx, lamp.y - 1.5, 7.0, "centre")
    first, last = L.rect("stage1Lit"), L.rect("stage3Lit")
    lettering.legend(ctx, "STAGE", (first.x + last.right) / 2, last.bottom + 9, 6.4, "centre", tracking=1.2)
    jewel = L.rect("s3Lamp")
    _jewel(ctx, jewel, lit=False)
    lettering.legend(ctx, "HOT", jewel.cx, jewel.bottom + 6.5, 6.0, "centre", tracking=0.8)
    _caution(cv, ctx, L.rect("caution"))
    plates.knocks(cv, ctx, plate, 102)
    hotpot.draw(cv, ctx, L, {"static"} | (set(MOVING) - set(omit)))


def _caution(cv, ctx, r):
    """An old warning label, yellowed, one corner lifting."""
    path = lambda c: (c.move_to(r.x, r.y), c.line_to(r.right - 7, r.y), c.line_to(r.right, r.y + 6),
                      c.line_to(r.right, r.bottom), c.line_to(r.x, r.bottom), c.close_path())
    materials.shadow(cv, path, 0.5, 0.8, 0.6, 0.6)
    path(ctx)
    g = cairo.LinearGradient(r.x, r.y, r.right, r.bottom)
    g.add_color_stop_rgb(0.0, 0.86, 0.76, 0.42)
    g.add_color_stop_rgb(1.0, 0.62, 0.52, 0.26)
    ctx.set_source(g)
    ctx.fill()
    ctx.move_to(r.right - 7, r.y)
    ctx.line_to(r.right - 7, r.y + 6)
    ctx.line_to(r.right, r.y + 6)
    ctx.close_path()
    set_rgb(ctx, (0.45, 0.38, 0.2))
    ctx.fill()
    ink = (0.1, 0.08, 0.05)
    ctx.rectangle(r.x + 2, r.y + 2, r.w - 11, 9)
    set_rgb(ctx, ink, 0.9)
    ctx.fill()
    lettering.text(ctx, "CAUTION", r.x + 5, r.y + 9.4, 7.2, (0.86, 0.76, 0.42), tracking=1.0)
    for k, line in enumerate(("STAGE 3 RUNS HOT.", "DO NOT LEAVE", "UNATTENDED.")):
        lettering.text(ctx, line, r.x + 4, r.y + 20 + 8 * k, 6.0, ink, tracking=0.3, alpha=0.9)


def _jewel(ctx, r, lit):
    """A faceted red jewel in a chrome bezel."""
    cx, cy = r.cx, r.cy
    rr = min(r.w, r.h) * 0.26
    if lit:
        buttons.halo(ctx, r, JEWEL, 0.75, rr)
    else:
        ctx.arc(cx + 0.6, cy + 1.0, rr + 2.8, 0, 2 * math.pi)
        ctx.set_source_rgba(0, 0, 0, 0.6)
        ctx.fill()
        g = cairo.LinearGradient(cx - rr, cy - rr, cx + rr, cy + rr)
        g.add_color_stop_rgb(0.0, 0.9, 0.89, 0.85)
        g.add_color_stop_rgb(1.0, 0.2, 0.2, 0.19)
        ctx.arc(cx, cy, rr + 2.2, 0, 2 * math.pi)
        ctx.set_source(g)
        ctx.fill()
    core = palette.mix(JEWEL, (1, 0.95, 0.8), 0.55) if lit else palette.shade(JEWEL, 0.45)
    edge = JEWEL if lit else palette.shade(JEWEL, 0.18)
    g = cairo.RadialGradient(cx - rr * 0.2, cy - rr * 0.2, 0.1, cx, cy, rr)
    g.add_color_stop_rgb(0.0, *core)
    g.add_color_stop_rgb(1.0, *edge)
    ctx.arc(cx, cy, rr, 0, 2 * math.pi)
    ctx.set_source(g)
    ctx.fill()
    for k in range(6):
        a = k * math.pi / 3
        ctx.move_to(cx, cy)
        ctx.line_to(cx + rr * math.cos(a), cy + rr * math.sin(a))
    ctx.set_line_width(0.4)
    ctx.set_source_rgba(0, 0, 0, 0.35 if not lit else 0.2)
    ctx.stroke()
    ctx.arc(cx - rr * 0.35, cy - rr * 0.4, rr * 0.25, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.7)
    ctx.fill()


def stage_lit(cv, L, n):
    lamp = L.rect("stage%dLit" % n)
    buttons.lit(cv.context(), lamp, STAGE_LENS, STAGE_COLOUR)


def jewel_lit(cv, L):
    _jewel(cv.context(), L.rect("s3Lamp"), lit=True)


def scorch(cv, L):
    """The plate burnt around the knob: soot, blistered paint, a hot rim."""
    r = L.rect("s3Scorch")
    knob = L.rect("knobDrive")
    xs, ys = cv.xs(), cv.ys()
    d = np.sqrt((xs[None, :] - knob.cx) ** 2 + (ys[:, None] - knob.cy) ** 2) / (r.w / 2)
    ragged = 0.18 * noise.fbm(111, 6.0, xs, ys, octaves=4)
    # Ragged, but burnt out to nothing before the layer's edge.
    soot = noise.smoothstep(1.0, 0.55, d + ragged) * noise.smoothstep(0.97, 0.8, d) * 0.92
    heat = noise.smoothstep(0.75, 0.6, d + ragged * 0.6) * noise.smoothstep(0.45, 0.6, d)
    rgb = np.zeros(d.shape + (3,), np.float32)
    rgb[...] = (0.05, 0.03, 0.02)
    glow = np.asarray(palette.ACCENT, np.float32)
    rgb = rgb + (glow - rgb) * (heat * 0.6)[..., None]
    alpha = np.clip(soot, 0, 1)
    blisters = np.clip(noise.field(112, 1.2, xs, ys) - 0.55, 0, 1) * 2.0 * soot
    rgb = rgb + (np.asarray((0.35, 0.2, 0.1), np.float32) - rgb) * blisters[..., None]
    cv.set_rgba(np.concatenate([rgb * alpha[..., None], alpha[..., None]], axis=2))


def smoke(cv, L):
    """A wisp of smoke, densest a little above its root, fading out at the
    root (where it comes out from under the knob) and at the top."""
    r = L.rect("s3Smoke")
    rx, ry = L.point("s3SmokeRoot")
    xs, ys = cv.xs(), cv.ys()
    t = np.clip((ry - ys) / (ry - r.y), 0.0, 1.0)[:, None]
    sway = 5.0 * np.sin(t * 5.0) * t + 3.0 * noise.field(121, 20.0, np.zeros(1, np.float32), ys)[:, :1]
    width = 3.0 + 15.0 * t
    across = (xs[None, :] - rx - sway) / width
    turb = noise.fbm(122, 4.0, xs, ys, octaves=4)
    density = np.exp(-across * across * 1.6) * (0.55 + 0.7 * turb)
    density *= noise.smoothstep(0.0, 0.12, t) * noise.smoothstep(1.0, 0.55, t)
    alpha = np.clip(density, 0, 1) * 0.8
    grey = np.asarray((0.55, 0.53, 0.5), np.float32)
    rgb = grey * (0.8 + 0.3 * turb)[..., None]
    cv.set_rgba(np.concatenate([rgb * alpha[..., None], alpha[..., None]], axis=2))


def sparks(cv, L):
    """A burst of sparks flying out from one point on the knob's rim."""
    ctx = cv.context()
    cx, cy = L.point("s3SparksCentre")
    r = L.rect("s3Sparks")
    reach = min(r.w, r.h) / 2 - 1.0
    import random
    rng = random.Random(131)
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, reach * 0.5)
    g.add_color_stop_rgba(0.0, 1.0, 0.95, 0.8, 0.9)
    g.add_color_stop_rgba(0.3, *palette.AMBER, 0.5)
    g.add_color_stop_rgba(1.0, *palette.ACCENT, 0.0)
    ctx.arc(cx, cy, reach * 0.5, 0, 2 * math.pi)
    ctx.set_source(g)
    ctx.fill()
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for _ in range(16):
        a = rng.uniform(-math.pi * 0.95, math.pi * 0.35)
        length = reach * rng.uniform(0.45, 1.0)
        start = rng.uniform(0.1, 0.35) * length
        x0, y0 = cx + start * math.cos(a), cy + start * math.sin(a)
        x1, y1 = cx + length * math.cos(a), cy + length * math.sin(a) + 0.06 * length
        g = cairo.LinearGradient(x0, y0, x1, y1)
        g.add_color_stop_rgba(0.0, 1.0, 0.97, 0.85, 0.95)
        g.add_color_stop_rgba(0.6, *palette.AMBER, 0.8)
        g.add_color_stop_rgba(1.0, *palette.ACCENT, 0.0)
        ctx.move_to(x0, y0)
        ctx.line_to(x1, y1)
        ctx.set_line_width(rng.uniform(0.5, 0.9))
        ctx.set_source(g)
        ctx.stroke()
    ctx.arc(cx, cy, 1.4, 0, 2 * math.pi)
    ctx.set_source_rgb(1.0, 0.98, 0.9)
    ctx.fill()
