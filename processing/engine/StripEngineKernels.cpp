#include "ControlGrid.h"
#include "StripEngine.h"
#include "Vectors.h"

#include <algorithm>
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

// The engine's own loops (gains, the order crossfade's mix) have no vectors
// of their own: the compiler vectorises them with each path's instructions.
template <typename Path>
void StripEngine::processOn (float* left, float* right, int numSamples) noexcept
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

        // The chain fading in weighs position / length at each sample, held
        // at 1 from the end on. Channel by channel, in loops that vectorise.
        const auto mix =
            [numSamples, done = crossfadeSamplesDone, length = crossfadeLength] (double* mixed, const double* fadingOut)
        {
            for (int i = 0; i < numSamples; ++i)
            {
                const auto weight = std::min ((double) (done + i + 1) / length, 1.0);
                mixed[i] = fadingOut[i] + (mixed[i] - fadingOut[i]) * weight;
            }
        };

        mix (workL, previousL);

        if (workR != nullptr)
            mix (workR, previousR);

        crossfadeSamplesDone += numSamples;
        crossfadePosition = std::min ((double) crossfadeSamplesDone / crossfadeLength, 1.0);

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
}

template void StripEngine::processOn<PathInThisBuild> (float*, float*, int) noexcept;
} // namespace tinrack
