#include "processing/WideMaths.h"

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

// Every value in every lane: the arguments run through the array shifted by
// one place each time, so that a lane mix-up shows too.
template <typename InPlace, typename Reference>
void expectWithinUlps (InPlace inPlace, Reference reference, std::vector<double> arguments, double ulps)
{
    while (arguments.size() % wideLanes != 0)
        arguments.push_back (arguments.front());

    for (size_t shift = 0; shift < wideLanes; ++shift)
    {
        auto values = arguments;
        std::rotate (values.begin(), values.begin() + (long) shift, values.end());
        const auto expected = values;
        inPlace (values.data(), values.size());

        for (size_t i = 0; i < values.size(); ++i)
        {
            const auto wanted = reference (expected[i]);
            ASSERT_NEAR (values[i], wanted, ulps * epsilon * std::abs (wanted)) << expected[i];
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
        exponentialsInPlace, [] (double x) { return std::exp (x); }, arguments, 4.0);
}

TEST (WideMaths, ExponentialHoldsBeyondItsRange)
{
    double values[wideLanes] = { -1000.0, 1000.0, -1e300, 1e300 };
    exponentialsInPlace (values, wideLanes);
    EXPECT_NEAR (values[0], std::exp (-700.0), 4.0 * epsilon * std::exp (-700.0));
    EXPECT_NEAR (values[1], std::exp (700.0), 4.0 * epsilon * std::exp (700.0));
    EXPECT_NEAR (values[2], std::exp (-700.0), 4.0 * epsilon * std::exp (-700.0));
    EXPECT_NEAR (values[3], std::exp (700.0), 4.0 * epsilon * std::exp (700.0));
}

TEST (WideMaths, LogarithmFollowsTheLibraryFromTinyToHugeAndNearOne)
{
    std::vector<double> arguments;

    for (auto exponent = -300.0; exponent <= 300.0; exponent += 0.0371)
        arguments.push_back (std::pow (10.0, exponent));

    for (const auto offset : { 1e-15, 1e-9, 1e-4, 0.01, 0.2, 0.4142, 0.4143 })
    {
        arguments.push_back (1.0 + offset);
        arguments.push_back (1.0 - offset);
    }

    for (const auto x :
         { 1.0, 2.0, 0.5, std::sqrt (2.0), std::numeric_limits<double>::min(), std::numeric_limits<double>::max() })
        arguments.push_back (x);

    expectWithinUlps (
        logarithmsInPlace, [] (double x) { return std::log (x); }, arguments, 4.0);
}
} // namespace
} // namespace tinrack
