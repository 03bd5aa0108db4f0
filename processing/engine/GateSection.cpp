/*
 * Turns the gate's settings into thresholds and per-sample steps, and hands each block to runOn
 * for the processing path in use. After prepare, applySettings has to run again, because the
 * attack, release and hold are computed from the sample rate.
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
    levelRelease = std::exp (-1.0 / (0.02 * sampleRate));
    displayRelease = std::exp (-1.0 / (0.1 * sampleRate));
    clear();
}

void GateSection::applySettings (const StripSettings& settings, bool) noexcept
{
    // Read before fade.on changes, because switching on ends the idle state at once.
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
    attackStep = (1.0 - floorGain) / std::max (attackMs * 0.001 * sampleRate, 1.0);
    // A 30 dB range over 150 ms at 48 kHz spans 7200 samples, so each one lowers the gain by 30 /
    // 7200 dB, a factor of about 0.99952.
    releaseFactor = releaseStepGain.of (-rangeDb / std::max (releaseMs * 0.001 * sampleRate, 1.0), toGain);
    holdSamples = (int) std::lround (holdMs * 0.001 * sampleRate);

    // Comes after floorGain is set, so a gate that was idle starts closed at the new floor.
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
    onPathInUse ([&] (auto path) { runOn<decltype (path)> (left, right, numSamples); });
}
} // namespace tinrack
