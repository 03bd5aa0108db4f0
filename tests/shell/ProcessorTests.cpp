/*
 * Drives the whole processor the way a host does: it queries its identity and buses, sets
 * parameters, restores state, and passes blocks of audio through processBlock. Results are read
 * from the processed buffer, from the settings snapshot, or from the meter feed and make-up level
 * that processBlock updates. Most tests build a fresh processor, since filters, detectors and
 * meters carry their state from block to block; where one processor is kept across several steps,
 * the order of the steps is part of the test.
 */
#include "BusLayoutCases.h"
#include "ProcessorFixtures.h"

#include <limits>
#include <vector>

namespace tinrack
{
namespace
{
TEST (Processor, TellsTheHostWhoItIs)
{
    Tinrack5Processor processor;
    EXPECT_EQ (processor.getName(), "Tinrack 5");
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "");
    // There is a single unnamed program, so selecting another or renaming it must be accepted
    // quietly and change nothing.
    processor.setCurrentProgram (3);
    processor.changeProgramName (0, "renamed");
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "");
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_EQ (processor.getLatencySamples(), 0);
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getMainBusNumInputChannels(), 2);
    EXPECT_EQ (processor.getMainBusNumOutputChannels(), 2);
}

// The plug-in's entry points hand the processor its editor (the host-level
// tests see the face); the renderer and the tools make one without.
TEST (Processor, OpensTheEditorItsFactoryMakes)
{
    Tinrack5Processor bare;
    EXPECT_FALSE (bare.hasEditor());
    EXPECT_EQ (bare.createEditorIfNeeded(), nullptr);

    // The factory records its caller and returns null, so the test needs no real editor. hasEditor
    // must therefore answer from the presence of a factory and not from what it makes.
    // createEditor is called directly because JUCE's createEditorIfNeeded asserts in debug builds
    // when hasEditor is true but no editor comes back.
    Tinrack5Processor* askedBy = nullptr;
    Tinrack5Processor withEditor { [&askedBy] (Tinrack5Processor& processor) -> juce::AudioProcessorEditor*
                                   {
                                       askedBy = &processor;
                                       return nullptr;
                                   } };
    EXPECT_TRUE (withEditor.hasEditor());
    EXPECT_EQ (withEditor.createEditor(), nullptr);
    EXPECT_EQ (askedBy, &withEditor);
}

TEST (Processor, AcceptsMonoAndStereoOnly)
{
    Tinrack5Processor processor;

    // checkBusesLayoutSupported only asks and does not apply the layout, so no case affects the
    // next.
    for (const auto& layout : busLayoutCases)
        EXPECT_EQ (processor.checkBusesLayoutSupported (busesOf (layout)), layout.accepted) << describe (layout);
}

TEST (Processor, AudioThreadTakesOverARestoredMakeUpLevel)
{
    Tinrack5Processor processor;
    processor.prepareToPlay (48000.0, 64);
    juce::AudioBuffer<float> buffer (2, 64);
    juce::MidiBuffer midi;

    // Restores a state whose root element carries only the make-up level. The level is passed as
    // text so that a number too large for a float can be tried as well.
    const auto restoreLevel = [&processor] (const char* level)
    { restore (processor, stateBlock (juce::String ("<STATE autoMatchDb=\"") + level + "\"/>")); };

    restoreLevel ("30");
    EXPECT_EQ (processor.savedAutoMatchDb(), 30.0f) << "saved as restored until a block takes it over";
    // A new AudioBuffer has undefined contents, so it is cleared before each block to keep the
    // input silent.
    buffer.clear();
    processor.processBlock (buffer, midi);
    EXPECT_EQ (processor.liveAutoMatch(), 18.0f) << "clamped to 18 dB when taken over";
    EXPECT_EQ (processor.savedAutoMatchDb(), 18.0f);

    // 1e999 exceeds the range of float and double and so cannot be read as a finite number. The 18
    // dB taken over from the first restore must survive the next block.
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

    // A block without samples carries no audio, so it must leave the count at 2.
    juce::AudioBuffer<float> empty (2, 0);
    processor.processBlock (empty, midi);
    EXPECT_EQ (feed.blockCount.load(), 2u);
}

