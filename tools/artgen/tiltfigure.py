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
        emblem(ctx, L)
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
    top = lambda c: (c.save(), c.translate(cx, fy + 1.5), c.scale(1.0, 0.22), c.arc(0, 0, rx, 0, 2 * math.pi),
                     c.restore())
    rx = stand.w / 2
    materials.shadow(cv, lambda c: c.rectangle(cx - rx + 1, fy + 1, 2 * rx - 2, 13), 1.5, 2.0, 1.5, 0.65)
    ctx.rectangle(cx - 2.5, fy + 4, 5, 8)
    set_rgb(ctx, (0.3, 0.29, 0.27))
    ctx.fill()
    rounded_rect(ctx, cx - 12, fy + 11, 24, 3.5, 1.5)
    g = cairo.LinearGradient(0, fy + 11, 0, fy + 14.5)
    g.add_color_stop_rgb(0.0, 0.5, 0.48, 0.45)
    g.add_color_stop_rgb(1.0, 0.12, 0.12, 0.11)
    ctx.set_source(g)
    ctx.fill()
    ctx.rectangle(cx - rx, fy + 1.5, 2 * rx, 3.2)
    ctx.save()
    ctx.translate(cx, fy + 4.7)
    ctx.scale(1.0, 0.22)
    ctx.arc(0, 0, rx, 0, math.pi)
    ctx.restore()
    g = cairo.LinearGradient(cx - rx, 0, cx + rx, 0)
    g.add_color_stop_rgb(0.0, 0.35, 0.2, 0.1)
    g.add_color_stop_rgb(0.3, 0.62, 0.42, 0.22)
    g.add_color_stop_rgb(1.0, 0.22, 0.13, 0.07)
    ctx.set_source(g)
    ctx.fill()
    top(ctx)
    g = cairo.LinearGradient(cx - rx, fy - 3, cx + rx, fy + 6)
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
    foot = fy - (8.0 if tucked else 0.0)
    hip = foot - (4.0 if tucked else 10.0)
    waist = hip - 9.5
    head_c = waist - 5.6
    head_r = 4.5
    arm = 7.5

    def limbs(c):
        c.set_line_cap(cairo.LINE_CAP_ROUND)
        for side in (-1, 1):
            c.move_to(fx + side * 1.9, hip)
            c.line_to(fx + side * (1.9 + spread * 1.8), foot - 1.0)
        for side, angle in ((-1, left), (1, right)):
            a = math.radians(angle)
            c.move_to(fx + side * 3.5, waist + 2.0)
            c.line_to(fx + side * (3.5 + arm * math.sin(a)), waist + 2.0 + arm * math.cos(a))

    def silhouette(c):
        rounded_rect(c, fx - 4.3, waist, 8.6, hip - waist + 1.0, 2.0)
        c.new_sub_path()
        c.arc(fx, head_c, head_r, 0, 2 * math.pi)
        c.fill()
        limbs(c)
        c.set_line_width(2.2)
        c.stroke()
    materials.shadow(cv, silhouette, 1.1, 1.5, 0.8, 0.6)
    limbs(ctx)
    ctx.set_line_width(2.2)
    set_rgb(ctx, (0.15, 0.14, 0.13))
    ctx.stroke()
    limbs(ctx)
    ctx.set_line_width(1.3)
    set_rgb(ctx, TIN)
    ctx.stroke()
    rounded_rect(ctx, fx - 4.3, waist, 8.6, hip - waist + 1.0, 2.0)
    g = cairo.LinearGradient(fx - 4.3, 0, fx + 4.3, 0)
    g.add_color_stop_rgb(0.0, *palette.shade(JACKET, 1.3))
    g.add_color_stop_rgb(1.0, *palette.shade(JACKET, 0.45))
    ctx.set_source(g)
    ctx.fill()
    for k in range(3):
        ctx.arc(fx, waist + 2.5 + 2.6 * k, 0.55, 0, 2 * math.pi)
        set_rgb(ctx, palette.AMBER, 0.9)
        ctx.fill()
    g = cairo.RadialGradient(fx - 1.6, head_c - 1.6, 0.3, fx, head_c, head_r + 0.2)
    g.add_color_stop_rgb(0.0, 0.97, 0.96, 0.92)
    g.add_color_stop_rgb(1.0, *palette.shade(TIN, 0.5))
    ctx.arc(fx, head_c, head_r, 0, 2 * math.pi)
    ctx.set_source(g)
    ctx.fill()
    for ex in (-1.6, 1.6):
        ctx.arc(fx + ex, head_c - 0.3, 0.6, 0, 2 * math.pi)
        ctx.set_source_rgb(0.05, 0.05, 0.05)
        ctx.fill()
    ctx.move_to(fx - 1.4, head_c + 2.0)
    ctx.line_to(fx + 1.4, head_c + 2.0)
    ctx.set_line_width(0.5)
    ctx.set_source_rgba(0.05, 0.05, 0.05, 0.8)
    ctx.stroke()
    ctx.move_to(fx, head_c - head_r)
    ctx.line_to(fx, head_c - head_r - 2.6)
    ctx.set_line_width(0.6)
    set_rgb(ctx, TIN)
    ctx.stroke()
    ctx.arc(fx, head_c - head_r - 3.0, 0.9, 0, 2 * math.pi)
    set_rgb(ctx, palette.ACCENT)
    ctx.fill()


def emblem(ctx, L):
    """The engraved sign over the stand: a line tilting about its pivot."""
    zone = L.rect("logoTiltZone")
    cx, cy = zone.cx, zone.y + 4.0
    ctx.move_to(cx - 20, cy + 5.5)
    ctx.line_to(cx + 20, cy - 5.5)
    ctx.set_line_width(1.1)
    ctx.set_source_rgba(*palette.CREAM, 0.8)
    ctx.stroke()
    ctx.move_to(cx - 22, cy)
    ctx.line_to(cx + 22, cy)
    ctx.set_line_width(0.5)
    ctx.set_source_rgba(*palette.CREAM, 0.45)
    ctx.stroke()
    ctx.move_to(cx, cy + 1.0)
    ctx.line_to(cx - 3, cy + 5.5)
    ctx.line_to(cx + 3, cy + 5.5)
    ctx.close_path()
    ctx.set_source_rgba(*palette.CREAM, 0.8)
    ctx.fill()
