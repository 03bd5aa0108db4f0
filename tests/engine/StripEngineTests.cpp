#include "SignalFixtures.h"

#include "processing/engine/SectionOrder.h"
#include "processing/engine/StripEngine.h"

#include <gtest/gtest.h>

namespace tinrack
{
namespace
{
constexpr double rate = 48000.0;

std::vector<float> noise (int numSamples, std::uint32_t seed)
{
    const auto samples = whiteNoise (numSamples, 0.25, seed);
    return { samples.begin(), samples.end() };
}

struct Stereo
{
    std::vector<float> left, right;
};

Stereo stereoNoise (int numSamples) { return { noise (numSamples, 1), noise (numSamples, 2) }; }

// Runs a whole signal through the engine in host blocks of the given sizes
// (repeated), with the same settings for every block.
void processInBlocks (StripEngine& engine, Stereo& audio, const StripSettings& settings,
                      const std::vector<int>& blockSizes)
{
    const auto total = (int) audio.left.size();
    size_t which = 0;

    for (int start = 0; start < total;)
    {
        const auto count = std::min (blockSizes[which++ % blockSizes.size()], total - start);
        engine.setSettings (settings);
        engine.processBlock (audio.left.data() + start, audio.right.data() + start, count);
        start += count;
    }
}

StripSettings everySectionIn()
{
    StripSettings s;
    s.driveIn = true;
    s.drive = 40.0;
    s.driveStage = 1;
    s.gateIn = true;
    s.gateThr = -40.0;
    s.compIn = true;
    s.compThr = -24.0;
    s.compAuto = true;
    return s;
}

TEST (StripEngine, EverythingOutLeavesTheBufferUntouchedWhileTheGridRuns)
{
    StripEngine engine;
    engine.prepare (rate, true, {});
    auto audio = stereoNoise (1000);
    const auto original = audio;

    processInBlocks (engine, audio, {}, { 1000 });
    EXPECT_EQ (audio.left, original.left);
    EXPECT_EQ (audio.right, original.right);
    EXPECT_TRUE (engine.isIdle());
    EXPECT_EQ (engine.controlGridPhase(), 1000 % 32);

    StripSettings switchedButNeutral;
    switchedButNeutral.driveIn = true; // drive at 0 keeps the section out
    switchedButNeutral.filtIn = true;  // both filters at their "Off" ends
    switchedButNeutral.eqIn = true;    // all bands at 0 dB
    processInBlocks (engine, audio, switchedButNeutral, { 333 });
    EXPECT_EQ (audio.left, original.left);
    EXPECT_EQ (engine.controlGridPhase(), 2000 % 32);
}

TEST (StripEngine, InputGainRampsInEqualStepsOntoItsTarget)
{
    StripEngine engine;
    engine.prepare (rate, false, {});

    StripSettings louder;
    louder.input = 6.0;
    std::vector<float> ones (1200, 1.0f);
    engine.setSettings (louder);
    engine.processBlock (ones.data(), nullptr, (int) ones.size());

    const auto target = decibelsToGain (6.0);
    const auto step = (target - 1.0) / 960.0;

    for (int i = 0; i < 959; ++i)
        ASSERT_NEAR (ones[(size_t) i], (float) (1.0 + step * (i + 1)), 1e-6f) << "sample " << i;

    for (size_t i = 959; i < ones.size(); ++i)
        ASSERT_EQ (ones[i], (float) target) << "sample " << i;

    EXPECT_EQ (engine.inputGainRamp().current, target);
}

TEST (StripEngine, FaderAtZeroGivesExactSilence)
{
    StripEngine engine;
    engine.prepare (rate, true, {});
    StripSettings closed;
    closed.fader = 0.0;
    auto audio = stereoNoise (2048);
    processInBlocks (engine, audio, closed, { 512 });

    for (size_t i = 960; i < audio.left.size(); ++i)
    {
        ASSERT_EQ (audio.left[i], 0.0f);
        ASSERT_EQ (audio.right[i], 0.0f);
    }
}

TEST (StripEngine, OrderChangeWithEverythingOutTakesEffectAtOnce)
{
    StripEngine engine;
    engine.prepare (rate, true, {});
    StripSettings reordered;
    reordered.order = 119;
    engine.setSettings (reordered);

    EXPECT_FALSE (engine.isCrossfading());
    EXPECT_EQ (engine.activeChain().orderIndex(), 119);
    EXPECT_EQ (engine.activeChain().order(), (SectionOrder { 4, 3, 2, 1, 0 }));
}

// An order change with a section in crossfades linearly from the old chain to
// a copy with the new order: with the gate open at unity the two chains give
// the same sound, so the weight shows in the mix of two different drives.
// At 384 kHz the crossfade spans thirty sub-blocks of the longest size, and
// its weight still follows the straight line to the end.
TEST (StripEngine, OrderChangeWithASectionInCrossfadesOver20ms)
{
    for (const auto sampleRate : { rate, 384000.0 })
    {
        SCOPED_TRACE (sampleRate);
        const auto length = 0.02 * sampleRate;
        StripEngine engine;
        auto settings = everySectionIn();
        engine.prepare (sampleRate, true, settings);

        auto audio = stereoNoise (4096);
        processInBlocks (engine, audio, settings, { 256 });

        settings.order = orderIndexOf ({ 4, 3, 2, 1, 0 });
        engine.setSettings (settings);
        ASSERT_TRUE (engine.isCrossfading());
        EXPECT_EQ (engine.crossfadeWeight(), 0.0);

        std::vector<float> left (1, 0.1f), right (1, 0.1f);
        engine.process (left.data(), right.data(), 1);
        EXPECT_DOUBLE_EQ (engine.crossfadeWeight(), 1.0 / length);

        int samples = 1;

        while (engine.isCrossfading() && samples < 2 * length)
        {
            engine.process (left.data(), right.data(), 1);
            ++samples;
            ASSERT_NEAR (engine.crossfadeWeight(), std::min (1.0, samples / length), 1e-9);
        }

        EXPECT_NEAR (samples, length, 1);
        EXPECT_EQ (engine.activeChain().orderIndex(), 119);
    }
}

TEST (StripEngine, AnOrderChangeDuringACrossfadeWaitsAndAChangeBackCancelsIt)
{
    // Blocks of 240 samples, 5 ms at 48 kHz.
    StripEngine waiting;
    auto first = everySectionIn();
    waiting.prepare (rate, true, first);
    first.order = 10;
    waiting.setSettings (first);
    std::vector<float> block (240, 0.01f), blockRight (240, 0.01f);
    waiting.processBlock (block.data(), blockRight.data(), 240);

    auto second = first;
    second.order = 20; // 5 ms later
    waiting.setSettings (second);
    EXPECT_EQ (waiting.waitingOrder(), 20);
    EXPECT_EQ (waiting.activeChain().orderIndex(), 10);

    for (int i = 0; i < 3; ++i)
    {
        waiting.setSettings (second);
        waiting.processBlock (block.data(), blockRight.data(), 240);
    }

    // 960 samples after the first change its fade ends and the second begins.
    EXPECT_TRUE (waiting.isCrossfading());
    EXPECT_EQ (waiting.activeChain().orderIndex(), 20);
    EXPECT_EQ (waiting.waitingOrder(), -1);
    EXPECT_NEAR (waiting.crossfadeWeight(), 0.0, 1e-12);

    // Changing back to the order being faded in drops the waiting one.
    auto third = second;
    third.order = 30;
    waiting.setSettings (third);
    EXPECT_EQ (waiting.waitingOrder(), 30);
    waiting.setSettings (second);
    EXPECT_EQ (waiting.waitingOrder(), -1);
}

// The control grid is counted over every sample, so the host's block sizes
// (and the engine's 256-sample pieces) never change the sound.
TEST (StripEngine, HostBlockSizesDoNotChangeTheOutput)
{
    auto settings = everySectionIn();
    settings.drive = 80.0;
    const auto input = stereoNoise (9000);

    std::vector<Stereo> results;

    for (const auto& sizes : std::vector<std::vector<int>> { { 1000 }, { 256 }, { 1, 31, 333, 7 }, { 4096 } })
    {
        StripEngine engine;
        auto start = settings;
        start.drive = 10.0;
        engine.prepare (rate, true, start); // the drive then glides to 80 across the blocks
        auto audio = input;
        processInBlocks (engine, audio, settings, sizes);
        results.push_back (audio);
        EXPECT_EQ (engine.controlGridPhase(), 9000 % 32);
    }

    for (size_t i = 1; i < results.size(); ++i)
    {
        EXPECT_EQ (results[i].left, results[0].left) << "block pattern " << i;
        EXPECT_EQ (results[i].right, results[0].right) << "block pattern " << i;
    }
}

// A section switched out fades to its input in 10 ms and is then not run: the
// gate at its floor stands in for any section.
TEST (StripEngine, SectionSwitchFadesLinearlyAndIdlesAfterwards)
{
    StripSettings gated;
    gated.gateIn = true;
    gated.gateThr = 0.0;    // never opens for this signal
    gated.gateRange = 80.0; // floor gain 1e-4

    StripEngine engine;
    engine.prepare (rate, false, {});
    std::vector<float> ones (2000, 0.5f);
    engine.setSettings (gated);
    engine.processBlock (ones.data(), nullptr, (int) ones.size());

    const auto floorGain = 1e-4;

    for (int i = 0; i < 480; i += 60)
    {
        const auto fade = (i + 1) / 480.0;
        EXPECT_NEAR (ones[(size_t) i], 0.5 * (1.0 - fade + fade * floorGain), 1e-6) << "sample " << i;
    }

    EXPECT_NEAR (ones[1999], 0.5 * floorGain, 1e-7);

    std::vector<float> after (2000, 0.5f);
    auto switchedOut = gated;
    switchedOut.gateIn = false;
    engine.setSettings (switchedOut);
    engine.processBlock (after.data(), nullptr, (int) after.size());
    EXPECT_NEAR (after[239], 0.5 * (0.5 + 0.5 * floorGain), 1e-4);
    EXPECT_EQ (after[480], 0.5f);
    EXPECT_FALSE (engine.activeChain().gate.isActive());
    EXPECT_TRUE (engine.isIdle());
}

TEST (StripEngine, MonoRunsOneChannelOnly)
{
    StripEngine engine;
    StripSettings settings;
    settings.input = -6.0;
    engine.prepare (rate, false, settings);
    auto left = noise (512, 3);
    const auto expected = left;
    engine.setSettings (settings);
    engine.processBlock (left.data(), nullptr, 512);

    for (size_t i = 0; i < left.size(); ++i)
        ASSERT_NEAR (left[i], expected[i] * decibelsToGain (-6.0), 1e-6);
}
// A host may call prepareToPlay again at any moment. Caught in the middle of
// an order crossfade with another order waiting, a drive stage change, an EQ
// glide with a shelf-to-bell change, a filter fading in and a gain glide, the
// engine starts clean: nothing waits or fades any more, and it plays exactly
// as a new engine prepared with the same settings.
TEST (StripEngine, PrepareInTheMiddleOfEverythingStartsClean)
{
    auto settings = everySectionIn();
    settings.compAuto = false; // a learned make-up level rightly outlives prepare
    settings.filtIn = true;
    settings.lpf = 9000.0;
    settings.eqIn = true;
    settings.eqGain = { 3.0, 0.0, -4.0, 0.0 };

    StripEngine engine;
    engine.prepare (rate, true, settings);
    auto audio = stereoNoise (2048);
    processInBlocks (engine, audio, settings, { 256 });

    auto moved = settings;
    moved.order = 60;
    moved.driveStage = 2;
    moved.eqGain = { -6.0, 5.0, 2.0, 4.0 };
    moved.eqFreq = { 300.0, 900.0, 4000.0, 10000.0 };
    moved.eqLfBell = true;
    moved.hpf = 150.0;
    moved.input = 6.0;
    auto during = stereoNoise (300);
    processInBlocks (engine, during, moved, { 300 });
    moved.order = 61;
    engine.setSettings (moved);

    ASSERT_TRUE (engine.isCrossfading());
    ASSERT_EQ (engine.waitingOrder(), 61);
    ASSERT_LT (engine.activeChain().drive.stageCrossfadePosition(), 1.0);
    ASSERT_LT (engine.activeChain().eq.band (0).setCrossfade, 1.0);
    ASSERT_TRUE (engine.activeChain().eq.band (1).gainDb.isGliding());
    ASSERT_LT (engine.activeChain().filters.highPass().unitFade.value, 1.0);
    ASSERT_TRUE (engine.inputGainRamp().isGliding());

    engine.prepare (rate, true, moved);

    EXPECT_FALSE (engine.isCrossfading());
    EXPECT_EQ (engine.waitingOrder(), -1);
    EXPECT_EQ (engine.activeChain().orderIndex(), 61);
    EXPECT_EQ (engine.activeChain().drive.stageCrossfadePosition(), 1.0);
    EXPECT_EQ (engine.activeChain().eq.band (0).setCrossfade, 1.0);
    EXPECT_FALSE (engine.activeChain().eq.band (1).gainDb.isGliding());
    EXPECT_EQ (engine.activeChain().filters.highPass().unitFade.value, 1.0);
    EXPECT_FALSE (engine.inputGainRamp().isGliding());
    EXPECT_EQ (engine.controlGridPhase(), 0);

    StripEngine fresh;
    fresh.prepare (rate, true, moved);
    auto afterPrepare = stereoNoise (4096);
    auto afterFresh = afterPrepare;
    processInBlocks (engine, afterPrepare, moved, { 256 });
    processInBlocks (fresh, afterFresh, moved, { 256 });
    EXPECT_EQ (afterPrepare.left, afterFresh.left);
    EXPECT_EQ (afterPrepare.right, afterFresh.right);
}
} // namespace
} // namespace tinrack
