#include "DriveSection.h"

#include "ControlGrid.h"
#include "Maths.h"

#include <cmath>

namespace tinrack
{
namespace
{
constexpr double curveBias = 0.2;          // stage 0's tanh bias, bending the half-waves differently
constexpr double symmetricKnee = 0.9;      // stage 1's knee half-width, clip level 1
constexpr double positiveClipLevel = 0.6;  // stage 2, before sag
constexpr double negativeClipLevel = 0.45; // stage 2, before sag
constexpr double maximumDriveDb = 24.0;    // how much harder the curve is driven at full amount

// ln cosh y without overflow.
double logCosh (double y) noexcept
{
    const auto a = std::abs (y);
    return a + std::log1p (std::exp (-2.0 * a)) - std::log (2.0);
}

// Antiderivative of tanh (x + bias) - tanh (bias), stage 0's curve, taken as 0
// at 0 so that a cleared state holds the right value for a silent input.
double biasedTanhIntegral (double x) noexcept
{
    return logCosh (x + curveBias) - logCosh (curveBias) - std::tanh (curveBias) * x;
}

// First antiderivative of the clipper's positive branch, for x >= 0.
double clipIntegral (double x, double level, double knee) noexcept
{
    const auto kneeStart = level - knee;

    if (x <= kneeStart)
        return 0.5 * x * x;

    const auto kneeEnd = level + knee;

    if (x < kneeEnd)
    {
        const auto into = x - kneeStart;
        return 0.5 * x * x - into * into * into / (12.0 * knee);
    }

    return 0.5 * kneeEnd * kneeEnd - 2.0 * knee * knee / 3.0 + (x - kneeEnd) * level;
}

// Second antiderivative of the clipper's positive branch, for x >= 0.
double clipSecondIntegral (double x, double level, double knee) noexcept
{
    const auto kneeStart = level - knee;

    if (x <= kneeStart)
        return x * x * x / 6.0;

    const auto kneeEnd = level + knee;

    if (x < kneeEnd)
    {
        const auto into = x - kneeStart;
        const auto squared = into * into;
        return x * x * x / 6.0 - squared * squared / (48.0 * knee);
    }

    const auto t = x - kneeEnd;
    return kneeEnd * kneeEnd * kneeEnd / 6.0 - knee * knee * knee / 3.0
           + (0.5 * kneeEnd * kneeEnd - 2.0 * knee * knee / 3.0) * t + 0.5 * level * t * t;
}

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

double DriveSection::clip (double x, double positiveLevel, double negativeLevel, double knee) noexcept
{
    const auto level = x >= 0.0 ? positiveLevel : negativeLevel;
    const auto a = std::abs (x);
    double y;

    if (a <= level - knee)
        y = a;
    else if (a >= level + knee)
        y = level;
    else
        y = a - (a - (level - knee)) * (a - (level - knee)) / (4.0 * knee);

    return x >= 0.0 ? y : -y;
}

DriveSection::DriveSection() noexcept { prepare (48000.0); }

void DriveSection::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    rampTicks = std::max (1, (int) std::ceil (0.04 * sampleRate / controlPeriod));
    fade.prepare (sampleRate);
    stageCrossfadeStep = 1.0 / std::max (1.0, 0.02 * sampleRate);

    emphasisK = decibelsToGain (12.0);
    emphasisG = std::tan (pi * 200.0 / sampleRate);
    deEmphasisG = emphasisG * emphasisK;
    dcPole = std::exp (-2.0 * pi * 4.0 / sampleRate);
    envelopeAttack = std::exp (-1.0 / (0.02 * sampleRate));
    envelopeRelease = std::exp (-1.0 / (0.3 * sampleRate));

