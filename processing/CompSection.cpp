#include "CompSection.h"

#include "ControlGrid.h"
#include "CpuPaths.h"
#include "StereoPair.h"
#include "WideMaths.h"

#include <cmath>
#include <cstring>
#include <type_traits>

namespace tinrack
{
namespace
{
constexpr double autoMatchLimitDb = 18.0;
constexpr double silentMeanSquare = 1e-7; // -70 dB: quieter ticks teach the learning nothing

// dB <-> linear through natural logarithms, which are cheaper per sample than
// log10 and pow.
constexpr double decibelsPerNeper = 8.6858896380650365; // 20 / ln 10
double toGain (double db) noexcept { return std::exp (db / decibelsPerNeper); }

constexpr std::array<double, 9> tableRatios { 1.0, 1.5, 2.0, 3.0, 4.0, 6.0, 8.0, 12.0, 20.0 };

// Make-up in dB that restores the loudness a steady programme loses, by ratio
// (rows) and threshold -60, -55 ... 0 dB (columns).
constexpr double makeupTable[9][13] = {
    { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 },
    { 14.696, 13.033, 11.373, 9.719, 8.074, 6.447, 4.853, 3.321, 1.917, 0.775, 0.141, 0.005, 0 },
    { 22.011, 19.517, 17.027, 14.546, 12.08, 9.64, 7.252, 4.959, 2.859, 1.156, 0.212, 0.007, 0 },
    { 29.304, 25.978, 22.659, 19.351, 16.064, 12.813, 9.631, 6.58, 3.79, 1.532, 0.281, 0.009, 0 },
    { 32.941, 29.201, 25.467, 21.746, 18.048, 14.392, 10.814, 7.384, 4.251, 1.718, 0.316, 0.01, 0 },
    { 36.573, 32.417, 28.269, 24.134, 20.026, 15.965, 11.992, 8.184, 4.709, 1.903, 0.351, 0.011, 0 },
    { 38.387, 34.023, 29.667, 25.327, 21.013, 16.75, 12.579, 8.583, 4.937, 1.996, 0.368, 0.012, 0 },
    { 40.199, 35.627, 31.065, 26.517, 21.999, 17.533, 13.165, 8.98, 5.164, 2.088, 0.385, 0.012, 0 },
    { 41.648, 36.91, 32.181, 27.469, 22.787, 18.159, 13.632, 9.298, 5.346, 2.161, 0.399, 0.013, 0 },
};
} // namespace

// Finds the table cell around the point, then blends along the threshold in both rows and between
// the rows by the ratio's logarithm. Ratio 4 at -22.5 dB lies midway between 7.384 and 4.251,
// which gives about 5.82 dB.
double CompSection::autoMakeupTable (double thresholdDb, double ratio) noexcept
{
    const auto q = std::clamp (ratio, 1.0, 20.0);
    size_t row = 0;

    // Stops at row 7 so that row + 1 is still in the table. A ratio equal to a table entry takes
    // the cell below it with u = 1: ratio 4 gives row 3.
    while (row < 7 && std::log (q) > std::log (tableRatios[row + 1]))
        ++row;

    const auto u = std::clamp ((std::log (q) - std::log (tableRatios[row]))
                                   / (std::log (tableRatios[row + 1]) - std::log (tableRatios[row])),
                               0.0, 1.0);

    const auto t = std::clamp (thresholdDb, -60.0, 0.0);
    size_t column = 0;

    while (column < 11 && t > -60.0 + 5.0 * (double) (column + 1))
        ++column;

    const auto v = std::clamp ((t - (-60.0 + 5.0 * (double) column)) / 5.0, 0.0, 1.0);

    const auto a = makeupTable[row][column] + (makeupTable[row][column + 1] - makeupTable[row][column]) * v;
    const auto b = makeupTable[row + 1][column] + (makeupTable[row + 1][column + 1] - makeupTable[row + 1][column]) * v;
    return a + (b - a) * u;
}

CompSection::KWeighting CompSection::kWeighting (double sampleRate) noexcept
{
    // The standard's two stages recomputed for the sample rate by the
    // bilinear transform.
    KWeighting weighting;
    {
        const auto k = std::tan (5284.078578647628 / sampleRate);
        const auto vh = std::pow (10.0, 0.19999219269866736);
        const auto vb = std::pow (vh, 0.4996667741545416);
        const auto q = 0.7071752369554196;
        const auto e = 1.0 + k / q + k * k;
        // All terms are divided by e, so the leading feedback coefficient is 1 and need not be
        // stored. The gain is 1 at DC and vh at the top of the band.
        weighting.shelf = { (vh + vb * k / q + k * k) / e, 2.0 * (k * k - vh) / e, (vh - vb * k / q + k * k) / e,
                            2.0 * (k * k - 1.0) / e, (1.0 - k / q + k * k) / e };
    }
    {
        const auto k = std::tan (119.8061151453059 / sampleRate);
        const auto q = 0.5003270373238773;
        const auto h = 1.0 + k / q + k * k;
        // The numerator sums to zero, so a constant offset in the signal adds nothing to the
        // measured energies once the filter has settled.
        weighting.highPass = { 1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / h, (1.0 - k / q + k * k) / h };
    }
    return weighting;
}

CompSection::CompSection() noexcept { prepare (48000.0); }

void CompSection::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    fade.prepare (sampleRate);
    // Per-tick weights of the new value, for time constants of 2 s and 50 ms. At 48 kHz they are
    // about 0.00033 and 0.0132.
    slowCoefficient = 1.0 - std::exp (-controlPeriod / (2.0 * sampleRate));
    fastCoefficient = 1.0 - std::exp (-controlPeriod / (0.05 * sampleRate));

