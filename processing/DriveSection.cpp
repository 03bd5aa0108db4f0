#include "DriveSection.h"

#include "ControlGrid.h"
#include "CpuPaths.h"
#include "DriveCurves.h"
#include "Maths.h"

#include <cmath>

namespace tinrack
{
namespace
{
constexpr double positiveClipLevel = 0.6;  // stage 2, before sag
constexpr double negativeClipLevel = 0.45; // stage 2, before sag
constexpr double maximumDriveDb = 24.0;    // how much harder the curve is driven at full amount
const double tanhOfBias = std::tanh (biasedTanhBias);

static_assert ((int) infoOf (Param::driveStage).maximum == DriveSection::numStages - 1,
               "one stage for every entry of drive_stage");

// One-pole trapezoidal low-pass used to build the emphasis shelves; returns
// the low-passed sample and updates the memory.
double onePoleLowPass (double x, double g, double& memory) noexcept
{
    const auto v = g / (1.0 + g) * (x - memory);
    const auto lowPassed = v + memory;
    memory = lowPassed + v;
    return lowPassed;
}

} // namespace

DriveSection::DriveSection() noexcept { prepare (48000.0); }

void DriveSection::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    rampTicks = std::max (1, (int) std::ceil (0.04 * sampleRate / controlPeriod));
    fade.prepare (sampleRate);
    stageCrossfadeStep = 1.0 / std::max (1.0, 0.02 * sampleRate);

    emphasisK = decibelsToGain (12.0);
    emphasisG = std::tan (pi * 200.0 / sampleRate);
    // The inverse of a low shelf of gain K has its corner K times higher: 200 Hz times 3.98 is
    // about 796 Hz.
    deEmphasisG = emphasisG * emphasisK;
    dcPole = std::exp (-2.0 * pi * 4.0 / sampleRate);
    envelopeAttack = std::exp (-1.0 / (0.02 * sampleRate));
    envelopeRelease = std::exp (-1.0 / (0.3 * sampleRate));

    // Clearing ends any stage crossfade, so only the current stage's gains need updating after it.
    clearAll();
    updateStageGains();
}

void DriveSection::applySettings (const StripSettings& settings, bool force) noexcept
{
    // Taken before fade.on changes, so it describes how the last block ended.
    const auto wasIdle = fade.isIdle();
    fade.on = settings.driveIn && settings.drive > 0.0;
    amount.setTarget (clampToRange (Param::drive, settings.drive) / 100.0, rampTicks);

    const auto wanted = (int) clampToRange (Param::driveStage, settings.driveStage);

    if (wanted != stage)
    {
        // With the section idle, or when forced, the stage switches at once instead of
        // crossfading.
        if (wasIdle || force)
        {
            stage = previousStage = wanted;
            stageCrossfade = 1.0;
            clearStage (wanted);
        }
        else if (stageCrossfade >= 1.0)
        {
            // The old stage keeps its memories and plays on through the crossfade; only the new
            // one starts from silence.
            previousStage = stage;
            stage = wanted;
            stageCrossfade = 0.0;
            clearStage (wanted);
        }
        // Otherwise a stage change is still fading: a later block takes this one up.
    }

    if (wasIdle || force)
        amount.snap();

    // Needed even when the amount stands still, as a newly chosen stage may hold gains for an
    // older amount.
    updateStageGains();
}

void DriveSection::settle() noexcept
{
    fade.settle();
    amount.snap();
    previousStage = stage;
    stageCrossfade = 1.0;
    updateStageGains();
}

void DriveSection::updateStageGains() noexcept
{
    updateGainsOf (stage);

    if (stageCrossfade < 1.0)
        updateGainsOf (previousStage);
}

