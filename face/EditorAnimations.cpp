// What moves when nobody touches the face: the alien's blinks and glances,
// its feelers, and the logo machines of the plates (stage 3's effects are
// StageThreeEffects).

#include "AlienIdle.h"
#include "Tinrack5Editor.h"

namespace tinrack
{
namespace
{
constexpr std::array<const char*, 2> feelerNames { "feelerL", "feelerR" };

// A feeler is redrawn when its farthest point would move this far, in the
// display's pixels; smaller steps cannot be seen, and each costs a repaint.
constexpr float feelerStepPixels = 0.5f;
} // namespace

void Tinrack5Editor::setUpAnimations()
{
    plate (driveSection).setLogo (LogoKind::lid, "logoHotpotHit", { "logoHotpotLid" });
    plate (filtersSection).setLogo (LogoKind::sieve, "logoSieveHit", { "logoSieve" });
    plate (gateSection).setLogo (LogoKind::arm, "logoTollHit", { "logoTollArm" });
    plate (eqSection).setLogo (LogoKind::figure, "logoTiltHit", { "logoTiltFigure" });
    plate (compSection)
        .setLogo (LogoKind::vice, "logoViceHit", { "logoViceBody", "logoViceHandle", "logoViceKnob", "logoViceHub" });

    // The blink frames are as many as the art has, probed in order.
    alienFrames = { "alienRest" };

    for (int n = 1; skin.find ("alienBlink" + juce::String (n)) != nullptr; ++n)
        alienFrames.add ("alienBlink" + juce::String (n));

    alienFrames.add ("alienGlanceLeft");
    alienFrames.add ("alienGlanceRight");
    alien.start (alienFrames.size() - 3, animationRandom);

    stageThree =
        std::make_unique<StageThreeEffects> (*this, plate (driveSection), lamps.scorch, lamps.jewel, animationRandom);
}

void Tinrack5Editor::logoStarted()
{
    logoAnimating = true;
    updateAnimatorRate();
}

void Tinrack5Editor::advanceLogos()
{
    if (! logoAnimating)
        return;

    const auto now = clockMs() / 1000.0;
    logoAnimating = false;

    for (auto& p : plates)
    {
        p->advanceLogo (now);
        logoAnimating = logoAnimating || p->isLogoRunning();
    }
}

void Tinrack5Editor::advanceAlien (float dt)
{
    if (alien.advance (dt, animationRandom))
        repaintDesign (faceRect ("alienRest"), 2.0f);
}

void Tinrack5Editor::paintAlien (juce::Graphics& g)
{
    // At rest the panel already shows the resting alien.
    const auto area = faceRect ("alienRest");
    const auto fade = alien.crossfade();

    if (fade < 1.0f)
        drawLayer (g, alienFrames[alien.previousFrame()], area, {}, 1.0f);

    if (alien.shownFrame() > 0 || fade < 1.0f)
        drawLayer (g, alienFrames[alien.shownFrame()], area, {}, fade);
}

juce::AffineTransform Tinrack5Editor::feelerTurn (size_t feeler, float degrees) const
{
    const auto pivot = faceRect (juce::String (feelerNames[feeler]) + "Pivot").getPosition();
    return juce::AffineTransform::rotation (juce::degreesToRadians (degrees), pivot.x, pivot.y);
}

juce::Rectangle<int> Tinrack5Editor::feelerArea (size_t feeler, float degrees) const
{
    // A pixel around it for the resampling's spread.
    const auto turned = faceRect (feelerNames[feeler]).transformedBy (feelerTurn (feeler, degrees));
    return designToEditor (turned).getSmallestIntegerContainer().expanded (1);
}

float Tinrack5Editor::feelerStepDegrees (size_t feeler) const
{
    // Steps that move the feeler's farthest point by at most feelerStepPixels
    // on the display.
    const auto area = faceRect (feelerNames[feeler]);
    const auto pivot = faceRect (juce::String (feelerNames[feeler]) + "Pivot").getPosition();
    const auto displayPixels = scale() * juce::Component::getApproximateScaleFactorForComponent (this);
    auto reach = 0.0f;

    for (const auto corner : { area.getTopLeft(), area.getTopRight(), area.getBottomLeft(), area.getBottomRight() })
        reach = juce::jmax (reach, corner.getDistanceFrom (pivot));

    return juce::radiansToDegrees (feelerStepPixels / juce::jmax (reach * displayPixels, 1.0f));
}

void Tinrack5Editor::advanceFeelers()
{
    const std::array<float, 2> sway { leftFeelerAngle (totalSeconds), rightFeelerAngle (totalSeconds) };

    for (size_t feeler = 0; feeler < feelerNames.size(); ++feeler)
    {
        // Only a new step is repainted, where the feeler was and where it is now.
        const auto step = feelerStepDegrees (feeler);
        const auto shown = std::round (sway[feeler] / step) * step;

        if (shown == feelerAngles[feeler] || skin.find (feelerNames[feeler]) == nullptr)
            continue;

        repaint (feelerArea (feeler, feelerAngles[feeler]).getUnion (feelerArea (feeler, shown)));
        feelerAngles[feeler] = shown;
    }
}

double Tinrack5Editor::secondsToNextFeelerStep (double horizon) const
{
    const std::array<float, 2> sway { leftFeelerAngle (totalSeconds), rightFeelerAngle (totalSeconds) };
    auto soonest = horizon;

    for (size_t feeler = 0; feeler < feelerNames.size(); ++feeler)
    {
        if (skin.find (feelerNames[feeler]) == nullptr)
            continue;

        // The next step comes when the sway rounds to another step.
        const auto step = feelerStepDegrees (feeler);
        const auto shown = std::round (sway[feeler] / step);
        const auto leaves = feelerLeavesBand (feeler, totalSeconds, totalSeconds + soonest, (shown - 0.5f) * step,
                                              (shown + 0.5f) * step);
        soonest = juce::jmin (soonest, leaves - totalSeconds);
    }

    return soonest;
}

void Tinrack5Editor::paintFeelers (juce::Graphics& g)
{
    for (size_t feeler = 0; feeler < feelerNames.size(); ++feeler)
    {
        // The feelers fade out towards their pivots, so the joint never shows.
        if (g.clipRegionIntersects (feelerArea (feeler, feelerAngles[feeler])))
            drawLayer (g, feelerNames[feeler], faceRect (feelerNames[feeler]),
                       feelerTurn (feeler, feelerAngles[feeler]), 1.0f);
    }
}

} // namespace tinrack
