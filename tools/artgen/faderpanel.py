"""The fader panel at the bottom: the long-throw fader's slot and scale, the
LCD's surround, an old type plate, a vent grille, and the plain seat of the
maker's badge."""

import math

import cairo

import hardware
import lettering
import materials
import palette
import rack
import wear
from layout import Rect
from materials import rounded_rect, set_rgb

# Where something heavy once hit the panel: centre and half sizes, design px.
DENT = (262.0, 814.0, 11.0, 6.5)
FADER_MARKS = [(10, "+10"), (5, "+5"), (0, "0"), (-5, "5"), (-10, "10"), (-20, "20"), (-30, "30"), (-40, None),
               (-60, None)]


def fader_position(db):
    """Where the fader law puts a level: 0 dB at 0.75, +10 dB at the top."""
    if db >= 0:
        return 0.75 + db / 40.0
    return 0.75 * 10 ** (db / 60.0)


def draw(cv, ctx, L):
    panel = L.rect("faderPanel")
    inner = Rect(panel.x + 4, panel.y + 4, panel.w - 8, panel.h - 6)
    screws = [(inner.x + 10, inner.y + 10), (inner.right - 10, inner.y + 10), (inner.x + 10, inner.bottom - 10)]
    rack.sub_panel(cv, ctx, inner, 51, screws)
    _slot(cv, ctx, L)
    _lcd_surround(cv, ctx, L.rect("lcd"))
    _grille(cv, ctx, L.rect("grille"))
    _type_plate(cv, ctx, L.rect("typePlate"))
    _badge_seat(cv, L.rect("logo"))
    wear.scratches(ctx, inner, 52, 8, alpha=0.16)
    wear.dent(cv, *DENT, 53, depth=1.6)
    wear.grime(cv, inner, 54, strength=0.3, depth=12)


def _slot(cv, ctx, L):
    slot = L.rect("faderSlot")
    _, top, _, bottom = L.values("faderTravel")
    plate = Rect(slot.x - 10, slot.y - 4, slot.w + 20, slot.h + 8)
    path = lambda c: rounded_rect(c, plate.x, plate.y, plate.w, plate.h, 2)
    materials.shadow(cv, path, 0.7, 1.1, 1.0, 0.7)
    materials.fill_with(ctx, cv, lambda region: materials.bare_steel(region, 55, tone=0.62), path)
    materials.bevel(ctx, plate.x, plate.y, plate.w, plate.h, 2, 1.0, 0.45, 0.6)
    rounded_rect(ctx, slot.x, slot.y, slot.w, slot.h, slot.w / 2)
    ctx.set_source_rgb(0.015, 0.013, 0.012)
    ctx.fill()
    materials.recess(ctx, slot.x, slot.y, slot.w, slot.h, slot.w / 2, 1.2, 0.8)
    for db, label in FADER_MARKS:
        y = bottom - (bottom - top) * fader_position(db)
        major = label is not None
        ctx.rectangle(plate.x - (7 if major else 5), y - 0.35, (7 if major else 5) - 1, 0.7)
        ctx.rectangle(plate.right + 1, y - 0.35, 4 if major else 3, 0.7)
        set_rgb(ctx, palette.CREAM, 0.85)
        ctx.fill()
        if major:
            lettering.centred(ctx, label, plate.x - 15, y, 6.2)
    y = bottom
    ctx.rectangle(plate.x - 7, y - 0.35, 6, 0.7)
    set_rgb(ctx, palette.CREAM, 0.85)
    ctx.fill()
    lettering.centred(ctx, "\u221e", plate.x - 15, y, 10.5)
    lettering.legend(ctx, "dB", plate.x - 15, plate.y + 5, 6.2, "centre", tracking=0.2)
    lettering.legend(ctx, "OUTPUT", plate.x - 28, plate.y + 5, 7.0, "right", tracking=0.8)


def _lcd_surround(cv, ctx, lcd):
    """A bevelled cut-out the LCD glass sits in."""
    outer = lcd.grown(4)
    path = lambda c: rounded_rect(c, outer.x, outer.y, outer.w, outer.h, 4)
    ctx.save()
    path(ctx)
    ctx.set_source_rgb(0.03, 0.03, 0.028)
    ctx.fill()
    ctx.restore()
    materials.recess(ctx, outer.x, outer.y, outer.w, outer.h, 4, 1.6, 0.8)
    lettering.legend(ctx, "READOUT", outer.x, outer.y - 5, 6.6, "left", tracking=0.7)


def _grille(cv, ctx, r):
    """Louvres pressed into the panel to let the heat out."""
    for k in range(9):
        y = r.y + 4 + k * 10
        slot = Rect(r.x, y, r.w, 4)
        rounded_rect(ctx, slot.x, slot.y, slot.w, slot.h, 2)
        ctx.set_source_rgb(0.02, 0.018, 0.016)
        ctx.fill()
        g = cairo.LinearGradient(0, y - 1.5, 0, y + 5.5)
        g.add_color_stop_rgba(0.0, 1, 1, 1, 0.0)
        g.add_color_stop_rgba(0.3, 1, 1, 1, 0.08)
        g.add_color_stop_rgba(0.7, 0, 0, 0, 0.3)
        g.add_color_stop_rgba(1.0, 0, 0, 0, 0.0)
        rounded_rect(ctx, slot.x - 1.5, y - 1.5, slot.w + 3, 7, 3)
        ctx.set_source(g)
        ctx.fill()
        materials.recess(ctx, slot.x, slot.y, slot.w, slot.h, 2, 0.8, 0.6)


def _type_plate(cv, ctx, r):
    path = lambda c: rounded_rect(c, r.x, r.y, r.w, r.h, 2)
    materials.shadow(cv, path, 0.6, 1.0, 0.8, 0.7)
    materials.fill_with(ctx, cv, lambda region: materials.bare_steel(region, 56, tone=0.9), path)
    materials.bevel(ctx, r.x, r.y, r.w, r.h, 2, 0.8, 0.5, 0.5)
    ink = (0.08, 0.07, 0.06)
    lines = [("FERNBRAKE AUDIO", 6.6), ("TINRACK MODEL 5", 6.0), ("SER. No. 05-0417", 6.0), ("230 V~  50 Hz  18 W", 5.6)]
    y = r.y + 11
    for text, size in lines:
        lettering.text(ctx, text, r.x + 6, y, size, ink, tracking=0.3, alpha=0.9)
        y += 11.5
    for x, y in ((r.x + 3, r.y + 3), (r.right - 3, r.y + 3), (r.x + 3, r.bottom - 3), (r.right - 3, r.bottom - 3)):
        hardware.rivet(ctx, x, y, 1.2)


def _badge_seat(cv, badge):
    """The maker's badge is mounted here (the library draws it): only the soft
    shadow it throws on the panel is ours."""
    r = min(badge.w, badge.h) / 2
    materials.shadow(cv, lambda c: c.arc(badge.cx, badge.cy, r - 0.5, 0, 2 * math.pi), 1.2, 2.0, 1.6, 0.75)
