#pragma once

#include "FilterDesign.h"
#include "Ramps.h"
#include "RememberedResult.h"
#include "StripSettings.h"
#include "WideMaths.h"

#include <array>
#include <limits>

namespace tinrack
{
// The width in dB of the compressor's soft knee, centred on the threshold.
constexpr double compressorKneeDb = 6.0;

// The compressor's static curve: the gain change in dB (0 or less) that its
// gain computer asks for at a steady input peak level in dB. None below the
// knee; above it the output rises by 1/ratio dB per dB over the threshold;
// across the knee the parabola that joins the two with matching slopes. Over
// one level or, lane by lane and without branches (the level jumps about from
// sample to sample), over a vector of levels.
template <typename Level>
Level compressorGainDb (Level inputDb, double thresholdDb, double ratio) noexcept
{
    constexpr auto halfKneeDb = compressorKneeDb / 2.0;
    const auto slope = 1.0 / ratio - 1.0; // the gain change per dB over the threshold
    const Level over = inputDb - thresholdDb;
    const Level intoKnee = over + halfKneeDb;
    const Level inKnee = slope * intoKnee * intoKnee / (2.0 * compressorKneeDb);
    const Level belowKnee {};
    return select (over > halfKneeDb, slope * over, select (over >= -halfKneeDb, inKnee, belowKnee));
}

// A stereo-linked feed-forward compressor: the louder channel's peak, a gain
// computer in dB with a soft knee (compressorGainDb), and the gain change
// smoothed in dB with separate attack and release.
//
// Make-up is the knob plus, with automatic make-up on, a static estimate from
// a table over ratio and threshold and a learned correction: the loudness into
// and out of the compressor is compared (K-weighted, over seconds) and the
// correction converges so that the compressor neither gains nor loses
// loudness. The learned level is saved with the plug-in's state.
class CompSection
{
public:
    CompSection() noexcept;

    void prepare (double sampleRate) noexcept;
    void applySettings (const StripSettings& settings, bool force) noexcept;
    void settle() noexcept;
    void run (double* left, double* right, int numSamples, int phase) noexcept;
    bool isActive() const noexcept { return fade.isActive(); }

    // Seeds the learned make-up level, as restored from a saved state.
    // Values that are not finite are ignored; others are limited to +-18 dB.
    void loadAutoMatchDb (double levelDb) noexcept;

    double gainReduction() const noexcept { return gainReductionDb; }
    double autoMatchDb() const noexcept { return autoMatchLevel; }
    double fadeValue() const noexcept { return fade.value; }
    double makeupGainNow() const noexcept { return makeupGain.current; }

    // The static make-up estimate in dB, interpolated from the table:
    // logarithmically over the ratio, linearly over the threshold.
    static double autoMakeupTable (double thresholdDb, double ratio) noexcept;

    // The K-weighting pre-filter of ITU-R BS.1770 at a sample rate: a high
    // shelf of about +4 dB above 1.68 kHz, then a high-pass at 38 Hz.
    struct KWeighting
    {
        BiquadCoefficients shelf, highPass;
    };

    static KWeighting kWeighting (double sampleRate) noexcept;

private:
    // The two K-weighting stages of one signal path, in transposed direct form II.
    struct WeightingPath
    {
        std::array<std::array<double, 2>, 2> state {};
    };

    // The paths in this order, also as the lanes in which they run together.
    enum Path
    {
        inputLeft,
        inputRight,
        outputLeft,
        outputRight
    };

    void controlTick() noexcept;
    void restartLearning() noexcept;
    double totalMakeupGain() const noexcept;
    void processSpan (double* left, double* right, int count) noexcept;

    // processSpan on one vector path (CompSectionKernels.cpp), in passes over
    // the span as its comments name them.
    template <typename KernelPath>
    void processSpanOn (double* left, double* right, int count) noexcept;
    // The gain computer's pass: each level, a natural logarithm, becomes the
    // gain change in dB it asks for, a vector at a time.
    template <typename Doubles>
    void gainTargetsInPlace (double* levels, size_t count) const noexcept;
    // The smoothing's pass, sample by sample: each target followed with the
    // attack or the release, into the gain change in nepers.
    template <typename KernelPath>
    void smoothedGainsInPlace (double* targetsDb, int count) noexcept;
    // The last pass: the gains and the make-up applied through the fade and,
    // with automatic make-up, the loudness measured before and after.
    template <typename Pair, typename Doubles, bool fullyIn>
    void applyGains (double* left, double* right, const double* gains, int count) noexcept;
    // The K-weighted loudness measurement of the four paths over one span.
    template <typename Doubles>
    class LoudnessLanes;

    double sampleRate = 48000.0;
    SectionFade fade;
    double thresholdDb = -20.0;
    double ratio = 4.0;
    double attackCoefficient = 0.0;
    double releaseCoefficient = 0.0;
    double makeupDb = 0.0;
    double tableMakeupDb = 0.0; // the table's estimate for the threshold and ratio below
    double tableThresholdDb = std::numeric_limits<double>::quiet_NaN();
    double tableRatio = std::numeric_limits<double>::quiet_NaN();
    RememberedResult attackFor, releaseFor; // the coefficients by their times in ms
    bool autoMakeup = false;
    double gainReductionDb = 0.0;
    LinearRamp makeupGain { 1.0, 1.0, 0.0, 0 };
    KWeighting loudnessWeighting;
    std::array<WeightingPath, 4> weighting {};
    double inputEnergy = 0.0;
    double outputEnergy = 0.0;
    int energyCount = 0;
    double inputPower1 = 0.0, inputPower2 = 0.0;
    double outputPower1 = 0.0, outputPower2 = 0.0;
    double tableDb1 = 0.0, tableDb2 = 0.0;
    double unity1 = 0.0, unity2 = 0.0;
    double measuredSeconds = 0.0;
    double autoMatchLevel = 0.0;
    double autoMatchStart = 0.0;
    double smoothedTableDb = 0.0;
    double smoothedMakeupDb = 0.0;
    double slowCoefficient = 0.0;
    double fastCoefficient = 0.0;
};
} // namespace tinrack