TEST (Processor, ReadsTheSettingsSnapshotFromTheParameters)
{
    Tinrack5Processor processor;
    setValue (processor, "input", -4.5f);
    setValue (processor, "drive_stage", 2.0f);
    setValue (processor, "order", 77.0f);
    setValue (processor, "comp_in", 1.0f);
    setValue (processor, "eq_hmf_gain", 6.5f);
    setValue (processor, "eq_lf_freq", 250.0f);
    setValue (processor, "fader", 0.5f);

    // The EQ arrays run from the low band to the high one, so eq_hmf_gain arrives at index 2 and
    // eq_lf_freq at index 0. The frequency gets a tolerance because setting it goes through the
    // normalised logarithmic range and back. The gate switch and the ratio were not set and must
    // show their defaults.
    const auto s = processor.readSettings();
    EXPECT_DOUBLE_EQ (s.input, -4.5);
    EXPECT_EQ (s.driveStage, 2);
    EXPECT_EQ (s.order, 77);
    EXPECT_TRUE (s.compIn);
    EXPECT_FALSE (s.gateIn);
    EXPECT_DOUBLE_EQ (s.eqGain[2], 6.5);
    EXPECT_NEAR (s.eqFreq[0], 250.0, 0.01);
    EXPECT_DOUBLE_EQ (s.fader, 0.5);
    EXPECT_DOUBLE_EQ (s.compRatio, 4.0);
}

TEST (Processor, ValuesThatAreNotNumbersReadAsZero)
{
    Tinrack5Processor processor;

    // The NaN is stored straight into the raw values, bypassing the conversion and clamping on the
    // normal way in. For order and drive_stage this matters most: converting NaN to an integer is
    // undefined behaviour in C++, so readSettings has to catch it first.
    for (const auto* id : { "order", "drive_stage", "input", "comp_in" })
        processor.parameters.getRawParameterValue (id)->store (std::numeric_limits<float>::quiet_NaN());

    const auto s = processor.readSettings();
    EXPECT_EQ (s.order, 0);
    EXPECT_EQ (s.driveStage, 0);
    EXPECT_EQ (s.input, 0.0);
    EXPECT_FALSE (s.compIn);
}

// Fills both channels with a constant and processes it in 480-sample blocks.
void processConstant (Tinrack5Processor& processor, float level, int blocks)
{
    juce::AudioBuffer<float> buffer (2, 480);
    juce::MidiBuffer midi;

    for (int block = 0; block < blocks; ++block)
    {
        // Refilled for every block, because processBlock writes its output over the input in the
        // same buffer.
        for (int channel = 0; channel < 2; ++channel)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (channel), level, 480);

        processor.processBlock (buffer, midi);
    }
}

TEST (Processor, PublishesTheMeterFeed)
{
    Tinrack5Processor processor;
    processor.setRateAndBufferSizeDetails (48000.0, 480);
    processor.prepareToPlay (48000.0, 480);
    const auto& feed = processor.meterFeed();

    // One hundred blocks of 480 samples are one second at 48 kHz, long enough for the default
    // attack, hold and release times to settle before the meters are read.
    processConstant (processor, 0.5f, 100);
    EXPECT_EQ (feed.compGainDb.load(), 0.0f) << "compressor out";
    EXPECT_EQ (feed.gateGainDb.load(), 0.0f) << "gate out";
    // With the sections out and the fader at 0 dB the constant passes unchanged, so the mean
    // square is 0.5 * 0.5 = 0.25.
    EXPECT_NEAR (feed.outputMeanSquare.load(), 0.25f, 1e-6f);
    EXPECT_EQ (feed.blockCount.load(), 100u);

    // -6 dBFS against a -20 dB threshold at 4:1: 10.5 dB of reduction.
    setValue (processor, "comp_in", 1.0f);
    processConstant (processor, 0.5f, 100);
    // The slope is 1 - 1/4 = 0.75 and the level lies 20 - 6.02 = 13.98 dB above the threshold,
    // which gives -10.48 dB.
    EXPECT_NEAR (feed.compGainDb.load(), -0.75f * (20.0f * std::log10 (0.5f) + 20.0f), 1e-3f);

    // A closed gate reads its floor, fading out as the signal nears silence.
    setValue (processor, "comp_in", 0.0f);
    setValue (processor, "gate_in", 1.0f);
    // -55 dBFS lies below the default threshold of -50 dB, so the gate shows its full 30 dB range.
    // At -70 dBFS the reading has faded to half, -15 dB, and at silence to 0.
    processConstant (processor, std::pow (10.0f, -55.0f / 20.0f), 100);
    EXPECT_NEAR (feed.gateGainDb.load(), -30.0f, 1e-3f);
    processConstant (processor, std::pow (10.0f, -70.0f / 20.0f), 100);
    EXPECT_NEAR (feed.gateGainDb.load(), -15.0f, 1e-2f);
    processConstant (processor, 0.0f, 100);
    EXPECT_EQ (feed.gateGainDb.load(), 0.0f);
    EXPECT_EQ (feed.outputMeanSquare.load(), 0.0f) << "below 1e-12 reads as silence";
}