void DriveSection::updateGainsOf (int index) noexcept
{
    const auto a = amount.current;
    auto& madeFor = gainsMadeForAmount[(size_t) index];

    // The initial NaN equals nothing, so a stage's first call always computes its gains.
    if (a == madeFor)
        return;

    madeFor = a;
    const auto c = maximumDriveDb * (1.0 - a);

    switch (index)
    {
        case biasedTanhStage:
            inGain[biasedTanhStage] = decibelsToGain (-7.0 - c);
            // The decibels of both gains add up to 6a, and dividing by the curve's slope at zero,
            // about 0.961, makes that the small-signal gain.
            outGain[biasedTanhStage] = decibelsToGain (6.0 * a + 7.0 + c) / (1.0 - tanhOfBias * tanhOfBias);
            break;
        case softClipStage:
            inGain[softClipStage] = decibelsToGain (18.5 - c);
            // At half amount c is 12, giving 6.5 dB in and -3.5 dB out: 3 dB for small signals.
            outGain[softClipStage] = decibelsToGain (6.0 * a - 18.5 + c);
            break;
        default:
            inGain[sagClipStage] = decibelsToGain (15.0 - c);
            outGain[sagClipStage] = decibelsToGain (8.0 * a - 15.0 + c);
            // Scaled by the input gain because the width is measured at the curve's input; an
            // amount of 0 gives width 0, which switches the crossover term off.
            crossoverWidth = 0.006 * a * inGain[sagClipStage];
            break;
    }
}

void DriveSection::controlTick() noexcept
{
    if (amount.isGliding())
    {
        amount.advance();
        updateStageGains();
    }
}

void DriveSection::clearStage (int index) noexcept { stageState[(size_t) index] = {}; }

void DriveSection::clearAll() noexcept
{
    stageState = {};
    stageCrossfade = 1.0;
    previousStage = stage;
}

void DriveSection::run (double* left, double* right, int numSamples, int phase) noexcept
{
    forEachControlSpan (
        numSamples, phase, [this] { controlTick(); },
        [this, left, right] (int start, int count)
        { processSpan (left + start, right != nullptr ? right + start : nullptr, count); });

    // Once faded out, the memories are dropped so that the next fade-in starts from silence.
    if (fade.isIdle())
        clearAll();
}

void DriveSection::processSpan (double* left, double* right, int count) noexcept
{
    const auto stereo = right != nullptr;
    alignas (16) std::array<double, 2 * controlPeriod> shaped, previousShaped;
    shapeSpan (stage, left, right, count, shaped.data());

    // The stage faded from runs over the whole span: its memories are cleared
    // before it is heard again.
    if (stageCrossfade < 1.0)
        shapeSpan (previousStage, left, right, count, previousShaped.data());

    if (fade.isFullyIn() && stageCrossfade >= 1.0)
    {
        // The usual case: the shaped samples are the output.
        for (int i = 0; i < count; ++i)
        {
            left[i] = shaped[(size_t) i * 2];

            if (stereo)
                right[i] = shaped[(size_t) i * 2 + 1];
        }

        return;
    }

    // The fade in a local, out of reach of the output's stores.
    auto spanFade = fade;

    for (int i = 0; i < count; ++i)
    {
        spanFade.advance();

        const auto xL = left[i];
        const auto xR = stereo ? right[i] : 0.0;
        auto yL = shaped[(size_t) i * 2], yR = shaped[(size_t) i * 2 + 1];

        if (stageCrossfade < 1.0)
        {
            const auto pL = previousShaped[(size_t) i * 2], pR = previousShaped[(size_t) i * 2 + 1];
            // Stepped before use and capped, so the last step lands on exactly 1; if that happens
            // mid-span, the remaining samples take the new stage alone.
            stageCrossfade = std::min (stageCrossfade + stageCrossfadeStep, 1.0);
            yL = pL + (yL - pL) * stageCrossfade;
            yR = pR + (yR - pR) * stageCrossfade;
        }

        left[i] = spanFade.mix (xL, yL);

        if (stereo)
            right[i] = spanFade.mix (xR, yR);
    }

    fade = spanFade;
}

