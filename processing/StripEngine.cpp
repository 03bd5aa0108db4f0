#include "StripEngine.h"

#include "ControlGrid.h"
#include "CpuPaths.h"
#include "FaderLaw.h"
#include "Maths.h"

#include <cmath>
#include <limits>

namespace tinrack
{
namespace
{
// A broken upstream plug-in can hand the strip NaN or infinity. Such a sample
// is heard as silence: taken at the input, once, it never reaches a filter,
// detector or crossfade, so no state is poisoned and the strip plays on at the
// next sample. Finite samples pass bit for bit.
double finiteOrSilence (float sample) noexcept { return std::isfinite (sample) ? (double) sample : 0.0; }

// Without branches, so that it vectorises: finite samples are written back
// as they are, bit for bit.
void silenceNonFinite (float* samples, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        samples[i] = std::isfinite (samples[i]) ? samples[i] : 0.0f;
}

// Huge finite input driven through every gain stage can exceed what a float
// holds; the output stays finite, at the float's largest value.
float toOutputSample (double sample) noexcept
{
    constexpr auto largest = (double) std::numeric_limits<float>::max();
    return (float) std::clamp (sample, -largest, largest);
}

void readAtGain (const float* samples, double* work, int numSamples, double gain) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        work[i] = finiteOrSilence (samples[i]) * gain;
}

void writeAtGain (const double* work, float* samples, int numSamples, double gain) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        samples[i] = toOutputSample (work[i] * gain);
}
} // namespace

void StripEngine::prepare (double newSampleRate, bool isStereo, const StripSettings& newSettings) noexcept
{
    stereo = isStereo;
    sampleRate = newSampleRate;
    gainRampLength = std::max (1, (int) std::lround (0.02 * sampleRate));
    crossfadeStep = 1.0 / std::max (0.02 * sampleRate, 1.0);

    auto weight = 0.0;

    for (auto& entry : crossfadeWeights)
        entry = weight = std::min (weight + crossfadeStep, 1.0);

    for (auto& chain : chains)
        chain.prepare (sampleRate);

    // Cleared first so that the order request setSettings makes is not queued
    // behind an old crossfade; whatever it starts, the order is then taken as
    // it stands, below.
    active = 0;
    crossfading = false;

    setSettings (newSettings);
    inputGain.snap();
    faderGain.snap();

    for (auto& chain : chains)
    {
        chain.applySettings (settings, true);
        chain.settle();
    }

    // The order is taken as it stands, without a crossfade.
    crossfading = false;
    chains[(size_t) active].setOrder (settings.order);
    pendingOrder = -1;
    controlPhase = 0;
}

void StripEngine::setSettings (const StripSettings& newSettings) noexcept
{
    settings = newSettings;

    const auto inputDb = clampToRange (Param::input, settings.input);
    inputGain.setTarget (inputGainFor.of (inputDb, [] (double db) { return decibelsToGain (db); }), gainRampLength);

    const auto faderGainAt = [] (double position)
    {
        const auto faderDb = faderPositionToDb (position);
        return faderDb < faderFloorDb ? 0.0 : decibelsToGain (faderDb);
    };
    faderGain.setTarget (faderGainFor.of (clampToRange (Param::fader, settings.fader), faderGainAt), gainRampLength);

    for (auto& chain : chains)
        chain.applySettings (settings, false);

    setOrder (settings.order);
}

void StripEngine::setOrder (int index) noexcept
{
    const auto wanted = std::clamp (index, 0, numOrders - 1);
    auto& current = chains[(size_t) active];

    if (crossfading)
    {
        pendingOrder = wanted == current.orderIndex() ? -1 : wanted;
        return;
    }

    if (wanted == current.orderIndex())
        return;

    if (! current.isActive())
    {
        // Nothing is in the path, so the chain passes its input unchanged
        // whatever its order: no crossfade needed.
        current.setOrder (wanted);
        return;
    }

    const auto other = 1 - active;
    chains[(size_t) other] = current;
    chains[(size_t) other].setOrder (wanted);
    previous = active;
    active = other;
    crossfadePosition = 0.0;
    crossfadeSamplesDone = 0;
    crossfading = true;
}

bool StripEngine::isIdle() const noexcept
{
    return ! crossfading && ! inputGain.isGliding() && ! faderGain.isGliding() && inputGain.current == 1.0
           && faderGain.current == 1.0 && ! chains[(size_t) active].isActive();
}

