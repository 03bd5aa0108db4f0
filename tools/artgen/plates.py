"""What every section plate shares: its paint, bevelled edge, rack handle,
screws, in-button and title, and the wear of years of careful use."""

import math

import cairo

import buttons
import hardware
import lettering
import materials
import palette
import wear
from layout import Rect
from materials import rounded_rect

SECTIONS = ("Drive", "Filters", "Gate", "EQ", "Comp")
LAYER = {"Drive": "plateDrive", "Filters": "plateFilters", "Gate": "plateGate", "EQ": "plateEq",
         "Comp": "plateComp"}
GRIP = {"Drive": "gripDrive", "Filters": "gripFilters", "Gate": "gripGate", "EQ": "gripEq", "Comp": "gripComp"}
IN_LAMP = {"Drive": "driveInLit", "Filters": "filtersInLit", "Gate": "gateInLit", "EQ": "eqInLit",
           "Comp": "compInLit"}
IN_LENS = 16.0
IN_COLOUR = palette.AMBER
TITLE_X = 60.0


SCREW_INSET = 10.0


def screws(r):
    """The four screws that hold a plate: top left, bottom left, top right,
    bottom right."""
    return ((r.x + SCREW_INSET, r.y + SCREW_INSET), (r.x + SCREW_INSET, r.bottom - SCREW_INSET),
            (r.right - SCREW_INSET, r.y + SCREW_INSET), (r.right - SCREW_INSET, r.bottom - SCREW_INSET))


def body(cv, ctx, L, section, seed, paint_mottle=0.08, texture=None, relief=1.0, polished=(), rusty_screw=None):
    """Paint, edge, handle, screws and the dark in-button; the paint polished
    round the knobs turned most (`polished`, their layer names), and rust run
    down from one screw (`rusty_screw`, an index into `screws`)."""
    r = L.rect(LAYER[section])
    path = lambda c: rounded_rect(c, r.x, r.y, r.w, r.h, 2.5)
    paint = lambda region: materials.painted(region, palette.PLATE_PAINT[section], seed, mottle=paint_mottle,
                                             texture=texture, relief=relief)
    materials.fill_with(ctx, cv, paint, path)
    for k, name in enumerate(polished):
        knob = L.rect(name)
        wear.rubbed(cv, knob.cx, knob.cy + 2, knob.w * 0.9, seed + 20 + k, 0.07)
    wear.worn_edges(cv, r, seed + 5)
    materials.bevel(ctx, r.x, r.y, r.w, r.h, 2.5, 1.2, 0.32, 0.8)
    for k, (x, y) in enumerate(screws(r)):
        if k == rusty_screw:
            wear.rust_run(cv, x + 0.4, y + 2.0, min(16.0, r.bottom - y - 3.0), seed + 30)
        hardware.screw(ctx, x, y, 3.1, seed * 7 + k, cross=(section != "Filters"),
                       rusty=0.35 if k == rusty_screw else 0.0)
    grip = L.rect(GRIP[section])
    wear.rubbed(cv, grip.cx + 4, grip.cy, grip.h * 0.55, seed + 9, 0.07)
    handle(cv, ctx, grip)
    lamp = L.rect(IN_LAMP[section])
    wear.rubbed(cv, lamp.cx, lamp.cy + 3, 16, seed + 11, 0.06)
    buttons.seat(ctx, lamp.cx, lamp.cy, IN_LENS, IN_COLOUR)
    lettering.legend(ctx, "IN", lamp.cx, lamp.y - 1.5, 6.6, "centre", tracking=0.6)


def in_lit(ctx, L, section):
    lamp = L.rect(IN_LAMP[section])
    buttons.lit(ctx, lamp, IN_LENS, IN_COLOUR)


def title(ctx, plate, text, subtitle, font_size=10.5, serif=False, x=TITLE_X):
    """The module's name over its little machine, and its old model name,
    printed small but in a weight that still reads at 1x."""
    y = plate.y + 15.5
    family = lettering.SERIF if serif else lettering.SANS
    lettering.legend(ctx, text, x, y, font_size, tracking=1.4, family=family)
    lettering.legend(ctx, subtitle, x, y + 9.0, 6.2, tracking=0.45, alpha=0.8, condensed=0.9 if serif else 0.86,
                     family=family)


def handle(cv, ctx, g):
    """A bent steel rack handle standing off the plate on two feet."""
    bar = Rect(g.cx - 3.6, g.y + 3, 7.2, g.h - 6)
    feet = (Rect(g.cx - 6.5, g.y + 1, 13, 6), Rect(g.cx - 6.5, g.bottom - 7, 13, 6))

    def outline(c):
        rounded_rect(c, bar.x, bar.y, bar.w, bar.h, 3.6)
        for f in feet:
            rounded_rect(c, f.x, f.y, f.w, f.h, 1.5)
    materials.shadow(cv, outline, 3.0, 3.6, 1.8, 0.75)
    for f in feet:
        lin = cairo.LinearGradient(f.x, f.y, f.right, f.bottom)
        lin.add_color_stop_rgb(0.0, 0.5, 0.49, 0.46)
        lin.add_color_stop_rgb(1.0, 0.12, 0.12, 0.11)
        rounded_rect(ctx, f.x, f.y, f.w, f.h, 1.5)
        ctx.set_source(lin)
        ctx.fill()
    lin = cairo.LinearGradient(bar.x, 0, bar.right, 0)
    lin.add_color_stop_rgb(0.0, 0.30, 0.29, 0.27)
    lin.add_color_stop_rgb(0.25, 0.86, 0.85, 0.80)
    lin.add_color_stop_rgb(0.45, 0.55, 0.54, 0.51)
    lin.add_color_stop_rgb(0.8, 0.18, 0.18, 0.17)
    lin.add_color_stop_rgb(1.0, 0.08, 0.08, 0.08)
    rounded_rect(ctx, bar.x, bar.y, bar.w, bar.h, 3.6)
    ctx.set_source(lin)
    ctx.fill()
    # Rust freckles and a bit of grime on the grip.
    rng_seed = int(g.y)
    wear.scratches(ctx, bar, rng_seed, 3, length=(2, 6), alpha=0.3)


def knocks(cv, ctx, plate, seed):
    """A few chips along the plate's edges and at its corners, a few fine
    scratches, grime settled along its lower edge, fingerprints and dust."""
    ctx.save()
    rounded_rect(ctx, plate.x, plate.y, plate.w, plate.h, 2.5)
    ctx.clip()
    wear.edge_chips(ctx, plate, seed, int(plate.w / 40), size=1.9, rust_share=0.1)
    ctx.restore()
    wear.scratches(ctx, plate.grown(-6), seed + 1, int(plate.w * plate.h / 7000), alpha=0.16)
    clip = lambda xs, ys: ((xs[None, :] > plate.x + 1) & (xs[None, :] < plate.right - 1)
                           & (ys[:, None] > plate.y + 1) & (ys[:, None] < plate.bottom - 1)).astype("float32")
    wear.grime(cv, plate, seed + 3, strength=0.3, depth=12, clip=clip)
    wear.smudges(cv, plate.grown(-8), seed + 4, int(plate.w * plate.h / 9000))
    wear.dust(cv, Rect(plate.x + 2, plate.y + 1.2, plate.w - 4, 0), seed + 6)


def knob_name(ctx, rect, name, size=6.4):
    lettering.legend(ctx, name, rect.cx, rect.y - 9.5, size, "centre", tracking=0.5)


def log_ticks(low, high, values):
    return [math.log(v / low) / math.log(high / low) for v in values]
