"""Every product layer: its stem, the layout entry that sizes and places it,
and what draws it. The order is the face's painting order."""

import alien
import comp
import drive
import eq
import fadercap
import feelers
import filters
import gate
import knobs
import lcd
import panel
import plates
from canvas import Canvas


class Layer:
    def __init__(self, stem, draw, rect_name=None):
        self.stem = stem
        self.rect_name = rect_name or stem
        self.draw = draw


def _alien_frame(frame):
    return lambda cv, L: panel.alien_frame(cv, L, frame)


def _feeler(side):
    return lambda cv, L: feelers.draw(cv, cv.context(), L, side)


def _knob(style):
    return lambda cv, L: knobs.draw(cv.context(), cv.rect, style)


def _cover(module, section):
    """A cover: the plate as painted, without its moving logo parts, cut out
    of a whole plate drawn on the same pixel grid (so it matches the plate
    exactly)."""
    def draw(cv, L):
        plate_rect = L.rect(plates.LAYER[section])
        whole = Canvas(plate_rect, cv.density)
        module.draw(whole, L, omit=module.MOVING)
        x0 = round((cv.rect.x - plate_rect.x) * whole.sx)
        y0 = round((cv.rect.y - plate_rect.y) * whole.sy)
        cv.set_rgba(whole.rgba()[y0: y0 + cv.height, x0: x0 + cv.width])
    return draw


def _logo_part(module, machine, part):
    return lambda cv, L: machine.draw(cv, cv.context(), L, {part})


def _in_lit(section):
    return lambda cv, L: plates.in_lit(cv.context(), L, section)


def all_layers():
    import hotpot
    import sieve
    import tiltfigure
    import tollgate
    import vice
    layers = [Layer(f, _alien_frame(f), "alienRest") for f in alien.FRAMES]
    layers += [Layer("feelerL", _feeler("L")), Layer("feelerR", _feeler("R")),
               Layer("panel", lambda cv, L: panel.draw(cv, L))]
    layers += [Layer("plateDrive", lambda cv, L: drive.draw(cv, L)),
               Layer("plateFilters", lambda cv, L: filters.draw(cv, L)),
               Layer("plateGate", lambda cv, L: gate.draw(cv, L)),
               Layer("plateEq", lambda cv, L: eq.draw(cv, L)),
               Layer("plateComp", lambda cv, L: comp.draw(cv, L))]
    layers += [Layer("s3Scorch", drive.scorch), Layer("s3Lamp", lambda cv, L: drive.jewel_lit(cv, L)),
               Layer("s3Smoke", drive.smoke), Layer("s3Sparks", drive.sparks)]
    layers += [Layer("driveInLit", _in_lit("Drive"))]
    layers += [Layer("stage%dLit" % n, (lambda n: lambda cv, L: drive.stage_lit(cv, L, n))(n)) for n in (1, 2, 3)]
    layers += [Layer("filtersInLit", _in_lit("Filters")), Layer("gateInLit", _in_lit("Gate")),
               Layer("gateLedLit", gate.led_lit), Layer("eqInLit", _in_lit("EQ")),
               Layer("loBellOn", lambda cv, L: eq.bell_lit(cv, L, "lo")),
               Layer("hiBellOn", lambda cv, L: eq.bell_lit(cv, L, "hi")),
               Layer("loBellDown", lambda cv, L: eq.bell_down(cv, L, "lo")),
               Layer("hiBellDown", lambda cv, L: eq.bell_down(cv, L, "hi")),
               Layer("compInLit", _in_lit("Comp")), Layer("autoLit", comp.auto_lit)]
    knob_styles = [("knobInput", knobs.BAKELITE), ("knobDrive", drive.KNOB), ("knobHpf", filters.KNOB),
                   ("knobLpf", filters.KNOB)]
    knob_styles += [("knobGate" + n, gate.KNOB) for n in ("Thresh", "Range", "Attack", "Hold", "Release")]
    knob_styles += [("knobEq%s%s" % (b, k), knobs.EQ_GAIN if k == "Gain" else knobs.EQ_FREQ)
                    for k in ("Gain", "Freq") for b in ("Low", "LoMid", "HiMid", "High")]
    knob_styles += [("knobComp" + n, comp.KNOB) for n in ("Thresh", "Ratio", "Attack", "Release", "Makeup")]
    layers += [Layer(stem, _knob(style)) for stem, style in knob_styles]
    layers += [Layer("faderCap", fadercap.draw), Layer("lcdFrame", lambda cv, L: lcd.draw(cv, L, True)),
               Layer("lcdFrameDim", lambda cv, L: lcd.draw(cv, L, False))]
    layers += [Layer("logoHotpotLid", _logo_part(drive, hotpot, "logoHotpotLid")),
               Layer("logoHotpotLidUnder", _cover(drive, "Drive")),
               Layer("logoSieve", _logo_part(filters, sieve, "logoSieve")),
               Layer("logoSieveUnder", _cover(filters, "Filters")),
               Layer("logoTollArm", _logo_part(gate, tollgate, "logoTollArm")),
               Layer("logoTollArmBase", _cover(gate, "Gate")),
               Layer("logoTollArmUnder", _cover(gate, "Gate"))]
    layers += [Layer("logoTiltFigure", _logo_part(eq, tiltfigure, "logoTiltFigure")),
               Layer("logoTiltFigureUnder", _cover(eq, "EQ"))]
    layers += [Layer("logoTiltPose" + p, _logo_part(eq, tiltfigure, "logoTiltPose" + p)) for p in "BCDEF"]
    for part in ("Body", "Handle", "Knob"):
        layers += [Layer("logoVice" + part, _logo_part(comp, vice, "logoVice" + part)),
                   Layer("logoVice%sUnder" % part, _cover(comp, "Comp"))]
    layers += [Layer("logoViceHub", _logo_part(comp, vice, "logoViceHub"))]
    return layers


def layer_rect(layer, L):
    """A layer's rectangle; the alien's frames all take the resting one's, as
    the face draws them there."""
    return L.rect(layer.rect_name)
