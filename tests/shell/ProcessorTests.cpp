#include "ProcessorFixtures.h"

namespace
{
using Set = juce::AudioChannelSet;

TEST (Processor, TellsTheHostWhoItIs)
{
    Tinrack5Processor processor;
    EXPECT_EQ (processor.getName(), "Tinrack 5");
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "");
    processor.setCurrentProgram (3);
    processor.changeProgramName (0, "renamed");
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "");
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_EQ (processor.getLatencySamples(), 0);
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getMainBusNumInputChannels(), 2);
    EXPECT_EQ (processor.getMainBusNumOutputChannels(), 2);
}

TEST (Processor, AcceptsMonoAndStereoOnly)
{
    Tinrack5Processor processor;

    const struct
    {
        Set in, out;
        bool accepted;
    } cases[] = {
        { Set::mono(), Set::mono(), true },
        { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::stereo(), false },
        { Set::stereo(), Set::mono(), false },
        { Set::quadraphonic(), Set::quadraphonic(), false },
        { Set::create5point1(), Set::create5point1(), false },
        { Set::stereo(), Set::disabled(), false },
        { Set::disabled(), Set::stereo(), false },
        { Set::disabled(), Set::disabled(), false },
    };

    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (processor.checkBusesLayoutSupported (layout), c.accepted)
            << c.in.getDescription() << " -> " << c.out.getDescription();
    }

    juce::AudioProcessor::BusesLayout noOutput;
    noOutput.inputBuses.add (Set::stereo());
    EXPECT_FALSE (processor.checkBusesLayoutSupported (noOutput));
}

TEST (Processor, AudioThreadTakesOverARestoredMakeUpLevel)
{
    Tinrack5Processor processor;
    processor.prepareToPlay (48000.0, 64);
    juce::AudioBuffer<float> buffer (2, 64);
    juce::MidiBuffer midi;

    const auto restoreLevel = [&processor] (const char* level)
    {
        const auto block = stateBlock (juce::String ("<STATE autoMatchDb=\"") + level + "\"/>");
        processor.setStateInformation (block.getData(), (int) block.getSize());
    };

    restoreLevel ("30");
    EXPECT_EQ (processor.savedAutoMatchDb(), 30.0f) << "saved as restored until a block takes it over";
    buffer.clear();
    processor.processBlock (buffer, midi);
    EXPECT_EQ (processor.liveAutoMatch(), 18.0f) << "clamped to 18 dB when taken over";
    EXPECT_EQ (processor.savedAutoMatchDb(), 18.0f);

    restoreLevel ("1e999");
    buffer.clear();
    processor.processBlock (buffer, midi);
    EXPECT_EQ (processor.liveAutoMatch(), 18.0f) << "a level that is not finite is ignored";
}

TEST (Processor, CountsProcessedBlocksOnly)
{
    Tinrack5Processor processor;
    processor.prepareToPlay (44100.0, 512);
    juce::MidiBuffer midi;
    const auto& feed = processor.meterFeed();

    juce::AudioBuffer<float> block (2, 100);
    block.clear();
    processor.processBlock (block, midi);
    processor.processBlock (block, midi);
    EXPECT_EQ (feed.blockCount.load(), 2u);

    juce::AudioBuffer<float> empty (2, 0);
    processor.processBlock (empty, midi);
    EXPECT_EQ (feed.blockCount.load(), 2u);
}

TEST (Processor, EditorOpensPaintsAndCloses)
{
    Tinrack5Processor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    EXPECT_GT (editor->getWidth(), 0);
    EXPECT_GT (editor->getHeight(), 0);

    juce::Image image (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
    juce::Graphics g (image);
    editor->paintEntireComponent (g, false);
}
} // namespace
