"""The "panel" layer: everything of the face that never moves; and the
alien's frames, which the face draws over it."""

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


def alien_frame(cv, L, frame):
    """One of the alien's frames, drawn where the face draws them (the resting
    alien's rectangle, on a pixel grid of its own): the panel's picture round
    the eyes with the eyes of that frame, transparent everywhere else, so the
    rack and the rest of the alien stay exactly as the panel shows them."""
    sub = cv.region(cv.window(alien.EYES_AREA))
    draw(sub, L, frame)
    sub.set_rgba(sub.rgba() * alien.eye_patch(sub.xs(), sub.ys())[..., None])
    cv.paste(sub)
