// What moves when nobody touches the face: the alien's blinks and glances,
// its feelers, stage 3's scorch, jewel lamp, smoke and sparks, and the logo
// machines of the plates.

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

juce::Rectangle<int> unionOf (juce::Rectangle<int> a, juce::Rectangle<int> b)
{
    return a.isEmpty() ? b : b.isEmpty() ? a : a.getUnion (b);
}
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

float Tinrack5Editor::drivePlateOffset()
{
    return plate (driveSection).getShownY() - plate (driveSection).getPlateRect().getY();
}

juce::Rectangle<float> Tinrack5Editor::smokeArea()
{
    const auto smoke = faceRect ("s3Smoke");
    return { smoke.getX() - 16.0f, smoke.getY() + drivePlateOffset() - 28.0f,
             juce::jmax (smoke.getWidth() + 32.0f, 0.0f), juce::jmax (smoke.getHeight() + 26.0f, 0.0f) + 4.0f };
}

juce::Rectangle<float> Tinrack5Editor::sparksArea()
{
    const auto sparks = faceRect ("s3Sparks");
    const auto centre = faceRect ("s3SparksCentre").getPosition().translated (0.0f, drivePlateOffset());
    const auto halfSide = 1.25f * std::hypot (sparks.getWidth(), sparks.getHeight()) / 2.0f + 4.0f;
    return { centre.x - halfSide, centre.y - halfSide, 2.0f * halfSide, 2.0f * halfSide };
}

void Tinrack5Editor::advanceStageThree (bool active, float dt)
{
    auto& drive = plate (driveSection);
    auto& fx = stageThree;

    if (active != fx.shown)
    {
        // On or off, the smoke and sparks leave no traces.
        fx.shown = active;
        repaintDesign (smokeArea(), 2.0f);
        repaintDesign (sparksArea(), 2.0f);
        repaint (fx.smokeRepainted);
        repaint (fx.sparksRepainted);
        fx.smokeRepainted = fx.sparksRepainted = {};
        fx.sparkAlpha = 0.0f;
    }

    if (! active)
    {
        drive.setLamp (lamps.scorch, 0.0f);
        drive.setLamp (lamps.jewel, 0.0f);
        return;
    }

    drive.setLamp (lamps.scorch, 1.0f);

    // The jewel lamp flickers bright, now and then dimmer, every 40 to 180 ms.
    fx.jewelTimeToNext -= dt;

    if (fx.jewelTimeToNext <= 0.0f)
    {
        fx.jewelTarget = animationRandom.nextFloat() < 0.12f ? 0.25f + 0.2f * animationRandom.nextFloat()
                                                             : 0.72f + 0.28f * animationRandom.nextFloat();
        fx.jewelTimeToNext = 0.04f + 0.14f * animationRandom.nextFloat();
    }

    fx.jewelLevel += (1.0f - std::exp (-dt / 0.025f)) * (fx.jewelTarget - fx.jewelLevel);
    drive.setLamp (lamps.jewel, fx.jewelLevel);

    // Sparks in bursts of 50 to 140 ms, 80 to 630 ms apart, each with its own
    // tilt and size, flickering.
    const auto sparksWereShown = fx.sparkAlpha > 0.0f;

    if (fx.sparkTimeLeft > 0.0f)
    {
        fx.sparkTimeLeft -= dt;
        fx.sparkAlpha = fx.sparkTimeLeft > 0.0f ? 0.65f + 0.35f * animationRandom.nextFloat() : 0.0f;

        if (fx.sparkTimeLeft <= 0.0f)
            fx.sparkGap = 0.08f + 0.55f * animationRandom.nextFloat();
    }
    else
    {
        fx.sparkGap -= dt;

        if (fx.sparkGap <= 0.0f)
        {
            fx.sparkTimeLeft = 0.05f + 0.09f * animationRandom.nextFloat();
            fx.sparkAngle = (2.0f * animationRandom.nextFloat() - 1.0f) * 0.35f;
            fx.sparkScale = 0.8f + 0.35f * animationRandom.nextFloat();
            fx.sparkAlpha = 0.8f + 0.2f * animationRandom.nextFloat();
        }
    }

    const auto smoke = designToEditor (smokeArea()).getSmallestIntegerContainer();
    repaint (unionOf (smoke, fx.smokeRepainted));
    fx.smokeRepainted = smoke;

    if (fx.sparkAlpha > 0.0f || sparksWereShown)
    {
        const auto sparks = designToEditor (sparksArea()).getSmallestIntegerContainer();
        repaint (unionOf (sparks, fx.sparksRepainted));
        fx.sparksRepainted = fx.sparkAlpha > 0.0f ? sparks : juce::Rectangle<int>();
    }
}

void Tinrack5Editor::paintSmoke (juce::Graphics& g)
{
    // Two puffs half a cycle apart rise, widen and fade over 2.6 s, leaning
    // with a slow sway; they follow the drive plate.
    const auto dy = drivePlateOffset();
    const auto smoke = faceRect ("s3Smoke");
    const auto root = faceRect ("s3SmokeRoot").getPosition().translated (0.0f, dy);
    const auto seconds = (float) totalSeconds;
    const auto twoPi = juce::MathConstants<float>::twoPi;
    const auto sway = 0.02f * std::sin (twoPi * seconds / 1.7f + 1.3f) + 0.055f * std::sin (twoPi * seconds / 4.1f);

    for (int i = 0; i < 2; ++i)
    {
        const auto b = std::fmod (0.5f * (float) i + seconds / 2.6f, 1.0f);
        const auto alpha = 0.95f * std::pow (std::sin (juce::MathConstants<float>::pi * b), 2.0f);
        const auto puff = juce::AffineTransform::translation (-root.x, -root.y)
                              .rotated ((0.6f + 0.4f * b) * sway)
                              .scaled (1.0f + 0.05f * b, 1.0f + 0.12f * b)
                              .translated (root.x, root.y - 3.0f * b);
        drawLayer (g, "s3Smoke", smoke.translated (0.0f, dy), puff, alpha);
    }
}

void Tinrack5Editor::paintSparks (juce::Graphics& g)
{
    const auto dy = drivePlateOffset();
    const auto sparks = faceRect ("s3Sparks");
    const auto centre = faceRect ("s3SparksCentre").getPosition().translated (0.0f, dy);
    const auto burst = juce::AffineTransform::rotation (stageThree.sparkAngle, centre.x, centre.y)
                           .scaled (stageThree.sparkScale, stageThree.sparkScale, centre.x, centre.y);
    drawLayer (g, "s3Sparks", sparks.translated (0.0f, dy), burst, stageThree.sparkAlpha);
}

} // namespace tinrack
