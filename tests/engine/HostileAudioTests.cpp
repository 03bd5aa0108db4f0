// What a broken session sends the strip: samples that are not numbers, and
// finite samples far beyond full scale. Neither may cost the user the strip.

#include "SignalFixtures.h"

#include "processing/engine/SectionOrder.h"
#include "processing/engine/StripEngine.h"

#include <gtest/gtest.h>

#include <limits>

namespace tinrack
{
namespace
{
constexpr double rate = 48000.0;
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

struct Stereo
{
    std::vector<float> left, right;
};

Stereo programme (int numSamples)
{
    const auto noiseLeft = whiteNoise (numSamples, 0.2, 11);
    const auto noiseRight = whiteNoise (numSamples, 0.2, 12);
    const auto tone = sine (220.0, 0.3, rate, numSamples);
    Stereo audio;

    for (int i = 0; i < numSamples; ++i)
    {
        audio.left.push_back ((float) (tone[(size_t) i] + noiseLeft[(size_t) i]));
        audio.right.push_back ((float) (0.8 * tone[(size_t) i] - noiseRight[(size_t) i]));
    }

    return audio;
}

// Every section in the path, the compressor learning its make-up level.
StripSettings everySectionIn (int order)
{
    StripSettings s;
    s.order = order;
    s.driveIn = true;
    s.drive = 60.0;
    s.driveStage = order % 3;
    s.filtIn = true;
    s.hpf = 80.0;
    s.lpf = 12000.0;
    s.gateIn = true;
    s.gateThr = -45.0;
    s.eqIn = true;
    s.eqGain = { 4.0, -3.0, 6.0, 2.0 };
    s.eqLfBell = order % 2 == 0;
    s.compIn = true;
    s.compThr = -30.0;
    s.compRatio = order % 4 == 0 ? 1.0 : 6.0; // ratio 1 once turned an infinite level into NaN
    s.compAuto = true;
    return s;
}

// Runs the audio through the engine in 128-sample host blocks; at sample
// `switchAt` the order changes, so that what follows runs through an order
// crossfade.
void run (StripEngine& engine, Stereo& audio, StripSettings settings, int switchAt, int newOrder)
{
    constexpr int block = 128;

    for (int start = 0; start < (int) audio.left.size(); start += block)
    {
        if (start >= switchAt)
            settings.order = newOrder;

        const auto count = std::min (block, (int) audio.left.size() - start);
        engine.setSettings (settings);
        engine.processBlock (audio.left.data() + start, audio.right.data() + start, count);
    }
}

bool allFinite (const std::vector<float>& samples)
{
    return std::all_of (samples.begin(), samples.end(), [] (float x) { return std::isfinite (x); });
}

// A sample that is not a number is heard as silence: the output, and what the
// compressor has learned, are exactly those of the same input with zero in
// its place, so nothing is left poisoned after it, in any order and through
// an order crossfade.
TEST (HostileAudio, ANonFiniteSampleIsHeardAsSilenceInEveryOrder)
{
    constexpr int length = 3000, switchAt = 1024;
    const float badValues[] = { notANumber, infinity, -infinity };
    const auto clean = programme (length);

    for (int order = 0; order < numOrders; ++order)
    {
        const auto bad = badValues[order % 3];
        const auto settings = everySectionIn (order);
        const auto newOrder = (order + 37) % numOrders;

        auto poisoned = clean, silenced = clean;
        poisoned.left[700] = bad; // one channel, before the crossfade
        silenced.left[700] = 0.0f;

        for (auto i = switchAt + 200; i < switchAt + 264; ++i) // both channels, during it
        {
            poisoned.left[(size_t) i] = poisoned.right[(size_t) i] = bad;
            silenced.left[(size_t) i] = silenced.right[(size_t) i] = 0.0f;
        }

        StripEngine withBadSamples, withSilence;
        withBadSamples.prepare (rate, true, settings);
        withSilence.prepare (rate, true, settings);
        run (withBadSamples, poisoned, settings, switchAt, newOrder);
        run (withSilence, silenced, settings, switchAt, newOrder);

        ASSERT_TRUE (allFinite (poisoned.left) && allFinite (poisoned.right)) << "order " << order;
        ASSERT_EQ (poisoned.left, silenced.left) << "order " << order;
        ASSERT_EQ (poisoned.right, silenced.right) << "order " << order;

        const auto& comp = withBadSamples.activeChain().comp;
        EXPECT_EQ (comp.autoMatchDb(), withSilence.activeChain().comp.autoMatchDb()) << "order " << order;
        EXPECT_EQ (comp.gainReduction(), withSilence.activeChain().comp.gainReduction()) << "order " << order;
    }
}

TEST (HostileAudio, WithEverythingOutOnlyTheBadSamplesChange)
{
    StripEngine engine;
    engine.prepare (rate, true, {});
    auto audio = programme (512);
    const auto original = audio;
    audio.left[3] = notANumber;
    audio.right[200] = -infinity;

    engine.setSettings ({});
    engine.processBlock (audio.left.data(), audio.right.data(), 512);
    ASSERT_TRUE (engine.isIdle());

    auto expected = original;
    expected.left[3] = 0.0f;
    expected.right[200] = 0.0f;
    EXPECT_EQ (audio.left, expected.left);
    EXPECT_EQ (audio.right, expected.right);
}

// Finite input far beyond full scale, through every gain the strip has at its
// highest (the largest float, lifted by 20 dB at the input, no longer fits a
// float at the output): the output stays finite, and so do the compressor's state and
// learned level, and the strip plays normal input again afterwards.
TEST (HostileAudio, HugeFiniteInputGivesFiniteOutput)
{
    constexpr int length = 12000;

    const struct
    {
        const char* what;
        float (*sample) (int);
    } inputs[] = {
        { "DC at +1e30", [] (int) { return 1e30f; } },
        { "DC at -1e30", [] (int) { return -1e30f; } },
        { "DC at full scale", [] (int) { return 1.0f; } },
        { "full-scale square", [] (int i) { return (i / 50) % 2 == 0 ? 1.0f : -1.0f; } },
        { "square at 1e30", [] (int i) { return (i / 7) % 2 == 0 ? 1e30f : -1e30f; } },
        { "square at the largest float", [] (int i)
          { return (i / 3) % 2 == 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max(); } },
    };

    for (const auto& input : inputs)
    {
        for (const auto order : { 0, 59, 119 })
        {
            // Each drive stage, and the drive out, which lets the level through.
            for (int stage = 0; stage < 4; ++stage)
            {
                auto settings = everySectionIn (order);
                settings.driveIn = stage < 3;
                settings.driveStage = stage % 3;
                settings.input = 20.0;
                settings.eqGain = { 15.0, 15.0, 15.0, 15.0 };
                settings.compRatio = 1.0;
                settings.compMakeup = 24.0;
                settings.fader = 1.0;

                StripEngine engine;
                engine.prepare (rate, true, settings);
                Stereo audio;

                for (int i = 0; i < length; ++i)
                {
                    audio.left.push_back (input.sample (i));
                    audio.right.push_back (-input.sample (i));
                }

                auto after = programme (4800);
                run (engine, audio, settings, length, order);
                run (engine, after, settings, (int) after.left.size(), order);

                const auto where = std::string (input.what) + ", order " + std::to_string (order) + ", stage "
                                   + std::to_string (stage);
                ASSERT_TRUE (allFinite (audio.left) && allFinite (audio.right)) << where;
                ASSERT_TRUE (allFinite (after.left) && allFinite (after.right)) << where;
                EXPECT_TRUE (std::isfinite (engine.activeChain().comp.gainReduction())) << where;
                EXPECT_TRUE (std::isfinite (engine.activeChain().comp.autoMatchDb())) << where;
            }
        }
    }
}
} // namespace
} // namespace tinrack
