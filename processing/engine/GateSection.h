#pragma once

#include "Ramps.h"
#include "RememberedResult.h"
#include "StripSettings.h"

namespace tinrack
{
// A stereo-linked peak gate: one gain, driven by the louder channel, on both.
// It opens at the threshold, holds, and closes 4 dB lower; opening raises the
// gain linearly from the floor in the attack time, closing lowers it by the
// range (linearly in dB) in the release time. New settings apply at the next
// block, without glides. A slower display detector lets the meter blank the
// gate's reading near silence.
class GateSection
{
public:
    GateSection() noexcept;

    void prepare (double sampleRate) noexcept;
    void applySettings (const StripSettings& settings, bool force) noexcept;
    void settle() noexcept;
    void run (double* left, double* right, int numSamples, int phase) noexcept;
    bool isActive() const noexcept { return fade.isActive(); }

    // What the meter reads.
    double currentGain() const noexcept { return gain; }
    double displayLevelNow() const noexcept { return displayLevel; }
    double fadeValue() const noexcept { return fade.value; }
    bool isOpen() const noexcept { return open; }

private:
    void clear() noexcept;
    template <typename Path>
    void runOn (double* left, double* right, int numSamples) noexcept;

    double sampleRate = 48000.0;
    SectionFade fade;
    double openThreshold = 0.0;
    double closeThreshold = 0.0;
    double floorGain = 0.0;
    double attackStep = 0.0;
    double releaseFactor = 0.0;
    int holdSamples = 0;
    RememberedResult openGain, closeGain, floorOfRange, releaseStepGain;
    double levelRelease = 0.0;
    double displayRelease = 0.0;
    double level = 0.0;
    double displayLevel = 0.0;
    double gain = 0.0;
    int holdCounter = 0;
    bool open = false;
};
} // namespace tinrack
