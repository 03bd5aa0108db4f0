"""The EQ plate's machine: a little tin figure on a seesaw. At rest it is
painted on the plate ("logoTiltFigure" is the same figure, and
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
        _seesaw(cv, ctx, L)
    for name in POSES:
        if name in parts:
            figure(cv, ctx, L, name)


def _seesaw(cv, ctx, L):
    """A little seesaw, the tilt in the name: a level wooden plank on a steel
    wedge. The figure stands on the plank left of the pivot and, when it
    plays, lands on it right of the pivot; both spots are on the plank's top
    edge ("logoTiltStand" is the seesaw's box, its top the plank's top)."""
    stand = L.rect("logoTiltStand")
    top = L.point("logoTiltFigurePivot")[1]
    plank = (stand.x + 1.0, top, stand.w - 2.0, 2.8)
    px = stand.cx
    wedge_top, base_y = top + plank[3], stand.bottom - 2.5

    def wedge(c):
        c.move_to(px, wedge_top - 0.6)
        c.line_to(px + 7.5, base_y)
        c.line_to(px - 7.5, base_y)
        c.close_path()

    def board(c):
        rounded_rect(c, *plank, 1.2)
    materials.shadow(cv, wedge, 1.4, 1.6, 1.2, 0.6)
    materials.shadow(cv, board, 1.2, 2.6, 1.4, 0.65)
    # The foot the wedge is screwed to.
    rounded_rect(ctx, px - 11, base_y, 22, 2.5, 1.0)
    g = cairo.LinearGradient(0, base_y, 0, base_y + 2.5)
    g.add_color_stop_rgb(0.0, 0.55, 0.53, 0.5)
    g.add_color_stop_rgb(1.0, 0.14, 0.14, 0.13)
    ctx.set_source(g)
    ctx.fill()
    wedge(ctx)
    g = cairo.LinearGradient(px - 7.5, 0, px + 7.5, 0)
    g.add_color_stop_rgb(0.0, 0.62, 0.61, 0.57)
    g.add_color_stop_rgb(0.45, 0.42, 0.41, 0.39)
    g.add_color_stop_rgb(1.0, 0.16, 0.16, 0.15)
    ctx.set_source(g)
    ctx.fill()
    # The plank: turned wood, lit on its top edge, its grain along it.
    board(ctx)
    g = cairo.LinearGradient(0, plank[1], 0, plank[1] + plank[3])
    g.add_color_stop_rgb(0.0, 0.80, 0.60, 0.36)
    g.add_color_stop_rgb(0.35, 0.62, 0.42, 0.22)
    g.add_color_stop_rgb(1.0, 0.30, 0.18, 0.09)
    ctx.set_source(g)
    ctx.fill()
    ctx.save()
    board(ctx)
    ctx.clip()
    for k, (dy, alpha) in enumerate(((0.9, 0.18), (1.7, 0.14), (2.3, 0.1))):
        ctx.move_to(plank[0] + 2 + 3 * k, plank[1] + dy)
        ctx.curve_to(px - 8, plank[1] + dy + 0.3, px + 8, plank[1] + dy - 0.3, plank[0] + plank[2] - 2 - 2 * k,
                     plank[1] + dy)
        ctx.set_line_width(0.3)
        ctx.set_source_rgba(0.2, 0.1, 0.04, alpha)
        ctx.stroke()
    ctx.restore()
    # The pivot pin through the plank.
    ctx.arc(px, top + 1.5, 0.9, 0, 2 * math.pi)
    set_rgb(ctx, palette.STEEL_LIGHT)
    ctx.fill()
    ctx.arc(px + 0.2, top + 1.7, 0.9, 0, 2 * math.pi)
    ctx.set_line_width(0.3)
    ctx.set_source_rgba(0, 0, 0, 0.5)
    ctx.stroke()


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
