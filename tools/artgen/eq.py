"""The EQ plate: four bands of gain over frequency, bell switches for the
outer bands, and a tin figure on a seesaw as its emblem."""

import numpy as np

import buttons
import knobs
import lettering
import noise
import palette
import plates
import tiltfigure
from layout import Rect
from plates import log_ticks

BANDS = (("Low", "LOW", 40, 600, (40, 100, 600), ("40", "100", "600")),
         ("LoMid", "LO MID", 200, 3000, (200, 500, 3000), ("200", "500", "3k")),
         ("HiMid", "HI MID", 400, 6000, (400, 1500, 6000), ("400", "1.5k", "6k")),
         ("High", "HIGH", 900, 13000, (900, 3000, 13000), ("900", "3k", "13k")))
GAIN_TICKS = [k / 6 for k in range(7)]
GAIN_LABELS = [(0.0, "-15"), (1.0, "+15")]
BELL_LENS = (14.0, 10.0)
BELL_COLOUR = palette.GREEN
MOVING = ("logoTiltFigure",)


def draw(cv, L, omit=()):
    ctx = cv.context()
    plate = L.rect("plateEq")
    plates.body(cv, ctx, L, "EQ", texture="hammer", seed=401, relief=lambda xs, ys: _relief(L, xs, ys),
                polished=("knobEqLoMidGain", "knobEqHiMidGain"), rusty_screw=0)
    plates.title(ctx, plate, "EQUALISER", "TILT FOUR-BAND")
    for key, title, low, high, marks, texts in BANDS:
        gain, freq = L.rect("knobEq%sGain" % key), L.rect("knobEq%sFreq" % key)
        knobs.seat(cv, ctx, gain, GAIN_TICKS, GAIN_LABELS, label_size=6.2, label_gap=5.0, centre_detent=True)
        ticks = log_ticks(low, high, [low * (high / low) ** (k / 6) for k in range(7)])
        knobs.seat(cv, ctx, freq, ticks, list(zip(log_ticks(low, high, marks), texts)), label_size=6.2,
                   label_gap=5.0)
        lettering.legend(ctx, title, gain.cx, plate.y + 11.5, 6.6, "centre", tracking=0.6)
    first = L.rect("knobEqLowGain")
    lettering.legend(ctx, "GAIN", first.x - 20, first.cy + 2.2, 6.2, "right", tracking=0.5)
    first = L.rect("knobEqLowFreq")
    lettering.legend(ctx, "FREQ", first.x - 20, first.cy + 2.2, 6.2, "right", tracking=0.5)
    for which in ("lo", "hi"):
        hit = L.rect(which + "BellHit")
        _bell(cv, ctx, hit, down=False)
        lettering.legend(ctx, "BELL", hit.cx, hit.y - 1.5, 6.0, "centre", tracking=0.5)
    plates.knocks(cv, ctx, plate, 402)
    tiltfigure.draw(cv, ctx, L, {"static"} | (set(MOVING) - set(omit)))


def _relief(L, xs, ys):
    """The hammertone, sprayed thin where the legends are printed: round the
    knobs' scales, under the band names and the plate's titles."""
    x, y = xs[None, :], ys[:, None]
    plate = L.rect("plateEq")
    quiet = np.zeros((len(ys), len(xs)), np.float32)
    for key, *_ in BANDS:
        for kind in ("Gain", "Freq"):
            knob = L.rect("knobEq%s%s" % (key, kind))
            d = np.sqrt((x - knob.cx) ** 2 + (y - knob.cy) ** 2) - knob.w / 2
            quiet = np.maximum(quiet, noise.smoothstep(17.0, 11.0, d))
    first = L.rect("knobEqLowGain")
    text_rows = [Rect(first.x - 50, plate.y + 3, L.rect("knobEqHighGain").right + 20 - first.x + 50, 12),
                 Rect(plates.TITLE_X - 4, plate.y + 4, 110, 26),
                 Rect(first.x - 46, first.cy - 7, 30, 12),
                 Rect(first.x - 46, L.rect("knobEqLowFreq").cy - 7, 30, 12)]
    text_rows += [Rect(L.rect(w + "BellHit").x - 4, L.rect(w + "BellHit").y - 11, 32, 12) for w in ("lo", "hi")]
    for r in text_rows:
        d = np.maximum(np.maximum(r.x - x, x - r.right), np.maximum(r.y - y, y - r.bottom))
        quiet = np.maximum(quiet, noise.smoothstep(5.0, 0.0, d))
    return 0.55 * (1.0 - 0.75 * quiet)


def _bell(cv, ctx, r, down):
    """A rectangular push switch; pressed, it sits lower and darker."""
    w, h = BELL_LENS
    cy = r.cy + (1.0 if down else 0.0)
    if down:
        ctx.rectangle(r.cx - w / 2 - 1, r.cy - h / 2 - 1, w + 2, h + 3)
        ctx.set_source_rgb(0.02, 0.02, 0.02)
        ctx.fill()
    buttons.seat_rect(ctx, r.cx, cy, w, h, BELL_COLOUR, pressed=down)


def bell_down(cv, L, which):
    _bell(cv, cv.context(), L.rect(which + "BellHit"), down=True)


def bell_lit(cv, L, which):
    w, h = BELL_LENS
    buttons.lit_rect(cv.context(), L.rect(which + "BellOn"), w, h, BELL_COLOUR)
