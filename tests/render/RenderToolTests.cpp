/*
 * Runs the built renderer as a separate process and judges it by its exit code, its messages and
 * the files it leaves. The successful renders are read back and checked for format, length and, in
 * places, sample values. The refusals run from tables of commands that share one folder, so a file
 * left by one case can also fail the cases after it. The interruption test starts the process
 * itself, because the fixture's run waits for the end and gives no process id to signal.
 */
#include "RenderToolFixture.h"

#include <fcntl.h>
#include <map>

#include <csignal>
#include <spawn.h>
#include <thread>
#include <unistd.h>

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

    // Exit code 2 goes with a command line that cannot be understood, 1 with a well-formed one
    // whose files or values are refused.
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

    // The folder must exist for ./sub/../stereo.wav to be a real path: the input under another
    // spelling.
    ASSERT_TRUE (file ("sub").createDirectory());
    const auto original = file ("stereo.wav").loadFileAsString();

    for (const auto& c : cases)
    {
        const auto result = run (c.arguments);
        EXPECT_EQ (result.exitCode, c.exitCode) << c.arguments;
        EXPECT_TRUE (result.err.contains (c.message)) << c.arguments << " said: " << result.err;
        EXPECT_TRUE (result.err.startsWith ("tinrack5-render: ")) << c.arguments;
        // A refused command line prints a second line after its message, other failures just the
        // one. The trim keeps the final newline from counting as a line.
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

    // -6 dB is a factor of 0.5012, so the sine's peak of 0.5 comes out near 0.2506. Samples are
    // compared at the same index, so a delay in the output would fail as well as a wrong level.
    const auto gain = (float) std::pow (10.0, -6.0 / 20.0);

    // 97 shares no factor with the block size of 100, so the 455 samples checked fall on every
    // position within a block. The tolerance of 1e-6 is about eight steps of a 24-bit sample.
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
    // The state is JUCE's binary wrapping of XML: four marker bytes, a four-byte length, the text
    // and a closing zero. Skipping 8 bytes and dropping 9 from the size leaves the text alone, so
    // a 209-byte state holds 200 bytes of XML.
    const auto xml = juce::parseXML (
        juce::String::fromUTF8 (static_cast<const char*> (state.getData()) + 8, (int) state.getSize() - 9));
    ASSERT_NE (xml, nullptr);
    ASSERT_NE (xml->getChildByAttribute ("id", "comp_ratio"), nullptr);
    EXPECT_EQ (xml->getChildByAttribute ("id", "comp_ratio")->getDoubleAttribute ("value"), 8.0);
    // The learned level is an attribute of the root element, not a parameter child with an id.
    // Only its presence is checked, not its value.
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
    // Without a channel argument getMagnitude takes the larger peak of the two channels; 0.5 is
    // -6.02 dBFS.
    EXPECT_NEAR (demo.getMagnitude (0, demo.getNumSamples()), 0.5f, 1e-3f) << "peaks at -6 dBFS";

    EXPECT_EQ (run ("--help").exitCode, 0);
}
// A WAV file made byte by byte, so that it can hold what no writer makes: any
// rate, any sample size, any format tag. The samples are a quiet ramp.
std::string wavBytes (int channels, int sampleRate, int bits, int formatTag, int frames)
{
    // Rounded up to whole bytes: 20 bits take (20 + 7) / 8 = 3 bytes, the same as 24 bits.
    const auto bytesPerSample = (bits + 7) / 8;
    const auto blockAlign = channels * bytesPerSample;
    const auto dataSize = frames * blockAlign;
    std::string bytes;
    // Appends the lowest byte first, as RIFF files need: 48000 is 0xBB80, so in four bytes it
    // becomes 80 BB 00 00.
    const auto add = [&bytes] (std::uint32_t value, int size)
    {
        for (int i = 0; i < size; ++i)
            bytes += (char) (value >> (8 * i));
    };

    bytes += "RIFF";
    // The RIFF size leaves out its own first 8 bytes. It counts "WAVE", the format chunk with its
    // header, the data chunk's header and the samples: 36 + 14400 = 14436 for 4800 mono frames of
    // 3 bytes.
    add ((std::uint32_t) (4 + 8 + 16 + 8 + dataSize), 4);
    bytes += "WAVEfmt ";
    add (16, 4);
    add ((std::uint32_t) formatTag, 2);
    add ((std::uint32_t) channels, 2);
    add ((std::uint32_t) sampleRate, 4);
    add ((std::uint32_t) (sampleRate * blockAlign), 4);
    add ((std::uint32_t) blockAlign, 2);
    add ((std::uint32_t) bits, 2);
    bytes += "data";
    // No pad byte is written after the samples, so callers need an even data size, as RIFF chunks
    // are padded to even lengths.
    add ((std::uint32_t) dataSize, 4);

    // This counts bytes, not frames. No byte exceeds 6, so the top byte of a sample stays small
    // too: a 16-bit sample stays below 0.05 of full scale.
    for (int i = 0; i < dataSize; ++i)
        bytes += (char) (i % 7);

    return bytes;
}