// Whatever a host sends, the face never reads a meter that is not a number.
TEST (Processor, MeterFeedStaysFiniteWhateverTheInput)
{
    Tinrack5Processor processor;
    processor.setRateAndBufferSizeDetails (48000.0, 480);
    processor.prepareToPlay (48000.0, 480);
    const auto& feed = processor.meterFeed();

    // Switches on the stages that keep a running level or filter state, where one bad sample could
    // stay for good. The gains are then set to their maximum to push large inputs further, and the
    // ratio to 1:1, where the compressor's slope is zero.
    for (const auto* id : { "comp_in", "comp_auto", "gate_in", "eq_in" })
        setValue (processor, id, 1.0f);

    setValue (processor, "eq_lf_gain", 15.0f);
    setValue (processor, "comp_ratio", 1.0f);
    setValue (processor, "input", 20.0f);
    setValue (processor, "fader", 1.0f);

    // One processor takes all the levels in turn, and the ordinary 0.25 comes last, so it also
    // shows that nothing left over from the earlier ones still spoils the meters. 1e30 is a finite
    // float, but its square is not.
    const float levels[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(), 1e30f,
                             std::numeric_limits<float>::max(),       0.25f };

    for (const auto level : levels)
    {
        processConstant (processor, level, 20);

        EXPECT_TRUE (std::isfinite (feed.compGainDb.load())) << level;
        EXPECT_TRUE (std::isfinite (feed.gateGainDb.load())) << level;
        EXPECT_TRUE (std::isfinite (feed.outputMeanSquare.load())) << level;
        EXPECT_TRUE (std::isfinite (processor.liveAutoMatch())) << level;
    }
}

// Hosts do not always keep to the order of calls: audio after
// releaseResources without a new prepareToPlay, audio before any
// prepareToPlay, and a new rate in the middle of a stream.
TEST (Processor, PlaysOnWhateverTheOrderOfCalls)
{
    juce::MidiBuffer midi;
    // The sine runs on across block borders by counting samples from the start of the call. A
    // failed ASSERT_TRUE leaves only this lambda, so the calls after it still run.
    const auto playSine = [&midi] (Tinrack5Processor& processor, int blockSize, int blocks)
    {
        juce::AudioBuffer<float> buffer (2, blockSize);

        for (int block = 0; block < blocks; ++block)
        {
            for (int i = 0; i < blockSize; ++i)
                for (int channel = 0; channel < 2; ++channel)
                    buffer.setSample (channel, i, 0.5f * std::sin (0.05f * (float) (block * blockSize + i)));

            processor.processBlock (buffer, midi);

            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < blockSize; ++i)
                    ASSERT_TRUE (std::isfinite (buffer.getSample (channel, i)));
        }
    };

    const auto everySectionIn = [] (Tinrack5Processor& processor)
    {
        for (const auto* id : { "drive_in", "filt_in", "gate_in", "eq_in", "comp_in", "comp_auto" })
            setValue (processor, id, 1.0f);

        setValue (processor, "drive", 50.0f);
        setValue (processor, "hpf", 100.0f);
        setValue (processor, "eq_hmf_gain", 6.0f);
    };

    // No rate or block size has been given here, so the processor must cope with whatever state
    // its constructor leaves.
    Tinrack5Processor neverPrepared;
    everySectionIn (neverPrepared);
    playSine (neverPrepared, 300, 20);

    Tinrack5Processor released;
    everySectionIn (released);
    released.setRateAndBufferSizeDetails (44100.0, 256);
    released.prepareToPlay (44100.0, 256);
    playSine (released, 256, 20);
    released.releaseResources();
    // Besides following releaseResources, these blocks are four times the 256 samples last
    // announced, so the announced size must not be relied on as a limit.
    playSine (released, 1024, 20);

    setValue (released, "order", 90.0f);
    playSine (released, 64, 2); // an order crossfade is running
    // Preparing again at another rate while the crossfade is unfinished must leave no stale fade
    // or filter state that breaks the output. The blocks that follow are 4096 samples long against
    // an announced 64.
    released.setRateAndBufferSizeDetails (192000.0, 64);
    released.prepareToPlay (192000.0, 64);
    playSine (released, 4096, 10);
}

