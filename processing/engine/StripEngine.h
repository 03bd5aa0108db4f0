#pragma once

#include "Ramps.h"
#include "RememberedResult.h"
#include "StripChain.h"

#include <array>

namespace tinrack
{
// The signal path: input gain, the five sections in the chosen order, fader.
//
// The engine holds two complete chains. Changing the order while anything is
// in the path copies the running chain, gives the copy the new order and
// crossfades from the old chain to the copy over 20 ms, so reordering never
// clicks; an order change that arrives meanwhile waits for the running
// crossfade to end. Input gain and fader glide linearly over 20 ms.
//
// Everything is plain double-precision C++ with fixed storage: nothing here
// allocates, locks or looks ahead, so the plug-in reports no latency.
class StripEngine
{
public:
    static constexpr int subBlockSize = 256;

    // Resets everything: no history, every fade, ramp and crossfade at its target.
    void prepare (double sampleRate, bool stereo, const StripSettings& settings) noexcept;

    // The block's settings: gain targets, both chains' sections, the order.
    void setSettings (const StripSettings& settings) noexcept;
    void setOrder (int index) noexcept;

    // A host block of any length, in place. When nothing would change the
    // audio (no section in the path, both gains exactly at unity, no crossfade)
    // the samples pass unchanged; otherwise they run in pieces of at most
    // subBlockSize samples. Either way a sample that is not a finite number
    // comes out as silence, and the output is always finite. The right
    // pointer is null for mono.
    void processBlock (float* left, float* right, int numSamples) noexcept;

    // One piece of 1 to subBlockSize samples; other counts are ignored.
    void process (float* left, float* right, int numSamples) noexcept;

    bool isIdle() const noexcept;

    void loadAutoMatchDb (double levelDb) noexcept;

    // The chain that is heard (the one faded in during an order crossfade).
    const StripChain& activeChain() const noexcept { return chains[(size_t) active]; }

    bool isStereo() const noexcept { return stereo; }
    bool isCrossfading() const noexcept { return crossfading; }
    double crossfadeWeight() const noexcept { return crossfadePosition; }
    int waitingOrder() const noexcept { return pendingOrder; }
    int controlGridPhase() const noexcept { return controlPhase; }
    const LinearRamp& inputGainRamp() const noexcept { return inputGain; }

private:
    // process, on one path.
    template <typename Path>
    void processOn (float* left, float* right, int numSamples) noexcept;

    double sampleRate = 48000.0;
    bool stereo = true;
    StripSettings settings;
    LinearRamp inputGain { 1.0, 1.0, 0.0, 0 };
    LinearRamp faderGain { 1.0, 1.0, 0.0, 0 };
    RememberedResult inputGainFor, faderGainFor;
    int gainRampLength = 1;
    std::array<StripChain, 2> chains;
    int active = 0;
    int previous = 0;
    int pendingOrder = -1;
    bool crossfading = false;
    double crossfadePosition = 1.0; // the weight of the chain fading in, at the last sample
    double crossfadeLength = 960.0; // in samples, at the sample rate
    int crossfadeSamplesDone = 0;
    int controlPhase = 0;
    std::array<double, subBlockSize> workLeft {}, workRight {}, previousLeft {}, previousRight {};
};
} // namespace tinrack