void StripEngine::processBlock (float* left, float* right, int numSamples) noexcept
{
    if (isIdle())
    {
        // The samples pass untouched, except any that are not numbers.
        silenceNonFinite (left, numSamples);

        if (right != nullptr)
            silenceNonFinite (right, numSamples);

        controlPhase = (controlPhase + numSamples) % controlPeriod;
        return;
    }

    for (int start = 0; start < numSamples; start += subBlockSize)
    {
        const auto count = std::min (subBlockSize, numSamples - start);
        process (left + start, right != nullptr ? right + start : nullptr, count);
    }
}

void StripEngine::process (float* left, float* right, int numSamples) noexcept
{
    onWidestPath (
        [this] (auto, float* left, float* right, int numSamples) TINRACK5_COMPILED_PER_PATH
        {
            if (numSamples <= 0 || numSamples > subBlockSize)
                return;

            auto* workL = workLeft.data();
            auto* workR = right != nullptr ? workRight.data() : nullptr;

            // Ramps and the crossfade's position live in locals over the loops, out
            // of reach of the stores to the work buffers.
            if (inputGain.isGliding())
            {
                auto ramp = inputGain;

                for (int i = 0; i < numSamples; ++i)
                {
                    ramp.advance();
                    workL[i] = finiteOrSilence (left[i]) * ramp.current;

                    if (workR != nullptr)
                        workR[i] = finiteOrSilence (right[i]) * ramp.current;
                }

                inputGain = ramp;
            }
            else
            {
                // A resting gain: channel by channel, in loops that vectorise.
                readAtGain (left, workL, numSamples, inputGain.current);

                if (workR != nullptr)
                    readAtGain (right, workR, numSamples, inputGain.current);
            }

            if (crossfading)
            {
                auto* previousL = previousLeft.data();
                auto* previousR = workR != nullptr ? previousRight.data() : nullptr;
                std::copy_n (workL, (size_t) numSamples, previousL);

                if (workR != nullptr)
                    std::copy_n (workR, (size_t) numSamples, previousR);

                chains[(size_t) active].run (workL, workR, numSamples, controlPhase);
                chains[(size_t) previous].run (previousL, previousR, numSamples, controlPhase);

                // The sub-block's weights, read in place from the table; only past
                // its end are they summed on, into a buffer of their own.
                const auto fromTable = std::clamp (crossfadeTableLength - crossfadeSamplesDone, 0, numSamples);
                const auto* weights = crossfadeWeights.data() + std::min (crossfadeSamplesDone, crossfadeTableLength);
                auto position = fromTable > 0 ? weights[fromTable - 1] : crossfadePosition;

                if (fromTable < numSamples)
                {
                    std::copy_n (weights, fromTable, summedWeights.begin());

                    for (int i = fromTable; i < numSamples; ++i)
                        summedWeights[(size_t) i] = position = std::min (position + crossfadeStep, 1.0);

                    weights = summedWeights.data();
                }

                // Channel by channel, in loops that vectorise.
                const auto mix = [numSamples, weights] (double* mixed, const double* fadingOut)
                {
                    for (int i = 0; i < numSamples; ++i)
                        mixed[i] = fadingOut[i] + (mixed[i] - fadingOut[i]) * weights[i];
                };

                mix (workL, previousL);

                if (workR != nullptr)
                    mix (workR, previousR);

                crossfadePosition = position;
                crossfadeSamplesDone = std::min (crossfadeSamplesDone + numSamples, crossfadeTableLength);

                if (crossfadePosition >= 1.0)
                {
                    crossfading = false;

                    if (pendingOrder >= 0)
                    {
                        const auto waiting = pendingOrder;
                        pendingOrder = -1;
                        setOrder (waiting);
                    }
                }
            }
            else
            {
                chains[(size_t) active].run (workL, workR, numSamples, controlPhase);
            }

            if (faderGain.isGliding())
            {
                auto ramp = faderGain;

                for (int i = 0; i < numSamples; ++i)
                {
                    ramp.advance();
                    left[i] = toOutputSample (workL[i] * ramp.current);

                    if (workR != nullptr)
                        right[i] = toOutputSample (workR[i] * ramp.current);
                }

                faderGain = ramp;
            }
            else
            {
                writeAtGain (workL, left, numSamples, faderGain.current);

                if (workR != nullptr)
                    writeAtGain (workR, right, numSamples, faderGain.current);
            }

            controlPhase = (controlPhase + numSamples) % controlPeriod;
        },
        left, right, numSamples);
}

void StripEngine::loadAutoMatchDb (double levelDb) noexcept
{
    for (auto& chain : chains)
        chain.comp.loadAutoMatchDb (levelDb);
}
} // namespace tinrack
