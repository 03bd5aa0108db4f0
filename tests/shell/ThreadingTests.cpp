// The processor as hosts really drive it: audio on one thread while another
// automates parameters, saves and restores states and reads the meters. Run
// under ThreadSanitizer in the checked builds, where any data race fails it.

#include "ProcessorFixtures.h"

#include <random>
#include <thread>

namespace tinrack
{
namespace
{
TEST (Threading, AudioRunsWhileStatesAndParametersChangeElsewhere)
{
    Tinrack5Processor processor;
    processor.setRateAndBufferSizeDetails (48000.0, 256);
    processor.prepareToPlay (48000.0, 256);

    setValue (processor, "comp_in", 1.0f);
    setValue (processor, "comp_auto", 1.0f);
    setValue (processor, "gate_in", 1.0f);
    const auto initialState = stateOf (processor);

    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 };

    std::thread audio (
        [&]
        {
            juce::AudioBuffer<float> buffer (2, 256);
            juce::MidiBuffer midi;
            float phase = 0.0f;

            while (running.load())
            {
                for (int i = 0; i < 256; ++i, phase += 0.05f)
                {
                    buffer.setSample (0, i, 0.5f * std::sin (phase));
                    buffer.setSample (1, i, 0.4f * std::sin (1.3f * phase));
                }

                processor.processBlock (buffer, midi);
                blocks.fetch_add (1);
            }
        });

    // The fixed seed repeats the same generator sequence in each run; the interleaving of the
    // threads still varies.
    std::mt19937 random (99);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    const auto& feed = processor.meterFeed();
    auto lastCount = feed.blockCount.load();

    for (int round = 0; round < 300; ++round)
    {
        for (auto* parameter : processor.getParameters())
            if (unit (random) < 0.1f)
                parameter->setValueNotifyingHost (unit (random));

        if (round % 10 == 0)
        {
            // A draw of 0.25 would give a level of -7.5 here, and an order of 29 below, as 29.75
            // is cut to a whole number.
            const auto level = juce::String (unit (random) * 30.0f - 15.0f);
            restore (processor, stateBlock ("<STATE autoMatchDb=\"" + level + "\"><PARAM id=\"order\" value=\""
                                            + juce::String ((int) (unit (random) * 119.0f)) + "\"/></STATE>"));
        }

        // Falls together with the restore above in rounds 0, 50, 100 and so on, where this state,
        // coming second, has the last word.
        if (round % 25 == 0)
            restore (processor, initialState);

        const auto saved = stateOf (processor);
        // Checks in this loop have to be EXPECT, not ASSERT: returning early would destroy the
        // std::thread while it is joinable, which terminates the program.
        EXPECT_GT (saved.getSize(), 9u);

        EXPECT_LE (feed.compGainDb.load(), 0.0f);
        EXPECT_LE (feed.gateGainDb.load(), 0.0f);
        EXPECT_GE (feed.outputMeanSquare.load(), 0.0f);
        const auto count = feed.blockCount.load();
        EXPECT_GE (count, lastCount);
        lastCount = count;

        std::this_thread::yield();
    }

    // The 300 rounds may finish before the audio thread has done much, so wait for at least 100
    // blocks.
    while (blocks.load() < 100)
        std::this_thread::yield();

    // The join comes before the comparison because blocks goes up only after processBlock returns,
    // so the two counts can differ while audio runs. It also ends the thread before the locals it
    // captured by reference go away.
    running = false;
    audio.join();
    EXPECT_EQ (feed.blockCount.load(), (std::uint32_t) blocks.load());
}
} // namespace
} // namespace tinrack
