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

    // a_k = (-1)^k / (2k + 1)! for k = 0 to 10: sin x = x (a_0 + a_1 z + ... + a_10 z^10), z = x^2.
    constexpr double a[] = { 1.0,
                             -1.0 / 6.0,
                             1.0 / 120.0,
                             -1.0 / 5040.0,
                             1.0 / 362880.0,
                             -1.0 / 39916800.0,
                             1.0 / 6227020800.0,
                             -1.0 / 1307674368000.0,
                             1.0 / 355687428096000.0,
                             -1.0 / 121645100408832000.0,
                             1.0 / 51090942171709440000.0 };
    const auto radiansPerHz = pi / fs;

    for (size_t i = 0; i < numMoving; i += Doubles::count)
    {
        const Doubles x = Doubles::load (points.target.data() + i) * radiansPerHz;
        const Doubles z = x * x;

        // In pairs, then pairs of pairs (Estrin's scheme), so that the sum
        // takes four steps of multiplying and adding after the powers of z
        // rather than ten in a row.
        const Doubles z2 = z * z;
        const Doubles z4 = z2 * z2;
        const Doubles z8 = z4 * z4;
        const Doubles series = ((a[0] + a[1] * z) + (a[2] + a[3] * z) * z2)
                               + ((a[4] + a[5] * z) + (a[6] + a[7] * z) * z2) * z4
                               + ((a[8] + a[9] * z) + a[10] * z2) * z8;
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
