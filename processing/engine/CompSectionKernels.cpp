#include "CompSection.h"
#include "ControlGrid.h"
#include "Maths.h"
#include "StereoPair.h"
#include "WideMaths.h"

#include <algorithm>
#include <cmath>

namespace tinrack
{
namespace
{
// The quietest level the detector reads, -120 dB, so that silence has a logarithm.
constexpr double levelFloor = 1e-6;

// The detector's pass: the louder channel's peak of each sample, as a natural
// logarithm, a vector at a time for the logarithms. The levels run on to a
// whole vector of lanes with a level whose logarithm is 0.
template <typename KernelPath>
void peakLevelsInto (const double* left, const double* right, int count, double* levels, size_t lanes) noexcept
{
    for (int i = 0; i < count; ++i)
        levels[i] = std::max ({ std::abs (left[i]), right != nullptr ? std::abs (right[i]) : 0.0, levelFloor });

    std::fill (levels + count, levels + lanes, 1.0);
    logarithmsInPlace<KernelPath> (levels, lanes);
}
} // namespace

// The K-weighting of the four paths side by side, each in its lane, in as many
// vectors (groups) as the paths need: both stages' coefficients in every lane,
// the memories, [stage][memory][group], and the span's energies of each path.
// It lives in a local over the span, so that the output's stores cannot make
// the compiler keep the memories in memory.
template <typename Doubles>
class CompSection::LoudnessLanes
{
public:
    explicit LoudnessLanes (const CompSection& section) noexcept
    {
        for (size_t stage = 0; stage < 2; ++stage)
        {
            const auto& c = stage == 0 ? section.loudnessWeighting.shelf : section.loudnessWeighting.highPass;
            stages[stage] = { c.b0, c.b1, c.b2, c.a1, c.a2 };

            for (size_t k = 0; k < 2; ++k)
            {
                std::array<double, 4> byPath;

                for (size_t path = 0; path < 4; ++path)
                    byPath[path] = section.weighting[path].state[stage][k];

                for (size_t g = 0; g < groups; ++g)
                    memory[stage][k][g] = Doubles::load (byPath.data() + g * Doubles::count);
            }
        }
    }

    // One sample of both channels before and after the gain change; a mono
    // section's silent right lanes add nothing.
    template <typename Pair>
    void measure (Pair input, Pair reduced) noexcept
    {
        Doubles signal[groups];

        if constexpr (groups == 1)
        {
            signal[0] = joined<Doubles> (input, reduced);
        }
        else
        {
            signal[0] = input;
            signal[1] = reduced;
        }

        // Each stage in transposed direct form II.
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

    // The memories back into the section, and the span's energies added to its sums.
    void keepIn (CompSection& section) const noexcept
    {
        section.inputEnergy += energyOf (inputLeft) + energyOf (inputRight);
        section.outputEnergy += energyOf (outputLeft) + energyOf (outputRight);

        for (size_t stage = 0; stage < 2; ++stage)
            for (size_t k = 0; k < 2; ++k)
                for (size_t path = 0; path < 4; ++path)
                    section.weighting[path].state[stage][k] =
                        memory[stage][k][path / Doubles::count].lane (path % Doubles::count);
    }

private:
    static constexpr size_t groups = 4 / Doubles::count;

    struct Biquad
    {
        Doubles b0, b1, b2, a1, a2;
    };

    double energyOf (Path path) const noexcept
    {
        return energies[(size_t) path / Doubles::count].lane ((size_t) path % Doubles::count);
    }

    Biquad stages[2];
    Doubles memory[2][2][groups];
    Doubles energies[groups] {};
};

template <typename Doubles>
void CompSection::gainTargetsInPlace (double* levels, size_t count) const noexcept
{
    const auto threshold = thresholdDb, spanRatio = ratio;

    for (size_t i = 0; i < count; i += Doubles::count)
    {
        const Doubles levelDb = decibelsPerNeper * Doubles::load (&levels[i]);
        compressorGainDb (levelDb, threshold, spanRatio).store (&levels[i]);
    }
}

template <typename KernelPath>
void CompSection::smoothedGainsInPlace (double* targetsDb, int count) noexcept
{
    for (int i = 0; i < count; ++i)
    {
        const auto targetDb = targetsDb[i];
        const auto c = targetDb < gainReductionDb ? attackCoefficient : releaseCoefficient;
        gainReductionDb = (1.0 - c) * targetDb + c * gainReductionDb;
        targetsDb[i] = gainReductionDb / decibelsPerNeper;
    }
}

template <typename Pair, typename Doubles, bool fullyIn>
void CompSection::applyGains (double* left, double* right, const double* gains, int count) noexcept
{
    auto spanFade = fade;
    auto spanMakeup = makeupGain;
    LoudnessLanes<Doubles> loudness (*this);
    const auto measuring = autoMakeup;

    for (int i = 0; i < count; ++i)
    {
        // Fully in, the fade is left out of the loop.
        if (! fullyIn)
            spanFade.advance();

        const auto x = loadPair<Pair> (left, right, i);
        const auto reduction = gains[i];

        // The loudness is measured before make-up.
        if (measuring)
            loudness.measure (x, Pair (reduction) * x);

        spanMakeup.advance();
        const auto processed = Pair (reduction * spanMakeup.current) * x;
        storePair (fullyIn ? processed : mixPair (spanFade.value, x, processed), left, right, i);
    }

    fade = spanFade;
    makeupGain = spanMakeup;
    loudness.keepIn (*this);

    if (measuring)
        energyCount += count;
}

template <typename KernelPath>
void CompSection::processSpanOn (double* left, double* right, int count) noexcept
{
    using Pair = typename PathVectors<KernelPath>::Pair;
    using Doubles = typename PathVectors<KernelPath>::Wide;

    // The span (at most one control period) in passes over a work buffer: the
    // level of each sample; the gain computer's target for it; its smoothing;
    // the gains as factors, a vector at a time; then the gains applied. The
    // work runs on to a whole vector.
    alignas (32) std::array<double, controlPeriod + widestLaneCount> work;
    const auto lanesInUse = ((size_t) count + Doubles::count - 1) / Doubles::count * Doubles::count;

    peakLevelsInto<KernelPath> (left, right, count, work.data(), lanesInUse);
    gainTargetsInPlace<Doubles> (work.data(), lanesInUse);
    smoothedGainsInPlace<KernelPath> (work.data(), count);
    exponentialsInPlace<KernelPath> (work.data(), lanesInUse);

    if (fade.isFullyIn())
        applyGains<Pair, Doubles, true> (left, right, work.data(), count);
    else
        applyGains<Pair, Doubles, false> (left, right, work.data(), count);
}

template void CompSection::processSpanOn<PathInThisBuild> (double*, double*, int) noexcept;
} // namespace tinrack
