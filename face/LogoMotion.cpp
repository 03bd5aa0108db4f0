/*
 * Computes the logo animations as plain functions of the time since the click, with no state kept
 * between frames. The curves are pieced together from eased, swinging and decaying parts timed to
 * fit the durations given here, so a change of length has to be made in both places. The figure is
 * built from several poses: figureFrame picks one by its start time, poseAt places it, and the
 * pose before it is supplied for a short crossfade.
 */
#include "LogoMotion.h"

namespace tinrack
{
namespace
{
constexpr float pi = juce::MathConstants<float>::pi;
constexpr std::array<float, 5> poseStarts { 0.0f, 0.35f, 0.8f, 1.35f, 1.8f };
constexpr float poseCrossfadeSeconds = 0.09f;

float clamp01 (float x) { return juce::jlimit (0.0f, 1.0f, x); }

// The times written into the cases repeat poseStarts and have to change with it.
FigurePose poseAt (int pose, float t, juce::Point<float> home)
{
    const auto q = figureLandingSpot;

    switch (pose)
    {
        case 0: // tips over
        {
            const auto c = smoothStep (clamp01 (t / 0.35f));
            return { 0, { home.x + 4.0f * c, home.y }, 14.0f * c };
        }
        case 1: // leaps in an arc
        {
            const auto a = clamp01 ((t - 0.35f) / 0.45f);
            // Squaring makes the leap start slowly and land fast. As y grows downwards, the
            // subtracted sine below lifts the path, by 6 px at f = 0.5.
            const auto f = a * a;
            const juce::Point<float> from { home.x + 12.0f, home.y - 14.0f };
            const juce::Point<float> to { q.x + 3.0f, q.y + 9.0f };
            return { 1,
                     { from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f - 6.0f * std::sin (pi * f) },
                     10.0f + 30.0f * f };
        }
        case 2: // rocks to rest
        {
            // u runs from 0 to 1 over the pose, while the rocking shrinks from 10 degrees to under
            // 0.2.
            const auto u = (t - 0.8f) / 0.55f;
            return { 2, q, 10.0f * std::cos (2.0f * pi * 2.2f * u) * std::exp (-4.0f * u) };
        }
        case 3: // shuffles back
            return { 3, { q.x - 7.0f * smoothStep (clamp01 ((t - 1.35f) / 0.45f)), q.y }, 0.0f };
        default: // home, with a shiver
        {
            const auto u = 2.0f * (t - 1.8f);
            return { 4, home, 8.0f * std::sin (2.0f * pi * 3.0f * u) * std::exp (-3.0f * u) };
        }
    }
}
} // namespace

double logoDuration (LogoKind kind)
{
    switch (kind)
    {
        case LogoKind::lid:
            return 1.1;
        case LogoKind::arm:
            return 1.4;
        case LogoKind::sieve:
            return 0.75;
        case LogoKind::vice:
            return 1.25;
        case LogoKind::figure:
            return 2.3;
        case LogoKind::none:
            break;
    }

    return 0.0;
}

// Callers clamp a first, since the cubic leaves the range outside 0..1: a = 2 gives -4.
float smoothStep (float a) { return (3.0f - 2.0f * a) * a * a; }

juce::AffineTransform lidMotion (float t, juce::Point<float> centre)
{
    // sin (pi) comes out a hair below zero in floats, which pow would turn into NaN.
    const auto envelope = std::pow (juce::jmax (0.0f, std::sin (pi * clamp01 (t / 1.1f))), 0.6f);
    const auto angle = 4.0f * envelope * std::sin (2.0f * pi * 17.0f * t);
    // At the envelope's peak the lift varies between 0.825 and 1.5 px, so the lid stays raised
    // while it rattles.
    return juce::AffineTransform::rotation (juce::degreesToRadians (angle), centre.x, centre.y)
        .translated (0.7f * envelope * std::sin (2.0f * pi * 23.0f * t + 1.3f),
                     -1.5f * envelope * (0.55f + 0.45f * std::abs (std::sin (2.0f * pi * 9.0f * t))));
}

float armAngle (float t)
{
    // The squared time makes the arm speed up: at 0.15 s it is only at 4.125 degrees.
    if (t < 0.3f)
    {
        const auto a = clamp01 (t / 0.3f);
        return 16.5f * a * a;
    }

    // The bounce dips to 14 degrees at 0.4 s and is back at 16.5 when the hold begins.
    if (t < 0.5f)
        return 16.5f - 2.5f * std::sin (pi * (t - 0.3f) / 0.2f);

    if (t < 0.8f)
        return 16.5f;

    if (t < 1.15f)
        return 16.5f * (1.0f - smoothStep (clamp01 ((t - 0.8f) / 0.35f)));

    // The overswing is deepest at 1.275 s and back at zero at 1.4 s, the arm's full duration.
    return -1.8f * std::sin (pi * clamp01 ((t - 1.15f) * 4.0f));
}

juce::AffineTransform sieveMotion (float t, juce::Point<float> centre)
{
    const auto decay = std::exp (-3.5f * t);
    return juce::AffineTransform::rotation (
               juce::degreesToRadians (1.5f * decay * std::sin (2.0f * pi * 8.0f * t + 0.6f)), centre.x, centre.y)
        .translated (2.2f * decay * std::sin (2.0f * pi * 8.0f * t), 0.0f);
}

float viceAngle (float t)
{
    if (t < 0.12f)
    {
        const auto a = clamp01 (t / 0.12f);
        return 40.0f * a * a;
    }

    // The absolute sine lets the handle fall back from 40 degrees but not pass it, and the judder
    // has practically died out when the return starts.
    if (t < 0.55f)
        return 40.0f - 5.0f * std::abs (std::sin (2.0f * pi * 22.0f * (t - 0.12f))) * std::exp (-(t - 0.12f) / 0.05f);

    return 40.0f * (1.0f - smoothStep (clamp01 ((t - 0.55f) / (0.95f - 0.55f))));
}

float viceOpacity (float t)
{
    if (t <= 0.95f)
        return 1.0f;

    const auto f = clamp01 ((t - 0.95f) / 0.3f);
    return 1.0f - smoothStep (f);
}

FigureFrame figureFrame (float t, juce::Point<float> home)
{
    auto pose = 0;

    while (pose + 1 < (int) poseStarts.size() && t >= poseStarts[(size_t) pose + 1])
        ++pose;

    const auto current = poseAt (pose, t, home);
    // At 0.4 s pose 1 is 0.05 s old, so its share is 0.05 / 0.09, about 0.56, against pose 0 held
    // as it was at 0.35 s.
    const auto since = t - poseStarts[(size_t) pose];

    if (pose == 0 || since >= poseCrossfadeSeconds)
        return { current, current, 1.0f };

    // The previous pose as it ended, fading out under the new one.
    return { current, poseAt (pose - 1, poseStarts[(size_t) pose], home), since / poseCrossfadeSeconds };
}

} // namespace tinrack
