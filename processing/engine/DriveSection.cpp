/*
 * Saturates one or two channels in place, smoothing the switch-on, the amount and the choice of
 * stage. applySettings sets the targets; run then splits the block into control spans, gliding the
 * amount and its gains between them, and processSpan shapes each span and blends it with the
 * outgoing stage and the dry signal. A new sample rate needs prepare, which derives the
 * coefficients and ramp lengths from it and clears the memories.
 */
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
constexpr double maximumDriveDb = 24.0; // how much harder the curve is driven at full amount
const double tanhOfBias = std::tanh (biasedTanhBias);

static_assert ((int) infoOf (Param::driveStage).maximum == DriveSection::numStages - 1,
               "one stage for every entry of drive_stage");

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
    // The emphasis is (s + Kg) / (s + g), so its inverse needs a low-pass at K times the corner;
    // changing one without the other leaves the lows tilted.
    deEmphasisG = emphasisG * emphasisK;
    dcPole = std::exp (-2.0 * pi * 4.0 / sampleRate);
    envelopeAttack = std::exp (-1.0 / (0.02 * sampleRate));
    envelopeRelease = std::exp (-1.0 / (0.3 * sampleRate));

    clearAll();
    updateStageGains();
}

void DriveSection::applySettings (const StripSettings& settings, bool force) noexcept
{
    // Taken before fade.on is written, so the choices below rest on the state the last block left.
    const auto wasIdle = fade.isIdle();
    fade.on = settings.driveIn && settings.drive > 0.0;
    amount.setTarget (clampToRange (Param::drive, settings.drive) / 100.0, rampTicks);

    const auto wanted = (int) clampToRange (Param::driveStage, settings.driveStage);

    // A request made during a crossfade is kept simply because wanted still differs from stage:
    // going 0 to 1 and then asking for 2 stays on 1 until the crossfade reaches 1.0, and the next
    // call starts the one to 2.
    if (wanted != stage)
    {
        if (wasIdle || force)
        {
            stage = previousStage = wanted;
            stageCrossfade = 1.0;
            clearStage (wanted);
        }
        else if (stageCrossfade >= 1.0)
        {
            previousStage = stage;
            stage = wanted;
            stageCrossfade = 0.0;
            clearStage (wanted);
        }
        // Otherwise a stage change is still fading: a later block takes this one up.
    }

    if (wasIdle || force)
        amount.snap();

    // Needed even when the amount rests: controlTick refreshes gains only during a glide, so a
    // newly chosen stage would otherwise play with stale ones.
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

    // The stored amount starts as NaN, which equals nothing, so the first call for a stage
    // computes its gains.
    if (a == madeFor)
        return;

    madeFor = a;
    // c is taken off before the curve and given back after it. At a = 0.5 it is 12 dB: stage 0
    // gets -19 dB in and +22 dB out, a net 3 dB for small signals.
    const auto c = maximumDriveDb * (1.0 - a);

    switch (index)
    {
        case biasedTanhStage:
            inGain[biasedTanhStage] = decibelsToGain (-7.0 - c);
            // The divisor is the slope of tanh at the bias, which would otherwise lower the
            // small-signal level.
            outGain[biasedTanhStage] = decibelsToGain (6.0 * a + 7.0 + c) / (1.0 - tanhOfBias * tanhOfBias);
            break;
        case softClipStage:
            inGain[softClipStage] = decibelsToGain (18.5 - c);
            outGain[softClipStage] = decibelsToGain (6.0 * a - 18.5 + c);
            break;
        default:
            inGain[sagClipStage] = decibelsToGain (15.0 - c);
            outGain[sagClipStage] = decibelsToGain (8.0 * a - 15.0 + c);
            // Scaled by the input gain because the curve sees the signal after it; relative to the
            // section's input the width is 0.006 a.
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

    if (fade.isIdle())
        clearAll();
}

void DriveSection::processSpan (double* left, double* right, int count) noexcept
{
    const auto stereo = right != nullptr;
    alignas (16) std::array<double, 2 * controlPeriod> shaped, previousShaped;
    // Both stages must read the dry input before the loops below overwrite it.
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
            // Stepped before use and capped, so the last blended sample is wholly the new stage
            // and the rest of the span skips the blend.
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
    onPathInUse ([&] (auto path) { shapeSpanOn<decltype (path)> (index, left, right, count, shaped); });
}
} // namespace tinrack