    loudnessWeighting = kWeighting (sampleRate);
    attackFor = releaseFor = {}; // they depend on the rate

    gainReductionDb = 0.0;
    restartLearning();
}

// Forgets the measurement but keeps autoMatchLevel, so the make-up does not jump; the level
// becomes the start from which the next measurement moves away.
void CompSection::restartLearning() noexcept
{
    weighting = {};
    inputEnergy = outputEnergy = 0.0;
    energyCount = 0;
    inputPower1 = inputPower2 = outputPower1 = outputPower2 = 0.0;
    tableDb1 = tableDb2 = 0.0;
    unity1 = unity2 = 0.0;
    measuredSeconds = 0.0;
    autoMatchStart = autoMatchLevel;
}

// The table's share needs no switch here, since controlTick lets it glide to 0 when automatic
// make-up is off.
double CompSection::totalMakeupGain() const noexcept
{
    return toGain ((autoMakeup ? autoMatchLevel : 0.0) + smoothedTableDb + smoothedMakeupDb);
}

void CompSection::applySettings (const StripSettings& settings, bool force) noexcept
{
    // Read before fade.on changes, so that it tells the state the section was in until now.
    const auto wasIdle = fade.isIdle();
    fade.on = settings.compIn;

    thresholdDb = clampToRange (Param::compThr, settings.compThr);
    ratio = clampToRange (Param::compRatio, settings.compRatio);
    slope = 1.0 / ratio - 1.0;
    // Here the coefficient is the weight of the old value, the reverse of slowCoefficient and
    // fastCoefficient: 10 ms at 48 kHz is 480 samples and gives exp (-1/480), about 0.9979.
    const auto coefficientFor = [this] (double ms) { return std::exp (-1.0 / (ms * 0.001 * sampleRate)); };
    attackCoefficient = attackFor.of (clampToRange (Param::compAtt, settings.compAtt), coefficientFor);
    releaseCoefficient = releaseFor.of (clampToRange (Param::compRel, settings.compRel), coefficientFor);
    makeupDb = clampToRange (Param::compMakeup, settings.compMakeup);
    // The table values start as NaN, which equals nothing, so the first call fills in the
    // estimate.
    if (! (thresholdDb == tableThresholdDb && ratio == tableRatio))
    {
        tableThresholdDb = thresholdDb;
        tableRatio = ratio;
        tableMakeupDb = autoMakeupTable (thresholdDb, ratio);
    }

    if (settings.compAuto != autoMakeup)
    {
        autoMakeup = settings.compAuto;

        if (autoMakeup)
            restartLearning();
    }

    // Skips the glides. A forced change on a running section still keeps its gain reduction and
    // its measurement.
    if (force || wasIdle)
    {
        smoothedTableDb = autoMakeup ? tableMakeupDb : 0.0;
        smoothedMakeupDb = makeupDb;
        makeupGain.jumpTo (totalMakeupGain());

        if (wasIdle)
        {
            gainReductionDb = 0.0;
            restartLearning();
        }
    }
}

