#include "FilterDesign.h"
#include "Maths.h"
#include "Vectors.h"

#include <iterator>

namespace tinrack
{
template <typename Path>
void accumulateFitSums (const FitPoints& points, double dcTarget, double denominatorX1, double denominatorX2,
                        FitSums& sums) noexcept
{
    using Doubles = typename PathVectors<Path>::Wide;
    constexpr auto registersPerGroup = widestLaneCount / Doubles::count;
    static_assert (registersPerGroup * Doubles::count == widestLaneCount);

    // runningSums[k][j]: sum k over the points i with i mod 4 = j.
    std::array<std::array<double, widestLaneCount>, numFitSums> runningSums;

    // One register's share of each group of four points at a time, so that
    // only one register of running sums per sum is live.
    for (size_t share = 0; share < registersPerGroup; ++share)
    {
        std::array<Doubles, numFitSums> running {};

        for (auto i = share * Doubles::count; i < points.paddedCount; i += widestLaneCount)
        {
            const auto p0 = Doubles::load (points.p0.data() + i);
            const auto p1 = Doubles::load (points.p1.data() + i);
            const auto p2 = Doubles::load (points.p2.data() + i);
            const auto target = Doubles::load (points.target.data() + i);
            const Doubles denominator = p0 + denominatorX1 * p1 + denominatorX2 * p2;
            const Doubles w = 1.0 / (target * denominator);
            const std::array<Doubles, 5> row { p1 * w, p2 * w, -target * p1 * w, -target * p2 * w,
                                               (target - dcTarget) * p0 * w };

            for (size_t k = 0; k < numFitSums; ++k)
                running[k] += row[fitSumFirst[k]] * row[fitSumSecond[k]];
        }

        for (size_t k = 0; k < numFitSums; ++k)
            running[k].store (runningSums[k].data() + share * Doubles::count);
    }

    for (size_t k = 0; k < numFitSums; ++k)
        sums[k] = (runningSums[k][0] + runningSums[k][1]) + (runningSums[k][2] + runningSums[k][3]);
}

template <typename Path>
void completeFitPoints (FitPoints& points, size_t numMoving, double fs, const PrototypeTarget& targetAt) noexcept
{
    using Doubles = typename PathVectors<Path>::Wide;

    // (-1)^k / (2k + 1)! from k = 10 down to 0.
    constexpr double coefficients[] = { 1.0 / 51090942171709440000.0,
                                        -1.0 / 121645100408832000.0,
                                        1.0 / 355687428096000.0,
                                        -1.0 / 1307674368000.0,
                                        1.0 / 6227020800.0,
                                        -1.0 / 39916800.0,
                                        1.0 / 362880.0,
                                        -1.0 / 5040.0,
                                        1.0 / 120.0,
                                        -1.0 / 6.0,
                                        1.0 };

    for (size_t i = 0; i < numMoving; i += Doubles::count)
    {
        const auto f = Doubles::load (points.target.data() + i);
        const Doubles x = pi * f / fs;
        const Doubles z = x * x;
        Doubles series (coefficients[0]);

        for (size_t k = 1; k < std::size (coefficients); ++k)
            series = series * z + coefficients[k];

        const Doubles sine = x * series;
        const Doubles p1 = sine * sine;
        const Doubles p0 = 1.0 - p1;
        p0.store (points.p0.data() + i);
        p1.store (points.p1.data() + i);
        (4.0 * p0 * p1).store (points.p2.data() + i);
    }

    for (size_t i = 0; i < points.paddedCount; i += Doubles::count)
        targetAt (Doubles::load (points.target.data() + i)).store (points.target.data() + i);
}

template void accumulateFitSums<PathInThisBuild> (const FitPoints&, double, double, double, FitSums&) noexcept;
template void completeFitPoints<PathInThisBuild> (FitPoints&, size_t, double, const PrototypeTarget&) noexcept;
} // namespace tinrack
