"""Pictures for review, not shipped: the whole face at rest, assembled from
the generated layers the way the face places them, at 1x and 2x, and a
contact sheet of every layer."""

import math
import os

import cairo

import layers
from layout import Rect, knob_angle, log_position

# Knob positions (0..1) at the parameters' defaults.
DEFAULT_POSITIONS = {
    "knobInput": 0.5, "knobDrive": 0.0, "knobHpf": 0.0, "knobLpf": 1.0,
    "knobGateThresh": 30 / 80, "knobGateRange": 30 / 80, "knobGateAttack": log_position(0.5, 0.1, 50),
    "knobGateHold": math.sqrt(50 / 500), "knobGateRelease": log_position(150, 5, 2000),
    "knobEqLowGain": 0.5, "knobEqLoMidGain": 0.5, "knobEqHiMidGain": 0.5, "knobEqHighGain": 0.5,
    "knobEqLowFreq": log_position(100, 40, 600), "knobEqLoMidFreq": log_position(500, 200, 3000),
    "knobEqHiMidFreq": log_position(2500, 400, 6000), "knobEqHighFreq": log_position(8000, 900, 13000),
    "knobCompThresh": 40 / 60, "knobCompRatio": log_position(4, 1, 20), "knobCompAttack": log_position(10, 0.1, 100),
    "knobCompRelease": log_position(150, 10, 2000), "knobCompMakeup": 12 / 36,
}
PLATES = ("plateDrive", "plateFilters", "plateGate", "plateEq", "plateComp")
LIT = ("driveInLit", "stage1Lit", "filtersInLit", "eqInLit", "loBellOn", "compInLit", "autoLit")
FADER_DEFAULT = 0.75
# The LCD's dot font, for the few characters the resting face shows.
GLYPHS = {"0": ".###. #...# #...# #.#.# #...# #...# .###.", ".": ".. .. .. .. .. ## ##",
          " ": ".. .. .. .. .. .. ..", "D": "####. #...# #...# #...# #...# #...# ####.",
          "B": "####. #...# #...# ####. #...# #...# ####."}


def _image(folder, stem, density):
    return cairo.ImageSurface.create_from_png(os.path.join(folder, "%s@%dx.png" % (stem, density)))


def _draw(ctx, image, rect, angle=0.0, alpha=1.0, square=False):
    ctx.save()
    if square:
        d = min(rect.w, rect.h)
        ctx.translate(rect.cx, rect.cy)
        ctx.rotate(math.radians(angle))
        ctx.scale(d / image.get_width(), d / image.get_width())
        ctx.translate(-image.get_width() / 2, -image.get_height() / 2)
    else:
        ctx.translate(rect.x, rect.y)
        ctx.scale(rect.w / image.get_width(), rect.h / image.get_height())
    ctx.set_source_surface(image, 0, 0)
    ctx.get_source().set_filter(cairo.FILTER_GOOD)
    ctx.paint_with_alpha(alpha)
    ctx.restore()


def face(L, folder, density, badge_folder=None):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, L.width * density, L.height * density)
    ctx = cairo.Context(surface)
    ctx.scale(density, density)
    img = lambda stem: _image(folder, stem, density)
    _draw(ctx, img("panel"), L.rect("panel"))
    for stem in ("feelerL", "feelerR"):
        _draw(ctx, img(stem), L.rect(stem))
    for plate in PLATES:
        _draw(ctx, img(plate), L.rect(plate))
    for stem in ("logoTollArmBase", "logoTollArm"):
        _draw(ctx, img(stem), L.rect(stem))
    for stem in LIT:
        _draw(ctx, img(stem), L.rect(stem))
    for stem, position in DEFAULT_POSITIONS.items():
        _draw(ctx, img(stem), L.rect(stem), knob_angle(position), square=True)
    _, top, _, bottom = L.values("faderTravel")
    cap = L.rect("faderCap")
    y = bottom - (bottom - top) * FADER_DEFAULT - L.value("faderRestY") + cap.y
    _draw(ctx, img("faderCap"), Rect(cap.x, y, cap.w, cap.h))
    for prefix in ("gr", "vu"):
        _needle(ctx, L, prefix)
    _draw(ctx, img("lcdFrameDim"), L.rect("lcd"))
    _lcd_text(ctx, L.rect("lcdText"), "0.0 DB")
    badge = badge_folder and os.path.join(badge_folder, "logo@%dx.png" % density)
    if badge and os.path.exists(badge):
        _draw(ctx, cairo.ImageSurface.create_from_png(badge), L.rect("logo"))
    surface.flush()
    return surface


