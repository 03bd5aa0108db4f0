#include "RenderToolFixture.h"

namespace
{
TEST_F (RenderTool, BadCommandsGetOneClearLineAndAFailingExit)
{
    juce::WavAudioFormat wav;
    writeSine ("stereo.wav", wav, 2, 48000.0, 4800);
    writeSine ("three.wav", wav, 3, 48000.0, 4800);
    ASSERT_TRUE (file ("not-audio.wav").replaceWithText ("hello"));
    ASSERT_TRUE (file ("damaged.state").replaceWithText ("VC2!\x05\x00\x00\x00<STATE"));
    ASSERT_TRUE (file ("other.state").replaceWithText ("not a state at all"));

    const struct
    {
        const char* arguments;
        int exitCode;
        const char* message;
    } cases[] = {
        { "", 2, "expected INPUT and OUTPUT" },
        { "--block 0 stereo.wav out.wav", 2, "--block takes" },
        { "--frobnicate stereo.wav out.wav", 2, "unknown option --frobnicate" },
        { "--set comp_ratio stereo.wav out.wav", 2, "--set takes ID=TEXT" },
        { "missing.wav out.wav", 1, "no such file" },
        { "not-audio.wav out.wav", 1, "not a readable WAV, AIFF or FLAC file" },
        { "three.wav out.wav", 1, "only mono and stereo" },
        { "stereo.wav stereo.wav", 1, "is the input file" },
        { "stereo.wav ./sub/../stereo.wav", 1, "is the input file" },
        { "stereo.wav out.mp3", 1, "must end in .wav, .aif, .aiff or .flac" },
        { "stereo.wav no-such-folder/out.wav", 1, "cannot write" },
        { "--set frobs=3 stereo.wav out.wav", 1, "unknown parameter 'frobs'" },
        { "--set comp_ratio=abc stereo.wav out.wav", 1, "'abc' is not a value for comp_ratio" },
        { "--set comp_in=maybe stereo.wav out.wav", 1, "'maybe' is not a value for comp_in" },
        { "--set drive_stage=4 stereo.wav out.wav", 1, "'4' is not a value for drive_stage" },
        { "--set 'order=Drive > Filters' stereo.wav out.wav", 1, "is not a value for order" },
        { "--state damaged.state stereo.wav out.wav", 1, "is not a saved Tinrack 5 state" },
        { "--state other.state stereo.wav out.wav", 1, "is not a saved Tinrack 5 state" },
        { "--state missing.state stereo.wav out.wav", 1, "cannot read the state file" },
    };

    ASSERT_TRUE (file ("sub").createDirectory());
    const auto original = file ("stereo.wav").loadFileAsString();

    for (const auto& c : cases)
    {
        const auto result = run (c.arguments);
        EXPECT_EQ (result.exitCode, c.exitCode) << c.arguments;
        EXPECT_TRUE (result.err.contains (c.message)) << c.arguments << " said: " << result.err;
        EXPECT_TRUE (result.err.startsWith ("tinrack5-render: ")) << c.arguments;
        EXPECT_EQ (juce::StringArray::fromLines (result.err.trimEnd()).size(), c.exitCode == 2 ? 2 : 1) << c.arguments;
        EXPECT_FALSE (file ("out.wav").exists()) << c.arguments;
    }

    EXPECT_EQ (file ("stereo.wav").loadFileAsString(), original) << "the input is never touched";
}

TEST_F (RenderTool, MonoFileAtItsOwnRateWithParameterTexts)
{
    juce::WavAudioFormat wav;
    writeSine ("mono.wav", wav, 1, 44100.0, 44100, 32);

    const auto result =
        run ("--block 100 --set input=-6 --set 'order=Comp > EQ > Gate > Filters > Drive' mono.wav out.wav");
    ASSERT_EQ (result.exitCode, 0) << result.err;
    EXPECT_TRUE (result.out.contains ("44100 Hz, mono, blocks of 100 samples"));
    EXPECT_TRUE (result.out.contains ("input = -6.0 dB"));
    EXPECT_TRUE (result.out.contains ("order = Comp > EQ > Gate > Filters > Drive"));

    double inRate = 0.0, outRate = 0.0;
    const auto in = read ("mono.wav", inRate);
    const auto out = read ("out.wav", outRate);
    ASSERT_EQ (out.getNumChannels(), 1);
    ASSERT_EQ (out.getNumSamples(), in.getNumSamples());
    EXPECT_EQ (outRate, 44100.0);

    const auto gain = (float) std::pow (10.0, -6.0 / 20.0);

    for (int i = 0; i < in.getNumSamples(); i += 97)
        ASSERT_NEAR (out.getSample (0, i), in.getSample (0, i) * gain, 1e-6f) << "sample " << i;
}

TEST_F (RenderTool, FormatsFollowTheOutputNameAndStatesRoundTrip)
{
    juce::FlacAudioFormat flac;
    writeSine ("in.flac", flac, 2, 96000.0, 9600);

    const auto first =
        run ("--set comp_in=on --set comp_ratio=8:1 --set comp_auto=on --save-state strip.state in.flac out.aiff");
    ASSERT_EQ (first.exitCode, 0) << first.err;
    EXPECT_TRUE (first.out.contains ("AIFF, 24-bit"));
    EXPECT_TRUE (first.out.contains ("learned make-up level"));

    double rate = 0.0;
    const auto aiff = read ("out.aiff", rate);
    EXPECT_EQ (aiff.getNumChannels(), 2);
    EXPECT_EQ (aiff.getNumSamples(), 9600);
    EXPECT_EQ (rate, 96000.0);

    juce::MemoryBlock state;
    ASSERT_TRUE (file ("strip.state").loadFileAsData (state));
    const auto xml = juce::parseXML (
        juce::String::fromUTF8 (static_cast<const char*> (state.getData()) + 8, (int) state.getSize() - 9));
    ASSERT_NE (xml, nullptr);
    ASSERT_NE (xml->getChildByAttribute ("id", "comp_ratio"), nullptr);
    EXPECT_EQ (xml->getChildByAttribute ("id", "comp_ratio")->getDoubleAttribute ("value"), 8.0);
    EXPECT_TRUE (xml->hasAttribute ("autoMatchDb"));

    // The saved strip drives a second render, unchanged by the first's output file.
    const auto second = run ("--state strip.state out.aiff again.flac");
    ASSERT_EQ (second.exitCode, 0) << second.err;
    EXPECT_TRUE (second.out.contains ("FLAC, 24-bit"));
    EXPECT_TRUE (file ("again.flac").existsAsFile());
}

TEST_F (RenderTool, DemoProgrammeRendersTenSecondsOfStereo)
{
    const auto result = run ("--demo demo.wav");
    ASSERT_EQ (result.exitCode, 0) << result.err;
    EXPECT_TRUE (result.out.contains ("the demo programme"));

    double rate = 0.0;
    const auto demo = read ("demo.wav", rate);
    EXPECT_EQ (rate, 48000.0);
    EXPECT_EQ (demo.getNumChannels(), 2);
    EXPECT_EQ (demo.getNumSamples(), 480000);
    EXPECT_NEAR (demo.getMagnitude (0, demo.getNumSamples()), 0.5f, 1e-3f) << "peaks at -6 dBFS";

    EXPECT_EQ (run ("--help").exitCode, 0);
}
} // namespace
