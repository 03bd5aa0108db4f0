"""The meter bridge: the product's name plate, the GR and VU meters and the
input knob's seat, on a panel of its own bolted into the case."""

import numpy as np

import hardware
import knobs
import lettering
import materials
import meters
import noise
import palette
import rack
import wear
from materials import rounded_rect, set_rgb

INPUT_TICKS = [k / 8.0 for k in range(9)]
INPUT_LABELS = [(0.0, "-20"), (0.25, "-10"), (0.5, "0"), (0.75, "+10"), (1.0, "+20")]


def draw(cv, ctx, L):
    panel = L.rect("meterBridge")
    screws = [L.point("missingScrewCentre"), (panel.right - 14, panel.y + 14),
              (panel.x + 14, panel.bottom - 14), (panel.right - 14, panel.bottom - 14)]
    missing = L.point("missingScrewCentre")
    rack.sub_panel(cv, ctx, panel.grown(-4, -4), 21, screws, missing=[missing])
    _name_plate(cv, ctx, L.rect("namePlate"))
    meters.draw(cv, ctx, L, "gr", meters.gr_marks, "GR", 23)
    meters.draw(cv, ctx, L, "vu", meters.vu_marks, "VU", 24)
    gr, vu = L.rect("grBezel"), L.rect("vuBezel")
    lettering.legend(ctx, "GAIN REDUCTION", gr.cx, gr.bottom + 12, 7.5, "centre", tracking=0.8)
    lettering.legend(ctx, "OUTPUT", vu.cx, vu.bottom + 12, 7.5, "centre", tracking=0.8)
    knob = L.rect("knobInput")
    wear.rubbed(cv, knob.cx, knob.cy + 2, knob.w * 0.9, 26, 0.07)
    knobs.seat(cv, ctx, knob, INPUT_TICKS, INPUT_LABELS)
    lettering.legend(ctx, "INPUT", knob.cx, knob.bottom + 24, 7.5, "centre", tracking=0.8)
    wear.scratches(ctx, panel, 25, 6, alpha=0.16)
    # Dirt settled in the meters' bezels, along the bottom of the glass.
    for name in ("grWindow", "vuWindow"):
        window = L.rect(name)
        wear.grime(cv, window, 27, strength=0.3, depth=4)


def _name_plate(cv, ctx, r):
    """A riveted plate of brushed aluminium with the name filled black."""
    path = lambda c: rounded_rect(c, r.x, r.y, r.w, r.h, 3)
    materials.shadow(cv, path, 0.8, 1.3, 1.2, 0.8)
    bounds = cv.window(r)
    x0, y0, x1, y1 = bounds
    xs, ys = cv.xs()[x0:x1], cv.ys()[y0:y1]
    brushed = noise.field(31, 0.5, xs * 0.05, ys) * 0.05 + noise.field(32, 3.0, xs * 0.1, ys) * 0.04
    sheen = 1.0 - 0.18 * ((xs[None, :] - r.x) / r.w) - 0.12 * ((ys[:, None] - r.y) / r.h)
    dirt = np.clip(noise.fbm(33, 14.0, xs, ys, octaves=3), 0, 1) * 0.25
    tone = (0.74 + brushed) * sheen * (1 - dirt)
    rgb = np.asarray((1.0, 0.97, 0.90), np.float32)[None, None, :] * tone[..., None]
    rgba = np.concatenate([rgb, np.ones(rgb.shape[:2] + (1,), np.float32)], axis=2)
    inside = cv.mask(lambda c: (path(c), c.fill()))[y0:y1, x0:x1]
    cv.over_window(bounds, rgba * inside[..., None])
    materials.bevel(ctx, r.x, r.y, r.w, r.h, 3, 1.0, 0.6, 0.5)
    ink = (0.07, 0.06, 0.05)
    ctx.rectangle(r.x + 12, r.y + 33.5, r.w - 24, 0.8)
    set_rgb(ctx, palette.ACCENT, 0.85)
    ctx.fill()
    lettering.text(ctx, "TINRACK 5", r.cx + 0.4, r.y + 29.4, 21, (1, 1, 1), "centre", tracking=2.2, alpha=0.35)
    lettering.text(ctx, "TINRACK 5", r.cx, r.y + 29, 21, ink, "centre", tracking=2.2)
    lettering.text(ctx, "CHANNEL STRIP \u00b7 FERNBRAKE AUDIO", r.cx, r.y + 43, 6.4, ink, "centre", tracking=0.9,
                   alpha=0.9)
    for x in (r.x + 6, r.right - 6):
        hardware.rivet(ctx, x, r.cy, 1.9)
    wear.scratches(ctx, r, 34, 10, length=(3, 14), alpha=0.35)
