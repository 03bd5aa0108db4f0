// Every sample rate a host may run at, every block size it may send (also
// larger than it announced to prepareToPlay), mono and stereo, with every
// parameter automated and the order changed while the glides run: the output
// stays finite, and the audio thread never allocates or takes a lock.

#include "AudioThreadWatch.h"
#include "ProcessorFixtures.h"

#include "processing/engine/Maths.h"
#include "processing/engine/NoiseSource.h"

#include <random>

namespace tinrack
{
namespace
{
constexpr int announcedBlockSize = 512;
constexpr int largestBlock = 8192;

// A block size pattern, repeated; an empty one draws each size at random from 1 to largestBlock.
struct BlockPattern
{
    const char* name;
    std::vector<int> sizes;
};

const BlockPattern blockPatterns[] = {
    { "1", { 1 } },     { "7", { 7 } },       { "64", { 64 } },     { "256", { 256 } },
    { "511", { 511 } }, { "4096", { 4096 } }, { "8192", { 8192 } }, { "random up to 8192", {} },
};

class RateAndBlockSweep : public ::testing::TestWithParam<double>
{
};

// Plays a quarter of a second (at least four of the largest blocks) through a
// new processor. Every 10 ms of audio the host moves parameters: on even
// events a random half of them, all of them now and then, on odd events the
// order and the drive stage, so that reorders land in the middle of glides.
void sweep (double sampleRate, int channels, const BlockPattern& pattern, std::uint32_t seed)
{
    const auto where = std::to_string ((int) sampleRate) + " Hz, " + (channels == 1 ? "mono" : "stereo")
                       + ", blocks of " + pattern.name;
    SCOPED_TRACE (where);

    Tinrack5Processor processor;
    ASSERT_TRUE (prepareAs (processor, channels, sampleRate, announcedBlockSize));

    auto* order = parameterOf (processor, idOf (Param::order));
    auto* stage = parameterOf (processor, idOf (Param::driveStage));
    ASSERT_TRUE (order != nullptr && stage != nullptr);

    for (const auto* id : { "drive_in", "filt_in", "gate_in", "eq_in", "comp_in", "comp_auto" })
        setValue (processor, id, 1.0f);

    std::mt19937 random (seed);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    std::uniform_int_distribution<int> randomSize (1, largestBlock);
    NoiseSource noise (seed);

    const auto total = std::max ((int) (0.25 * sampleRate), 4 * largestBlock);
    const auto eventSpacing = (int) (0.01 * sampleRate);
    juce::AudioBuffer<float> buffer (channels, largestBlock);
    juce::MidiBuffer midi;
    AudioThreadEvents events;
    int nextEvent = 0, event = 0;
    size_t which = 0;
    double phase = 0.0;

    for (int position = 0; position < total;)
    {
        for (; nextEvent <= position; nextEvent += eventSpacing, ++event)
        {
            if (event % 2 == 1)
            {
                order->setValueNotifyingHost (unit (random));
                stage->setValueNotifyingHost (unit (random));
                continue;
            }

            for (auto* parameter : processor.getParameters())
                if (event % 20 == 0 || unit (random) < 0.5f)
                    parameter->setValueNotifyingHost (unit (random));
        }

        const auto size = pattern.sizes.empty() ? randomSize (random) : pattern.sizes[which++ % pattern.sizes.size()];
        const auto count = std::min (size, total - position);
        buffer.setSize (channels, count, false, false, true);

        for (int i = 0; i < count; ++i)
        {
            phase += 2.0 * pi * 330.0 / sampleRate;
            const auto loud = (position + i) / eventSpacing % 7 == 3 ? 4.0 : 0.3;
            const auto sample = (float) (loud * std::sin (phase) + 0.05 * noise.next());

            for (int channel = 0; channel < channels; ++channel)
                buffer.setSample (channel, i, channel == 0 ? sample : -sample);
        }

        {
            const AudioThreadWatch watch;
            processor.processBlock (buffer, midi);
            events.allocations += watch.events().allocations;
            events.locks += watch.events().locks;
        }

        for (int channel = 0; channel < channels; ++channel)
        {
            const auto* samples = buffer.getReadPointer (channel);
            ASSERT_TRUE (std::all_of (samples, samples + count, [] (float x) { return std::isfinite (x); }))
                << "at sample " << position;
        }

        position += count;
    }

    EXPECT_EQ (events.allocations, 0);
    EXPECT_EQ (events.locks, 0);
}

TEST_P (RateAndBlockSweep, EveryBlockPatternMonoAndStereo)
{
    const auto sampleRate = GetParam();
    std::uint32_t seed = 1;

    for (const auto& pattern : blockPatterns)
        for (const auto channels : { 1, 2 })
            sweep (sampleRate, channels, pattern, seed++);
}

INSTANTIATE_TEST_SUITE_P (HostRates, RateAndBlockSweep,
                          ::testing::Values (22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0),
                          [] (const auto& rate) { return std::to_string ((int) rate.param) + "Hz"; });
} // namespace
} // namespace tinrack
