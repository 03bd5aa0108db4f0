"""The two moving-coil meters of the meter bridge: black bezels, cream
faces with printed scales whose marks sit exactly at the needle angles of
the layout. The needles are the face's; the faces are painted without them."""

import math

import cairo
import numpy as np

import lettering
import materials
import noise
import palette
from lettering import direction
from materials import rounded_rect, set_rgb


def gr_marks(angles):
    """Gain reduction in dB at a square-root law: 5 dB sits mid-scale."""
    first, last = angles[1], angles[2]
    at = lambda db: first + math.sqrt(db / 20.0) * (last - first)
    minor = [at(d) for d in (0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 15, 20)]
    labels = [(at(d), str(d)) for d in (0, 1, 2, 3, 5, 10, 20)]
    return (first, last), minor, labels, None


def vu_marks(angles):
    """Volume units: linear in amplitude between the -20, 0 and +3 marks."""
    a1, a2, a3 = angles[1], angles[2], angles[3]

    def at(vu):
        v = 10 ** (vu / 20.0)
        if v <= 1.0:
            return a1 + (a2 - a1) * (v - 0.1) / 0.9
        return a2 + (a3 - a2) * (v - 1.0) / (10 ** 0.15 - 1.0)
    values = (-20, -10, -7, -5, -3, -2, -1, 0, 1, 2, 3)
    minor = [at(v) for v in values] + [at(v) for v in (-15, -4, 0.5, 1.5, 2.5)]
    labels = [(at(v), str(abs(v))) for v in values]
    return (a1, a3), minor, labels, (at(0), at(3))


def draw(cv, ctx, L, prefix, marks, title, seed):
    window = L.rect(prefix + "Window")
    bezel = L.rect(prefix + "Bezel")
    px, py = L.point(prefix + "NeedlePivot")
    angles = L.values(prefix + "NeedleAngles")
    length = L.value(prefix + "NeedleLength")
    _bezel(cv, ctx, bezel, window)
    _face(cv, ctx, window, seed)
    (arc_from, arc_to), minor, labels, red = marks(angles)
    ctx.save()
    ctx.rectangle(window.x, window.y, window.w, window.h)
    ctx.clip()
    arc_r = length - 1.5
    in_red = lambda a: red is not None and a > red[0] + 1e-6
    if red is not None:
        ctx.arc(px, py, arc_r + 0.9, math.radians(red[0] - 90), math.radians(red[1] - 90))
        ctx.set_line_width(2.2)
        set_rgb(ctx, palette.METER_RED, 0.95)
        ctx.stroke()
    ctx.arc(px, py, arc_r, math.radians(arc_from - 90), math.radians(arc_to - 90))
    ctx.set_line_width(0.6)
    set_rgb(ctx, palette.METER_INK, 0.95)
    ctx.stroke()
    majors = [a for a, _ in labels]
    for a in minor:
        ux, uy = direction(a)
        major = any(abs(a - b) < 1e-6 for b in majors)
        r0 = arc_r - (5.0 if major else 3.0)
        ctx.move_to(px + ux * r0, py + uy * r0)
        ctx.line_to(px + ux * (arc_r + 0.3), py + uy * (arc_r + 0.3))
        ctx.set_line_width(0.75 if major else 0.5)
        set_rgb(ctx, palette.METER_RED if in_red(a) else palette.METER_INK, 0.95)
        ctx.stroke()
    for a, label in labels:
        ux, uy = direction(a)
        r = arc_r + 5.2
        lettering.centred(ctx, label, px + ux * r, py + uy * r, 6.0,
                          palette.METER_RED if in_red(a) else palette.METER_INK, 0.95, True, 0.0, engraved=False)
    lettering.centred(ctx, title, px, py - length * 0.42, 8.5, palette.METER_INK, 0.9, True, 0.6, engraved=False)
    # The bakelite cover over the movement hides the needle's root.
    ctx.arc(px, py + 1.0, 6.5, math.pi, 2 * math.pi)
    ctx.close_path()
    g = cairo.LinearGradient(px, py - 6, px, py + 1)
    g.add_color_stop_rgb(0.0, 0.16, 0.15, 0.14)
    g.add_color_stop_rgb(1.0, 0.04, 0.04, 0.04)
    ctx.set_source(g)
    ctx.fill()
    ctx.restore()
    _glass(ctx, window)


