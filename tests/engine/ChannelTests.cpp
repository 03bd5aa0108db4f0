// A mono track must sound like the left side of a stereo one whose right side
// is silent: every detector of the strip hears a mono track as that stereo pair.

#include "SignalFixtures.h"

#include "processing/engine/StripEngine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tinrack
{
namespace
{
constexpr double rate = 48000.0;
constexpr int hostBlock = 100; // not a multiple of the control grid or the sub-block

struct Case
{
    const char* name;
    void (*switchIn) (StripSettings&);
};

// Each section in on its own, hard enough that its detectors and curves work,
// and then every section at once.
const Case cases[] = {
    { "drive stage 1", [] (StripSettings& s) { s.driveIn = true, s.drive = 70.0, s.driveStage = 0; } },
    { "drive stage 2", [] (StripSettings& s) { s.driveIn = true, s.drive = 70.0, s.driveStage = 1; } },
    { "drive stage 3", [] (StripSettings& s) { s.driveIn = true, s.drive = 70.0, s.driveStage = 2; } },
    { "filters", [] (StripSettings& s) { s.filtIn = true, s.hpf = 150.0, s.lpf = 6000.0; } },
    { "gate", [] (StripSettings& s) { s.gateIn = true, s.gateThr = -20.0, s.gateRange = 60.0; } },
    { "eq",
      [] (StripSettings& s) {
          s.eqIn = true, s.eqGain = { 6.0, -4.0, 5.0, 3.0 };
      } },
    { "compressor",
      [] (StripSettings& s) { s.compIn = true, s.compThr = -30.0, s.compRatio = 8.0, s.compAuto = true; } },
    { "every section",
      [] (StripSettings& s)
      {
          s.driveIn = s.filtIn = s.gateIn = s.eqIn = s.compIn = true;
          s.drive = 50.0, s.driveStage = 2, s.gateThr = -30.0, s.compThr = -25.0, s.compAuto = true;
      } },
};

// Bursts of a tone with noise, loud and quiet, so that gates open and close
// and compressors pump.
std::vector<float> programme (int numSamples)
{
    const auto tone = sine (330.0, 0.5, rate, numSamples);
    const auto noise = whiteNoise (numSamples, 0.3, 5);
    std::vector<float> audio ((size_t) numSamples);

    for (size_t i = 0; i < audio.size(); ++i)
        audio[i] = (float) ((tone[i] + noise[i]) * ((i / 4800) % 3 == 2 ? 0.01 : 1.0));

    return audio;
}

void runInBlocks (StripEngine& engine, const StripSettings& settings, float* left, float* right, int numSamples)
{
    for (int start = 0; start < numSamples; start += hostBlock)
    {
        engine.setSettings (settings);
        engine.processBlock (left + start, right != nullptr ? right + start : nullptr,
                             std::min (hostBlock, numSamples - start));
    }
}
} // namespace

TEST (Channels, MonoSoundsLikeTheLeftOfAStereoRunWithASilentRight)
{
    constexpr int length = 48000;
    const auto input = programme (length);

    for (const auto& c : cases)
    {
        StripSettings settings;
        c.switchIn (settings);

        StripEngine mono, stereo;
        mono.prepare (rate, false, settings);
        stereo.prepare (rate, true, settings);

        auto monoOut = input;
        auto left = input;
        std::vector<float> right ((size_t) length, 0.0f);
        runInBlocks (mono, settings, monoOut.data(), nullptr, length);
        runInBlocks (stereo, settings, left.data(), right.data(), length);

        auto worst = 0.0;
        auto peak = 0.0;

        for (size_t i = 0; i < monoOut.size(); ++i)
        {
            worst = std::max (worst, (double) std::abs (monoOut[i] - left[i]));
            peak = std::max (peak, (double) std::abs (left[i]));
        }

        ASSERT_GT (peak, 0.01) << c.name;
        EXPECT_LE (worst, peak * 1.0e-7) << c.name << ": mono differs from the stereo left by " << worst;
        EXPECT_TRUE (std::all_of (right.begin(), right.end(), [] (float x) { return x == 0.0f; }))
            << c.name << ": nothing leaks into the silent right";
    }
}

} // namespace tinrack
