#pragma once

#include "WideMaths.h"

// The drive's three curves, each with the antiderivatives its anti-aliasing
// needs: the output for a sample is the curve's mean over the straight line
// between the previous and the present input, (F (x) - F (x-1)) / (x - x-1),
// or with the second antiderivative the triangular kernel over two samples.
// Each is written once over the sample type, a plain double or a register of
// Doubles (Vectors.h): every region is computed and each lane takes its own,
// without a branch, so one sample and every lane of every path give the same
// bits. Pure, double precision, allocation-free and real-time safe.

namespace tinrack
{
//==============================================================================
// The clipper with quadratic knees that stages 1 and 2 build on, for levels P
// (positive) and N (negative) and knee half-width k, with c = P or N by the
// sign of x and a = |x|:
//   clip (x; P, N, k) = sign (x) a                          for a <= c - k,
//                       sign (x) (a - (a - (c - k))^2 / 4k) in the knee,
//                       sign (x) c                          for a >= c + k;
// continuous, with a continuous slope. The knee's reciprocal is kept with it,
// so that the curves multiply where they would divide.
template <typename Sample>
struct KneeShape
{
    Sample positiveLevel, negativeLevel, knee, inverseKnee;
};

template <typename Sample>
[[gnu::always_inline]] inline KneeShape<Sample> kneeShape (Sample positiveLevel, Sample negativeLevel,
                                                           Sample knee) noexcept
{
    return { positiveLevel, negativeLevel, knee, Sample (1.0) / knee };
}

// The level of x's half-wave.
template <typename Sample>
[[gnu::always_inline]] inline Sample levelOf (Sample x, const KneeShape<Sample>& shape) noexcept
{
    return select (x >= Sample (0.0), shape.positiveLevel, shape.negativeLevel);
}

// The curves below take the level of x's half-wave (levelOf) from the caller,
// which for a symmetric shape is its one level, known beforehand. Each works
// from a = |x| held at the knee's end, m = min (a, c + k), and the way into
// the knee, i = max (m - (c - k), 0): below the knee i is 0 and m is a, beyond
// it the curve goes on from its value at the knee's end (the clipper's level
// itself, exactly).
template <typename Sample>
[[gnu::always_inline]] inline Sample kneeClip (Sample x, const KneeShape<Sample>& shape, Sample level) noexcept
{
    const auto kneeEnd = level + shape.knee;
    const auto m = minimum (absolute (x), kneeEnd);
    const auto into = maximum (m - (level - shape.knee), Sample (0.0));
    return withSignOf (select (m < kneeEnd, m - into * into * (Sample (0.25) * shape.inverseKnee), level), x);
}

template <typename Sample>
[[gnu::always_inline]] inline Sample kneeClip (Sample x, Sample positiveLevel, Sample negativeLevel,
                                               Sample knee) noexcept
{
    const auto shape = kneeShape (positiveLevel, negativeLevel, knee);
    return kneeClip (x, shape, levelOf (x, shape));
}

// First antiderivative, F1 (x) = F1+ (|x|) with the level of x's half-wave,
// where F1+ is a^2/2 below the knee, a^2/2 - (a - (c - k))^3 / 12k in it, and
// F1+ (c + k) + c (a - (c + k)) beyond it: F1+ (a) = m^2/2 - i^3 / 12k + c (a - m).
template <typename Sample>
[[gnu::always_inline]] inline Sample kneeClipIntegral (Sample x, const KneeShape<Sample>& shape, Sample level) noexcept
{
    const auto a = absolute (x);
    const auto m = minimum (a, level + shape.knee);
    const auto into = maximum (m - (level - shape.knee), Sample (0.0));
    const auto held = Sample (0.5) * m * m - into * into * into * (Sample (1.0 / 12.0) * shape.inverseKnee);
    return held + level * (a - m);
}

// Second antiderivative, F2 (x) = sign (x) F2+ (|x|) with the level of x's
// half-wave, where F2+ is a^3/6 below the knee, a^3/6 - (a - (c - k))^4 / 48k
// in it, and beyond it, with t = a - (c + k), F2+ (c + k) + F1+ (c + k) t + c t^2/2:
// F2+ (a) = m^3/6 - i^4 / 48k + F1+ (m) t + c t^2 / 2 with t = a - m.
template <typename Sample>
[[gnu::always_inline]] inline Sample kneeClipSecondIntegral (Sample x, const KneeShape<Sample>& shape,
                                                             Sample level) noexcept
{
    const auto a = absolute (x);
    const auto m = minimum (a, level + shape.knee);
    const auto into = maximum (m - (level - shape.knee), Sample (0.0));
    const auto intoSquared = into * into;
    const auto heldFirst = Sample (0.5) * m * m - intoSquared * into * (Sample (1.0 / 12.0) * shape.inverseKnee);
    const auto held =
        m * m * m * Sample (1.0 / 6.0) - intoSquared * intoSquared * (Sample (1.0 / 48.0) * shape.inverseKnee);
    const auto t = a - m;
    return withSignOf (held + (heldFirst + Sample (0.5) * level * t) * t, x);
}

//==============================================================================
// Stage 0: a tanh with a fixed bias of 0.2, which bends the two half-waves
// differently, shifted to pass through zero:
//   f (x) = tanh (x + 0.2) - tanh (0.2),
// with slope 1 - tanh^2 (0.2) at zero.
constexpr double biasedTanhBias = 0.2;

template <typename Sample>
[[gnu::always_inline]] inline Sample biasedTanh (Sample x) noexcept
{
    const Sample bias (biasedTanhBias);
    return widemaths::hyperbolicTangent (x + bias) - widemaths::hyperbolicTangent (bias);
}

// F (x) = ln cosh (x + 0.2) - ln cosh (0.2) - tanh (0.2) x, 0 at 0 (the
// constants come from the same functions as the samples' terms) so that a
// cleared state holds the right value for a silent input.
template <typename Sample>
[[gnu::always_inline]] inline Sample biasedTanhIntegral (Sample x) noexcept
{
    const Sample bias (biasedTanhBias);
    return (widemaths::logCosh (x + bias) - widemaths::logCosh (bias)) - widemaths::hyperbolicTangent (bias) * x;
}

//==============================================================================
// Stage 1: the symmetric clipper at level 1 with a knee half-width of 0.9, so
// wide that the curve bends from 0.1 on:
//   f (x) = clip (x; 1, 1, 0.9).
constexpr double softClipKnee = 0.9;

template <typename Sample>
[[gnu::always_inline]] inline KneeShape<Sample> softClipShape() noexcept
{
    return { Sample (1.0), Sample (1.0), Sample (softClipKnee), Sample (1.0 / softClipKnee) };
}

template <typename Sample>
[[gnu::always_inline]] inline Sample softClip (Sample x) noexcept
{
    const auto shape = softClipShape<Sample>();
    return kneeClip (x, shape, shape.positiveLevel);
}

// F1, even, as f is odd.
template <typename Sample>
[[gnu::always_inline]] inline Sample softClipIntegral (Sample x) noexcept
{
    const auto shape = softClipShape<Sample>();
    return kneeClipIntegral (x, shape, shape.positiveLevel);
}

// F2, odd.
template <typename Sample>
[[gnu::always_inline]] inline Sample softClipSecondIntegral (Sample x) noexcept
{
    const auto shape = softClipShape<Sample>();
    return kneeClipSecondIntegral (x, shape, shape.positiveLevel);
}

//==============================================================================
// Stage 2: the asymmetric clipper at levels P and N, with knees 0.9 min (P, N)
// wide, minus a small tanh of width g that carves a dead zone around zero:
//   f (x) = clip (x; P, N, 0.9 min (P, N)) - g tanh (x / g),  the tanh term 0 for g = 0.
// Its levels sag with the level, the same in both channels; the dead zone's
// width follows the amount.
template <typename Sample>
[[gnu::always_inline]] inline KneeShape<Sample> sagClipShape (Sample positiveLevel, Sample negativeLevel) noexcept
{
    return kneeShape (positiveLevel, negativeLevel, Sample (0.9) * minimum (positiveLevel, negativeLevel));
}

// The dead zone's width g and its reciprocal (0 for g = 0, which makes both
// of its terms 0).
template <typename Sample>
struct DeadZone
{
    Sample width, inverseWidth;
};

inline DeadZone<double> deadZone (double width) noexcept { return { width, width > 0.0 ? 1.0 / width : 0.0 }; }

template <typename Sample>
[[gnu::always_inline]] inline DeadZone<Sample> inEveryLane (const DeadZone<double>& zone) noexcept
{
    return { Sample (zone.width), Sample (zone.inverseWidth) };
}

template <typename Sample>
[[gnu::always_inline]] inline Sample sagClip (Sample x, const KneeShape<Sample>& shape,
                                              const DeadZone<Sample>& zone) noexcept
{
    return kneeClip (x, shape, levelOf (x, shape)) - zone.width * widemaths::hyperbolicTangent (x * zone.inverseWidth);
}

template <typename Sample>
[[gnu::always_inline]] inline Sample sagClip (Sample x, double positiveLevel, double negativeLevel,
                                              double crossoverWidth) noexcept
{
    return sagClip (x, sagClipShape (Sample (positiveLevel), Sample (negativeLevel)),
                    inEveryLane<Sample> (deadZone (crossoverWidth)));
}

// The dead zone's part of F, g^2 ln cosh (x / g); it does not sag, so a span's
// terms can be worked out together.
template <typename Sample>
[[gnu::always_inline]] inline Sample crossoverIntegral (Sample x, const DeadZone<Sample>& zone) noexcept
{
    return zone.width * zone.width * widemaths::logCosh (x * zone.inverseWidth);
}

// F (x) = F1 (x) of the clipper - the dead zone's term above.
template <typename Sample>
[[gnu::always_inline]] inline Sample sagClipIntegral (Sample x, const KneeShape<Sample>& shape,
                                                      Sample crossoverTerm) noexcept
{
    return kneeClipIntegral (x, shape, levelOf (x, shape)) - crossoverTerm;
}

template <typename Sample>
[[gnu::always_inline]] inline Sample sagClipIntegral (Sample x, double positiveLevel, double negativeLevel,
                                                      double crossoverWidth) noexcept
{
    return sagClipIntegral (x, sagClipShape (Sample (positiveLevel), Sample (negativeLevel)),
                            crossoverIntegral (x, inEveryLane<Sample> (deadZone (crossoverWidth))));
}
} // namespace tinrack