void CompSection::settle() noexcept
{
    fade.settle();
    makeupGain.snap();
}

void CompSection::loadAutoMatchDb (double levelDb) noexcept
{
    // Checked first because std::clamp would let NaN through, and it would then stay in the
    // learned level.
    if (! std::isfinite (levelDb))
        return;

    autoMatchLevel = std::clamp (levelDb, -autoMatchLimitDb, autoMatchLimitDb);
    restartLearning();
}

void CompSection::controlTick() noexcept
{
    if (autoMakeup && energyCount > 0)
    {
        const auto inputMeanSquare = inputEnergy / energyCount;

        // A quiet tick leaves all the averages and measuredSeconds as they are, so pauses do not
        // pull the result.
        if (inputMeanSquare > silentMeanSquare)
        {
            const auto slow = slowCoefficient;
            const auto outputMeanSquare = outputEnergy / energyCount;
            inputPower1 += (inputMeanSquare - inputPower1) * slow;
            inputPower2 += (inputPower1 - inputPower2) * slow;
            measuredSeconds += energyCount / sampleRate;
            outputPower1 += (outputMeanSquare - outputPower1) * slow;
            outputPower2 += (outputPower1 - outputPower2) * slow;
            tableDb1 += (smoothedTableDb - tableDb1) * slow;
            tableDb2 += (tableDb1 - tableDb2) * slow;
            // Smooths a constant 1 with the same two stages as the table's dB. After one tick
            // tableDb2 is smoothedTableDb * slow * slow and unity2 is slow * slow, so their
            // quotient is already right.
            unity1 += (1.0 - unity1) * slow;
            unity2 += (unity1 - unity2) * slow;
        }
    }

    inputEnergy = outputEnergy = 0.0;
    energyCount = 0;

    // Measured time above zero means that unity2 is too. Once something has been measured, this
    // also runs in quiet ticks, and the level goes on towards the goal.
    if (autoMakeup && measuredSeconds > 0.0 && inputPower2 > 0.0 && outputPower2 > 0.0)
    {
        // The loudness the compression removed beyond what the table restores,
        // trusted more the longer the programme has been measured; the smoothers'
        // start-up bias is divided out through the smoothed constant.
        const auto loss = 10.0 * std::log10 (inputPower2 / outputPower2) - tableDb2 / unity2;
        // After 2 s the confidence is 0.63: with a start of 0 dB and a loss of 0.5 dB the goal is
        // about 0.32 dB.
        const auto confidence = 1.0 - std::exp (-measuredSeconds / 2.0);
        const auto goal =
            std::clamp ((1.0 - confidence) * autoMatchStart + confidence * loss, -autoMatchLimitDb, autoMatchLimitDb);
        autoMatchLevel += (goal - autoMatchLevel) * fastCoefficient;
    }

    // Moved only after the measurement above, which needs the value that was in force while the
    // energies were gathered.
    smoothedTableDb += ((autoMakeup ? tableMakeupDb : 0.0) - smoothedTableDb) * fastCoefficient;
    smoothedMakeupDb += (makeupDb - smoothedMakeupDb) * fastCoefficient;
    makeupGain.setTarget (totalMakeupGain(), controlPeriod);
}

void CompSection::run (double* left, double* right, int numSamples, int phase) noexcept
{
    // With phase 20 and 100 samples the spans are 12, 32, 32 and 24 long, with a tick before each
    // but the first. No span exceeds controlPeriod, on which the kernel's work array relies.
    forEachControlSpan (
        numSamples, phase, [this] { controlTick(); },
        [this, left, right] (int start, int count)
        { processSpan (left + start, right != nullptr ? right + start : nullptr, count); });

    if (fade.isIdle())
    {
        gainReductionDb = 0.0;
        restartLearning();
    }
}

