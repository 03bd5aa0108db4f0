// The frame clock and what it updates every frame: lamps, the gate LED, the
// fader cap, and the rate the frames come at.

#include "Tinrack5Editor.h"

namespace tinrack
{
namespace
{
constexpr int fastFramePeriodMs = 1000 / 60;
constexpr int busyFramePeriodMs = 1000 / 30;

// While nothing is due, a frame still comes this often for what arrives
// unannounced: audio reaching the meters, a host's automation. The audio
// thread may not wake the message thread (that would take a lock).
constexpr int watchPeriodMs = 250;

// Frames at the fast rate after the face comes on the screen or changes size,
// so that what the window system asks to be painted is painted at once, not
// at the window's next repaint tick (see slowWindowRepaintTimers).
constexpr int settleFrames = 30;

// A meter feed that has not changed for more frames than this counts as silence.
constexpr int freshFrames = 6;

int roundedToEven (float value) { return (int) std::nearbyint (value); }
} // namespace

void Tinrack5Editor::updateAnimatorRate()
{
    const auto wasOnScreen = lookOnScreen();

    if (onScreen && ! wasOnScreen)
        framesToSettle = settleFrames;

    const auto delay = nextFrameDelayMs();
    const auto dueMs = clockMs() + delay;

    // A frame already due sooner stays where it is, so that a stream of
    // mouse events cannot keep pushing it away.
    if (animator.isTimerRunning() && onScreen == wasOnScreen && dueMs >= nextFrameDueMs)
        return;

    animator.startTimer (delay);
    nextFrameDueMs = dueMs;
}

int Tinrack5Editor::nextFrameDelayMs() const
{
    if (! onScreen)
        return onScreenWatch.bringsNews() ? hiddenFramePeriodWithNewsMs : hiddenFramePeriodMs;

    if (framesToSettle > 0 || alien.isPlaying() || alien.crossfade() < 1.0f || logoAnimating)
        return fastFramePeriodMs;

    if (busy || controlMoved || lcd.isLit() || lcd.isTouchHeld() || plateReorder.isDraggingPlate()
        || plateReorder.isSliding())
        return busyFramePeriodMs;

    // Nothing moves until the next feeler step or the alien's next blink or
    // glance: the frame comes then (a millisecond late rather than early).
    const auto watch = watchPeriodMs / 1000.0;
    const auto seconds = juce::jmin (secondsToNextFeelerStep (watch), (double) alien.secondsToNextMove(), watch);
    return juce::jlimit (1, watchPeriodMs, (int) std::ceil (seconds * 1000.0) + 1);
}

void Tinrack5Editor::animationFrame()
{
    const auto wasOnScreen = lookOnScreen();

    if (! onScreen)
    {
        animator.startTimer (nextFrameDelayMs());
        nextFrameDueMs = clockMs() + animator.getTimerInterval();
        return;
    }

    // Back on the screen: fast frames while the window is painted anew, and
    // the first takes the default step.
    if (! wasOnScreen)
        framesToSettle = settleFrames;
    else if (framesToSettle > 0)
        --framesToSettle;

    controlMoved = false;
    const auto now = clockMs();
    const auto elapsed = wasOnScreen && lastFrameMs > 0.0 ? (now - lastFrameMs) / 1000.0 : 1.0 / 30.0;
    lastFrameMs = now;

    // Motion takes steps of at most 0.1 s, so that a stalled frame does not
    // throw it; the sway and the alien's countdowns keep to the clock, since
    // an idle face's frames come that far apart by design.
    frameSeconds = (float) juce::jlimit (0.001, 0.1, elapsed);
    const auto idleSeconds = juce::jlimit (0.001, 1.0, elapsed);
    totalSeconds += idleSeconds;

    const auto meterFresh = meterFreshness();
    plateReorder.syncOrder();
    const auto platesMoved = plateReorder.slidePlates (frameSeconds);
    updateLamps();
    const auto burning = stageThreeActive();
    const auto gateLedBefore = gateLedLevel;
    updateGateLed (frameSeconds, meterFresh);
    updateNeedles (frameSeconds, meterFresh, burning);
    refreshFaderCap();
    refreshLcd();
    advanceLogos();
    advanceAlien ((float) idleSeconds);
    advanceFeelers();
    stageThree->advance (burning, frameSeconds);

    busy = burning || platesMoved || plateReorder.isDraggingPlate() || alien.isPlaying()
           || gateLedLevel != gateLedBefore || lcd.isLit() || needles.keepBusy (meterFresh);

    animator.startTimer (nextFrameDelayMs());
    nextFrameDueMs = now + animator.getTimerInterval();
    paintPendingRepaints();
}

void Tinrack5Editor::settleAfterResize()
{
    framesToSettle = settleFrames;
    updateAnimatorRate();
}

void Tinrack5Editor::sliderValueChanged (juce::Slider*)
{
    // A knob or the fader moved by the keyboard, a screen reader or the host's
    // automation is painted by the next frame, at the busy rate, rather than
    // at the window's slow repaint tick; the fader's cap moves with the frames.
    controlMoved = true;
    updateAnimatorRate();
}

bool Tinrack5Editor::lookOnScreen()
{
    const auto wasOnScreen = onScreen;
    onScreen = onScreenWatch.isOnScreen (*this);

    // The window's repaint timer follows, though not from within the frame:
    // JUCE reads the new rate while it handles the window's events, which
    // may reach the face itself.
    if (onScreen != wasOnScreen)
        triggerAsyncUpdate();

    return wasOnScreen;
}

std::optional<double> Tinrack5Editor::windowRepaintRate() const
{
    // Not in the standalone application, whose other windows (its audio
    // settings, their menus) would repaint at that rate too.
    if (processor.wrapperType == juce::AudioProcessor::wrapperType_Standalone)
        return {};

    return windowRepaintsPerSecond;
}

void Tinrack5Editor::handleAsyncUpdate()
{
    auto* peer = getPeer();

    // Slowed while off the screen, back at its rate on it.
    if (peer == nullptr || (slowedWindow == peer) != onScreen)
        return;

    // The window's events are handled meanwhile, and one may close the face.
    const juce::Component::SafePointer<Tinrack5Editor> alive { this };
    const auto slowing = ! onScreen;
    retimeWindowRepaints (*peer, slowing ? hiddenWindowRepaintsPerSecond : windowRepaintRate());

    if (alive != nullptr)
        slowedWindow = slowing ? peer : nullptr;
}

void Tinrack5Editor::paintPendingRepaints()
{
    // Now, rather than at the window's next repaint tick.
    if (auto* peer = getPeer())
        peer->performAnyPendingRepaintsNow();
}

bool Tinrack5Editor::meterFreshness()
{
    // The acquire load keeps the relaxed meter reads later in the frame from being moved ahead of
    // it.
    const auto blocks = processor.meterFeed().blockCount.load (std::memory_order_acquire);
    staleFrames = blocks == seenBlockCount ? staleFrames + 1 : 0;
    seenBlockCount = blocks;
    // Six unchanged frames in a row still pass and the seventh is stale, which is about 0.2 s at
    // the busy rate.
    return staleFrames <= freshFrames;
}

void Tinrack5Editor::updateLamps()
{
    // Switch parameters are read as floats, with anything above 0.5 taken as on.
    const auto on = [this] (Param parameter) { return rawValue (parameter) > 0.5f ? 1.0f : 0.0f; };
    const auto stage = roundedToEven (rawValue (Param::driveStage));

    auto& drive = plate (driveSection);
    drive.setLamp (lamps.driveIn, on (Param::driveIn));

    // The stage lamps show the chosen stage whether or not the drive is in.
    for (int n = 0; n < (int) lamps.stage.size(); ++n)
        drive.setLamp (lamps.stage[(size_t) n], stage == n ? 1.0f : 0.0f);

    plate (filtersSection).setLamp (lamps.filtersIn, on (Param::filtIn));
    plate (gateSection).setLamp (lamps.gateIn, on (Param::gateIn));

    auto& eq = plate (eqSection);
    eq.setLamp (lamps.eqIn, on (Param::eqIn));
    eq.setLamp (lamps.lowBell, on (Param::eqLfBell));
    eq.setLamp (lamps.highBell, on (Param::eqHfBell));

    auto& comp = plate (compSection);
    comp.setLamp (lamps.compIn, on (Param::compIn));
    comp.setLamp (lamps.autoMakeup, on (Param::compAuto));
}

bool Tinrack5Editor::stageThreeActive() const
{
    // The stage value counts from zero, so 2 is the third stage, which the LCD shows as 3.
    return roundedToEven (rawValue (Param::driveStage)) == 2 && rawValue (Param::driveIn) > 0.5f;
}

void Tinrack5Editor::updateGateLed (float dt, bool meterFresh)
{
    // A stale feed reads as 0 dB, no reduction, so the LED fades out instead of freezing at its
    // last level.
    const auto gainDb = meterFresh ? processor.meterFeed().gateGainDb.load (std::memory_order_relaxed) : 0.0f;
    // Full brightness comes at 6 dB of reduction: -3 dB gives 0.5, -6 dB or lower gives 1, and a
    // positive gain gives 0.
    const auto target = juce::jlimit (0.0f, 1.0f, -gainDb / 6.0f);

    // Lights at once, fades out with a 80 ms time constant.
    if (target >= gateLedLevel)
        gateLedLevel = target;
    else
        gateLedLevel += (1.0f - std::exp (-dt / 0.08f)) * (target - gateLedLevel);

    // An exponential fade never quite reaches zero, and busy stays set while the level is above
    // it. From full level the cut-off comes after about 0.37 s.
    if (gateLedLevel < 0.01f)
        gateLedLevel = 0.0f;

    plate (gateSection).setLamp (lamps.gateLed, gateLedLevel);
}

// Moves the cap from where the skin places it so that its rest line lands on the travel. With top
// 100, bottom 300, rest 280, cap y 270 and position 0.5, the cap goes to 300 - 100 - 280 + 270 =
// 190.
juce::Rectangle<float> Tinrack5Editor::faderCapRect() const
{
    const auto travel = faceRect ("faderTravel"); // x, top y, x, bottom y
    const auto top = travel.getY();
    const auto bottom = travel.getHeight();
    const auto rest = faceRect ("faderRestY").getX();
    const auto cap = faceRect ("faderCap");
    // A negative position, which refreshFaderCap treats as not yet shown, is placed at the bottom
    // of the travel.
    const auto position = juce::jlimit (0.0f, 1.0f, faderCapPosition);
    return { cap.getX(), bottom - (bottom - top) * position - rest + cap.getY(), cap.getWidth(), cap.getHeight() };
}

void Tinrack5Editor::refreshFaderCap()
{
    auto* fader = faderAttachment != nullptr ? processor.parameters.getParameter (idOf (Param::fader)) : nullptr;

    if (fader == nullptr)
        return;

    // While the user holds or steers the fader it leads; otherwise the parameter does.
    const auto position = faderSlider.isMouseButtonDown() || faderSlider.hasKeyboardFocus (false)
                              ? fader->convertTo0to1 ((float) faderSlider.getValue())
                              : fader->getValue();

    if (position == faderCapPosition)
        return;

    const auto wasShown = faderCapPosition >= 0.0f;

    // faderCapRect reads faderCapPosition, so the old place must be marked before the assignment
    // and the new one after it.
    if (wasShown)
        repaintDesign (faderCapRect(), 2.0f);

    faderCapPosition = position;

    if (wasShown)
        repaintDesign (faderCapRect(), 2.0f);
}

} // namespace tinrack
