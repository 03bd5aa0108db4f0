#include "CompSection.h"
#include "ControlGrid.h"
#include "Maths.h"
#include "StereoPair.h"
#include "WideMaths.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace tinrack
{
template <typename KernelPath>
void CompSection::processSpanOn (double* left, double* right, int count) noexcept
{
    using Pair = typename PathVectors<KernelPath>::Pair;
    using Doubles = typename PathVectors<KernelPath>::Wide;
    constexpr double levelFloor = 1e-6;
    constexpr double halfKneeDb = 3.0;

    // The detector in three passes over the span (at most one control period):
    // the level of each sample in dB, a vector of samples at a time; the gain
    // computer and its smoothing, sample by sample; the gains, a vector at a
    // time. The work runs on to a whole vector.
    alignas (32) std::array<double, controlPeriod + widestLaneCount> work;
    const auto lanesInUse = ((size_t) count + Doubles::count - 1) / Doubles::count * Doubles::count;

    for (int i = 0; i < count; ++i)
        work[(size_t) i] = std::max ({ std::abs (left[i]), right != nullptr ? std::abs (right[i]) : 0.0, levelFloor });

    std::fill (work.begin() + count, work.begin() + (long) lanesInUse, 1.0); // a level whose log is 0
    logarithmsInPlace<KernelPath> (work.data(), lanesInUse);

    // The gain computer, a vector at a time and without branches on the
    // level, which jumps about from sample to sample: above the knee, in
    // it, or below it.
    for (size_t i = 0; i < lanesInUse; i += Doubles::count)
    {
        const auto level = Doubles::load (&work[i]);
        const Doubles over = decibelsPerNeper * level - thresholdDb;
        const Doubles intoKnee = over + halfKneeDb;
        const Doubles inKnee = slope * intoKnee * intoKnee / (4.0 * halfKneeDb);
        const Doubles belowKnee {};
        const Doubles targetDb =
            select (over > halfKneeDb, slope * over, select (over >= -halfKneeDb, inKnee, belowKnee));
        targetDb.store (&work[i]);
    }

    for (int i = 0; i < count; ++i)
    {
        const auto targetDb = work[(size_t) i];
        const auto c = targetDb < gainReductionDb ? attackCoefficient : releaseCoefficient;
        gainReductionDb = (1.0 - c) * targetDb + c * gainReductionDb;
        work[(size_t) i] = gainReductionDb / decibelsPerNeper;
    }

    exponentialsInPlace<KernelPath> (work.data(), lanesInUse);

    // The K-weighting of the four paths side by side, each in its lane,
    // in as many vectors (groups) as the path needs: both stages'
    // coefficients in every lane, and the memories, [stage][memory][group],
    // in locals over the span, so that the output's stores cannot make the
    // compiler keep them in memory.
    constexpr size_t groups = 4 / Doubles::count;

    struct Biquad
    {
        Doubles b0, b1, b2, a1, a2;
    };

    Biquad stages[2];

    for (size_t stage = 0; stage < 2; ++stage)
    {
        const auto& c = stage == 0 ? loudnessWeighting.shelf : loudnessWeighting.highPass;
        stages[stage] = { c.b0, c.b1, c.b2, c.a1, c.a2 };
    }

    Doubles memory[2][2][groups];

    for (size_t stage = 0; stage < 2; ++stage)
    {
        for (size_t k = 0; k < 2; ++k)
        {
            std::array<double, 4> byPath;

            for (size_t path = 0; path < 4; ++path)
                byPath[path] = weighting[path].state[stage][k];

            for (size_t g = 0; g < groups; ++g)
                memory[stage][k][g] = Doubles::load (byPath.data() + g * Doubles::count);
        }
    }

    auto spanFade = fade;
    auto spanMakeup = makeupGain;
    Doubles energies[groups] {}; // per path
    const auto measuring = autoMakeup;

    // Fully in, the fade is left out of the loop.
    const auto applyGains = [&] (auto fullyIn)
    {
        for (int i = 0; i < count; ++i)
        {
            if (! fullyIn)
                spanFade.advance();

            const auto x = loadPair<Pair> (left, right, i);
            const auto reduction = work[(size_t) i];

            if (measuring)
            {
                // Loudness before and after the gain change, make-up excluded; a
                // mono section's silent right lanes add nothing.
                const auto reduced = Pair (reduction) * x;
                Doubles signal[groups];

                if constexpr (groups == 1)
                {
                    signal[0] = joined<Doubles> (x, reduced);
                }
                else
                {
                    signal[0] = x;
                    signal[1] = reduced;
                }

                for (size_t stage = 0; stage < 2; ++stage)
                {
                    const auto& c = stages[stage];

                    for (size_t g = 0; g < groups; ++g)
                    {
                        auto& s = memory[stage];
                        const Doubles y = c.b0 * signal[g] + s[0][g];
                        s[0][g] = c.b1 * signal[g] - c.a1 * y + s[1][g];
                        s[1][g] = c.b2 * signal[g] - c.a2 * y;
                        signal[g] = y;
                    }
                }

                for (size_t g = 0; g < groups; ++g)
                    energies[g] += signal[g] * signal[g];
            }

            spanMakeup.advance();
            const auto processed = Pair (reduction * spanMakeup.current) * x;
            storePair (fullyIn ? processed : mixPair (spanFade.value, x, processed), left, right, i);
        }
    };

    if (spanFade.isFullyIn())
        applyGains (std::true_type {});
    else
        applyGains (std::false_type {});

    fade = spanFade;
    makeupGain = spanMakeup;

    const auto energyOf = [&energies] (Path path)
    { return energies[(size_t) path / Doubles::count].lane ((size_t) path % Doubles::count); };
    inputEnergy += energyOf (inputLeft) + energyOf (inputRight);
    outputEnergy += energyOf (outputLeft) + energyOf (outputRight);

    if (measuring)
        energyCount += count;

    for (size_t stage = 0; stage < 2; ++stage)
        for (size_t k = 0; k < 2; ++k)
            for (size_t path = 0; path < 4; ++path)
                weighting[path].state[stage][k] = memory[stage][k][path / Doubles::count].lane (path % Doubles::count);
}

template void CompSection::processSpanOn<PathInThisBuild> (double*, double*, int) noexcept;
} // namespace tinrack