// A strip whose signal has stopped falls to true silence: its filters' and
// detectors' tails must not leave numbers so small that processors slow down
// on them, in its output or in what follows it in the host's chain.
TEST (Processor, ALoudSignalFallsToSilenceWithoutSubnormalNumbers)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<const char*, float>> values;
    };

    // The first three cases run one section each, so a failure names the section whose tail is at
    // fault; the last adds the detectors of the gate and the compressor.
    const Case cases[] = {
        { "drive stage 3", { { "drive_in", 1.0f }, { "drive", 70.0f }, { "drive_stage", 2.0f } } },
        { "filters", { { "filt_in", 1.0f }, { "hpf", 150.0f }, { "lpf", 6000.0f } } },
        { "eq", { { "eq_in", 1.0f }, { "eq_lf_gain", 6.0f }, { "eq_hmf_gain", -5.0f } } },
        { "every section",
          { { "drive_in", 1.0f },
            { "filt_in", 1.0f },
            { "gate_in", 1.0f },
            { "eq_in", 1.0f },
            { "comp_in", 1.0f },
            { "comp_auto", 1.0f },
            { "eq_hf_gain", 4.0f } } },
    };

    for (const auto& c : cases)
    {
        Tinrack5Processor processor;
        ASSERT_TRUE (prepareAs (processor, 2, 48000.0, 480));

        for (const auto& [id, value] : c.values)
            setValue (processor, id, value);

        juce::AudioBuffer<float> buffer (2, 480);
        juce::MidiBuffer midi;
        auto phase = 0.0;
        auto subnormals = 0;

        for (int block = 0; block < 600; ++block) // one loud second, then five silent ones
        {
            // The phase advances once per sample, outside the channel loop, so both channels carry
            // the same signal. It is a double kept across blocks, so the sine has no jumps at
            // their borders.
            for (int i = 0; i < buffer.getNumSamples(); ++i, phase += 0.05)
                for (int channel = 0; channel < 2; ++channel)
                    buffer.setSample (channel, i, block < 100 ? 1.5f * (float) std::sin (phase) : 0.0f);

            processor.processBlock (buffer, midi);

            // A subnormal is a value other than zero whose magnitude is below the smallest normal
            // float, about 1.18e-38. The loud second is searched as well as the silence.
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    if (const auto x = buffer.getSample (channel, i);
                        x != 0.0f && std::abs (x) < std::numeric_limits<float>::min())
                        ++subnormals;
        }

        EXPECT_EQ (subnormals, 0) << c.name;
        // The count alone would also pass if a tail were still decaying through normal numbers or
        // had stuck at a small offset. The very last sample must therefore be exactly zero.
        EXPECT_EQ (buffer.getSample (0, 479), 0.0f) << c.name << ": silent five seconds after the signal stopped";
    }
}
} // namespace
} // namespace tinrack
