/*
 * Holds the two-lane exponential and logarithm against std::exp and std::log, within a few units
 * in the last place. Dense sweeps cover the wide range and hand-picked arguments the delicate
 * spots; both go through one helper that checks the two lanes separately.
 */
#include "processing/PairMaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace tinrack
{
namespace
{
constexpr double epsilon = std::numeric_limits<double>::epsilon();

// Each value in the left lane beside its neighbour in the right, so that a
// lane mix-up shows too.
template <typename PairFunction, typename Reference>
void expectWithinUlps (PairFunction pairFunction, Reference reference, const std::vector<double>& arguments,
                       double ulps)
{
    for (size_t i = 0; i + 1 < arguments.size(); ++i)
    {
        // _mm_set_pd takes the high lane first, so arguments[i] goes into the low lane, the one
        // leftOf has to return.
        const auto result = pairFunction (_mm_set_pd (arguments[i + 1], arguments[i]));
        const auto expectedLeft = reference (arguments[i]);
        const auto expectedRight = reference (arguments[i + 1]);
        // The tolerance scales with the expected value: at log (1) = 0 it is 0, and the result
        // must be exact.
        ASSERT_NEAR (leftOf (result), expectedLeft, ulps * epsilon * std::abs (expectedLeft)) << arguments[i];
        ASSERT_NEAR (rightOf (result), expectedRight, ulps * epsilon * std::abs (expectedRight)) << arguments[i + 1];
    }
}

TEST (PairMaths, ExponentialFollowsTheLibraryAcrossTheDetectorsRange)
{
    std::vector<double> arguments;

    for (auto x = -700.0; x <= 700.0; x += 0.0173)
        arguments.push_back (x);

    // At half of ln 2 either way, x / ln 2 is 0.5, where rounding to a whole number tips over.
    for (const auto x : { 0.0, -0.0, 1e-300, -1e-12, 0.5 * std::log (2.0), -0.5 * std::log (2.0), 1.0, -1.0 })
        arguments.push_back (x);

    expectWithinUlps (
        expPair, [] (double x) { return std::exp (x); }, arguments, 4.0);
}

TEST (PairMaths, ExponentialHoldsBeyondItsRange)
{
    // The argument is held at -700 or 700; exp (1000) itself would overflow a double to infinity.
    const auto result = expPair (_mm_set_pd (1000.0, -1000.0));
    EXPECT_NEAR (leftOf (result), std::exp (-700.0), 4.0 * epsilon * std::exp (-700.0));
    EXPECT_NEAR (rightOf (result), std::exp (700.0), 4.0 * epsilon * std::exp (700.0));
}

TEST (PairMaths, LogarithmFollowsTheLibraryFromTinyToHugeAndNearOne)
{
    std::vector<double> arguments;

    for (auto exponent = -300.0; exponent <= 300.0; exponent += 0.0371)
        arguments.push_back (std::pow (10.0, exponent));

    // 0.4142 and 0.4143 put 1 + offset just below and just above sqrt (2) = 1.41421.
    for (const auto offset : { 1e-15, 1e-9, 1e-4, 0.01, 0.2, 0.4142, 0.4143 })
    {
        arguments.push_back (1.0 + offset);
        arguments.push_back (1.0 - offset);
    }

    for (const auto x :
         { 1.0, 2.0, 0.5, std::sqrt (2.0), std::numeric_limits<double>::min(), std::numeric_limits<double>::max() })
        arguments.push_back (x);

    expectWithinUlps (
        logPair, [] (double x) { return std::log (x); }, arguments, 4.0);
}
} // namespace
} // namespace tinrack
