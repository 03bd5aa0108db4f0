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
constexpr double gainGlideSeconds = 0.02;      // input gain and fader
constexpr double orderCrossfadeSeconds = 0.02; // from the old chain to the new

// Without branches, so that it vectorises: finite samples are written back
// as they are, bit for bit.
void silenceNonFinite (float* samples, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        samples[i] = std::isfinite (samples[i]) ? samples[i] : 0.0f;
}

} // namespace

void StripEngine::prepare (double newSampleRate, bool isStereo, const StripSettings& newSettings) noexcept
{
    stereo = isStereo;
    sampleRate = newSampleRate;
    gainRampLength = std::max (1, (int) std::lround (gainGlideSeconds * sampleRate));
    crossfadeLength = std::max (orderCrossfadeSeconds * sampleRate, 1.0);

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
    onPathInUse ([&] (auto path) { processOn<decltype (path)> (left, right, numSamples); });
}

void StripEngine::loadAutoMatchDb (double levelDb) noexcept
{
    for (auto& chain : chains)
        chain.comp.loadAutoMatchDb (levelDb);
}
} // namespace tinrack
