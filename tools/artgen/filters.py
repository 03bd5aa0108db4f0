"""The filters plate: a high-pass and a low-pass on chicken-head knobs, a
little engraved response graph, and a sieve as its emblem."""

import knobs
import lettering
import palette
import plates
import sieve
from plates import log_ticks

KNOB = knobs.CHICKEN
MOVING = ("logoSieve",)

HPF_TICKS = [0.0] + log_ticks(20, 3150, (25, 50, 100, 200, 400, 800, 1600, 3150))
HPF_LABELS = [(0.0, "OFF")] + list(zip(log_ticks(20, 3150, (100, 400, 1600)), ("100", "400", "1.6k"))) + \
    [(1.0, "3k")]
LPF_TICKS = log_ticks(160, 25000, (160, 300, 600, 1200, 2500, 5000, 10000, 20000)) + [1.0]
LPF_LABELS = [(0.0, "160")] + list(zip(log_ticks(160, 25000, (600, 2500, 10000)), ("600", "2.5k", "10k"))) + \
    [(1.0, "OFF")]


def draw(cv, L, omit=()):
    ctx = cv.context()
    plate = L.rect("plateFilters")
    plates.body(cv, ctx, L, "Filters", 201, polished=("knobHpf",))
    plates.title(ctx, plate, "FILTERS", "SIEVE TWIN-SLOPE", serif=True)
    for name, ticks, labels, title in (("knobHpf", HPF_TICKS, HPF_LABELS, "HIGH-PASS"),
                                       ("knobLpf", LPF_TICKS, LPF_LABELS, "LOW-PASS")):
        knob = L.rect(name)
        knobs.seat(cv, ctx, knob, ticks, labels, label_size=6.5)
        lettering.legend(ctx, title, knob.x - 16, knob.cy + 2.5, 6.6, "right", tracking=0.6)
    _graph(ctx, L.rect("filterGraph"))
    plates.knocks(cv, ctx, plate, 202)
    sieve.draw(cv, ctx, L, {"static"} | (set(MOVING) - set(omit)))


def _graph(ctx, r):
    """Two slopes and the band they leave, engraved like a data plate."""
    ctx.rectangle(r.x, r.y, r.w, r.h)
    ctx.set_line_width(0.6)
    ctx.set_source_rgba(*palette.CREAM, 0.45)
    ctx.stroke()
    for k in range(1, 4):
        x = r.x + r.w * k / 4
        ctx.move_to(x, r.y + 1)
        ctx.line_to(x, r.bottom - 1)
    ctx.set_line_width(0.35)
    ctx.set_source_rgba(*palette.CREAM, 0.18)
    ctx.stroke()
    top = r.y + 12
    ctx.move_to(r.x + 3, r.bottom - 2)
    ctx.curve_to(r.x + 16, r.bottom - 10, r.x + 20, top, r.x + 32, top)
    ctx.line_to(r.x + 58, top)
    ctx.curve_to(r.x + 68, top, r.x + 72, r.bottom - 10, r.right - 3, r.bottom - 2)
    ctx.set_line_width(1.1)
    ctx.set_source_rgba(*palette.CREAM, 0.85)
    ctx.stroke()
    lettering.legend(ctx, "12 dB/OCT", r.cx, r.y + 8, 5.4, "centre", tracking=0.4, alpha=0.7, bold=False)
