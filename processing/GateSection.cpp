/*
 * Turns the signal down towards a floor while its level stays under a threshold. Settings become
 * linear gains and per-sample steps in applySettings; run then follows the louder channel's peak,
 * decides whether the gate is open, moves one gain for both channels and hands the plain and gated
 * samples to the fade. The steps depend on the sample rate, so settings must be applied again
 * after prepare.
 */
#include "GateSection.h"

#include "CpuPaths.h"
#include "Maths.h"

#include <algorithm>
#include <cmath>

namespace tinrack
{
namespace
{
constexpr double hysteresisDb = 4.0;
}

GateSection::GateSection() noexcept { prepare (48000.0); }

void GateSection::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    fade.prepare (sampleRate);
    // Per-sample decay to 1/e in 20 ms, which is 960 samples at 48 kHz. The display level falls
    // five times more slowly and has no part in the gating.
    levelRelease = std::exp (-1.0 / (0.02 * sampleRate));
    displayRelease = std::exp (-1.0 / (0.1 * sampleRate));
    clear();
}

void GateSection::applySettings (const StripSettings& settings, bool) noexcept
{
    // Read before fade.on changes, so it tells how the gate stood until now. The clear it leads to
    // comes last because it starts the gain at the new floorGain.
    const auto wasIdle = fade.isIdle();
    fade.on = settings.gateIn;

    const auto thresholdDb = clampToRange (Param::gateThr, settings.gateThr);
    const auto rangeDb = clampToRange (Param::gateRange, settings.gateRange);
    const auto attackMs = clampToRange (Param::gateAtt, settings.gateAtt);
    const auto holdMs = clampToRange (Param::gateHold, settings.gateHold);
    const auto releaseMs = clampToRange (Param::gateRel, settings.gateRel);

    const auto toGain = [] (double db) { return decibelsToGain (db); };
    openThreshold = openGain.of (thresholdDb, toGain);
    closeThreshold = closeGain.of (thresholdDb - hysteresisDb, toGain);
    floorGain = floorOfRange.of (-rangeDb, toGain);
    // A straight rise from floor to unity over the attack time; the limit of one sample keeps the
    // divisor from nearing zero.
    attackStep = (1.0 - floorGain) / std::max (attackMs * 0.001 * sampleRate, 1.0);
    // The fall is even in decibels: 30 dB over 150 ms at 48 kHz is 7200 steps of about -0.0042 dB
    // each.
    releaseFactor = releaseStepGain.of (-rangeDb / std::max (releaseMs * 0.001 * sampleRate, 1.0), toGain);
    holdSamples = (int) std::lround (holdMs * 0.001 * sampleRate);

    if (wasIdle)
        clear();
}

void GateSection::settle() noexcept { fade.settle(); }

void GateSection::clear() noexcept
{
    level = 0.0;
    displayLevel = 0.0;
    gain = floorGain;
    holdCounter = 0;
    open = false;
}

void GateSection::run (double* left, double* right, int numSamples, int) noexcept
{
    onWidestPath (
        [this] (auto, double* left, double* right, int numSamples) TINRACK5_COMPILED_PER_PATH
        {
            // The detector, the gain and the settings live in locals over the block,
            // out of reach of the output's stores, which could otherwise alias them.
            auto blockFade = fade;
            auto blockLevel = level, blockDisplayLevel = displayLevel, blockGain = gain;
            auto blockHoldCounter = holdCounter;
            auto blockOpen = open;
            const auto levelDecay = levelRelease, displayDecay = displayRelease;
            const auto opening = openThreshold, closing = closeThreshold, floor = floorGain;
            const auto attack = attackStep, release = releaseFactor;
            const auto hold = holdSamples;

            for (int i = 0; i < numSamples; ++i)
            {
                blockFade.advance();

                const auto x = left[i];
                const auto xR = right != nullptr ? right[i] : 0.0;
                const auto peak = std::max (std::abs (x), std::abs (xR));

                // Written as selects of values computed either way, so that the
                // compiler need not branch on the audio.
                const auto decayed = blockLevel * levelDecay, displayDecayed = blockDisplayLevel * displayDecay;
                blockLevel = peak > blockLevel ? peak : decayed;
                blockDisplayLevel = peak > blockDisplayLevel ? peak : displayDecayed;

                // Reaching the opening level opens the gate. Once open, any level down to the
                // closing one, 4 dB lower, renews the hold; below that the hold runs out before
                // the gate shuts. A shut gate stays shut between the two levels, which prevents
                // chatter around the threshold.
                if (blockLevel >= opening)
                {
                    blockOpen = true;
                    blockHoldCounter = hold;
                }
                else if (blockOpen && blockLevel >= closing)
                {
                    blockHoldCounter = hold;
                }
                else if (blockOpen && blockHoldCounter > 0)
                {
                    --blockHoldCounter;
                }
                else
                {
                    blockOpen = false;
                }

                blockGain = blockOpen ? std::min (blockGain + attack, 1.0) : std::max (blockGain * release, floor);

                left[i] = blockFade.mix (x, blockGain * x);

                if (right != nullptr)
                    right[i] = blockFade.mix (xR, blockGain * xR);
            }

            fade = blockFade;
            level = blockLevel;
            displayLevel = blockDisplayLevel;
            gain = blockGain;
            holdCounter = blockHoldCounter;
            open = blockOpen;

            // Once the fade is idle the detector is reset, so the gate next starts shut and
            // without a stale level.
            if (fade.isIdle())
                clear();
        },
        left, right, numSamples);
}
} // namespace tinrack