def _needle(ctx, L, prefix):
    px, py = L.point(prefix + "NeedlePivot")
    length = L.value(prefix + "NeedleLength")
    window = L.rect(prefix + "Window")
    ctx.save()
    ctx.rectangle(window.x, window.y, window.w, window.h)
    ctx.clip()
    ctx.translate(px, py)
    ctx.rotate(math.radians(L.values(prefix + "NeedleAngles")[0]))
    ctx.move_to(-1.7, 2)
    ctx.line_to(-0.45, -length)
    ctx.line_to(0.45, -length)
    ctx.line_to(1.7, 2)
    ctx.close_path()
    ctx.set_source_rgb(0x17 / 255, 0x14 / 255, 0x0F / 255)
    ctx.fill()
    ctx.restore()


def _lcd_text(ctx, area, text):
    rows = [GLYPHS[c].split() for c in text]
    w = sum(len(r[0]) for r in rows) + len(rows) - 1
    p = min(area.w / w, area.h / 7.4)
    t = area.y + area.h / 2 - 3.5 * p
    x = area.x + area.w - w * p
    glow, dots = [], []
    for glyph in rows:
        for j, row in enumerate(glyph):
            for k, c in enumerate(row):
                if c == "#":
                    dots.append((x + k * p, t + j * p + 0.04 * p, 1.3 * p, 0.92 * p))
                    glow.append((x + k * p - 0.35 * p, t + j * p - 0.35 * p, 2.0 * p, 1.7 * p))
        x += (len(glyph[0]) + 1) * p
    for rects, colour in ((glow, (0x3D / 255, 1.0, 0xD0 / 255, 0.1)), (dots, (0x6F / 255, 0xE8 / 255, 0xC8 / 255, 0.55))):
        for r in rects:
            ctx.rectangle(*r)
        ctx.set_source_rgba(*colour)
        ctx.fill()


def contact_sheet(L, folder):
    stems = [l.stem for l in layers.all_layers()]
    cell_w, cell_h, columns = 200, 150, 8
    rows = (len(stems) + columns - 1) // columns
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, cell_w * columns, cell_h * rows)
    ctx = cairo.Context(surface)
    for k in range(0, cell_w * columns, 8):
        for j in range(0, cell_h * rows, 8):
            shade = 0.55 if (k + j) // 8 % 2 else 0.45
            ctx.rectangle(k, j, 8, 8)
            ctx.set_source_rgb(shade, shade, shade)
            ctx.fill()
    for index, stem in enumerate(stems):
        image = _image(folder, stem, 2)
        x, y = (index % columns) * cell_w, (index // columns) * cell_h
        scale = min((cell_w - 10) / image.get_width(), (cell_h - 24) / image.get_height(), 1.0)
        ctx.save()
        ctx.translate(x + 5, y + 5)
        ctx.scale(scale, scale)
        ctx.set_source_surface(image, 0, 0)
        ctx.paint()
        ctx.restore()
        ctx.move_to(x + 5, y + cell_h - 6)
        ctx.set_source_rgb(0, 0, 0)
        ctx.select_font_face("DejaVu Sans")
        ctx.set_font_size(11)
        ctx.show_text(stem)
        ctx.new_path()
    return surface


def write(L, layer_folder, review_folder, badge_folder=None):
    os.makedirs(review_folder, exist_ok=True)
    for density in (1, 2):
        face(L, layer_folder, density, badge_folder).write_to_png(os.path.join(review_folder, "face@%dx.png" % density))
    contact_sheet(L, layer_folder).write_to_png(os.path.join(review_folder, "layers.png"))
