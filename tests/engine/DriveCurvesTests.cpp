// The drive's curves (DriveCurves.h) on every sample type the kernels run them
// on: a plain double, the scalar path's pair of plain lanes and the processor
// family's own pair register. This file is compiled as the kernels are (no
// fused multiply-add), so that its copies of the curves are theirs.

#include "processing/engine/DriveCurves.h"
#include "processing/engine/Vectors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace tinrack
{
namespace
{
enum class Curve
{
    logCosh,
    hyperbolicTangent,
    biasedTanh,
    biasedTanhIntegral,
    softClip,
    softClipIntegral,
    softClipSecondIntegral,
    sagClip,
    sagClipIntegral
};

// Stage 2's curve at sagged levels with a dead zone, its knees at 0.185 and
// 0.815 above zero and at 0.035 and 0.665 below.
constexpr double sagPositive = 0.5, sagNegative = 0.35, sagDeadZone = 0.03;

template <typename Sample>
Sample evaluate (Curve curve, Sample x)
{
    switch (curve)
    {
        case Curve::logCosh:
            return widemaths::logCosh (x);
        case Curve::hyperbolicTangent:
            return widemaths::hyperbolicTangent (x);
        case Curve::biasedTanh:
            return biasedTanh (x);
        case Curve::biasedTanhIntegral:
            return biasedTanhIntegral (x);
        case Curve::softClip:
            return softClip (x);
        case Curve::softClipIntegral:
            return softClipIntegral (x);
        case Curve::softClipSecondIntegral:
            return softClipSecondIntegral (x);
        case Curve::sagClip:
            return sagClip (x, sagPositive, sagNegative, sagDeadZone);
        default:
            return sagClipIntegral (x, sagPositive, sagNegative, sagDeadZone);
    }
}

// The formulas, in long double, region by region as they are written down.
using Long = long double;

Long logCoshOf (Long y) { return std::fabs (y) + std::log1p (std::exp (-2.0L * std::fabs (y))) - std::log (2.0L); }

struct KneeRegions
{
    Long level, knee;

    Long clip (Long a) const
    {
        if (a <= level - knee)
            return a;

        if (a >= level + knee)
            return level;

        return a - (a - (level - knee)) * (a - (level - knee)) / (4.0L * knee);
    }

    Long first (Long a) const
    {
        const auto end = level + knee;

        if (a <= level - knee)
            return a * a / 2.0L;

        if (a < end)
            return a * a / 2.0L - std::pow (a - (level - knee), 3.0L) / (12.0L * knee);

        return end * end / 2.0L - 2.0L * knee * knee / 3.0L + (a - end) * level;
    }

    Long second (Long a) const
    {
        const auto end = level + knee;

        if (a <= level - knee)
            return a * a * a / 6.0L;

        if (a < end)
            return a * a * a / 6.0L - std::pow (a - (level - knee), 4.0L) / (48.0L * knee);

        const auto t = a - end;
        return std::pow (end, 3.0L) / 6.0L - std::pow (knee, 3.0L) / 3.0L
               + (end * end / 2.0L - 2.0L * knee * knee / 3.0L) * t + level * t * t / 2.0L;
    }
};

Long formula (Curve curve, Long x)
{
    const Long bias = biasedTanhBias, a = std::fabs (x), sign = x < 0.0L ? -1.0L : 1.0L;
    const KneeRegions soft { 1.0L, (Long) softClipKnee };
    const KneeRegions sag { x < 0.0L ? (Long) sagNegative : (Long) sagPositive,
                            (Long) (0.9 * std::min (sagPositive, sagNegative)) };
    const Long g = sagDeadZone;

    switch (curve)
    {
        case Curve::logCosh:
            return logCoshOf (x);
        case Curve::hyperbolicTangent:
            return std::tanh (x);
        case Curve::biasedTanh:
            return std::tanh (x + bias) - std::tanh (bias);
        case Curve::biasedTanhIntegral:
            return logCoshOf (x + bias) - logCoshOf (bias) - std::tanh (bias) * x;
        case Curve::softClip:
            return sign * soft.clip (a);
        case Curve::softClipIntegral:
            return soft.first (a);
        case Curve::softClipSecondIntegral:
            return sign * soft.second (a);
        case Curve::sagClip:
            return sign * sag.clip (a) - g * std::tanh (x / g);
        default:
            return sag.first (a) - g * g * logCoshOf (x / g);
    }
}

const char* nameOf (Curve curve)
{
    constexpr const char* names[] = {
        "logCosh",          "hyperbolicTangent",      "biasedTanh", "biasedTanhIntegral", "softClip",
        "softClipIntegral", "softClipSecondIntegral", "sagClip",    "sagClipIntegral"
    };
    return names[(int) curve];
}

constexpr Curve everyCurve[] = { Curve::logCosh,
                                 Curve::hyperbolicTangent,
                                 Curve::biasedTanh,
                                 Curve::biasedTanhIntegral,
                                 Curve::softClip,
                                 Curve::softClipIntegral,
                                 Curve::softClipSecondIntegral,
                                 Curve::sagClip,
                                 Curve::sagClipIntegral };

// Both sides of zero, every knee's edges (soft clip 0.1 and 1.9, the sagged
// clipper above), deep clipping and ln cosh's far range.
const std::vector<double> inputs { -30.0, -4.0, -1.9,  -1.2, -0.7, -0.665, -0.4,  -0.1, -0.035, -0.02, -0.003,
                                   0.0,   1e-9, 0.003, 0.05, 0.1,  0.11,   0.185, 0.3,  0.6,    0.815, 0.999,
                                   1.0,   1.5,  1.85,  1.9,  1.95, 2.5,    8.0,   19.9, 20.1,   45.0 };

// The values one instantiation gives for every input, each input in every lane
// of the register in turn (the others holding the inputs after it).
template <typename Sample>
std::vector<std::vector<double>> valuesOf (Curve curve)
{
    std::vector<std::vector<double>> values;

    if constexpr (std::is_same_v<Sample, double>)
    {
        values.emplace_back();

        for (const auto x : inputs)
            values.back().push_back (evaluate (curve, x));
    }
    else
    {
        for (size_t lane = 0; lane < Sample::count; ++lane)
        {
            values.emplace_back();

            for (size_t i = 0; i < inputs.size(); ++i)
            {
                std::array<double, Sample::count> lanes;

                for (size_t j = 0; j < Sample::count; ++j)
                    lanes[j] = inputs[(i + j + inputs.size() - lane) % inputs.size()];

                values.back().push_back (evaluate (curve, Sample::load (lanes.data())).lane (lane));
            }
        }
    }

    return values;
}

template <typename Sample>
class DriveCurvesOn : public testing::Test
{
};

using SampleTypes = testing::Types<double, PathVectors<ScalarPath>::Pair
#if defined(__x86_64__)
                                   ,
                                   PathVectors<Sse2Path>::Pair
#elif defined(__aarch64__)
                                   ,
                                   PathVectors<NeonPath>::Pair
#endif
                                   >;
TYPED_TEST_SUITE (DriveCurvesOn, SampleTypes);

// Every curve and antiderivative against its formula, to within a few units
// in the last place of the larger of 1 and the value, in every lane.
TYPED_TEST (DriveCurvesOn, FollowTheirFormulas)
{
    constexpr auto epsilon = std::numeric_limits<double>::epsilon();

    for (const auto curve : everyCurve)
        for (const auto& values : valuesOf<TypeParam> (curve))
            for (size_t i = 0; i < inputs.size(); ++i)
            {
                const auto wanted = formula (curve, inputs[i]);
                EXPECT_NEAR (values[i], (double) wanted, 6.0 * epsilon * std::max (1.0L, std::fabs (wanted)))
                    << nameOf (curve) << " at " << inputs[i];
            }
}

// The same operations in the same order on one sample and in every lane: the
// same bits as the plain double's.
TYPED_TEST (DriveCurvesOn, GiveThePlainDoublesBits)
{
    for (const auto curve : everyCurve)
    {
        const auto plain = valuesOf<double> (curve).front();

        for (const auto& values : valuesOf<TypeParam> (curve))
            for (size_t i = 0; i < inputs.size(); ++i)
                EXPECT_EQ (std::memcmp (&values[i], &plain[i], sizeof (double)), 0)
                    << nameOf (curve) << " at " << inputs[i] << ": " << values[i] << " against " << plain[i];
    }
}

// Stage 2 sags its clipper by working it at r x with r^2 less area: the
// clipper scales with its levels and knee, and so does its antiderivative.
TEST (DriveCurves, TheClipperScalesWithItsLevelsAndKnee)
{
    const auto unsagged = sagClipShape (0.6, 0.45);

    for (const auto r : { 1.0, 1.3, 2.5 })
    {
        const auto sagged = sagClipShape (0.6 / r, 0.45 / r);

        for (const auto x : inputs)
        {
            EXPECT_NEAR (kneeClip (x, sagged, levelOf (x, sagged)),
                         kneeClip (r * x, unsagged, levelOf (r * x, unsagged)) / r, 1e-15)
                << x << ", r " << r;
            EXPECT_NEAR (kneeClipIntegral (x, sagged, levelOf (x, sagged)),
                         kneeClipIntegral (r * x, unsagged, levelOf (r * x, unsagged)) / (r * r),
                         1e-15 * std::max (1.0, x * x))
                << x << ", r " << r;
        }
    }
}
} // namespace
} // namespace tinrack
