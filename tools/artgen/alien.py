"""The alien that lies across the top of the rack: chin on the top rail, one
hand over the edge, its long body and tail along the top. Its frames differ
only in the eyes (lids closing in four steps, a glance either way). Its two
feelers are layers of their own (feelers.py)."""

import math

import cairo
import numpy as np

import materials
import noise
import palette
from layout import Rect
from materials import set_rgb

SKIN = (0.52, 0.60, 0.47)
SKIN_DARK = (0.16, 0.21, 0.16)
SKIN_LIGHT = (0.80, 0.85, 0.70)
IRIS = palette.ACCENT
RIM = (1.0, 0.93, 0.78)

# Eyes: centre, half width, half height, tilt (radians).
EYES = (((220.0, 39.5), 9.5, 6.2, 0.30), ((247.0, 39.0), 9.5, 6.2, -0.30))

# Everything that changes between frames (lids, pupils) lies inside the eyes'
# outlines; a frame is the picture there and for EYE_CORE design px round
# them, fading out over EYE_FEATHER design px more, all inside EYES_AREA.
EYE_CORE = 1.2
EYE_FEATHER = 2.5
EYES_AREA = Rect(204.0, 26.0, 60.0, 28.0)

FRAMES = {
    "alienRest": (0.0, 0.0),
    "alienBlink1": (0.3, 0.0),
    "alienBlink2": (0.55, 0.0),
    "alienBlink3": (0.8, 0.0),
    "alienBlink4": (1.0, 0.0),
    "alienGlanceLeft": (0.08, -1.0),
    "alienGlanceRight": (0.08, 1.0),
}


def head_path(ctx):
    ctx.move_to(233.5, 12.0)
    ctx.curve_to(250.0, 11.0, 265.0, 20.0, 266.0, 34.0)
    ctx.curve_to(267.0, 46.0, 257.0, 55.0, 246.0, 60.0)
    ctx.curve_to(240.0, 63.0, 228.0, 63.5, 221.0, 60.5)
    ctx.curve_to(209.0, 55.0, 200.0, 46.0, 201.0, 33.0)
    ctx.curve_to(202.0, 19.0, 217.0, 12.5, 233.5, 12.0)
    ctx.close_path()


def body_path(ctx):
    ctx.move_to(252.0, 24.0)
    ctx.curve_to(285.0, 19.0, 320.0, 26.0, 350.0, 27.0)
    ctx.curve_to(380.0, 28.0, 405.0, 25.0, 424.0, 33.0)
    ctx.curve_to(436.0, 38.0, 438.0, 48.0, 430.0, 53.0)
    ctx.curve_to(400.0, 56.0, 330.0, 56.0, 290.0, 55.5)
    ctx.curve_to(270.0, 55.0, 258.0, 54.0, 252.0, 50.0)
    ctx.close_path()


def arm_path(ctx):
    """The near arm, dropped over the edge; three long fingers on the bridge."""
    ctx.move_to(270.0, 44.0)
    ctx.curve_to(279.0, 46.0, 284.0, 52.0, 284.0, 60.0)
    ctx.curve_to(284.0, 64.0, 283.5, 67.0, 284.5, 69.5)
    ctx.curve_to(287.5, 71.0, 289.5, 75.5, 288.0, 77.5)
    ctx.curve_to(286.5, 78.2, 285.5, 75.0, 284.0, 73.5)
    ctx.curve_to(284.0, 76.0, 283.0, 78.8, 281.2, 78.6)
    ctx.curve_to(279.5, 78.2, 280.5, 75.0, 280.0, 73.0)
    ctx.curve_to(278.5, 75.5, 276.0, 77.5, 274.8, 76.3)
    ctx.curve_to(274.0, 74.8, 276.5, 71.5, 277.0, 68.5)
    ctx.curve_to(276.5, 64.0, 275.0, 58.0, 268.0, 52.0)
    ctx.close_path()


def hand_path(ctx):
    """The far hand, fingers curled over the rail under the chin."""
    for x, length in ((209.0, 9.0), (213.5, 10.5), (218.0, 9.5)):
        ctx.new_sub_path()
        ctx.move_to(x - 2.0, 52.0)
        ctx.curve_to(x - 2.4, 56.0, x - 2.0, 52.0 + length, x, 52.5 + length)
        ctx.curve_to(x + 2.0, 52.0 + length, x + 2.4, 56.0, x + 2.0, 52.0)
        ctx.close_path()


