"""The gate plate: five small knurled knobs, an amber "open" LED, and a toll
barrier as its emblem (its arm lifts)."""

import buttons
import knobs
import lettering
import palette
import plates
import tollgate
from plates import log_ticks

KNOB = knobs.KNURLED
MOVING = ("logoTollArm",)
LED_COLOUR = palette.AMBER

KNOBS = (
    ("knobGateThresh", "THRESH", [k / 8 for k in range(9)],
     [(0.0, "-80"), (0.375, "-50"), (0.625, "-30"), (1.0, "0")]),
    ("knobGateRange", "RANGE", [k / 8 for k in range(9)], [(0.0, "0"), (0.375, "30"), (0.625, "50"), (1.0, "80")]),
    ("knobGateAttack", "ATTACK", log_ticks(0.1, 50, (0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 50)),
     [(0.0, ".1"), (log_ticks(0.1, 50, (1,))[0], "1"), (log_ticks(0.1, 50, (5,))[0], "5"), (1.0, "50")]),
    ("knobGateHold", "HOLD", [(v / 500) ** 0.5 for v in (0, 10, 50, 100, 200, 300, 400, 500)],
     [(0.0, "0"), ((50 / 500) ** 0.5, "50"), ((200 / 500) ** 0.5, "200"), (1.0, "500")]),
    ("knobGateRelease", "RELEASE", log_ticks(5, 2000, (5, 10, 20, 50, 100, 200, 500, 1000, 2000)),
     [(0.0, "5"), (log_ticks(5, 2000, (50,))[0], "50"), (log_ticks(5, 2000, (300,))[0], "300"), (1.0, "2s")]),
)


def draw(cv, L, omit=()):
    ctx = cv.context()
    plate = L.rect("plateGate")
    plates.body(cv, ctx, L, "Gate", texture="crinkle", seed=301, polished=("knobGateThresh",))
    plates.title(ctx, plate, "GATE", "TOLL-BAR EXPANDER")
    for name, title, ticks, labels in KNOBS:
        knob = L.rect(name)
        knobs.seat(cv, ctx, knob, ticks, labels, label_size=6.4, label_gap=5.2)
        lettering.legend(ctx, title, knob.cx, plate.y + 11.5, 6.2, "centre", tracking=0.5)
    led = L.rect("gateLedLit")
    buttons.led_seat(ctx, led.cx, led.cy, 3.0, LED_COLOUR)
    lettering.legend(ctx, "OPEN", led.cx, plate.y + 11.5, 6.2, "centre", tracking=0.5)
    plates.knocks(cv, ctx, plate, 302)
    tollgate.draw(cv, ctx, L, {"static"} | (set(MOVING) - set(omit)))


def led_lit(cv, L):
    led = L.rect("gateLedLit")
    buttons.led_lit(cv.context(), led, 3.0, LED_COLOUR)