def _bezel(cv, ctx, bezel, window):
    path = lambda c: rounded_rect(c, bezel.x, bezel.y, bezel.w, bezel.h, 5)
    materials.shadow(cv, path, 1.2, 2.0, 2.2, 0.85)
    g = cairo.LinearGradient(bezel.x, bezel.y, bezel.x + bezel.w * 0.3, bezel.bottom)
    g.add_color_stop_rgb(0.0, 0.17, 0.16, 0.15)
    g.add_color_stop_rgb(1.0, 0.05, 0.05, 0.05)
    path(ctx)
    ctx.set_source(g)
    ctx.fill()
    materials.bevel(ctx, bezel.x, bezel.y, bezel.w, bezel.h, 5, 1.2, 0.35, 0.7)
    # The inner chamfer down to the glass.
    inner = window.grown(2.2)
    rounded_rect(ctx, inner.x, inner.y, inner.w, inner.h, 3)
    ctx.set_source_rgb(0.02, 0.02, 0.02)
    ctx.fill()
    materials.recess(ctx, inner.x, inner.y, inner.w, inner.h, 3, 1.4, 0.5)
    for x, y in ((bezel.x + 4.5, bezel.y + 4.5), (bezel.right - 4.5, bezel.y + 4.5),
                 (bezel.x + 4.5, bezel.bottom - 4.5), (bezel.right - 4.5, bezel.bottom - 4.5)):
        ctx.arc(x, y, 1.5, 0, 2 * math.pi)
        ctx.set_source_rgb(0.02, 0.02, 0.02)
        ctx.fill()
        ctx.arc(x - 0.3, y - 0.3, 1.0, 0, 2 * math.pi)
        set_rgb(ctx, palette.STEEL_DARK, 0.9)
        ctx.fill()


def _face(cv, ctx, window, seed):
    """Cream card yellowed by the years, darker toward its edges."""
    bounds = cv.window(window)
    x0, y0, x1, y1 = bounds
    xs, ys = cv.xs()[x0:x1], cv.ys()[y0:y1]
    u = (xs[None, :] - window.cx) / (window.w / 2)
    v = (ys[:, None] - window.cy) / (window.h / 2)
    age = np.clip(u * u * 0.5 + v * v * 0.35, 0, 1)
    tone = 1.0 - 0.10 * age + 0.025 * noise.fbm(seed, 6.0, xs, ys, octaves=3)
    foxing = np.clip(noise.field(seed + 1, 1.3, xs, ys) - 0.72, 0, 1) * 1.5
    base = np.asarray(palette.METER_FACE, np.float32)
    aged = np.asarray((0.80, 0.70, 0.52), np.float32)
    rgb = (base + (aged - base) * (age * 0.7)[..., None]) * tone[..., None]
    rgb = rgb * (1.0 - foxing[..., None] * np.asarray((0.25, 0.35, 0.5), np.float32))
    rgba = np.concatenate([rgb, np.ones(rgb.shape[:2] + (1,), np.float32)], axis=2)
    inside = cv.mask(lambda c: (c.rectangle(window.x, window.y, window.w, window.h), c.fill()))[y0:y1, x0:x1]
    cv.over_window(bounds, rgba * inside[..., None])
    # The bezel's lip throws a shadow onto the card.
    g = cairo.LinearGradient(0, window.y, 0, window.y + 7)
    g.add_color_stop_rgba(0.0, 0, 0, 0, 0.55)
    g.add_color_stop_rgba(1.0, 0, 0, 0, 0.0)
    ctx.rectangle(window.x, window.y, window.w, 7)
    ctx.set_source(g)
    ctx.fill()
    g = cairo.LinearGradient(window.x, 0, window.x + 5, 0)
    g.add_color_stop_rgba(0.0, 0, 0, 0, 0.4)
    g.add_color_stop_rgba(1.0, 0, 0, 0, 0.0)
    ctx.rectangle(window.x, window.y, 5, window.h)
    ctx.set_source(g)
    ctx.fill()


def _glass(ctx, window):
    """A faint sheen where the glass catches the light at its top left."""
    ctx.save()
    ctx.rectangle(window.x, window.y, window.w, window.h)
    ctx.clip()
    ctx.move_to(window.x, window.y + window.h * 0.55)
    ctx.line_to(window.x + window.w * 0.35, window.y)
    ctx.line_to(window.x + window.w * 0.48, window.y)
    ctx.line_to(window.x, window.y + window.h * 0.95)
    ctx.close_path()
    ctx.set_source_rgba(1, 1, 1, 0.07)
    ctx.fill()
    ctx.restore()
