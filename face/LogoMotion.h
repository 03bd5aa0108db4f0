#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace tinrack
{
// The little machines painted on the plates, which play a short animation
// when clicked: the drive's pot lid rattles and spits, the filters' sieve
// shakes, the gate's barrier arm swings, the compressor's vice turns its
// handle, and the EQ's figure tips over, jumps, wobbles and comes back.
// Times are seconds since the click; angles degrees, clockwise on screen;
// everything in design pixels.
enum class LogoKind
{
    none = 0,
    lid = 1,
    arm = 2,
    sieve = 3,
    vice = 4,
    figure = 5
};

double logoDuration (LogoKind kind);

// (3 - 2a) a^2: an ease in and out over 0..1.
float smoothStep (float a);

// The pot lid: a rattle of 4 degrees at 17 Hz and a lift of up to 1.5 px
// under a sin^0.6 envelope, about the lid's centre.
juce::AffineTransform lidMotion (float t, juce::Point<float> centre);

// The barrier arm: up to 16.5 degrees in 0.3 s, a bounce, a hold, down with
// an ease by 1.15 s and a small overswing.
float armAngle (float t);

// The sieve: a shake at 8 Hz that dies away.
juce::AffineTransform sieveMotion (float t, juce::Point<float> centre);

// The vice's handle angle: to 40 degrees in 0.12 s, a judder against the
// stop, and back by 0.95 s.
float viceAngle (float t);

// How opaque the vice's moving parts are: they fade out over 0.95 to 1.25 s.
float viceOpacity (float t);

// One pose of the EQ's figure: which pose layer (0..4 for poses B..F), the
// point its anchor is put on, and its tilt about that point.
struct FigurePose
{
    int pose;
    juce::Point<float> point;
    float angle;
};

// The pose in force at t and, for 90 ms after a pose begins, the previous pose
// at that moment with the share of the new one (1 when no crossfade runs).
struct FigureFrame
{
    FigurePose current;
    FigurePose previous;
    float currentAlpha;
};

FigureFrame figureFrame (float t, juce::Point<float> home);

// The spot the figure lands on, beside its stand.
inline constexpr juce::Point<float> figureLandingSpot { 102.8f, 574.4f };

} // namespace tinrack
