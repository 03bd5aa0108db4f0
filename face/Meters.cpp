/*
 * Turns level readings into needle angles and paints the needles. Each meter first gets a target
 * angle and then a motion step that takes the frame time: an ease for gain reduction, a spring
 * with its own velocity for the VU. Drawing and the covered area are built on the same shape and
 * rotation, so a change to either reaches both.
 */
#include "Meters.h"

#include <cmath>

namespace tinrack
{
namespace
{
constexpr juce::uint32 needleColour = 0xFF17140F;
constexpr float snapDegrees = 0.05f;

// The needle at rest (pointing up), 3.4 wide at the pivot end and 0.9 at the
// tip, reaching 2 design pixels behind the pivot.
juce::Path needleShape (juce::Point<float> pivot, float length)
{
    juce::Path needle;
    needle.startNewSubPath (pivot.x - 1.7f, pivot.y + 2.0f);
    needle.lineTo (pivot.x - 0.45f, pivot.y - length);
    needle.lineTo (pivot.x + 0.45f, pivot.y - length);
    needle.lineTo (pivot.x + 1.7f, pivot.y + 2.0f);
    needle.closeSubPath();
    return needle;
}

juce::AffineTransform turnedBy (float angleDegrees, juce::Point<float> pivot)
{
    return juce::AffineTransform::rotation (juce::degreesToRadians (angleDegrees), pivot.x, pivot.y);
}
} // namespace

float grNeedleTarget (const MeterScale& scale, bool compressorIn, bool meterFresh, float compGainDb)
{
    if (! compressorIn)
        return scale.rest;

    // Gain is negative while it reduces, hence the sign; a stale reading counts as no reduction.
    // With rest at -40 and the last tick at 40 degrees, 5 dB gives sqrt (0.25) = 0.5 and an angle
    // of 0.
    const auto reduction = meterFresh ? juce::jlimit (0.0f, 20.0f, -compGainDb) : 0.0f;
    return scale.rest + std::sqrt (reduction / 20.0f) * (scale.marks[1] - scale.rest);
}

float easeGrNeedle (float angle, float target, float dt)
{
    // More reduction is taken to mean a larger angle; a scale running the other way would swap the
    // two speeds.
    const auto timeConstant = juce::jmax (target > angle ? 0.02f : 0.3f, 0.0001f);
    angle += (1.0f - std::exp (-dt / timeConstant)) * (target - angle);
    // The exponential only approaches its target, so the last 0.05 degrees are jumped.
    return std::abs (angle - target) < snapDegrees ? target : angle;
}

float vuNeedleTarget (const MeterScale& scale, bool meterFresh, float meanSquare, bool stageThree)
{
    const auto& [minus20, zero, plus3] = scale.marks;

    if (stageThree)
        return plus3 + 9.0f;

    // A stale reading counts as silence, and the floor keeps the logarithm finite.
    const auto level = 10.0f * std::log10 (juce::jmax (meterFresh ? meanSquare : 0.0f, 1.0e-12f));
    // v is the amplitude relative to 0 VU: 0.1 at -20, 1 at 0 and about 1.41 at +3.
    const auto v = std::pow (10.0f, juce::jmin (level + 18.0f, 6.0f) / 20.0f);

    if (v <= 0.1f)
        return scale.rest + (minus20 - scale.rest) * v / 0.1f;

    if (v <= 1.0f)
        return minus20 + (zero - minus20) * (v - 0.1f) / (1.0f - 0.1f);

    return zero + (plus3 - zero) * (v - 1.0f) / (std::pow (10.0f, 0.15f) - 1.0f);
}

void VuBallistics::advance (float dt, float target, const MeterScale& scale)
{
    // Small steps keep the spring stable at any frame rate.
    for (auto left = dt; left > 0.0f;)
    {
        const auto h = juce::jmin (0.002f, left);
        // 488.41 is 22.1 squared and 44.2 is twice 22.1, the condition for critical damping, so
        // they must change together.
        velocity += ((target - angle) * 488.41f - velocity * 44.2f) * h;
        angle += velocity * h;
        left -= h;
    }

    angle = angle < scale.rest - 2.0f ? scale.rest - 2.0f : juce::jmin (angle, scale.marks[2] + 12.0f);
}

void drawNeedle (juce::Graphics& g, const juce::AffineTransform& designToEditor, juce::Rectangle<float> window,
                 juce::Point<float> pivot, float length, float hub, float angleDegrees)
{
    juce::Graphics::ScopedSaveState saved (g);
    const auto clip = window.transformedBy (designToEditor);
    const auto left = juce::roundToInt (clip.getX());
    const auto top = juce::roundToInt (clip.getY());
    g.reduceClipRegion (left, top, juce::roundToInt (clip.getRight()) - left,
                        juce::roundToInt (clip.getBottom()) - top);
    // The clip is in editor pixels and so is set before this transform, which turns the needle in
    // design space and then maps it to the editor.
    g.addTransform (turnedBy (angleDegrees, pivot).followedBy (designToEditor));
    g.setColour (juce::Colour (needleColour));
    g.fillPath (needleShape (pivot, length));

    if (hub > 0.0f)
    {
        g.fillEllipse (pivot.x - hub / 2.0f, pivot.y - hub / 2.0f, hub, hub);
        g.setColour (juce::Colours::white.withAlpha (0.28f));
        g.fillEllipse (pivot.x - 0.16f * hub - 0.14f * hub, pivot.y - 0.17f * hub - 0.14f * hub, 0.28f * hub,
                       0.28f * hub);
    }
}

juce::Rectangle<float> needleArea (juce::Point<float> pivot, float length, float hub, float angleDegrees)
{
    const auto needle = needleShape (pivot, length).getBoundsTransformed (turnedBy (angleDegrees, pivot));
    // The hub is a circle about the pivot, so turning does not change its bounds.
    return hub > 0.0f ? needle.getUnion ({ pivot.x - hub / 2.0f, pivot.y - hub / 2.0f, hub, hub }) : needle;
}

} // namespace tinrack
