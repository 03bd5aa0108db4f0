#pragma once

#include "FilterDesign.h"
#include "Ramps.h"
#include "RememberedResult.h"
#include "StripSettings.h"

#include <array>
#include <limits>

namespace tinrack
{
// A stereo-linked feed-forward compressor: the louder channel's peak, a gain
// computer in dB with a 6 dB soft knee, and the gain change smoothed in dB
// with separate attack and release.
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
    template <typename KernelPath>
    void processSpanOn (double* left, double* right, int count) noexcept;

    double sampleRate = 48000.0;
    SectionFade fade;
    double thresholdDb = -20.0;
    double ratio = 4.0;
    double slope = -0.75;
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