void DriveSection::shapeSpan (int index, const double* left, const double* right, int count, double* shaped) noexcept
{
    if (index == softClipStage)
    {
        shapeSoftClipSpan (left, right, count, shaped);
        return;
    }

    const auto stereo = right != nullptr;

    for (int i = 0; i < count; ++i)
        runStage (index, left[i], stereo ? right[i] : 0.0, stereo, shaped[i * 2], shaped[i * 2 + 1]);
}

void DriveSection::shapeSoftClipSpan (const double* left, const double* right, int count, double* shaped) noexcept
{
    onPathInUse ([&] (auto path) { shapeSoftClipSpanOn<decltype (path)> (left, right, count, shaped); });
}

void DriveSection::runStage (int index, double inLeft, double inRight, bool stereo, double& outLeft,
                             double& outRight) noexcept
{
    auto& state = stageState[(size_t) index];
    const auto onBothChannels = [&] (auto&& shapeOne)
    {
        outLeft = shapeOne (state.left, inLeft);
        outRight = stereo ? shapeOne (state.right, inRight) : 0.0;
    };

    if (index == biasedTanhStage)
    {
        onBothChannels ([this] (ChannelState& channel, double x) { return shapeBiasedTanh (channel, x); });
    }
    else
    {
        const auto sag = 1.0 / (amount.current * 0.5 * state.envelope + 1.0);
        const auto positiveLevel = positiveClipLevel * sag;
        const auto negativeLevel = negativeClipLevel * sag;
        onBothChannels ([&] (ChannelState& channel, double x)
                        { return shapeSagClip (channel, x, positiveLevel, negativeLevel); });

        const auto level =
            std::min (std::max (std::abs (inLeft), std::abs (inRight)) * inGain[sagClipStage] / negativeClipLevel, 1.0);
        const auto coefficient = level > state.envelope ? envelopeAttack : envelopeRelease;
        state.envelope = (1.0 - coefficient) * level + coefficient * state.envelope;
    }
}

double DriveSection::shapeBiasedTanh (ChannelState& state, double x) noexcept
{
    x += (emphasisK - 1.0) * onePoleLowPass (x, emphasisG, state.emphasis);

    const auto u = x * inGain[biasedTanhStage];
    const auto previous = state.previousInput;
    const auto d = u - previous;

    // The previous input's antiderivative is kept from the sample before.
    const auto integral = biasedTanhIntegral (u);
    auto w = std::abs (d) > 1e-5 ? (integral - state.previousF1) / d : biasedTanh (0.5 * (u + previous));
    state.previousF1 = integral;
    state.previousInput = u;

    // De-emphasis, the exact inverse of the emphasis for small signals, then
    // the high lift: unity at DC, a gain of 3 at the Nyquist frequency.
    w += (1.0 / emphasisK - 1.0) * onePoleLowPass (w, deEmphasisG, state.deEmphasis);
    w = 1.5 * w - 0.5 * state.lift;
    state.lift = w;

    return blockDc (state, w * outGain[biasedTanhStage]);
}

double DriveSection::shapeSagClip (ChannelState& state, double x, double positiveLevel, double negativeLevel) noexcept
{
    const auto u = x * inGain[sagClipStage];
    const auto previous = state.previousInput;
    const auto d = u - previous;
    const auto g = crossoverWidth;
    double w;

    if (std::abs (d) > 1e-5)
        w = (sagClipIntegral (u, positiveLevel, negativeLevel, g)
             - sagClipIntegral (previous, positiveLevel, negativeLevel, g))
            / d;
    else
        w = sagClip (0.5 * (u + previous), positiveLevel, negativeLevel, g);

    state.previousInput = u;

    return blockDc (state, w * outGain[sagClipStage]);
}

double DriveSection::blockDc (ChannelState& state, double x) const noexcept
{
    const auto y = dcPole * state.dcOut + (x - state.dcIn);
    state.dcIn = x;
    state.dcOut = y;
    return y;
}
} // namespace tinrack
