#pragma once

#include "WideMaths.h"

#include <algorithm>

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

// A shape of single values in every lane.
template <typename Sample>
[[gnu::always_inline]] inline KneeShape<Sample> inEveryLane (const KneeShape<double>& shape) noexcept
{
    return { Sample (shape.positiveLevel), Sample (shape.negativeLevel), Sample (shape.knee),
             Sample (shape.inverseKnee) };
}

template <typename Sample>
[[gnu::always_inline]] inline Sample kneeClip (Sample x, const KneeShape<Sample>& shape) noexcept
{
    const auto positive = x >= Sample (0.0);
    const auto level = select (positive, shape.positiveLevel, shape.negativeLevel);
    const auto a = absolute (x);
    const auto kneeStart = level - shape.knee;
    const auto into = a - kneeStart;
    const auto inKnee = a - into * into * (Sample (0.25) * shape.inverseKnee);
    const auto y = select (a <= kneeStart, a, select (a >= level + shape.knee, level, inKnee));
    return select (positive, y, -y);
}

template <typename Sample>
[[gnu::always_inline]] inline Sample kneeClip (Sample x, Sample positiveLevel, Sample negativeLevel,
                                               Sample knee) noexcept
{
    return kneeClip (x, kneeShape (positiveLevel, negativeLevel, knee));
}

// First antiderivative, F1 (x) = F1+ (|x|) with the level of x's sign, where
// F1+ is x^2/2 below the knee, x^2/2 - (x - (c - k))^3 / 12k in it, and beyond
// it, with D = c + k, D^2/2 - 2k^2/3 + (x - D) c.
template <typename Sample>
[[gnu::always_inline]] inline Sample kneeClipIntegral (Sample x, const KneeShape<Sample>& shape) noexcept
{
    const auto level = select (x >= Sample (0.0), shape.positiveLevel, shape.negativeLevel);
    const auto a = absolute (x);
    const auto kneeStart = level - shape.knee;
    const auto kneeEnd = level + shape.knee;
    const auto below = Sample (0.5) * a * a;
    const auto into = a - kneeStart;
    const auto inKnee = below - into * into * into * (Sample (1.0 / 12.0) * shape.inverseKnee);
    const auto atKneeEnd = Sample (0.5) * kneeEnd * kneeEnd - Sample (2.0 / 3.0) * shape.knee * shape.knee;
    const auto beyond = atKneeEnd + (a - kneeEnd) * level;
    return select (a <= kneeStart, below, select (a < kneeEnd, inKnee, beyond));
}

// Second antiderivative, F2 (x) = sign (x) F2+ (|x|) with the level of x's
// sign, where F2+ is x^3/6 below the knee, x^3/6 - (x - (c - k))^4 / 48k in
// it, and beyond it, with D = c + k and t = x - D,
// D^3/6 - k^3/3 + (D^2/2 - 2k^2/3) t + c t^2/2.
template <typename Sample>
[[gnu::always_inline]] inline Sample kneeClipSecondIntegral (Sample x, const KneeShape<Sample>& shape) noexcept
{
    const auto level = select (x >= Sample (0.0), shape.positiveLevel, shape.negativeLevel);
    const auto knee = shape.knee;
    const auto a = absolute (x);
    const auto kneeStart = level - knee;
    const auto kneeEnd = level + knee;
    const auto below = a * a * a * Sample (1.0 / 6.0);
    const auto into = a - kneeStart;
    const auto squared = into * into;
    const auto inKnee = below - squared * squared * (Sample (1.0 / 48.0) * shape.inverseKnee);
    const auto atKneeEnd = kneeEnd * kneeEnd * kneeEnd * Sample (1.0 / 6.0) - knee * knee * knee * Sample (1.0 / 3.0);
    const auto slopeAtKneeEnd = Sample (0.5) * kneeEnd * kneeEnd - Sample (2.0 / 3.0) * knee * knee;
    const auto t = a - kneeEnd;
    const auto beyond = atKneeEnd + slopeAtKneeEnd * t + Sample (0.5) * level * t * t;
    return withSignOf (select (a <= kneeStart, below, select (a < kneeEnd, inKnee, beyond)), x);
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
    return kneeClip (x, softClipShape<Sample>());
}

// F1, even, as f is odd.
template <typename Sample>
[[gnu::always_inline]] inline Sample softClipIntegral (Sample x) noexcept
{
    return kneeClipIntegral (x, softClipShape<Sample>());
}

// F2, odd.
template <typename Sample>
[[gnu::always_inline]] inline Sample softClipSecondIntegral (Sample x) noexcept
{
    return kneeClipSecondIntegral (x, softClipShape<Sample>());
}

//==============================================================================
// Stage 2: the asymmetric clipper at levels P and N, with knees 0.9 min (P, N)
// wide, minus a small tanh of width g that carves a dead zone around zero:
//   f (x) = clip (x; P, N, 0.9 min (P, N)) - g tanh (x / g),  the tanh term 0 for g = 0.
// Its levels sag with the level, the same in both channels.
inline KneeShape<double> sagClipShape (double positiveLevel, double negativeLevel) noexcept
{
    return kneeShape (positiveLevel, negativeLevel, 0.9 * std::min (positiveLevel, negativeLevel));
}

template <typename Sample>
[[gnu::always_inline]] inline Sample sagClip (Sample x, const KneeShape<Sample>& shape, Sample crossoverWidth) noexcept
{
    const auto g = crossoverWidth;
    return kneeClip (x, shape) - select (g > Sample (0.0), g * widemaths::hyperbolicTangent (x / g), Sample (0.0));
}

template <typename Sample>
[[gnu::always_inline]] inline Sample sagClip (Sample x, double positiveLevel, double negativeLevel,
                                              double crossoverWidth) noexcept
{
    return sagClip (x, inEveryLane<Sample> (sagClipShape (positiveLevel, negativeLevel)), Sample (crossoverWidth));
}

// The dead zone's part of F, g^2 ln cosh (|x| / g), 0 for g = 0; it does not
// sag, so a span's terms can be worked out together.
template <typename Sample>
[[gnu::always_inline]] inline Sample crossoverIntegral (Sample x, Sample crossoverWidth) noexcept
{
    const auto g = crossoverWidth;
    return select (g > Sample (0.0), g * g * widemaths::logCosh (absolute (x) / g), Sample (0.0));
}

// F (x) = F1 (x) of the clipper - the dead zone's term above.
template <typename Sample>
[[gnu::always_inline]] inline Sample sagClipIntegral (Sample x, const KneeShape<Sample>& shape,
                                                      Sample crossoverTerm) noexcept
{
    return kneeClipIntegral (x, shape) - crossoverTerm;
}

template <typename Sample>
[[gnu::always_inline]] inline Sample sagClipIntegral (Sample x, double positiveLevel, double negativeLevel,
                                                      double crossoverWidth) noexcept
{
    return sagClipIntegral (x, inEveryLane<Sample> (sagClipShape (positiveLevel, negativeLevel)),
                            crossoverIntegral (x, Sample (crossoverWidth)));
}
} // namespace tinrack
