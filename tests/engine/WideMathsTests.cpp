/*
 * Checks the in-place array exponential and logarithm against std::exp and std::log, on each
 * compiled path that the processor can run. The tests build lists of arguments for
 * expectWithinUlps, which pads and rotates them and gets one result array per path from
 * onEachPath. The path in use is state that outlives a call, so onEachPath selects the best one
 * again before it returns.
 */
#include "processing/engine/WideMaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace tinrack
{
namespace
{
constexpr double epsilon = std::numeric_limits<double>::epsilon();
constexpr size_t widestLanes = widestLaneCount;

enum class Function
{
    exponential,
    logarithm
};

// The function over an array (a multiple of four long) on each path this
// processor runs: scalar, then the baseline and AVX2 or NEON.
std::vector<std::vector<double>> onEachPath (Function function, const std::vector<double>& arguments)
{
    std::vector<std::vector<double>> results;

    for (const auto path : compiledPaths)
    {
        // A path that cannot be selected is skipped, so the results may hold fewer arrays than
        // there are compiled paths, and nothing in them tells which path made which.
        if (! usePath (path))
            continue;

        // The functions overwrite their input, so each path needs a fresh copy; otherwise the
        // second would work on the first one's results.
        auto values = arguments;
        onPathInUse (
            [function, &values] (auto pathType)
            {
                using Path = decltype (pathType);

                if (function == Function::exponential)
                    exponentialsInPlace<Path> (values.data(), values.size());
                else
                    logarithmsInPlace<Path> (values.data(), values.size());
            });
        results.push_back (values);
    }

    usePath (bestPath());
    return results;
}

// Every value in every lane: the arguments run through the array shifted by
// one place each time, so that a lane mix-up shows too.
template <typename Reference>
void expectWithinUlps (Function function, Reference reference, std::vector<double> arguments, double ulps)
{
    // The functions take whole groups of lanes. With four lanes, ten arguments would grow to
    // twelve by repeating the first.
    while (arguments.size() % widestLanes != 0)
        arguments.push_back (arguments.front());

    for (size_t shift = 0; shift < widestLanes; ++shift)
    {
        auto expected = arguments;
        std::rotate (expected.begin(), expected.begin() + (long) shift, expected.end());

        for (const auto& values : onEachPath (function, expected))
        {
            for (size_t i = 0; i < values.size(); ++i)
            {
                const auto wanted = reference (expected[i]);
                // The tolerance is relative: a wanted value of 1 allows about 8.9e-16 at 4 ulps,
                // while a wanted 0, as for the logarithm of 1, allows no error at all.
                ASSERT_NEAR (values[i], wanted, ulps * epsilon * std::abs (wanted)) << expected[i];
            }
        }
    }
}

TEST (WideMaths, ExponentialFollowsTheLibraryAcrossTheDetectorsRange)
{
    std::vector<double> arguments;

    for (auto x = -700.0; x <= 700.0; x += 0.0173)
        arguments.push_back (x);

    for (const auto x : { 0.0, -0.0, 1e-300, -1e-12, 0.5 * std::log (2.0), -0.5 * std::log (2.0), 1.0, -1.0 })
        arguments.push_back (x);

    expectWithinUlps (
        Function::exponential, [] (double x) { return std::exp (x); }, arguments, 4.0);
}

TEST (WideMaths, ExponentialHoldsBeyondItsRange)
{
    for (const auto& values : onEachPath (Function::exponential, { -1000.0, 1000.0, -1e300, 1e300 }))
    {
        // Arguments past 700 either way must give the value at that limit; a plain std::exp
        // (1000.0) would be infinite.
        EXPECT_NEAR (values[0], std::exp (-700.0), 4.0 * epsilon * std::exp (-700.0));
        EXPECT_NEAR (values[1], std::exp (700.0), 4.0 * epsilon * std::exp (700.0));
        EXPECT_NEAR (values[2], std::exp (-700.0), 4.0 * epsilon * std::exp (-700.0));
        EXPECT_NEAR (values[3], std::exp (700.0), 4.0 * epsilon * std::exp (700.0));
    }
}

TEST (WideMaths, LogarithmFollowsTheLibraryFromTinyToHugeAndNearOne)
{
    std::vector<double> arguments;

    for (auto exponent = -300.0; exponent <= 300.0; exponent += 0.0371)
        arguments.push_back (std::pow (10.0, exponent));

    // Close to 1 the logarithm nears zero and the relative tolerance shrinks with it. The last two
    // offsets lie on either side of sqrt (2) - 1, about 0.41421.
    for (const auto offset : { 1e-15, 1e-9, 1e-4, 0.01, 0.2, 0.4142, 0.4143 })
    {
        arguments.push_back (1.0 + offset);
        arguments.push_back (1.0 - offset);
    }

    for (const auto x :
         { 1.0, 2.0, 0.5, std::sqrt (2.0), std::numeric_limits<double>::min(), std::numeric_limits<double>::max() })
        arguments.push_back (x);

    expectWithinUlps (
        Function::logarithm, [] (double x) { return std::log (x); }, arguments, 4.0);
}
} // namespace
} // namespace tinrack
