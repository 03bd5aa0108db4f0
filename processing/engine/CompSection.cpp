#include "CompSection.h"

#include "ControlGrid.h"
#include "CpuPaths.h"
#include "Maths.h"

#include <cmath>
#include <type_traits>

namespace tinrack
{
namespace
{
constexpr double autoMatchLimitDb = 18.0;
constexpr double silentMeanSquare = 1e-7; // -70 dB: quieter ticks teach the learning nothing

// The loudness measurement's two cascaded smoothers follow over this time
// constant, and the learning trusts what they measured as they settle on it.
constexpr double learningSeconds = 2.0;

// Make-up changes, the table's and the knob's, glide over this time constant.
constexpr double makeupGlideSeconds = 0.05;

constexpr double secondsPerMillisecond = 0.001;

double toGain (double db) noexcept { return std::exp (db / decibelsPerNeper); }

// The make-up table's rows by ratio, and its columns by threshold: -60 to 0 dB in steps of 5 dB.
constexpr std::array<double, 9> tableRatios { 1.0, 1.5, 2.0, 3.0, 4.0, 6.0, 8.0, 12.0, 20.0 };
constexpr double tableLowestThresholdDb = -60.0;
constexpr double tableThresholdStepDb = 5.0;
constexpr size_t tableColumns = 13;

// Make-up in dB that restores the loudness a steady programme loses, by ratio
// (rows) and threshold (columns). The programme is noise-like, at -18 dBFS RMS,
// with the compressor at its default times.
constexpr double makeupTable[tableRatios.size()][tableColumns] = {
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

constexpr double tableHighestThresholdDb = tableLowestThresholdDb + tableThresholdStepDb * (double) (tableColumns - 1);

// The pre-filter of ITU-R BS.1770 (K-weighting) as its two analog stages, a
// high shelf of about +4 dB and a second-order high-pass. The bilinear
// transform, k = tan (pi f / fs), designs them at the sample rate; at 48 kHz
// they respond as the standard's published coefficients do.
constexpr double shelfFrequency = 1681.974450955533;
constexpr double shelfGainDb = 3.9998438539733474;
constexpr double shelfMidGainExponent = 0.4996667741545416; // the gain at the shelf's middle, as a power of the top's
constexpr double shelfQ = 0.7071752369554196;
constexpr double highPassFrequency = 38.13547087602444;
constexpr double highPassQ = 0.5003270373238773;
} // namespace

double CompSection::autoMakeupTable (double thresholdDb, double ratio) noexcept
{
    // The cell below and left of the point, and where the point lies in it.
    const auto q = std::clamp (ratio, tableRatios.front(), tableRatios.back());
    size_t row = 0;

    while (row < tableRatios.size() - 2 && std::log (q) > std::log (tableRatios[row + 1]))
        ++row;

    const auto u = std::clamp ((std::log (q) - std::log (tableRatios[row]))
                                   / (std::log (tableRatios[row + 1]) - std::log (tableRatios[row])),
                               0.0, 1.0);

    const auto t = std::clamp (thresholdDb, tableLowestThresholdDb, tableHighestThresholdDb);
    const auto columnThresholdDb = [] (size_t column)
    { return tableLowestThresholdDb + tableThresholdStepDb * (double) column; };
    size_t column = 0;

    while (column < tableColumns - 2 && t > columnThresholdDb (column + 1))
        ++column;

    const auto v = std::clamp ((t - columnThresholdDb (column)) / tableThresholdStepDb, 0.0, 1.0);

    const auto a = makeupTable[row][column] + (makeupTable[row][column + 1] - makeupTable[row][column]) * v;
    const auto b = makeupTable[row + 1][column] + (makeupTable[row + 1][column + 1] - makeupTable[row + 1][column]) * v;
    return a + (b - a) * u;
}

CompSection::KWeighting CompSection::kWeighting (double sampleRate) noexcept
{
    KWeighting weighting;
    {
        const auto k = std::tan (pi * shelfFrequency / sampleRate);
        const auto vh = decibelsToGain (shelfGainDb);
        const auto vb = std::pow (vh, shelfMidGainExponent);
        const auto q = shelfQ;
        const auto e = 1.0 + k / q + k * k;
        weighting.shelf = { (vh + vb * k / q + k * k) / e, 2.0 * (k * k - vh) / e, (vh - vb * k / q + k * k) / e,
                            2.0 * (k * k - 1.0) / e, (1.0 - k / q + k * k) / e };
    }
    {
        const auto k = std::tan (pi * highPassFrequency / sampleRate);
        const auto q = highPassQ;
        const auto h = 1.0 + k / q + k * k;
        weighting.highPass = { 1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / h, (1.0 - k / q + k * k) / h };
    }
    return weighting;
}

CompSection::CompSection() noexcept { prepare (48000.0); }

void CompSection::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    fade.prepare (sampleRate);
    // Per-tick steps of the smoothers with those time constants.
    slowCoefficient = 1.0 - std::exp (-controlPeriod / (learningSeconds * sampleRate));
    fastCoefficient = 1.0 - std::exp (-controlPeriod / (makeupGlideSeconds * sampleRate));