void CompSection::processSpan (double* left, double* right, int count) noexcept
{
    onWidestPath (
        [this] (auto lanes, double* left, double* right, int count) TINRACK5_COMPILED_PER_PATH
        {
            using Vector = decltype (lanes);
            using Doubles = typename Vector::Doubles;
            constexpr double levelFloor = 1e-6;
            constexpr double halfKneeDb = 3.0;

            // The detector in three passes over the span (at most one control period):
            // the level of each sample in dB, a vector of samples at a time; the gain
            // computer and its smoothing, sample by sample; the gains, a vector at a
            // time. The work runs on to a whole vector.
            alignas (32) std::array<double, controlPeriod + Lanes<4>::count> work;
            const auto lanesInUse = ((size_t) count + Vector::count - 1) / Vector::count * Vector::count;

            for (int i = 0; i < count; ++i)
                work[(size_t) i] =
                    std::max ({ std::abs (left[i]), right != nullptr ? std::abs (right[i]) : 0.0, levelFloor });

            std::fill (work.begin() + count, work.begin() + (long) lanesInUse, 1.0); // a level whose log is 0
            logarithmsInPlace<Vector> (work.data(), lanesInUse);

            // The gain computer, a vector at a time and without branches on the
            // level, which jumps about from sample to sample: above the knee, in
            // it, or below it.
            for (size_t i = 0; i < lanesInUse; i += Vector::count)
            {
                Doubles level;
                std::memcpy (&level, &work[i], sizeof level);
                const Doubles over = decibelsPerNeper * level - thresholdDb;
                const Doubles intoKnee = over + halfKneeDb;
                const Doubles inKnee = slope * intoKnee * intoKnee / (4.0 * halfKneeDb);
                const Doubles belowKnee {};
                const Doubles targetDb = over > halfKneeDb ? slope * over : (over >= -halfKneeDb ? inKnee : belowKnee);
                std::memcpy (&work[i], &targetDb, sizeof targetDb);
            }

            for (int i = 0; i < count; ++i)
            {
                const auto targetDb = work[(size_t) i];
                const auto c = targetDb < gainReductionDb ? attackCoefficient : releaseCoefficient;
                gainReductionDb = (1.0 - c) * targetDb + c * gainReductionDb;
                work[(size_t) i] = gainReductionDb / decibelsPerNeper;
            }

            exponentialsInPlace<Vector> (work.data(), lanesInUse);

            // The K-weighting of the four paths side by side, each in its lane,
            // in as many vectors (groups) as the path needs: both stages'
            // coefficients in every lane, and the memories, [stage][memory][group],
            // in locals over the span, so that the output's stores cannot make the
            // compiler keep them in memory.
            constexpr size_t groups = 4 / Vector::count;

            struct Biquad
            {
                Doubles b0, b1, b2, a1, a2;
            };

            Biquad stages[2];

            for (size_t stage = 0; stage < 2; ++stage)
            {
                const auto& c = stage == 0 ? loudnessWeighting.shelf : loudnessWeighting.highPass;
                stages[stage] = { Doubles {} + c.b0, Doubles {} + c.b1, Doubles {} + c.b2, Doubles {} + c.a1,
                                  Doubles {} + c.a2 };
            }

            Doubles memory[2][2][groups];

            for (size_t stage = 0; stage < 2; ++stage)
                for (size_t k = 0; k < 2; ++k)
                    for (size_t path = 0; path < 4; ++path)
                        memory[stage][k][path / Vector::count][path % Vector::count] = weighting[path].state[stage][k];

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

                    const auto x = loadPair (left, right, i);
                    const auto reduction = work[(size_t) i];

                    if (measuring)
                    {
                        // Loudness before and after the gain change, make-up excluded; a
                        // mono section's silent right lanes add nothing.
                        const auto reduced = bothChannels (reduction) * x;
                        Doubles signal[groups];

                        if constexpr (groups == 1)
                        {
                            signal[0] = __builtin_shufflevector (x, reduced, 0, 1, 2, 3);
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
                    const auto processed = bothChannels (reduction * spanMakeup.current) * x;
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
            { return energies[(size_t) path / Vector::count][(size_t) path % Vector::count]; };
            inputEnergy += energyOf (inputLeft) + energyOf (inputRight);
            outputEnergy += energyOf (outputLeft) + energyOf (outputRight);

            if (measuring)
                energyCount += count;

            for (size_t stage = 0; stage < 2; ++stage)
                for (size_t k = 0; k < 2; ++k)
                    for (size_t path = 0; path < 4; ++path)
                        weighting[path].state[stage][k] = memory[stage][k][path / Vector::count][path % Vector::count];
        },
        left, right, count);
}
} // namespace tinrack
