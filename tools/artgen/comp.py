"""The compressor plate: five aluminium-topped knobs, an auto make-up button
and a bench vice as its emblem."""

import buttons
import knobs
import lettering
import palette
import plates
import vice
from plates import log_ticks

KNOB = knobs.ALU
MOVING = ("logoViceBody", "logoViceHandle", "logoViceKnob", "logoViceHub")
AUTO_LENS = 16.0
AUTO_COLOUR = palette.GREEN

KNOBS = (
    ("knobCompThresh", "THRESH", [k / 6 for k in range(7)], [(0.0, "-60"), (1 / 3, "-40"), (2 / 3, "-20"), (1.0, "0")]),
    ("knobCompRatio", "RATIO", log_ticks(1, 20, (1, 1.5, 2, 3, 4, 6, 10, 20)),
     [(0.0, "1"), (log_ticks(1, 20, (3,))[0], "3"), (log_ticks(1, 20, (8,))[0], "8"), (1.0, "20")]),
    ("knobCompAttack", "ATTACK", log_ticks(0.1, 100, (0.1, 0.3, 1, 3, 10, 30, 100)),
     [(0.0, ".1"), (1 / 3, "1"), (2 / 3, "10"), (1.0, "100")]),
    ("knobCompRelease", "RELEASE", log_ticks(10, 2000, (10, 20, 50, 100, 200, 500, 1000, 2000)),
     [(0.0, "10"), (log_ticks(10, 2000, (50,))[0], "50"), (log_ticks(10, 2000, (300,))[0], "300"), (1.0, "2s")]),
    ("knobCompMakeup", "MAKEUP", [k / 12 for k in range(13)], [(0.0, "-12"), (1 / 3, "0"), (2 / 3, "+12"), (1.0, "+24")]),
)


def draw(cv, L, omit=()):
    ctx = cv.context()
    plate = L.rect("plateComp")
    plates.body(cv, ctx, L, "Comp", 501, polished=("knobCompThresh", "knobCompMakeup"), rusty_screw=2)
    plates.title(ctx, plate, "COMPRESSOR", "VICE-GRIP LEVELLER", font_size=9.5, serif=True,
                 x=L.rect("logoViceBody").x + 4)
    for name, title, ticks, labels in KNOBS:
        knob = L.rect(name)
        knobs.seat(cv, ctx, knob, ticks, labels, label_size=6.4, label_gap=5.2)
        lettering.legend(ctx, title, knob.cx, plate.y + 11.5, 6.4, "centre", tracking=0.5)
    auto = L.rect("autoLit")
    buttons.seat(ctx, auto.cx, auto.cy, AUTO_LENS, AUTO_COLOUR)
    lettering.legend(ctx, "AUTO", auto.cx, auto.y - 1.5, 6.2, "centre", tracking=0.5)
    plates.knocks(cv, ctx, plate, 502)
    vice.draw(cv, ctx, L, set(MOVING) - set(omit))


def auto_lit(cv, L):
    auto = L.rect("autoLit")
    buttons.lit(cv.context(), auto, AUTO_LENS, AUTO_COLOUR)
