#pragma once

#include <algorithm>
#include <cmath>

// The drive's three curves, each with the antiderivatives its anti-aliasing
// needs: the output for a sample is the curve's mean over the straight line
// between the previous and the present input, (F (x) - F (x-1)) / (x - x-1),
// or with the second antiderivative the triangular kernel over two samples.
// Pure, double precision, allocation-free and real-time safe.

namespace tinrack
{
// ln cosh y, computed as |y| + ln (1 + e^(-2|y|)) - ln 2 so that it never overflows.
inline double logCosh (double y) noexcept
{
    const auto a = std::abs (y);
    return a + std::log1p (std::exp (-2.0 * a)) - std::log (2.0);
}

//==============================================================================
// The clipper with quadratic knees that stages 1 and 2 build on, for levels P
// (positive) and N (negative) and knee half-width k, with c = P or N by the
// sign of x and a = |x|:
//   clip (x; P, N, k) = sign (x) a                          for a <= c - k,
//                       sign (x) (a - (a - (c - k))^2 / 4k) in the knee,
//                       sign (x) c                          for a >= c + k;
// continuous, with a continuous slope.
inline double kneeClip (double x, double positiveLevel, double negativeLevel, double knee) noexcept
{
    const auto level = x >= 0.0 ? positiveLevel : negativeLevel;
    const auto a = std::abs (x);
    double y;

    if (a <= level - knee)
        y = a;
    else if (a >= level + knee)
        y = level;
    else
        y = a - (a - (level - knee)) * (a - (level - knee)) / (4.0 * knee);

    return x >= 0.0 ? y : -y;
}

// First antiderivative of the positive branch with level c, for x >= 0:
//   x^2/2 below the knee, x^2/2 - (x - (c - k))^3 / 12k in it, and beyond it,
//   with D = c + k, D^2/2 - 2k^2/3 + (x - D) c.
inline double kneeClipIntegral (double x, double level, double knee) noexcept
{
    const auto kneeStart = level - knee;

    if (x <= kneeStart)
        return 0.5 * x * x;

    const auto kneeEnd = level + knee;

    if (x < kneeEnd)
    {
        const auto into = x - kneeStart;
        return 0.5 * x * x - into * into * into / (12.0 * knee);
    }

    return 0.5 * kneeEnd * kneeEnd - 2.0 * knee * knee / 3.0 + (x - kneeEnd) * level;
}

// Second antiderivative of the positive branch with level c, for x >= 0:
//   x^3/6 below the knee, x^3/6 - (x - (c - k))^4 / 48k in it, and beyond it,
//   with D = c + k and t = x - D, D^3/6 - k^3/3 + (D^2/2 - 2k^2/3) t + c t^2/2.
inline double kneeClipSecondIntegral (double x, double level, double knee) noexcept
{
    const auto kneeStart = level - knee;

    if (x <= kneeStart)
        return x * x * x / 6.0;

    const auto kneeEnd = level + knee;

    if (x < kneeEnd)
    {
        const auto into = x - kneeStart;
        const auto squared = into * into;
        return x * x * x / 6.0 - squared * squared / (48.0 * knee);
    }

    const auto t = x - kneeEnd;
    return kneeEnd * kneeEnd * kneeEnd / 6.0 - knee * knee * knee / 3.0
           + (0.5 * kneeEnd * kneeEnd - 2.0 * knee * knee / 3.0) * t + 0.5 * level * t * t;
}

//==============================================================================
// Stage 0: a tanh with a fixed bias of 0.2, which bends the two half-waves
// differently, shifted to pass through zero:
//   f (x) = tanh (x + 0.2) - tanh (0.2),
// with slope 1 - tanh^2 (0.2) at zero.
constexpr double biasedTanhBias = 0.2;

inline double biasedTanh (double x) noexcept { return std::tanh (x + biasedTanhBias) - std::tanh (biasedTanhBias); }

// F (x) = ln cosh (x + 0.2) - ln cosh (0.2) - tanh (0.2) x, taken as 0 at 0 so
// that a cleared state holds the right value for a silent input.
inline double biasedTanhIntegral (double x) noexcept
{
    return logCosh (x + biasedTanhBias) - logCosh (biasedTanhBias) - std::tanh (biasedTanhBias) * x;
}

//==============================================================================
// Stage 1: the symmetric clipper at level 1 with a knee half-width of 0.9, so
// wide that the curve bends from 0.1 on:
//   f (x) = clip (x; 1, 1, 0.9).
constexpr double softClipKnee = 0.9;

inline double softClip (double x) noexcept { return kneeClip (x, 1.0, 1.0, softClipKnee); }

// F1 (x) = F1+ (|x|), even, as f is odd.
inline double softClipIntegral (double x) noexcept { return kneeClipIntegral (std::abs (x), 1.0, softClipKnee); }

// F2 (x) = sign (x) F2+ (|x|), odd.
inline double softClipSecondIntegral (double x) noexcept
{
    return std::copysign (kneeClipSecondIntegral (std::abs (x), 1.0, softClipKnee), x);
}

//==============================================================================
// Stage 2: the asymmetric clipper at levels P and N, with knees 0.9 min (P, N)
// wide, minus a small tanh of width g that carves a dead zone around zero:
//   f (x) = clip (x; P, N, 0.9 min (P, N)) - g tanh (x / g),  the tanh term 0 for g = 0.
inline double sagClip (double x, double positiveLevel, double negativeLevel, double crossoverWidth) noexcept
{
    const auto knee = 0.9 * std::min (positiveLevel, negativeLevel);
    const auto g = crossoverWidth;
    return kneeClip (x, positiveLevel, negativeLevel, knee) - (g > 0.0 ? g * std::tanh (x / g) : 0.0);
}

// F (x) = F1+ (|x|) with the level of x's sign - g^2 ln cosh (|x| / g).
inline double sagClipIntegral (double x, double positiveLevel, double negativeLevel, double crossoverWidth) noexcept
{
    const auto knee = 0.9 * std::min (positiveLevel, negativeLevel);
    const auto g = crossoverWidth;
    const auto a = std::abs (x);
    return kneeClipIntegral (a, x >= 0.0 ? positiveLevel : negativeLevel, knee)
           - (g > 0.0 ? g * g * logCosh (a / g) : 0.0);
}
} // namespace tinrack
