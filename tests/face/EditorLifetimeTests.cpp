#include "face/Tinrack5Editor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace tinrack;

// Hosts open and close the editor while audio runs; the audio thread never
// waits on the editor and nothing is left behind (the leak checks of the
// checked builds watch every editor made here).
TEST (EditorLifetime, OpeningAndClosingTheFaceAHundredTimesWhileAudioRuns)
{
    Tinrack5Processor processor { &Tinrack5Editor::createFor };
    processor.setPlayConfigDetails (2, 2, 48000.0, 256);
    processor.prepareToPlay (48000.0, 256);

    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 };

    std::thread audio { [&]
                        {
                            juce::AudioBuffer<float> buffer { 2, 256 };
                            juce::MidiBuffer midi;

                            while (running.load())
                            {
                                for (int channel = 0; channel < 2; ++channel)
                                    for (int i = 0; i < 256; ++i)
                                        buffer.setSample (channel, i, 0.25f * std::sin (0.05f * (float) i));

                                processor.processBlock (buffer, midi);
                                blocks.fetch_add (1);

                                // At about a host's pace, not hogging a core.
                                std::this_thread::sleep_for (std::chrono::milliseconds (1));
                            }
                        } };

    for (int i = 0; i < 100; ++i)
    {
        const auto before = blocks.load();
        std::unique_ptr<juce::AudioProcessorEditor> editor { processor.createEditorIfNeeded() };
        ASSERT_NE (dynamic_cast<Tinrack5Editor*> (editor.get()), nullptr);
        editor->setVisible (true);

        // Closed the way a host's wrapper closes it.
        processor.editorBeingDeleted (editor.get());
        editor = nullptr;

        // The audio thread went on while the editor came and went.
        const auto deadline = juce::Time::getMillisecondCounter() + 10000;

        while (blocks.load() == before && juce::Time::getMillisecondCounter() < deadline)
            std::this_thread::yield();

        ASSERT_NE (blocks.load(), before) << "the audio thread stalled at editor " << i;
    }

    running = false;
    audio.join();
    EXPECT_GE (blocks.load(), 100);
}