def tail_path(ctx):
    ctx.move_to(418.0, 46.0)
    ctx.curve_to(430.0, 50.0, 438.0, 56.0, 437.0, 64.0)
    ctx.curve_to(436.5, 70.0, 441.0, 74.0, 446.0, 72.0)
    ctx.curve_to(448.0, 71.0, 448.5, 73.0, 446.5, 74.5)
    ctx.curve_to(440.0, 78.0, 432.0, 74.0, 432.0, 66.0)
    ctx.curve_to(432.0, 58.0, 426.0, 54.0, 416.0, 52.0)
    ctx.close_path()


def leg_path(ctx):
    ctx.move_to(392.0, 44.0)
    ctx.curve_to(402.0, 46.0, 406.0, 54.0, 404.0, 62.0)
    ctx.curve_to(403.5, 66.0, 407.0, 67.0, 409.0, 69.0)
    ctx.curve_to(405.0, 70.5, 399.0, 70.0, 397.5, 67.5)
    ctx.curve_to(398.0, 60.0, 396.0, 54.0, 386.0, 51.0)
    ctx.close_path()


def eye_patch(xs, ys):
    """Coverage 0..1 of a frame at design points xs (columns) by ys (rows): 1
    on and right round the eyes, 0 from EYE_CORE + EYE_FEATHER away on."""
    x, y = xs[None, :], ys[:, None]
    patch = np.zeros((len(ys), len(xs)), np.float32)
    for (cx, cy), rx, ry, tilt in EYES:
        # The eye's own axes: its outline is a lens as high as its ellipse.
        c, s = math.cos(tilt), math.sin(tilt)
        u, v = c * (x - cx) + s * (y - cy), -s * (x - cx) + c * (y - cy)
        inner = np.sqrt((u / (rx + EYE_CORE)) ** 2 + (v / (ry + EYE_CORE)) ** 2)
        outer = np.sqrt((u / (rx + EYE_CORE + EYE_FEATHER)) ** 2 + (v / (ry + EYE_CORE + EYE_FEATHER)) ** 2)
        # 1 on the inner ellipse, 0 on the outer, blended in between.
        t = np.clip((1.0 - outer) / np.maximum((1.0 - outer) + (inner - 1.0), 1e-6), 0.0, 1.0)
        patch = np.maximum(patch, np.where(inner <= 1.0, 1.0, noise.smoothstep(0.0, 1.0, t)))
    return patch.astype(np.float32)


def draw(cv, ctx, frame):
    """The alien in one of its frames, over whatever the panel shows."""
    lid, glance = FRAMES[frame]
    _shadows(cv)
    parts = ((tail_path, 81, 2.2), (leg_path, 82, 2.0), (body_path, 83, 7.5), (arm_path, 84, 2.4),
             (hand_path, 85, 1.2), (head_path, 86, 11.0))
    for k, (path, seed, bulge) in enumerate(parts):
        if k > 0:
            # Each part sits in the shade of the one in front of it.
            materials.shadow(cv, path, 0.8, 1.2, 1.4, 0.45)
        _skin(cv, path, seed, bulge)
    _back_spots(ctx)
    _feeler_sockets(ctx)
    for (centre, rx, ry, tilt) in EYES:
        _eye(ctx, centre, rx, ry, tilt, lid, glance)
    _mouth(ctx)


def _shadows(cv):
    """Its shadows: thrown soft on the wall, which stands back a little, and
    on the rail below; and where it touches, a tight dark line along the top
    rail under its belly and on the bridge under the hand and the foot that
    hang over the edge."""
    def all_parts(ctx):
        for path in (tail_path, leg_path, body_path, arm_path, hand_path, head_path):
            path(ctx)
    materials.shadow(cv, all_parts, 4.0, 3.2, 3.5, 0.6)
    materials.shadow(cv, all_parts, 0.8, 2.6, 1.6, 0.7)
    materials.shadow(cv, all_parts, 0.3, 1.0, 0.6, 0.9)


LIGHT_DIR = np.asarray((-0.45, -0.62, 0.64), np.float32)
HALF_DIR = LIGHT_DIR + np.asarray((0.0, 0.0, 1.0), np.float32)
HALF_DIR = HALF_DIR / np.linalg.norm(HALF_DIR)


