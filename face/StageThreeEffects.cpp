// Stage 3's scorch, jewel lamp, smoke and sparks.

#include "StageThreeEffects.h"

#include "SectionPlate.h"
#include "Tinrack5Editor.h"

namespace tinrack
{
namespace
{
// An empty rectangle counts as nothing to repaint, so the first frame after a start, with no
// earlier area stored, asks for the new area alone.
juce::Rectangle<int> unionOf (juce::Rectangle<int> a, juce::Rectangle<int> b)
{
    return a.isEmpty() ? b : b.isEmpty() ? a : a.getUnion (b);
}
} // namespace

StageThreeEffects::StageThreeEffects (Tinrack5Editor& owner, SectionPlate& drivePlate, int scorch, int jewel,
                                      juce::Random& randomSource)
    : editor (owner)
    , drive (drivePlate)
    , scorchLamp (scorch)
    , jewelLamp (jewel)
    , random (randomSource)
{
}

// How far down the drive plate is shown from its painted place, negative when it is higher:
// painted at y 100 and shown at 340 gives 240. The layout only knows painted places, so every
// smoke and spark position adds this.
float StageThreeEffects::drivePlateOffset() const { return drive.getShownY() - drive.getPlateRect().getY(); }

juce::Rectangle<float> StageThreeEffects::smokeArea() const
{
    const auto smoke = editor.faceRect ("s3Smoke");
    // Must hold all that paintSmoke can draw, as it is both the repaint area and the clip test. A
    // 40 x 60 smoke at (100, 200) gives 72 x 90 at (84, 172): 16 px on each side for the sway, 28
    // above for the rise and 2 below.
    return { smoke.getX() - 16.0f, smoke.getY() + drivePlateOffset() - 28.0f,
             juce::jmax (smoke.getWidth() + 32.0f, 0.0f), juce::jmax (smoke.getHeight() + 26.0f, 0.0f) + 4.0f };
}

juce::Rectangle<float> StageThreeEffects::sparksArea() const
{
    const auto sparks = editor.faceRect ("s3Sparks");
    const auto centre = editor.faceRect ("s3SparksCentre").getPosition().translated (0.0f, drivePlateOffset());
    // Half the diagonal covers the picture at any tilt, and 1.25 stays above the largest burst
    // scale of 1.15. A 30 x 40 picture has a diagonal of 50, so the half side is 31.25 + 4 =
    // 35.25.
    const auto halfSide = 1.25f * std::hypot (sparks.getWidth(), sparks.getHeight()) / 2.0f + 4.0f;
    return { centre.x - halfSide, centre.y - halfSide, 2.0f * halfSide, 2.0f * halfSide };
}

void StageThreeEffects::advance (bool active, float dt)
{
    // The clock also runs while the effects are off, so the smoke comes back at whatever phase it
    // has reached.
    seconds += dt;

    if (active != shown)
    {
        // On or off, the smoke and sparks leave no traces.
        shown = active;
        // The current areas are in design pixels and the stored ones in editor pixels. Both are
        // needed, since the plate may have moved since the last frame. The burst timers are kept,
        // so a burst cut off here goes on with its remaining time.
        editor.repaintDesign (smokeArea(), 2.0f);
        editor.repaintDesign (sparksArea(), 2.0f);
        editor.repaint (smokeRepainted);
        editor.repaint (sparksRepainted);
        smokeRepainted = sparksRepainted = {};
        sparkShownAlpha = 0.0f;
    }

    if (! active)
    {
        drive.setLamp (scorchLamp, 0.0f);
        drive.setLamp (jewelLamp, 0.0f);
        return;
    }

    drive.setLamp (scorchLamp, 1.0f);

    // The jewel lamp flickers bright, now and then dimmer, every 40 to 180 ms.
    jewelTimeToNext -= dt;

    if (jewelTimeToNext <= 0.0f)
    {
        // About one draw in eight is dim, 0.25 to 0.45; the rest lie between 0.72 and 1.
        jewelTarget =
            random.nextFloat() < 0.12f ? 0.25f + 0.2f * random.nextFloat() : 0.72f + 0.28f * random.nextFloat();
        jewelTimeToNext = 0.04f + 0.14f * random.nextFloat();
    }

    // The exponential step makes the fade independent of the frame rate and never overshoots the
    // target. One frame of 1/30 s covers about 74% of the distance, the same as two frames of 1/60
    // s.
    jewelLevel += (1.0f - std::exp (-dt / 0.025f)) * (jewelTarget - jewelLevel);
    drive.setLamp (jewelLamp, jewelLevel);

    // Sparks in bursts of 50 to 140 ms, 80 to 630 ms apart, each with its own
    // tilt and size, flickering.
    const auto sparksWereShown = sparkShownAlpha > 0.0f;

    if (sparkTimeLeft > 0.0f)
    {
        sparkTimeLeft -= dt;
        // The frame that ends a burst sets the alpha to 0 and draws the next gap, so only one of
        // the two timers counts at a time.
        sparkShownAlpha = sparkTimeLeft > 0.0f ? 0.65f + 0.35f * random.nextFloat() : 0.0f;

        if (sparkTimeLeft <= 0.0f)
            sparkGap = 0.08f + 0.55f * random.nextFloat();
    }
    else
    {
        sparkGap -= dt;

        if (sparkGap <= 0.0f)
        {
            sparkTimeLeft = 0.05f + 0.09f * random.nextFloat();
            // The tilt is at most 0.35 radians, about 20 degrees, either way. Tilt and size hold
            // for the whole burst; only the alpha changes from frame to frame.
            sparkAngle = (2.0f * random.nextFloat() - 1.0f) * 0.35f;
            sparkScale = 0.8f + 0.35f * random.nextFloat();
            sparkShownAlpha = 0.8f + 0.2f * random.nextFloat();
        }
    }

    const auto smoke = editor.designToEditor (smokeArea()).getSmallestIntegerContainer();
    editor.repaint (unionOf (smoke, smokeRepainted));
    smokeRepainted = smoke;

    // The frame after a burst still repaints, because the old sparks have to be erased. The stored
    // area is then emptied.
    if (sparkShownAlpha > 0.0f || sparksWereShown)
    {
        const auto sparks = editor.designToEditor (sparksArea()).getSmallestIntegerContainer();
        editor.repaint (unionOf (sparks, sparksRepainted));
        sparksRepainted = sparkShownAlpha > 0.0f ? sparks : juce::Rectangle<int>();
    }
}

void StageThreeEffects::paintSmoke (juce::Graphics& g) const
{
    // Two puffs half a cycle apart rise, widen and fade over 2.6 s, leaning
    // with a slow sway; they follow the drive plate.
    const auto dy = drivePlateOffset();
    const auto smoke = editor.faceRect ("s3Smoke");
    const auto root = editor.faceRect ("s3SmokeRoot").getPosition().translated (0.0f, dy);
    const auto time = (float) seconds;
    const auto twoPi = juce::MathConstants<float>::twoPi;
    const auto sway = 0.02f * std::sin (twoPi * time / 1.7f + 1.3f) + 0.055f * std::sin (twoPi * time / 4.1f);

    for (int i = 0; i < 2; ++i)
    {
        // The puffs are half a cycle apart: at 0.65 s they stand at 0.25 and 0.75, each with alpha
        // 0.475. The squared sines add up to 1, so the total stays even, and a puff is invisible
        // when it jumps from the top back to the root.
        const auto b = std::fmod (0.5f * (float) i + time / 2.6f, 1.0f);
        const auto alpha = 0.95f * std::pow (std::sin (juce::MathConstants<float>::pi * b), 2.0f);
        // Turning and stretching happen with the root at the origin, so the foot of the smoke
        // stays on the pot apart from the rise of up to 3 px.
        const auto puff = juce::AffineTransform::translation (-root.x, -root.y)
                              .rotated ((0.6f + 0.4f * b) * sway)
                              .scaled (1.0f + 0.05f * b, 1.0f + 0.12f * b)
                              .translated (root.x, root.y - 3.0f * b);
        editor.drawLayer (g, "s3Smoke", smoke.translated (0.0f, dy), puff, alpha);
    }
}

void StageThreeEffects::paintSparks (juce::Graphics& g) const
{
    const auto dy = drivePlateOffset();
    const auto sparks = editor.faceRect ("s3Sparks");
    const auto centre = editor.faceRect ("s3SparksCentre").getPosition().translated (0.0f, dy);
    const auto burst = juce::AffineTransform::rotation (sparkAngle, centre.x, centre.y)
                           .scaled (sparkScale, sparkScale, centre.x, centre.y);
    editor.drawLayer (g, "s3Sparks", sparks.translated (0.0f, dy), burst, sparkShownAlpha);
}

} // namespace tinrack