// Inputs that cannot be rendered and outputs that cannot be written: each
// gets one line saying why and a failing exit, no input is ever changed, and
// nothing is left in the folder, not even a temporary file.
TEST_F (RenderTool, DamagedInputsAndUnwritableOutputsLeaveNothingBehind)
{
    juce::WavAudioFormat wav;
    juce::AiffAudioFormat aiff;
    juce::FlacAudioFormat flac;
    writeSine ("stereo.wav", wav, 2, 48000.0, 48000);
    writeSine ("whole.aiff", aiff, 2, 44100.0, 44100);
    writeSine ("whole.flac", flac, 2, 96000.0, 96000);
    writeSine ("four.wav", wav, 4, 48000.0, 4800);

    // Keeps the first part of a file, so its header still promises the full length. With 0.6,
    // about 28,800 of the 48,000 frames in stereo.wav remain; with 0.0004, roughly 115 bytes of
    // more than 288,000.
    const auto cutCopy = [this] (const juce::String& from, const juce::String& to, double keep)
    {
        juce::MemoryBlock bytes;
        ASSERT_TRUE (file (from).loadFileAsData (bytes));
        ASSERT_TRUE (file (to).replaceWithData (bytes.getData(), (size_t) ((double) bytes.getSize() * keep)));
    };
    const auto writeBytes = [this] (const juce::String& name, const std::string& bytes)
    { ASSERT_TRUE (file (name).replaceWithData (bytes.data(), bytes.size())); };

    cutCopy ("stereo.wav", "cut.wav", 0.6);
    cutCopy ("stereo.wav", "cut-in-header.wav", 0.0004);
    cutCopy ("whole.aiff", "cut.aiff", 0.6);
    cutCopy ("whole.flac", "cut.flac", 0.6);
    ASSERT_TRUE (file ("empty.wav").create());
    writeBytes ("garbage.aiff", std::string (4000, '\x5a'));
    // This one begins with the real FLAC marker, so a check of the first four bytes alone would
    // accept it.
    writeBytes ("garbage.flac", "fLaC" + std::string (4000, '\x33'));
    // Format tag 1 is integer PCM and 3 is floating point. Each of these four files has a
    // consistent header and complete data, so the refusal has to come from its sample size or
    // rate.
    writeBytes ("20-bit.wav", wavBytes (1, 48000, 20, 1, 4800));
    writeBytes ("64-bit.wav", wavBytes (1, 48000, 64, 3, 4800));
    writeBytes ("8k.wav", wavBytes (1, 8000, 16, 1, 4800));
    writeBytes ("384k.wav", wavBytes (2, 384000, 24, 1, 38400));
    // Serves as an input in one case and as an output in another.
    ASSERT_TRUE (file ("folder.wav").createDirectory());

    // A FLAC with damaged frames in the middle of its audio.
    {
        juce::MemoryBlock bytes;
        ASSERT_TRUE (file ("whole.flac").loadFileAsData (bytes));
        auto* data = static_cast<char*> (bytes.getData());

        // XOR with a nonzero value changes each of the 64 bytes, but the length stays the same.
        // Unlike cut.flac, this file can be found out only by decoding it.
        for (auto i = bytes.getSize() / 2; i < bytes.getSize() / 2 + 64; ++i)
            data[i] = (char) (data[i] ^ 0x5a);

        ASSERT_TRUE (file ("corrupt.flac").replaceWithData (bytes.getData(), bytes.getSize()));
    }

    // The target is relative, and the system resolves it from the link's own folder, not from the
    // test's working directory.
    ASSERT_EQ (symlink ("stereo.wav", file ("link-to-input.wav").getFullPathName().toRawUTF8()), 0);
    // A hard link is a second name for the same file with no path to resolve, so comparing paths
    // cannot reveal it; the identity of the file must be compared.
    ASSERT_EQ (link (file ("stereo.wav").getFullPathName().toRawUTF8(),
                     file ("hard-link-to-input.wav").getFullPathName().toRawUTF8()),
               0);

    // The last two cases aim the saved state at the input and then at the output of the same
    // command. The /proc case stops at the colon, leaving the system's reason open.
    const struct
    {
        const char* arguments;
        const char* message;
    } cases[] = {
        { "empty.wav out.wav", "the file is empty" },
        { "cut.wav out.wav", "is damaged: its audio ends before its header says" },
        { "cut-in-header.wav out.wav", "is damaged: its audio ends before its header says" },
        { "cut.aiff out.wav", "is damaged: its audio ends before its header says" },
        { "garbage.aiff out.wav", "not a readable WAV, AIFF or FLAC file" },
        { "cut.flac out.wav", "is damaged: its audio does not decode completely" },
        { "corrupt.flac out.wav", "is damaged: its audio does not decode completely" },
        { "garbage.flac out.wav", "not a readable WAV, AIFF or FLAC file" },
        { "four.wav out.wav", "has 4 channels; only mono and stereo" },
        { "20-bit.wav out.wav", "has 20-bit samples; WAV and AIFF files must have 8, 16, 24 or 32 bits" },
        { "64-bit.wav out.wav", "not a readable WAV, AIFF or FLAC file" },
        { "8k.wav out.wav", "is at 8000 Hz; the renderer takes 22050 to 192000 Hz" },
        { "384k.wav out.wav", "is at 384000 Hz; the renderer takes 22050 to 192000 Hz" },
        { "folder.wav out.wav", "it is a folder, not an audio file" },
        { "stereo.wav folder.wav", "it is a folder" },
        { "stereo.wav no-such-folder/out.wav", "does not exist" },
        { "stereo.wav /proc/out.wav", "cannot write '/proc/out.wav': " },
        { "stereo.wav link-to-input.wav", "is the input file" },
        { "stereo.wav hard-link-to-input.wav", "is the input file" },
        { "--save-state whole.aiff whole.aiff out.wav", "is the input or the output" },
        { "--save-state out.wav stereo.wav out.wav", "is the input or the output" },
    };

    // Taken after the last input and link is made and before the first run; anything created later
    // would count as left behind.
    const auto before = namesInFolder();
    std::map<juce::String, juce::MemoryBlock> contents;

    // Folders are skipped. The two links are read through, so they hold the bytes of stereo.wav.
    for (const auto& name : before)
        if (file (name).existsAsFile())
            file (name).loadFileAsData (contents[name]);

    for (const auto& c : cases)
    {
        const auto result = run (c.arguments);
        EXPECT_EQ (result.exitCode, 1) << c.arguments;
        EXPECT_TRUE (result.err.contains (c.message)) << c.arguments << " said: " << result.err;
        EXPECT_EQ (juce::StringArray::fromLines (result.err.trimEnd()).size(), 1) << c.arguments;
        // Compared after each case, so that a failure names the command that caused it. The
        // contents are compared once, after the last case.
        EXPECT_EQ (namesInFolder(), before) << c.arguments << " left a file behind";
    }

    for (const auto& [name, bytes] : contents)
    {
        juce::MemoryBlock now;
        file (name).loadFileAsData (now);
        EXPECT_EQ (now, bytes) << name << " was changed";
    }
}

