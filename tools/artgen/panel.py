"""The "panel" layer: everything of the face that never moves."""

import alien
import bay
import bridge
import faderpanel
import rack


def draw(cv, L, alien_frame="alienRest"):
    ctx = cv.context()
    rack.backdrop(cv, ctx, L)
    rack.case(cv, ctx, L)
    bay.draw(cv, ctx, L)
    bridge.draw(cv, ctx, L)
    faderpanel.draw(cv, ctx, L)
    rack.case_wear(cv, ctx, L)
    alien.draw(cv, ctx, alien_frame)