def _skin(cv, path, seed, bulge):
    """Moist, mottled skin over a rounded form: the part's outline blurred
    into a dome about `bulge` design px deep, with fine bumps and creases on
    it, lit from the top left, with a wet highlight and a paler belly."""
    ctx = cv.context()
    path(ctx)
    x0, y0, x1, y1 = ctx.fill_extents()
    ctx.new_path()
    sub = cv.region(cv.pixel_bounds(Rect(x0, y0, x1 - x0, y1 - y0), pad=int(cv.px(8))))
    xs, ys = sub.xs(), sub.ys()
    inside = sub.mask(lambda c: (path(c), c.fill()))
    form = noise.blur(inside, sub.px(bulge * 0.45))
    height = np.sqrt(np.clip(form, 0.0, 1.0)) * bulge * 1.2
    height += 0.07 * noise.fbm(seed, 2.2, xs, ys, octaves=3)
    height += 0.03 * np.abs(noise.field(seed + 2, 0.9, xs, ys))
    step = 1.0 / sub.scale
    gy, gx = np.gradient(height, step)
    norm = np.sqrt(gx * gx + gy * gy + 1.0)
    nx, ny, nz = -gx / norm, -gy / norm, 1.0 / norm
    diffuse = np.clip(nx * LIGHT_DIR[0] + ny * LIGHT_DIR[1] + nz * LIGHT_DIR[2], 0.0, 1.0)
    glint = np.clip(nx * HALF_DIR[0] + ny * HALF_DIR[1] + nz * HALF_DIR[2], 0.0, 1.0) ** 28
    mottle = noise.fbm(seed + 4, 5.0, xs, ys, octaves=3)
    belly = np.clip((ys[:, None] - (y0 + 0.55 * (y1 - y0))) / max(1.0, 0.45 * (y1 - y0)), 0.0, 1.0)
    dark, mid, light = (np.asarray(c, np.float32) for c in (SKIN_DARK, SKIN, SKIN_LIGHT))
    albedo = mid * (1.0 + 0.12 * mottle)[..., None]
    albedo = albedo + (light - albedo) * (0.35 * belly)[..., None]
    rgb = albedo * (0.22 + 0.95 * diffuse)[..., None] + dark * 0.15
    rgb = rgb + np.asarray((0.95, 1.0, 0.9), np.float32) * (0.45 * glint)[..., None]
    # The rim light: a thin bright edge along the outline where it faces the
    # light, which sets the alien off the dark wall.
    fy, fx = np.gradient(form, step)
    toward = np.clip(-(fx * LIGHT_DIR[0] + fy * LIGHT_DIR[1]) / np.maximum(np.sqrt(fx * fx + fy * fy), 1e-6), 0, 1)
    outline = np.clip((inside - noise.blur(inside, sub.px(0.6))) * 3.0, 0.0, 1.0)
    rim = outline * toward ** 1.5
    rgb = rgb + (np.asarray(RIM, np.float32) - rgb) * (0.7 * rim)[..., None]
    # Underneath, where it lies on the rack, the skin is in its own shade.
    lift = max(1, int(round(sub.px(2.5))))
    below = np.zeros_like(inside)
    below[:-lift] = inside[lift:]
    underside = inside * (1.0 - noise.blur(below, sub.px(1.2)))
    rgb = rgb * (1.0 - 0.5 * np.clip(underside, 0.0, 1.0))[..., None]
    sub.set_rgba(np.concatenate([np.clip(rgb, 0, 1) * inside[..., None], inside[..., None]], axis=2))
    cv.paste(sub)


def _back_spots(ctx):
    """Darker freckles along the back and on the crown, soft at their edges."""
    spots = [(300, 30, 3.2), (318, 31.5, 2.4), (338, 31, 3.0), (360, 31.5, 2.2), (382, 31, 2.8), (404, 32, 2.0),
             (238, 19, 2.4), (252, 21, 1.6), (226, 18, 1.5), (290, 36, 1.4), (350, 37, 1.6), (395, 38, 1.3)]
    for x, y, r in spots:
        ctx.save()
        ctx.translate(x, y)
        ctx.scale(1.0, 0.7)
        g = cairo.RadialGradient(0, 0, 0, 0, 0, r)
        g.add_color_stop_rgba(0.0, *SKIN_DARK, 0.4)
        g.add_color_stop_rgba(0.7, *SKIN_DARK, 0.3)
        g.add_color_stop_rgba(1.0, *SKIN_DARK, 0.0)
        ctx.arc(0, 0, r, 0, 2 * math.pi)
        ctx.set_source(g)
        ctx.fill()
        ctx.restore()


def _feeler_sockets(ctx):
    for x, y in ((224.0, 16.0), (243.0, 15.5)):
        g = cairo.RadialGradient(x, y, 0, x, y, 3.2)
        g.add_color_stop_rgba(0.0, *SKIN_DARK, 0.55)
        g.add_color_stop_rgba(1.0, *SKIN_DARK, 0.0)
        ctx.arc(x, y, 3.2, 0, 2 * math.pi)
        ctx.set_source(g)
        ctx.fill()