// Ctrl+C in the middle of a render stops it, with one line and a failing
// exit, and leaves neither the output nor its temporary file.
TEST_F (RenderTool, InterruptedRenderLeavesNoFile)
{
    juce::WavAudioFormat wav;
    // 22050 * 60 gives 1,323,000 samples, and as many blocks when a block is one sample.
    writeSine ("long.wav", wav, 1, 22050.0, 22050 * 60, 16);
    const auto before = namesInFolder();

    // One-sample blocks make the render take seconds, time enough to catch it.
    const auto output = file ("out.wav").getFullPathName().toStdString();
    const auto err = file ("stderr.txt").getFullPathName().toStdString();
    const auto input = file ("long.wav").getFullPathName().toStdString();
    // No shell changes the folder here, so the paths are absolute; the child starts in the test's
    // own working directory.
    std::vector<std::string> arguments { TINRACK5_RENDER, "--block", "1", "--set", "comp_in=on", input, output };
    std::vector<char*> argv;

    // argv points into the strings of arguments, so that vector must not change until the process
    // has started. posix_spawn finds the end of the list by the null pointer added after the loop.
    for (auto& argument : arguments)
        argv.push_back (argument.data());

    argv.push_back (nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    // Uses the same name as run does, so namesInFolder leaves it out of the comparison at the end.
    posix_spawn_file_actions_addopen (&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    // posix_spawn returns the error number itself, with 0 for success.
    ASSERT_EQ (posix_spawn (&pid, TINRACK5_RENDER, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy (&actions);

    // Waits until the render is writing its temporary file.
    const auto writing = [this]
    {
        // Relies on the renderer putting its temporary file beside the output, under a hidden name
        // that starts with .out_temp. If that naming changes, the wait runs its full 30 seconds
        // and the test fails.
        for (const auto& name : namesInFolder())
            if (name.startsWith (".out_temp"))
                return true;

        return false;
    };

    const auto deadline = juce::Time::getMillisecondCounter() + 30000;

    // Yields instead of sleeping, so that the signal follows soon after the file appears and the
    // render is still going.
    while (! writing() && juce::Time::getMillisecondCounter() < deadline)
        std::this_thread::yield();

    // Asks again, because the loop also ends when the time is up.
    ASSERT_TRUE (writing()) << "the render never started writing";
    kill (pid, SIGINT);
    int status = 0;
    // Waits for the process to end before the message and the folder are read; until then it may
    // still be writing the one and tidying the other.
    waitpid (pid, &status, 0);

    // True only if the process ended by exiting. A SIGINT that it did not handle would end it by
    // the signal, and there would be no exit code to read.
    ASSERT_TRUE (WIFEXITED (status));
    EXPECT_EQ (WEXITSTATUS (status), 1);
    const auto message = file ("stderr.txt").loadFileAsString();
    EXPECT_TRUE (message.contains ("interrupted; '" + file ("out.wav").getFullPathName() + "' was not written"))
        << message;
    EXPECT_EQ (namesInFolder(), before);
}
} // namespace
