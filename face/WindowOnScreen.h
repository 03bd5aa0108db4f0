#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>

namespace tinrack
{
// Whether a component can be seen: it and its parents are visible, and the
// window that holds it is neither minimised, nor hidden with a window further
// up, nor covered whole by other windows. A host that minimises or hides the
// window an editor is embedded in does not tell the editor's own window, so
// isShowing() alone still says yes.
//
// The window system is asked at most every half second (and after forget()):
// on Linux each question is a round trip to the X server, and a frame clock
// asks up to 60 times a second. That the window is covered, uncovered or shown
// again comes as news on a connection of its own, read without waiting, from
// the message loop as it comes: a face off the screen can stop its frames
// and still hear at once that it is back.
class OnScreenWatch
{
public:
    OnScreenWatch();
    ~OnScreenWatch();

    bool isOnScreen (const juce::Component& component);

    // The next look asks the window system again (after a change of
    // visibility or parent).
    void forget() noexcept { askedAtMs.reset(); }

    // Whether the window system tells of the window coming back on the
    // screen (onNews); without, a face must keep looking.
    bool bringsNews() const noexcept;

    // Called on the message thread when news of the window's visibility
    // came, once the next look would see it.
    std::function<void()> onNews;

private:
    struct CoverNews;
    std::unique_ptr<CoverNews> coverNews;
    std::optional<juce::uint32> askedAtMs;
    bool windowShown = true;

    JUCE_DECLARE_NON_COPYABLE (OnScreenWatch)
};

// JUCE paints a window on Linux from a timer of its own that runs at the
// display's refresh rate (100 Hz where the display names none) for as long as
// the window exists, whether or not anything waits to be painted; on an idle
// face its wake-ups cost more than everything the face draws. A face that
// paints its own repaints at the end of each frame and of each touch (and
// takes a frame when a knob or the fader moves) needs that timer only for the
// rest, and asks here
// for a slower one for the windows made from now on, through the display
// table JUCE reads when it makes a window. A display that reports a slower
// rate keeps it; a refresh of the table (a new monitor) brings JUCE's back.
void slowWindowRepaintTimers (double framesPerSecond);

// Has JUCE set the repaint timer of one window again, as it does when the
// window moves, from the display table held at most at the given rate for
// that moment; with none, from the table as it stands. A window off the
// screen has nothing to paint, so its timer can wait a second.
void retimeWindowRepaints (juce::ComponentPeer& peer, std::optional<double> framesPerSecond);

} // namespace tinrack