def _eye_path(ctx, centre, rx, ry, tilt):
    cx, cy = centre
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(tilt)
    ctx.move_to(-rx, 0)
    ctx.curve_to(-rx * 0.6, -ry * 1.35, rx * 0.6, -ry * 1.35, rx, 0)
    ctx.curve_to(rx * 0.6, ry * 1.35, -rx * 0.6, ry * 1.35, -rx, 0)
    ctx.close_path()
    ctx.restore()


def _eye(ctx, centre, rx, ry, tilt, lid, glance):
    cx, cy = centre
    # The socket.
    ctx.save()
    ctx.translate(cx, cy + 0.6)
    ctx.rotate(tilt)
    ctx.scale(1.0, (ry + 2.4) / (rx + 2.4))
    ctx.arc(0, 0, rx + 2.4, 0, 2 * math.pi)
    ctx.restore()
    g = cairo.RadialGradient(cx, cy, rx * 0.6, cx, cy, rx + 2.6)
    g.add_color_stop_rgba(0.0, *SKIN_DARK, 0.75)
    g.add_color_stop_rgba(1.0, *SKIN_DARK, 0.0)
    ctx.set_source(g)
    ctx.fill()
    ctx.save()
    _eye_path(ctx, centre, rx, ry, tilt)
    ctx.clip()
    ctx.set_source_rgb(0.03, 0.03, 0.025)
    ctx.paint()
    ix = cx + glance * rx * 0.42
    iy = cy + 0.5
    g = cairo.RadialGradient(ix, iy, 0.5, ix, iy, ry * 0.95)
    g.add_color_stop_rgb(0.0, *palette.AMBER)
    g.add_color_stop_rgb(0.55, *IRIS)
    g.add_color_stop_rgb(1.0, *palette.RUST_DARK)
    ctx.arc(ix, iy, ry * 0.95, 0, 2 * math.pi)
    ctx.set_source(g)
    ctx.fill()
    ctx.save()
    ctx.translate(ix, iy)
    ctx.scale(0.45, 1.0)
    ctx.arc(0, 0, ry * 0.75, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgb(0.02, 0.015, 0.01)
    ctx.fill()
    ctx.arc(cx - rx * 0.35, cy - ry * 0.45, 1.5, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.85)
    ctx.fill()
    if lid > 0:
        # The upper lid comes down over the eye.
        top = cy - ry * 1.4
        edge = top + (ry * 2.8) * lid
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(tilt)
        ctx.translate(-cx, -cy)
        ctx.move_to(cx - rx - 2, top - 2)
        ctx.line_to(cx + rx + 2, top - 2)
        ctx.line_to(cx + rx + 2, edge - 1.5)
        ctx.curve_to(cx + rx * 0.4, edge + 1.5, cx - rx * 0.4, edge + 1.5, cx - rx - 2, edge - 1.5)
        ctx.close_path()
        g = cairo.LinearGradient(0, top, 0, edge + 1.5)
        g.add_color_stop_rgb(0.0, *SKIN)
        g.add_color_stop_rgb(1.0, *palette.shade(SKIN, 0.72))
        ctx.set_source(g)
        ctx.fill_preserve()
        ctx.restore()
        ctx.new_path()
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(tilt)
        ctx.translate(-cx, -cy)
        ctx.move_to(cx + rx + 2, edge - 1.5)
        ctx.curve_to(cx + rx * 0.4, edge + 1.5, cx - rx * 0.4, edge + 1.5, cx - rx - 2, edge - 1.5)
        ctx.restore()
        ctx.set_line_width(0.8)
        set_rgb(ctx, SKIN_DARK, 0.9)
        ctx.stroke()
    ctx.restore()
    # A wet rim around the eye.
    _eye_path(ctx, centre, rx, ry, tilt)
    ctx.set_line_width(0.7)
    set_rgb(ctx, SKIN_DARK, 0.9)
    ctx.stroke()


def _mouth(ctx):
    ctx.move_to(227.0, 54.5)
    ctx.curve_to(231.0, 56.5, 236.0, 56.5, 240.0, 54.0)
    ctx.set_line_width(0.9)
    set_rgb(ctx, SKIN_DARK, 0.9)
    ctx.stroke()
    for x in (231.0, 236.5):
        ctx.arc(x, 48.0, 0.6, 0, 2 * math.pi)
        set_rgb(ctx, SKIN_DARK, 0.8)
        ctx.fill()
