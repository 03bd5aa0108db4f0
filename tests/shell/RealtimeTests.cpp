// The audio thread's promises, checked on the real processor: nothing is
// allocated and no lock taken while processing, whatever the host does
// between blocks, and the output stays finite.

#include "ProcessorFixtures.h"

#include "processing/engine/ParameterTable.h"

#include "AudioThreadWatch.h"

#include <mutex>
#include <random>

namespace tinrack
{
namespace
{
struct Layout
{
    double sampleRate;
    int channels;
};

class RealtimeProcessing : public ::testing::TestWithParam<Layout>
{
};

TEST_P (RealtimeProcessing, NoAllocationAndFiniteOutputUnderFullAutomation)
{
    const auto [sampleRate, channels] = GetParam();
    Tinrack5Processor processor;
    // The largest block announced here is also the largest one drawn below.
    ASSERT_TRUE (prepareAs (processor, channels, sampleRate, 1024));

    auto* order = parameterOf (processor, idOf (Param::order));
    ASSERT_NE (order, nullptr);

    // A fixed seed repeats the same draws, so a reported block number can be reached again.
    std::mt19937 random (1234);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    std::uniform_int_distribution<int> blockSize (1, 1024);
    juce::AudioBuffer<float> buffer (channels, 1024);
    juce::MidiBuffer midi;
    float phase = 0.0f;
    AudioThreadEvents events;

    for (int block = 0; block < 1500; ++block)
    {
        // Between blocks, as hosts do: automate parameters, sometimes all at
        // once, reorder, and now and then restore a state.
        for (auto* parameter : processor.getParameters())
            if (block % 50 == 0 || unit (random) < 0.2f)
                parameter->setValueNotifyingHost (unit (random));

        if (block % 7 == 0)
            order->setValueNotifyingHost (unit (random));

        // Blocks 0, 400, 800 and 1200 restore a state whose level lies between -20 and 20.
        if (block % 400 == 0)
        {
            restore (processor,
                     stateBlock ("<STATE autoMatchDb=\"" + juce::String (unit (random) * 40.0f - 20.0f) + "\"/>"));
        }

        const auto numSamples = blockSize (random);
        // The last argument keeps the memory already held when the block is smaller than the
        // buffer's first size.
        buffer.setSize (channels, numSamples, false, false, true);

        for (int i = 0; i < numSamples; ++i)
        {
            phase += 0.031f;
            // Blocks 0 to 99, 300 to 399 and so on are silent, and the others carry a tone that
            // slowly swells and fades, so processing keeps passing between signal and silence.
            const auto sample = (block / 100) % 3 == 0 ? 0.0f : 0.8f * std::sin (phase) * std::sin (0.001f * phase);

            for (int channel = 0; channel < channels; ++channel)
                buffer.setSample (channel, i, sample);
        }

        {
            // The watch lives for this scope alone, because setting parameters, restoring states
            // and building messages around it may allocate freely. Its counts are added up here
            // and judged once after the loop.
            const AudioThreadWatch watch;
            processor.processBlock (buffer, midi);
            events.allocations += watch.events().allocations;
            events.locks += watch.events().locks;
        }

        for (int channel = 0; channel < channels; ++channel)
            for (int i = 0; i < numSamples; ++i)
            {
                const auto sample = buffer.getSample (channel, i);
                ASSERT_TRUE (std::isfinite (sample)) << "block " << block;
            }
    }

    EXPECT_EQ (events.allocations, 0);
    EXPECT_EQ (events.locks, 0);
}

INSTANTIATE_TEST_SUITE_P (SampleRatesAndLayouts, RealtimeProcessing,
                          ::testing::Values (Layout { 44100.0, 2 }, Layout { 48000.0, 1 }, Layout { 96000.0, 2 },
                                             Layout { 192000.0, 2 }));

// The watch itself sees what it is there to see.
TEST (AudioThreadWatch, SeesAllocationsAndLocks)
{
    std::mutex mutex;
    juce::CriticalSection section;
    AudioThreadEvents events;

    {
        const AudioThreadWatch watch;
        // The volatile pointer keeps the compiler from removing a new and delete pair that has no
        // other effect.
        auto* volatile memory = new int (1);
        delete memory;

        {
            const std::lock_guard<std::mutex> guard (mutex);
        }

        const juce::ScopedLock lock (section);
        // Copied while the watch is still alive, since the counts are needed after its scope.
        events = watch.events();
    }

    // The delete adds nothing to this count. The two locks are the standard mutex and the JUCE
    // critical section, so both kinds are seen.
    EXPECT_EQ (events.allocations, 1);
    EXPECT_EQ (events.locks, 2);
}
} // namespace
} // namespace tinrack
