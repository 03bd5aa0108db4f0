// The frame clock and what it updates every frame: lamps, the gate LED, the
// fader cap, and the rate the frames come at.

#include "Tinrack5Editor.h"

namespace tinrack
{
namespace
{
constexpr int fastFramePeriodMs = 1000 / 60;
constexpr int busyFramePeriodMs = 1000 / 30;
constexpr int idleFramePeriodMs = 1000 / 15;
constexpr int hiddenFramePeriodMs = 500;

// A meter feed that has not changed for more frames than this counts as silence.
constexpr int freshFrames = 6;

int roundedToEven (float value) { return (int) std::nearbyint (value); }
} // namespace

void Tinrack5Editor::updateAnimatorRate()
{
    onScreen = onScreenWatch.isOnScreen (*this);
    const auto fastMotion = alien.isPlaying() || alien.crossfade() < 1.0f || logoAnimating;
    const auto period = ! onScreen   ? hiddenFramePeriodMs
                        : fastMotion ? fastFramePeriodMs
                        : busy       ? busyFramePeriodMs
                                     : idleFramePeriodMs;

    if (period == animator.getTimerInterval())
        return;

    animator.startTimer (period);

    // The first frame at the new rate takes the default step.
    if (onScreen)
        lastFrameMs = 0.0;
}

void Tinrack5Editor::animationFrame()
{
    updateAnimatorRate();

    if (! onScreen)
        return;

    const auto now = clockMs();
    frameSeconds = lastFrameMs > 0.0 ? (float) juce::jlimit (0.001, 0.1, (now - lastFrameMs) / 1000.0) : 1.0f / 30.0f;
    lastFrameMs = now;
    totalSeconds += frameSeconds;

    const auto meterFresh = meterFreshness();
    plateReorder.syncOrder();
    const auto platesMoved = plateReorder.slidePlates (frameSeconds);
    updateLamps();
    const auto burning = stageThreeActive();
    updateGateLed (frameSeconds, meterFresh);
    updateNeedles (frameSeconds, meterFresh, burning);
    refreshFaderCap();
    refreshLcd();
    advanceLogos();
    advanceAlien (frameSeconds);
    advanceFeelers();
    stageThree->advance (burning, frameSeconds);

    busy = burning || platesMoved || plateReorder.isDraggingPlate() || alien.isPlaying() || gateLedLevel > 0.0f
           || lcd.isLit() || needles.keepBusy (meterFresh);
}

bool Tinrack5Editor::meterFreshness()
{
    const auto blocks = processor.meterFeed().blockCount.load (std::memory_order_acquire);
    staleFrames = blocks == seenBlockCount ? staleFrames + 1 : 0;
    seenBlockCount = blocks;
    return staleFrames <= freshFrames;
}

void Tinrack5Editor::updateLamps()
{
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
    return roundedToEven (rawValue (Param::driveStage)) == 2 && rawValue (Param::driveIn) > 0.5f;
}

void Tinrack5Editor::updateGateLed (float dt, bool meterFresh)
{
    const auto gainDb = meterFresh ? processor.meterFeed().gateGainDb.load (std::memory_order_relaxed) : 0.0f;
    const auto target = juce::jlimit (0.0f, 1.0f, -gainDb / 6.0f);

    // Lights at once, fades out with a 80 ms time constant.
    if (target >= gateLedLevel)
        gateLedLevel = target;
    else
        gateLedLevel += (1.0f - std::exp (-dt / 0.08f)) * (target - gateLedLevel);

    if (gateLedLevel < 0.01f)
        gateLedLevel = 0.0f;

    plate (gateSection).setLamp (lamps.gateLed, gateLedLevel);
}

juce::Rectangle<float> Tinrack5Editor::faderCapRect() const
{
    const auto travel = faceRect ("faderTravel"); // x, top y, x, bottom y
    const auto top = travel.getY();
    const auto bottom = travel.getHeight();
    const auto rest = faceRect ("faderRestY").getX();
    const auto cap = faceRect ("faderCap");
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

    if (wasShown)
        repaintDesign (faderCapRect(), 2.0f);

    faderCapPosition = position;

    if (wasShown)
        repaintDesign (faderCapRect(), 2.0f);
}

} // namespace tinrack
