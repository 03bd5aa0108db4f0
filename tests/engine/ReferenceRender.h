#pragma once

#include "processing/engine/Maths.h"
#include "processing/engine/NoiseSource.h"
#include "processing/engine/StripEngine.h"

#include <array>
#include <cmath>
#include <vector>

namespace tinrack
{
// A fixed two-second render of the whole strip, every section in, for
// comparing the engine's output with a recording of it: a drum-and-bass-like
// programme with a quiet passage for the gate, in host blocks of uneven
// sizes. Halfway through every gliding parameter moves, the drive changes
// stage, the outer EQ bands change shape and the order changes, so glides,
// stage and shape crossfades and an order crossfade are all heard.
namespace referencerender
{
constexpr double rate = 48000.0;
constexpr int length = 96000;
constexpr int decimation = 127; // every 127th output sample is kept
constexpr int keptPerChannel = (length + decimation - 1) / decimation;
constexpr int numCases = 4;

struct Case
{
    int stage, firstOrder, secondOrder;
};

// Each drive stage, first and second, and orders that put each section first and last.
constexpr std::array<Case, numCases> cases { { { 0, 0, 57 }, { 1, 33, 119 }, { 2, 119, 0 }, { 1, 71, 5 } } };

inline StripSettings firstSettings (const Case& c)
{
    StripSettings s;
    s.input = 3.0;
    s.driveIn = true;
    s.drive = 55.0;
    s.driveStage = c.stage;
    s.filtIn = true;
    s.hpf = 60.0;
    s.lpf = 14000.0;
    s.gateIn = true;
    s.gateThr = -38.0;
    s.gateRange = 30.0;
    s.eqIn = true;
    s.eqFreq = { 90.0, 400.0, 2500.0, 9000.0 };
    s.eqGain = { 4.0, -3.0, 5.0, 3.0 };
    s.compIn = true;
    s.compThr = -22.0;
    s.compRatio = 4.0;
    s.compAuto = true;
    s.fader = 0.7;
    s.order = c.firstOrder;
    return s;
}

inline StripSettings secondSettings (const Case& c)
{
    auto s = firstSettings (c);
    s.input = -2.0;
    s.drive = 85.0;
    s.driveStage = (c.stage + 1) % 3;
    s.hpf = 140.0;
    s.lpf = 7000.0;
    s.eqFreq = { 150.0, 800.0, 4000.0, 12000.0 };
    s.eqGain = { -5.0, 6.0, -4.0, 8.0 };
    s.eqLfBell = true;
    s.eqHfBell = true;
    s.compMakeup = 2.0;
    s.compRatio = 8.0;
    s.fader = 0.6;
    s.order = c.secondOrder;
    return s;
}

// Kick and snare-like bursts over a bass line and hiss, with 150 ms of near
// silence every half second.
inline std::array<std::vector<float>, 2> programme()
{
    std::array<std::vector<float>, 2> audio { std::vector<float> (length), std::vector<float> (length) };
    NoiseSource noise (11);

    for (int i = 0; i < length; ++i)
    {
        const auto t = i / rate;
        const auto beat = std::fmod (t, 0.5);
        const auto kick =
            0.8 * std::exp (-beat * 18.0) * std::sin (2.0 * pi * (50.0 + 90.0 * std::exp (-beat * 30.0)) * beat);
        const auto snareTime = std::fmod (t + 0.25, 0.5);
        const auto hiss = noise.next();
        const auto snare = 0.4 * std::exp (-snareTime * 25.0) * hiss;
        const auto bass = 0.3 * std::sin (2.0 * pi * 55.0 * t) + 0.1 * std::sin (2.0 * pi * 165.0 * t + 0.3);
        const auto quiet = std::fmod (t, 0.5) > 0.35 ? 0.003 : 1.0;
        audio[0][(size_t) i] = (float) (quiet * (kick + snare + bass + 0.02 * hiss));
        audio[1][(size_t) i] = (float) (quiet * (0.9 * kick - snare + 0.8 * bass + 0.03 * hiss));
    }

    return audio;
}

// The case's whole render, both channels.
inline std::array<std::vector<float>, 2> renderInFull (const Case& c)
{
    auto audio = programme();
    StripEngine engine;
    engine.prepare (rate, true, firstSettings (c));
    constexpr std::array<int, 4> blockSizes { 256, 97, 31, 512 };
    size_t which = 0;

    for (int start = 0; start < length;)
    {
        const auto count = std::min (blockSizes[which++ % blockSizes.size()], length - start);
        engine.setSettings (start < length / 2 ? firstSettings (c) : secondSettings (c));
        engine.processBlock (audio[0].data() + start, audio[1].data() + start, count);
        start += count;
    }

    return audio;
}

// The case's render, every decimation-th sample of each channel.
inline std::array<std::vector<float>, 2> render (const Case& c)
{
    const auto audio = renderInFull (c);
    std::array<std::vector<float>, 2> kept;

    for (size_t channel = 0; channel < 2; ++channel)
        for (int i = 0; i < length; i += decimation)
            kept[channel].push_back (audio[channel][(size_t) i]);

    return kept;
}
} // namespace referencerender
} // namespace tinrack
