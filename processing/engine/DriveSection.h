#pragma once

#include "Ramps.h"
#include "StripSettings.h"

#include <array>
#include <limits>

namespace tinrack
{
// The saturation stage. Three memoryless curves at the host rate, each
// anti-aliased by antiderivatives (the output is the curve's mean over the
// straight line between the previous and the present input, in closed form):
//  - stage 0: a biased tanh with the lows emphasised by 12 dB below 200 Hz
//    before it and de-emphasised after it, then a gentle high lift;
//  - stage 1: a symmetric clipper with wide quadratic knees, with the second
//    order (triangular kernel) anti-aliasing;
//  - stage 2: an asymmetric clipper whose clip levels sag with the recent
//    level, minus a small tanh that carves a crossover dead zone.
// The amount drives the curve up to 24 dB harder while the level after it is
// compensated, so small signals rise by only 6 dB (8 dB in stage 2).
class DriveSection
{
public:
    DriveSection() noexcept;

    void prepare (double sampleRate) noexcept;
    void applySettings (const StripSettings& settings, bool force) noexcept;
    void settle() noexcept;
    void run (double* left, double* right, int numSamples, int phase) noexcept;
    bool isActive() const noexcept { return fade.isActive(); }

    int currentStage() const noexcept { return stage; }
    double stageCrossfadePosition() const noexcept { return stageCrossfade; }

    // The stages, by the curve each shapes with (DriveCurves.h).
    static constexpr int biasedTanhStage = 0;
    static constexpr int softClipStage = 1;
    static constexpr int sagClipStage = 2;
    static constexpr int numStages = 3;

private:
    // A memory of both channels, left then right: the lanes of a pair.
    using ChannelPair = std::array<double, 2>;

    // The DC blocker after each stage (a pole at 4 Hz): its last input and output.
    struct DcBlockerMemory
    {
        ChannelPair in {}, out {};
    };

    struct StageState
    {
        ChannelPair emphasis {}, deEmphasis {}, lift {}; // stage 0's filters
        ChannelPair previousInput {};
        ChannelPair previousF1 {}; // the previous input's antiderivative (stages 0 and 1)
        ChannelPair previousF2 {}, previousTail {};
        ChannelPair previousCrossoverTerm {}; // stage 2's, for a dead zone crossoverTermWidth wide
        double crossoverTermWidth = 0.0;
        DcBlockerMemory dcBlocker;
        double envelope = 0.0; // stage 2's level into the curve, relative to its negative clip level
    };

    void controlTick() noexcept;
    // The gains of the stages heard now: the one in use and, while a stage
    // change fades, the one before; the others wait until they are chosen.
    void updateStageGains() noexcept;
    void updateGainsOf (int index) noexcept;
    void clearStage (int index) noexcept;
    void clearAll() noexcept;
    void processSpan (double* left, double* right, int count) noexcept;

    // One stage over a span of at most one control period, both channels in
    // the lanes of a pair: the processed samples, interleaved left and right,
    // into `shaped`. Stage 2 also follows its envelope.
    void shapeSpan (int index, const double* left, const double* right, int count, double* shaped) noexcept;
    template <typename Path>
    void shapeSpanOn (int index, const double* left, const double* right, int count, double* shaped) noexcept;
    template <typename Path>
    void shapeBiasedTanhSpan (const double* left, const double* right, int count, double* shaped) noexcept;
    template <typename Path>
    void shapeSoftClipSpan (const double* left, const double* right, int count, double* shaped) noexcept;
    template <typename Path>
    void shapeSagClipSpan (const double* left, const double* right, int count, double* shaped) noexcept;

    double sampleRate = 48000.0;
    int rampTicks = 60;
    SectionFade fade;
    LinearRamp amount;
    int stage = 0;
    int previousStage = 0;
    double stageCrossfade = 1.0;
    double stageCrossfadeStep = 1.0 / 960.0;
    std::array<StageState, numStages> stageState {};
    std::array<double, numStages> inGain { 1.0, 1.0, 1.0 };
    std::array<double, numStages> outGain { 1.0, 1.0, 1.0 };
    double crossoverWidth = 0.0;
    // What each stage's gains above are for.
    std::array<double, numStages> gainsMadeForAmount { std::numeric_limits<double>::quiet_NaN(),
                                                       std::numeric_limits<double>::quiet_NaN(),
                                                       std::numeric_limits<double>::quiet_NaN() };
    double emphasisG = 0.0;
    double emphasisK = 1.0;
    double deEmphasisG = 0.0;
    double dcPole = 0.999;
    double envelopeAttack = 0.0;
    double envelopeRelease = 0.0;
};
} // namespace tinrack
