"""The EQ plate's machine: a little tin figure on a round stand. At rest it
is painted on the plate ("logoTiltFigure" is the same figure, and
"logoTiltFigureUnder" the plate without it); while it plays, the face puts
the pose layers B to F with their anchors on the points it computes."""

import math

import cairo

import materials
import palette
from materials import rounded_rect, set_rgb

TIN = (0.72, 0.71, 0.66)
JACKET = (0.66, 0.20, 0.12)
FACE = palette.CREAM

# Arms and legs of each pose: (left arm, right arm) as angles in degrees from
# hanging straight down (positive: raised outward), and the legs' spread.
POSES = {
    "logoTiltFigure": (12, 12, 1.0),
    "logoTiltPoseB": (40, -10, 1.0),
    "logoTiltPoseC": (150, 150, 0.3),
    "logoTiltPoseD": (80, 80, 1.6),
    "logoTiltPoseE": (25, 45, 2.2),
    "logoTiltPoseF": (60, 60, 1.2),
}


def draw(cv, ctx, L, parts):
    if "static" in parts:
        _stand(cv, ctx, L)
    for name in POSES:
        if name in parts:
            figure(cv, ctx, L, name)


def _stand(cv, ctx, L):
    """A round turned-wood stand on a column; the figure's home and its
    landing spot are both on its top."""
    stand = L.rect("logoTiltStand")
    fy = stand.y + 0.4
    cx = stand.cx
    top = lambda c: (c.save(), c.translate(cx, fy + 1.5), c.scale(1.0, 0.22), c.arc(0, 0, 21, 0, 2 * math.pi),
                     c.restore())
    materials.shadow(cv, lambda c: c.rectangle(cx - 20, fy + 1, 40, 13), 1.5, 2.0, 1.5, 0.65)
    ctx.rectangle(cx - 2.5, fy + 4, 5, 8)
    set_rgb(ctx, (0.3, 0.29, 0.27))
    ctx.fill()
    rounded_rect(ctx, cx - 12, fy + 11, 24, 3.5, 1.5)
    g = cairo.LinearGradient(0, fy + 11, 0, fy + 14.5)
    g.add_color_stop_rgb(0.0, 0.5, 0.48, 0.45)
    g.add_color_stop_rgb(1.0, 0.12, 0.12, 0.11)
    ctx.set_source(g)
    ctx.fill()
    ctx.rectangle(cx - 21, fy + 1.5, 42, 3.2)
    ctx.save()
    ctx.translate(cx, fy + 4.7)
    ctx.scale(1.0, 0.22)
    ctx.arc(0, 0, 21, 0, math.pi)
    ctx.restore()
    g = cairo.LinearGradient(cx - 21, 0, cx + 21, 0)
    g.add_color_stop_rgb(0.0, 0.35, 0.2, 0.1)
    g.add_color_stop_rgb(0.3, 0.62, 0.42, 0.22)
    g.add_color_stop_rgb(1.0, 0.22, 0.13, 0.07)
    ctx.set_source(g)
    ctx.fill()
    top(ctx)
    g = cairo.LinearGradient(cx - 21, fy - 3, cx + 21, fy + 6)
    g.add_color_stop_rgb(0.0, 0.78, 0.58, 0.34)
    g.add_color_stop_rgb(1.0, 0.45, 0.3, 0.16)
    ctx.set_source(g)
    ctx.fill()


def figure(cv, ctx, L, name):
    """The tin figure in a pose, drawn standing on the figure's home point:
    its feet there, or for the leap the figure tucked up in the air above."""
    fx, fy = L.point("logoTiltFigurePivot")
    left, right, spread = POSES[name]
    tucked = name == "logoTiltPoseC"
    foot = fy - (6.0 if tucked else 0.0)
    hip = foot - (3.0 if tucked else 7.5)
    waist = hip - 7.0
    neck = waist - 1.0
    head_c = neck - 3.4
    outline = []

    def limbs(c, width_extra=0.0):
        c.set_line_cap(cairo.LINE_CAP_ROUND)
        for side in (-1, 1):
            c.move_to(fx + side * 1.4, hip)
            c.line_to(fx + side * (1.4 + spread * 1.3), foot - 0.8)
        for side, angle in ((-1, left), (1, right)):
            a = math.radians(angle)
            c.move_to(fx + side * 2.6, waist + 1.6)
            c.line_to(fx + side * (2.6 + 5.5 * math.sin(a)), waist + 1.6 + 5.5 * math.cos(a))

    def body(c):
        rounded_rect(c, fx - 3.2, waist, 6.4, hip - waist + 0.8, 1.5)
        c.new_sub_path()
        c.arc(fx, head_c, 3.3, 0, 2 * math.pi)

    def silhouette(c):
        body(c)
        c.fill()
        limbs(c)
        c.set_line_width(1.6)
        c.stroke()
    materials.shadow(cv, lambda c: silhouette(c), 0.9, 1.2, 0.7, 0.6)
    limbs(ctx)
    ctx.set_line_width(1.6)
    set_rgb(ctx, (0.15, 0.14, 0.13))
    ctx.stroke()
    limbs(ctx)
    ctx.set_line_width(0.9)
    set_rgb(ctx, TIN)
    ctx.stroke()
    rounded_rect(ctx, fx - 3.2, waist, 6.4, hip - waist + 0.8, 1.5)
    g = cairo.LinearGradient(fx - 3.2, 0, fx + 3.2, 0)
    g.add_color_stop_rgb(0.0, *palette.shade(JACKET, 1.25))
    g.add_color_stop_rgb(1.0, *palette.shade(JACKET, 0.5))
    ctx.set_source(g)
    ctx.fill()
    ctx.rectangle(fx - 0.4, waist + 1, 0.8, hip - waist - 1)
    set_rgb(ctx, palette.AMBER, 0.8)
    ctx.fill()
    g = cairo.RadialGradient(fx - 1.2, head_c - 1.2, 0.3, fx, head_c, 3.4)
    g.add_color_stop_rgb(0.0, 0.95, 0.94, 0.9)
    g.add_color_stop_rgb(1.0, *palette.shade(TIN, 0.55))
    ctx.arc(fx, head_c, 3.3, 0, 2 * math.pi)
    ctx.set_source(g)
    ctx.fill()
    for ex in (-1.2, 1.2):
        ctx.arc(fx + ex, head_c - 0.2, 0.45, 0, 2 * math.pi)
        ctx.set_source_rgb(0.05, 0.05, 0.05)
        ctx.fill()
    ctx.move_to(fx, head_c - 3.3)
    ctx.line_to(fx, head_c - 5.3)
    ctx.set_line_width(0.5)
    set_rgb(ctx, TIN)
    ctx.stroke()
    ctx.arc(fx, head_c - 5.6, 0.7, 0, 2 * math.pi)
    set_rgb(ctx, palette.ACCENT)
    ctx.fill()