    loudnessWeighting = kWeighting (sampleRate);
    attackFor = releaseFor = {}; // they depend on the rate

    gainReductionDb = 0.0;
    restartLearning();
}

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

double CompSection::totalMakeupGain() const noexcept
{
    return toGain ((autoMakeup ? autoMatchLevel : 0.0) + smoothedTableDb + smoothedMakeupDb);
}

void CompSection::applySettings (const StripSettings& settings, bool force) noexcept
{
    const auto wasIdle = fade.isIdle();
    fade.on = settings.compIn;

    thresholdDb = clampToRange (Param::compThr, settings.compThr);
    ratio = clampToRange (Param::compRatio, settings.compRatio);
    // A smoothing coefficient from its time constant in ms.
    const auto coefficientFor = [this] (double ms)
    { return std::exp (-1.0 / (ms * secondsPerMillisecond * sampleRate)); };
    attackCoefficient = attackFor.of (clampToRange (Param::compAtt, settings.compAtt), coefficientFor);
    releaseCoefficient = releaseFor.of (clampToRange (Param::compRel, settings.compRel), coefficientFor);
    makeupDb = clampToRange (Param::compMakeup, settings.compMakeup);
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
            unity1 += (1.0 - unity1) * slow;
            unity2 += (unity1 - unity2) * slow;
        }
    }

    inputEnergy = outputEnergy = 0.0;
    energyCount = 0;

    if (autoMakeup && measuredSeconds > 0.0 && inputPower2 > 0.0 && outputPower2 > 0.0)
    {
        // The loudness the compression removed beyond what the table restores,
        // trusted more the longer the programme has been measured; the smoothers'
        // start-up bias is divided out through the smoothed constant.
        const auto loss = 10.0 * std::log10 (inputPower2 / outputPower2) - tableDb2 / unity2;
        const auto confidence = 1.0 - std::exp (-measuredSeconds / learningSeconds);
        const auto goal =
            std::clamp ((1.0 - confidence) * autoMatchStart + confidence * loss, -autoMatchLimitDb, autoMatchLimitDb);
        autoMatchLevel += (goal - autoMatchLevel) * fastCoefficient;
    }

    smoothedTableDb += ((autoMakeup ? tableMakeupDb : 0.0) - smoothedTableDb) * fastCoefficient;
    smoothedMakeupDb += (makeupDb - smoothedMakeupDb) * fastCoefficient;
    makeupGain.setTarget (totalMakeupGain(), controlPeriod);
}

void CompSection::run (double* left, double* right, int numSamples, int phase) noexcept
{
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
    onPathInUse ([&] (auto path) { processSpanOn<decltype (path)> (left, right, count); });
}
} // namespace tinrack