    clearAll();
    updateStageGains();
}

void DriveSection::applySettings (const StripSettings& settings, bool force) noexcept
{
    const auto wasIdle = fade.isIdle();
    fade.on = settings.driveIn && settings.drive > 0.0;
    amount.setTarget (clampToRange (Param::drive, settings.drive) / 100.0, rampTicks);

    const auto wanted = (int) clampToRange (Param::driveStage, settings.driveStage);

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
    const auto a = amount.current;
    const auto t = std::tanh (curveBias);
    const auto c = maximumDriveDb * (1.0 - a);

    inGain[0] = decibelsToGain (-7.0 - c);
    outGain[0] = decibelsToGain (6.0 * a + 7.0 + c) / (1.0 - t * t);
    inGain[1] = decibelsToGain (18.5 - c);
    outGain[1] = decibelsToGain (6.0 * a - 18.5 + c);
    inGain[2] = decibelsToGain (15.0 - c);
    outGain[2] = decibelsToGain (8.0 * a - 15.0 + c);
    crossoverWidth = 0.006 * a * inGain[2];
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

    for (int i = 0; i < count; ++i)
    {
        fade.advance();

        const auto xL = left[i];
        const auto xR = stereo ? right[i] : 0.0;
        double yL, yR;
        runStage (stage, xL, xR, stereo, yL, yR);

        if (stageCrossfade < 1.0)
        {
            double pL, pR;
            runStage (previousStage, xL, xR, stereo, pL, pR);
            stageCrossfade = std::min (stageCrossfade + stageCrossfadeStep, 1.0);
            yL = pL + (yL - pL) * stageCrossfade;
            yR = pR + (yR - pR) * stageCrossfade;
        }

        left[i] = fade.mix (xL, yL);

        if (stereo)
            right[i] = fade.mix (xR, yR);
    }
}

void DriveSection::runStage (int index, double inLeft, double inRight, bool stereo, double& outLeft,
                             double& outRight) noexcept
{
    auto& state = stageState[(size_t) index];
    double positiveLevel = positiveClipLevel, negativeLevel = negativeClipLevel;

    if (index == 2)
    {
        const auto sag = 1.0 / (amount.current * 0.5 * state.envelope + 1.0);
        positiveLevel *= sag;
        negativeLevel *= sag;
    }

    outLeft = shape (index, state.left, inLeft, positiveLevel, negativeLevel);
    outRight = stereo ? shape (index, state.right, inRight, positiveLevel, negativeLevel) : 0.0;

    if (index == 2)
    {
        const auto level =
            std::min (std::max (std::abs (inLeft), std::abs (inRight)) * inGain[2] / negativeClipLevel, 1.0);
        const auto coefficient = level > state.envelope ? envelopeAttack : envelopeRelease;
        state.envelope = (1.0 - coefficient) * level + coefficient * state.envelope;
    }
}

double DriveSection::shape (int index, ChannelState& state, double x, double positiveLevel,
                            double negativeLevel) noexcept
{
    if (index == 0)
        x += (emphasisK - 1.0) * onePoleLowPass (x, emphasisG, state.emphasis);

    const auto u = x * inGain[(size_t) index];
    const auto previous = state.previousInput;
    const auto d = u - previous;
    double w;

    if (index == 0)
    {
        // The previous input's antiderivative is kept from the sample before.
        const auto integral = biasedTanhIntegral (u);
        w = std::abs (d) > 1e-5 ? (integral - state.previousF1) / d
                                : std::tanh (0.5 * (u + previous) + curveBias) - std::tanh (curveBias);
        state.previousF1 = integral;
    }
    else if (index == 1)
    {
        const auto first = clipIntegral (std::abs (u), 1.0, symmetricKnee);
        const auto second = std::copysign (clipSecondIntegral (std::abs (u), 1.0, symmetricKnee), u);
        double head, tail;

        if (std::abs (d) > 5e-4 * std::max ({ 1.0, std::abs (u), std::abs (previous) }))
        {
            const auto inverse = 1.0 / d;
            const auto mean = (second - state.previousF2) * inverse;
            tail = (first - mean) * inverse;
            head = (mean - state.previousF1) * inverse;
        }
        else
        {
            head = 0.5 * clip (previous + d / 3.0, 1.0, 1.0, symmetricKnee);
            tail = 0.5 * clip (u - d / 3.0, 1.0, 1.0, symmetricKnee);
        }

        w = head + state.previousTail;
        state.previousF1 = first;
        state.previousF2 = second;
        state.previousTail = tail;
    }
    else
    {
        const auto knee = 0.9 * std::min (positiveLevel, negativeLevel);
        const auto g = crossoverWidth;
        const auto integral = [&] (double v)
        {
            const auto a = std::abs (v);
            return clipIntegral (a, v >= 0.0 ? positiveLevel : negativeLevel, knee)
                   - (g > 0.0 ? g * g * logCosh (a / g) : 0.0);
        };

        if (std::abs (d) > 1e-5)
        {
            w = (integral (u) - integral (previous)) / d;
        }
        else
        {
            const auto m = 0.5 * (u + previous);
            w = clip (m, positiveLevel, negativeLevel, knee) - (g > 0.0 ? g * std::tanh (m / g) : 0.0);
        }
    }

    state.previousInput = u;

    if (index == 0)
    {
        w += (1.0 / emphasisK - 1.0) * onePoleLowPass (w, deEmphasisG, state.deEmphasis);
        w = 1.5 * w - 0.5 * state.lift;
        state.lift = w;
    }

    const auto o = w * outGain[(size_t) index];
    const auto y = dcPole * state.dcOut + (o - state.dcIn);
    state.dcIn = o;
    state.dcOut = y;
    return y;
}
} // namespace tinrack
